/*
 * Manages the two sources of a block's samples: buffers that it owns and tables that the host
 * lends it. The inherited `table` pointer decides which is in force; ownership is read off it, so
 * every switch has to set it. The channel count is the size of `states`, which binding takes as
 * given, so the block must get its channels before it is bound. Copying goes through the write
 * bracket of `beginWrite` and `endWrite`, which keeps the constant marks truthful while samples
 * change.
 */
#include <ab/AudioBlock.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace KV::AB {

namespace {

// Both the aligned `new` and the deleter use this value; memory from an aligned `new` must go back
// with the same alignment.
constexpr std::align_val_t alignment{AudioBlock::bufferAlignment};

/// The distance between two channels that keeps each of them aligned.
std::size_t channelStride(std::uint32_t frames)
{
    // With 32-byte alignment and 4-byte floats the unit is 8 frames, so 100 frames take a stride
    // of 104.
    constexpr std::size_t unit = AudioBlock::bufferAlignment / sizeof(float);
    return (frames + unit - 1) / unit * unit;
}

// Room left after the offset, zero when it lies past the end: capacity 512 gives 12 for offset 500
// and 0 for 600. Without the `min` the unsigned subtraction would wrap.
std::uint32_t framesBehind(std::uint32_t offset, const ConstAudioBlock& block)
{
    return block.capacity() - std::min(offset, block.capacity());
}

} // namespace

void AudioBlock::AlignedDelete::operator()(float* samples) const noexcept
{
    ::operator delete[](samples, alignment);
}

AudioBlock::AudioBlock(ChannelLayout layout, std::uint32_t frames)
{
    allocate(channelLayoutChannelCount(layout), frames);
    // `allocate` leaves the layout alone, so it is set here.
    channelLayout = layout;
}

void AudioBlock::allocate(std::uint32_t channels, std::uint32_t frames)
{
    if (channels > maxChannels)
        throw std::length_error("too many channels for an audio block");

    // Everything that can throw comes before the first change to the other members, so a failed
    // allocation leaves the block as it was.
    const std::size_t stride = channelStride(frames);
    std::vector<float*> pointers(channels);
    std::unique_ptr<float[], AlignedDelete> samples;
    if (channels > 0 && frames > 0) {
        samples.reset(new (alignment) float[stride * channels]());
        for (std::size_t index = 0; index < channels; ++index)
            pointers[index] = samples.get() + index * stride;
    }

    states.assign(channels, {});
    ownSamples = std::move(samples);
    ownTable = std::move(pointers);
    // Taken after the move, since `ownsBuffers` compares against the table that the block now
    // holds. With channels but no frames the table exists and its entries are null.
    table = channels > 0 ? ownTable.data() : nullptr;
    input = false;
    frameCapacity = frames;
    validFrames = frames;
}

void AudioBlock::release() noexcept
{
    if (ownsBuffers()) {
        ownSamples.reset();
        states.clear();
        frameCapacity = 0;
    }
    table = nullptr;
    input = false;
}

void AudioBlock::resize(std::uint32_t channels, std::uint32_t frames)
{
    if (channels > channelCount() || frames > frameCapacity) {
        // Read before `allocate` changes the count. With an equal count the layout stays, so
        // `ThreeChannels` does not turn into `LeftCentreRight`.
        const bool countChanges = channels != channelCount();
        allocate(channels, frames);
        if (countChanges)
            channelLayout = channelCountToChannelLayout(channels);
    }
    validFrames = frames;
}

void AudioBlock::bind(float* const* hostChannels, std::uint32_t frames, Direction direction) noexcept
{
    // The host's table needs an entry for each existing channel and must stay valid while bound.
    // Old constant marks described other samples, hence the reset below.
    ownSamples.reset();
    table = channelCount() > 0 ? hostChannels : nullptr;
    input = direction == Direction::Input;
    frameCapacity = frames;
    validFrames = frames;
    clearChannelStates();
}

void AudioBlock::copyFrames(const ConstAudioBlock& source, std::uint32_t destinationOffset, std::uint32_t sourceOffset,
                            std::uint32_t count) noexcept
{
    allInactive = !source.hasAudio();
    if (source.hasAudio()) {
        inactiveMask = source.inactiveChannels();
        const std::uint32_t fitting =
            std::min({count, framesBehind(destinationOffset, *this), framesBehind(sourceOffset, source)});
        for (std::uint32_t index = 0; index < channelCount(); ++index) {
            if (table != nullptr && fitting > 0 && source.isChannelActive(index))
                copyChannel(source, index, destinationOffset, sourceOffset, fitting);
        }
    }

    // Summed in 64 bits because offset plus count can exceed 32. A block without channels stores
    // no samples, so no capacity limits its frame count.
    const std::int64_t end = std::int64_t{destinationOffset} + count;
    const std::int64_t room = channelCount() > 0 ? frameCapacity : UINT32_MAX;
    validFrames = std::max(validFrames, static_cast<std::uint32_t>(std::min(end, room)));
    marks.assign(source.timingMarks(), destinationOffset, end, 1.0f, static_cast<std::int32_t>(sourceOffset));
}

void AudioBlock::copyChannel(const ConstAudioBlock& source, std::uint32_t index, std::uint32_t destinationOffset,
                             std::uint32_t sourceOffset, std::uint32_t count) noexcept
{
    // Copied before `beginWrite`, which would clear the mark and raise the count if source and
    // destination are the same block. `memmove` allows for overlapping ranges.
    const ChannelState from = source.channelState(index);
    std::memmove(beginWrite(index) + destinationOffset, source.channel(index) + sourceOffset, count * sizeof(float));
    endWrite(index);

    // A partial copy, say 64 of 256 frames, leaves the constant mark cleared.
    const bool wholeBlock = destinationOffset == 0 && sourceOffset == 0 && count == source.frameCount();
    if (wholeBlock && from.constant && from.writers == 0) {
        states[index].value = from.value;
        states[index].constant = true;
    }
}

float* AudioBlock::beginWrite(std::uint32_t index) noexcept
{
    // A count rather than a flag, so each call needs its own `endWrite`. That does not bring the
    // constant mark back.
    ++states[index].writers;
    states[index].constant = false;
    return table[index];
}

void AudioBlock::setConstant(std::uint32_t index, float value) noexcept
{
    std::fill_n(table[index], validFrames, value);
    states[index].value = value;
    states[index].constant = true;
}

void AudioBlock::setInactiveChannels(const ChannelMask& mask) noexcept
{
    inactiveMask = mask;
    allInactive = mask.all();
}

void AudioBlock::clearChannelStates() noexcept
{
    std::ranges::fill(states, ChannelState{});
}

} // namespace KV::AB
