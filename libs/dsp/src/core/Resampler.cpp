/*
 * Converts channels between two sample rates by weighing each channel's latest input frames.
 * configure picks the method from the ratio: a plain copy, a table of windowed-sinc weights for
 * whole ratios, or polynomial weights worked out for each output frame. process and processBuffers
 * gather the streams and hand them to convert, which alternates between taking input and writing
 * output. The position in time, pendingInputFrames and resamplePhase, is common to the channels
 * and carries over from call to call.
 */
#include <dsp/core/Resampler.h>

#include <dsp/core/ResamplerKernels.h>
#include <dsp/primitives/Float4.h>

#include <ab/AudioBlockList.h>

#include <algorithm>
#include <cmath>

namespace KV::DSP {
namespace {

constexpr int sincLatency = windowedSincPoints / 2;

bool isWhole(float value)
{
    return value == std::floor(value);
}

float dotProduct(const float* a, const float* b, std::size_t count)
{
    Float4 sums{};
    for (std::size_t i = 0; i < count; i += 4)
        sums += load4(a + i) * load4(b + i);
    return sumOfLanes(sums);
}

} // namespace

void Resampler::configure(float newInputRate, float newOutputRate, int channelCount, int newQuality)
{
    const auto newChannels = static_cast<std::size_t>(std::max(channelCount, 0));
    if (newInputRate == inputRate && newOutputRate == outputRate && newChannels == channels)
        return;
    release();
    // Written as a negation so that NaN rates are refused too; after release nothing is
    // configured.
    if (!(newInputRate > 0.0f && newOutputRate > 0.0f))
        return;
    quality = std::clamp<int>(newQuality, FourPoints, EightPoints);
    inputRate = newInputRate;
    outputRate = newOutputRate;
    channels = newChannels;
    // One output frame moves integerStep whole input frames and fractionalStep / stepModulus of
    // another. From 96,000 to 44,100 Hz that is 2 and 7,800 / 44,100.
    fractionalStep = std::fmod(inputRate, outputRate);
    integerStep = static_cast<int>(std::lround((inputRate - fractionalStep) / outputRate));
    stepModulus = outputRate;

    if (inputRate == outputRate)
        mode = Mode::Copy;
    else if (isWhole(outputRate / inputRate))
        configureWholeUp(static_cast<int>(outputRate / inputRate));
    else if (isWhole(inputRate / outputRate))
        configureWholeDown(static_cast<int>(inputRate / outputRate));
    else
        configurePolynomial();
    // Twice the taps for each channel, because takeInput stores a sample twice.
    histories.resize(channels * 2 * taps);
    streams.reserve(channels);
}

void Resampler::configureWholeUp(int factor)
{
    mode = Mode::WholeUp;
    fractionalStep = 1.0f;
    stepModulus = static_cast<float>(factor);
    latency = sincLatency;
    taps = windowedSincPoints;
    // One row of weights for each phase. In phase 0 the sinc falls on whole numbers, so its row is
    // a single 1 among zeros and input frames pass unchanged.
    for (int phase = 0; phase < factor; ++phase) {
        for (int tap = 0; tap < windowedSincPoints; ++tap)
            weights.push_back(
                static_cast<float>(windowedSinc(static_cast<double>(phase) / factor - sincLatency + tap)));
    }
}

void Resampler::configureWholeDown(int factor)
{
    mode = Mode::WholeDown;
    integerStep = factor;
    fractionalStep = 0.0f;
    latency = sincLatency * factor;
    taps = static_cast<std::size_t>(windowedSincPoints) * factor;
    // The sinc is stretched by the factor to cut off at the lower rate, and divided by it to keep
    // the gain near 1.
    for (std::size_t tap = 0; tap < taps; ++tap)
        weights.push_back(static_cast<float>(windowedSinc(static_cast<double>(tap) / factor - sincLatency) / factor));
}

void Resampler::configurePolynomial()
{
    mode = Mode::Polynomial;
    // Going down, the kernel is stretched so that it also keeps the aliases out.
    const double width = polynomialKernelPoints(quality) * std::max(static_cast<double>(inputRate) / outputRate, 1.0);
    latency = static_cast<int>(std::lrint(width / 2.0));
    // Rounded up to a multiple of four, which dotProduct needs. Four points from 96,000 to 44,100
    // Hz are about 8.7 input frames wide: 12 taps and a latency of 4.
    taps = 4 * static_cast<std::size_t>(std::ceil(width / 4.0));
    weights.resize(taps);
}

void Resampler::release()
{
    *this = {};
}

void Resampler::clearHistory() noexcept
{
    std::fill(histories.begin(), histories.end(), 0.0f);
    // The first output frame needs one input frame before it.
    pendingInputFrames = 1;
    resamplePhase = 0.0f;
}

int Resampler::outputFramesFor(int inputFrames) const noexcept
{
    if (mode == Mode::Unconfigured || mode == Mode::Copy)
        return inputFrames;
    // What the input covers beyond the owed frames, in units of 1 / stepModulus. Going up by 3
    // from a cleared state, 10 frames give 10 * 3 = 30, at 1 a frame: 30 output frames. Input that
    // doesn't cover what is owed gives 0.
    const double available = static_cast<double>(inputFrames - pendingInputFrames + 1) * stepModulus - resamplePhase;
    const float perFrame = static_cast<float>(integerStep) * stepModulus + fractionalStep;
    return std::max(static_cast<int>(std::ceil(available / perFrame)), 0);
}

void Resampler::process(const AB::AudioBlockList& input, AB::AudioBlockList& output, int inputFrames) noexcept
{
    if (inputFrames < 0)
        inputFrames = static_cast<int>(input.frameCount());
    const int outputFrames = static_cast<int>(output.frameCount());
    if (mode == Mode::Unconfigured || inputFrames + outputFrames == 0)
        return;

    const std::size_t blocks = std::min(input.size(), output.size());
    if (mode == Mode::Copy) {
        for (std::size_t block = 0; block < blocks; ++block)
            output[block].copyFrames(input[block], 0, 0, input[block].frameCount());
        return;
    }
    collectStreams(input, output);
    convert(inputFrames, outputFrames);
    for (std::size_t block = 0; block < blocks; ++block) {
        const AB::AudioBlock& source = input[block];
        const std::int64_t first = source.startFrame();
        output[block].timingMarks().assign(source.timingMarks(), first, first + source.frameCount(),
                                           outputRate / inputRate);
    }
}

void Resampler::collectStreams(const AB::AudioBlockList& input, AB::AudioBlockList& output) noexcept
{
    streams.clear();
    std::size_t channel = 0;
    for (std::size_t block = 0; block < std::min(input.size(), output.size()); ++block) {
        const AB::AudioBlock& source = input[block];
        AB::AudioBlock& target = output[block];
        // The channel number also moves on past inactive channels, so the others keep their own
        // histories.
        for (std::uint32_t index = 0; index < source.channelCount() && channel < channels; ++index, ++channel) {
            if (source.isChannelActive(index) && index < target.channelCount()) {
                streams.push_back({source.channel(index), target.beginWrite(index), historyOf(channel)});
                target.endWrite(index);
            } else {
                // Silence replaces the old samples, which would otherwise sound again once the
                // channel is active.
                std::fill_n(historyOf(channel), 2 * taps, 0.0f);
            }
        }
    }
}

void Resampler::processBuffers(const float* const* input, unsigned inputFrames, float* const* output, int outputFrames,
                               unsigned channelCount) noexcept
{
    const std::size_t count = std::min<std::size_t>(channelCount, channels);
    if (mode == Mode::Copy) {
        for (std::size_t channel = 0; channel < count; ++channel)
            std::copy_n(input[channel], inputFrames, output[channel]);
        return;
    }
    streams.clear();
    for (std::size_t channel = 0; channel < count; ++channel)
        streams.push_back({input[channel], output[channel], historyOf(channel)});
    convert(static_cast<int>(inputFrames), outputFrames);
}

void Resampler::updateFrameCount(int inputFrames, int outputFrames) noexcept
{
    // Without streams convert still moves the time base, though no sample is read or written.
    streams.clear();
    convert(inputFrames, outputFrames);
}

void Resampler::convert(int inputFrames, int outputFrames) noexcept
{
    if (taps == 0)
        return;
    int taken = 0;
    const auto takeOwedInput = [&] {
        // Input that runs out leaves the rest owed in pendingInputFrames, to be taken first by the
        // next call.
        for (; pendingInputFrames > 0 && taken < inputFrames; --pendingInputFrames)
            takeInput(taken++);
    };
    takeOwedInput();
    for (int frame = 0; frame < outputFrames; ++frame) {
        if (!streams.empty()) {
            const float* frameWeights = currentWeights();
            for (const Stream& stream : streams)
                stream.output[frame] = dotProduct(frameWeights, stream.history + newest, taps);
        }
        advanceTimeBase();
        takeOwedInput();
    }
}

void Resampler::takeInput(int frame) noexcept
{
    // Runs backwards and stores two copies, taps apart, so the window from newest on is unbroken
    // and goes from the newest sample to the oldest. With 8 taps, 7 follows 0: writes go to 7 and
    // 15, reads cover 7 to 14.
    newest = (newest == 0 ? taps : newest) - 1;
    for (const Stream& stream : streams)
        stream.history[newest] = stream.history[newest + taps] = stream.input ? stream.input[frame] : 0.0f;
}

const float* Resampler::currentWeights() noexcept
{
    if (mode == Mode::WholeUp)
        return weights.data() + static_cast<std::size_t>(resamplePhase) * taps;
    if (mode == Mode::Polynomial) {
        // Below 1 when going down, the scale widens the kernel and lowers its weights by the same
        // share, so the gain stays.
        const double scale = std::min(outputRate / inputRate, 1.0f);
        const double fraction = static_cast<double>(resamplePhase) / stepModulus;
        const double centre = polynomialKernelPoints(quality) / 2.0;
        for (std::size_t tap = 0; tap < taps; ++tap)
            weights[tap] = static_cast<float>(scale * polynomialKernel(quality, scale * (tap + fraction) - centre));
    }
    return weights.data();
}

void Resampler::advanceTimeBase() noexcept
{
    // From 44,100 to 48,000 Hz the phase goes 0, 44,100, then 88,200 - 48,000 = 40,200, and that
    // wrap owes one input frame.
    pendingInputFrames += integerStep;
    resamplePhase += fractionalStep;
    // The polynomial's phase includes the end of its range, the sinc's phases the start.
    if (mode == Mode::Polynomial ? resamplePhase > stepModulus : resamplePhase >= stepModulus) {
        resamplePhase -= stepModulus;
        ++pendingInputFrames;
    }
}

} // namespace KV::DSP
