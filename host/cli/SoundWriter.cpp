/*
 * Encodes rendered audio through libsndfile into a pending output, which may be a seekable file or
 * a pipe. The name's extension picks a row of the format table, and a check then refuses a pairing
 * of format and output that cannot work. The writer opens the encoder over its own I/O callbacks,
 * takes blocks of audio, and on finishing closes the encoder, simplifies a float WAV header in
 * place and reports clipping. Nothing may be written after finishing. Errors met in a callback are
 * kept beside the descriptor, so that the system's reason is told rather than the encoder's.
 */
#include "SoundWriter.h"

#include "Output.h"
#include "Quoting.h"
#include "UsageError.h"

#include <host/Error.h>

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host::cli {

namespace {

// `clips` turns on the counting of samples past full scale, and `streams` lets the format go to an
// output that cannot seek. Float WAV keeps such samples as they are, so it is not counted.
constexpr OutputFormat outputFormats[] = {
    {.extension = ".wav", .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT, .clips = false, .streams = false},
    {.extension = ".flac", .format = SF_FORMAT_FLAC | SF_FORMAT_PCM_24, .clips = true, .streams = true},
    {.extension = ".aiff", .format = SF_FORMAT_AIFF | SF_FORMAT_PCM_24, .clips = true, .streams = false},
    {.extension = ".aif", .format = SF_FORMAT_AIFF | SF_FORMAT_PCM_24, .clips = true, .streams = false},
    // Players decode it to integers, which cannot go past full scale either.
    {.extension = ".ogg", .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS, .clips = true, .streams = true},
};

std::string extensionList()
{
    std::string list;
    for (const OutputFormat& format : outputFormats)
        list += fmt::format("{}{}", list.empty() ? "" : ", ", format.extension);
    return list;
}

int containerFor(const OutputFormat& format, std::size_t channelCount, std::uint64_t expectedFrames)
{
    // The 4096 bytes leave room below the 32-bit limit for what is not samples. Dividing, rather
    // than multiplying the frames, cannot overflow. For two channels the limit is 4294963199 / 4 /
    // 2 = 536870399 frames, a little over three hours at 48000 Hz. `channelCount` must not be 0.
    constexpr std::uint64_t mostSampleBytes = UINT32_MAX - 4096;
    const bool large = expectedFrames > mostSampleBytes / sizeof(float) / channelCount;
    if (large && (format.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV)
        return SF_FORMAT_RF64 | (format.format & SF_FORMAT_SUBMASK);
    return format.format;
}

/// libsndfile gives a WAV file of floating-point samples either a format chunk of 16 bytes, without the size of an
/// extension that every format but integer PCM must have, or, where the file may grow past 4 GB, the extensible form,
/// which some readers take for a short chunk as well. Both become the plain float format with an empty extension: the
/// short chunk takes 2 bytes of the padding chunk before the data, and the extensible one leaves its extension to a
/// padding chunk of its own, so that the data stays where it is. A file that is laid out in any other way is left as
/// it is.
void writePlainFloatFormat(const PendingFile& output)
{
    // `pread` and `pwrite` take their own offsets, so the descriptor's position stays where the
    // encoder left it.
    const int file = output.descriptor();
    constexpr std::size_t headerBytes = 128;
    constexpr std::size_t chunkHeader = 8;
    constexpr std::uint32_t shortSize = 16;
    constexpr std::uint32_t extensibleSize = 40;
    constexpr std::uint32_t plainSize = 18;
    constexpr std::uint16_t floatFormat = 3;
    constexpr std::uint16_t extensibleFormat = 0xFFFE;
    constexpr std::size_t extensionField = 16;
    constexpr std::size_t subformat = 24;
    constexpr std::size_t factChunk = 12;

    std::array<std::uint8_t, headerBytes> header{};
    const ssize_t read = pread(file, header.data(), header.size(), 0);
    // A failed read counts as an empty header: no layout matches then, and the file is left alone.
    const std::size_t length = read > 0 ? static_cast<std::size_t>(read) : 0;
    const auto at = [&header](std::size_t offset) { return header.begin() + static_cast<std::ptrdiff_t>(offset); };
    const auto tagAt = [&](std::size_t offset, std::string_view tag) {
        return offset + tag.size() <= length && std::equal(tag.begin(), tag.end(), at(offset));
    };
    // Little-endian, and 0 past the bytes read, so that the layout tests below need no bounds
    // checks of their own for reading.
    const auto shortAt = [&](std::size_t offset) {
        return offset + 2 <= length ? static_cast<std::uint16_t>(header[offset] | header[offset + 1] << 8U) : 0;
    };
    const auto wordAt = [&](std::size_t offset) {
        return static_cast<std::uint32_t>(shortAt(offset) | static_cast<std::uint32_t>(shortAt(offset + 2)) << 16U);
    };
    // It does not check bounds: each branch below makes sure first that the bytes it changes were
    // read.
    const auto putWord = [&](std::size_t offset, std::uint32_t word) {
        for (std::size_t byte = 0; byte < 4; ++byte)
            header[offset + byte] = static_cast<std::uint8_t>(word >> (8 * byte) & 0xFFU);
    };

    // After "RIFF" or "RF64", its size and "WAVE", and after the 64-bit sizes of an RF64 file.
    std::size_t format = 12;
    // A chunk of odd size is followed by a byte of padding, which its size leaves out. A chunk of
    // 28 bytes at 12 leads to 12 + 8 + 28 = 48.
    while (format + chunkHeader <= length && !tagAt(format, "fmt "))
        format += chunkHeader + wordAt(format + 4) + (wordAt(format + 4) & 1U);
    // With the format chunk at 12, the body is at 20, the fact chunk at 36 and the padding chunk
    // at 48.
    const std::size_t body = format + chunkHeader;
    const std::size_t fact = body + shortSize;
    const std::size_t pad = fact + factChunk;
    if (wordAt(format + 4) == shortSize && shortAt(body) == floatFormat && tagAt(fact, "fact") && tagAt(pad, "PAD ") &&
        wordAt(pad + 4) >= 2 && pad + chunkHeader + 2 <= length) {
        const std::uint32_t padSize = wordAt(pad + 4);
        // The fact chunk and the padding chunk's header, 20 bytes, move up by 2, from 36 to 38 in
        // that example. The ranges overlap, so the copy runs from the back.
        std::copy_backward(at(fact), at(pad + chunkHeader), at(pad + chunkHeader + 2));
        putWord(format + 4, plainSize);
        header[fact] = header[fact + 1] = 0;
        // The padding chunk now starts 2 bytes later and is 2 bytes shorter, so it ends where it
        // did and the samples keep their offset.
        putWord(pad + 2 + 4, padSize - 2);
    } else if (wordAt(format + 4) == extensibleSize && shortAt(body) == extensibleFormat &&
               shortAt(body + subformat) == floatFormat && body + extensibleSize <= length) {
        header[body] = floatFormat;
        header[body + 1] = 0;
        putWord(format + 4, plainSize);
        header[body + extensionField] = header[body + extensionField + 1] = 0;
        const std::size_t junk = body + plainSize;
        std::copy_n("JUNK", 4, at(junk));
        // The old body of 40 bytes becomes 18 of plain format, 8 of chunk header and 14 of
        // padding, so the next chunk does not move.
        putWord(junk + 4, extensibleSize - plainSize - chunkHeader);
        std::fill(at(junk + chunkHeader), at(body + extensibleSize), 0);
    } else {
        return;
    }
    if (pwrite(file, header.data(), length, 0) != static_cast<ssize_t>(length))
        output.fail(std::string("cannot complete the header: ") + std::strerror(errno));
}

} // namespace

const OutputFormat& outputFormatOf(const std::filesystem::path& file)
{
    // A folder is told as one whatever its name, and so is a name that only a folder can have.
    const std::string name = file.filename().string();
    // With an error code, a path that does not exist yet counts as no folder instead of throwing.
    std::error_code unknown;
    if (std::filesystem::is_directory(file, unknown))
        throw Error(fmt::format("cannot write {}: it is a folder", shown(file)));
    if (name.empty() || name == "." || name == "..")
        throw Error(fmt::format("cannot write {}: it names a folder", shown(file)));
    // ".wav" is a hidden file's name without an extension.
    if (std::ranges::any_of(
            outputFormats, [&](const OutputFormat& format) { return strcasecmp(format.extension, name.c_str()) == 0; }))
        throw UsageError(fmt::format("{}: OUT needs a name before its extension", shown(file)));
    // Only the last extension counts, in either case: "take.1.WAV" is a WAV file.
    const std::string extension = file.extension().string();
    const auto found = std::ranges::find_if(outputFormats, [&](const OutputFormat& format) {
        return strcasecmp(format.extension, extension.c_str()) == 0;
    });
    if (found == std::end(outputFormats))
        throw UsageError(fmt::format("{}: the name of OUT must end in one of {}", shown(file), extensionList()));
    // The reference is into the static table, so it stays valid for the whole run.
    return *found;
}

void checkCanHold(const PendingFile& output, const OutputFormat& format)
{
    // An output whose kind cannot be found out is let through. A ".flac" into a pipe passes, while
    // a ".wav" is refused before any sound is encoded.
    struct stat found {};
    if (format.streams || output.canSeek() || fstat(output.descriptor(), &found) != 0)
        return;
    const bool pipe = S_ISFIFO(found.st_mode) || S_ISSOCK(found.st_mode);
    output.fail(fmt::format("a {} file's header is completed at its end, and {} cannot seek back to it",
                            format.extension, pipe ? "a pipe" : "this device"));
}

const SF_VIRTUAL_IO SoundWriter::Destination::calls = {
    .get_filelen = [](void* user) -> sf_count_t {
        const auto& to = *static_cast<const Destination*>(user);
        struct stat found {};
        return !to.seekable ? to.sent : fstat(to.file, &found) == 0 ? found.st_size : -1;
    },
    .seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
        auto& to = *static_cast<Destination*>(user);
        if (to.seekable)
            return lseek(to.file, offset, whence);
        // On a stream, the count of bytes sent is both position and end. After 1000 bytes, a seek
        // to 1000 succeeds, and a seek to 0 fails and marks the stream displaced until a seek
        // returns to 1000.
        to.displaced = (whence == SEEK_SET ? offset : to.sent + offset) != to.sent;
        errno = ESPIPE;
        return to.displaced ? -1 : to.sent;
    },
    .read = [](void* destination, sf_count_t count, void* user) -> sf_count_t {
        const auto& from = *static_cast<const Destination*>(user);
        return from.seekable ? ::read(from.file, destination, count) : 0;
    },
    .write = [](const void* source, sf_count_t count, void* user) -> sf_count_t {
        auto& to = *static_cast<Destination*>(user);
        // A rewrite of earlier bytes is dropped but reported as done; sent on, it would land in
        // the middle of the stream.
        if (!to.seekable && to.displaced)
            return count;
        sf_count_t done = 0;
        // The system may take only part of a block, so the rest is offered again until all is
        // written or a real error comes.
        while (done < count) {
            const ssize_t written = ::write(to.file, static_cast<const std::byte*>(source) + done, count - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0) {
                // Kept at once, since later calls may change errno before `fail` is reached.
                to.writeError = errno;
                break;
            }
            done += written;
        }
        to.sent += done;
        return done;
    },
    .tell = [](void* user) -> sf_count_t {
        const auto& to = *static_cast<const Destination*>(user);
        return to.seekable ? lseek(to.file, 0, SEEK_CUR) : to.sent;
    },
};

SoundWriter::SoundWriter(PendingFile& output, const OutputFormat& format, int sampleRate, std::size_t channelCount,
                         std::uint64_t expectedFrames)
    : output(output),
      destination{.file = output.descriptor(), .seekable = output.canSeek()},
      clips(format.clips),
      sampleRate(sampleRate),
      channelCount(channelCount)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = static_cast<int>(channelCount);
    info.format = containerFor(format, channelCount, expectedFrames);
    // The container really asked for, perhaps RF64 instead of the table's WAV; `finish` goes by
    // it.
    this->format = info.format;
    SF_VIRTUAL_IO calls = Destination::calls;
    // The encoder keeps the address of `destination` for its callbacks, so the writer must not
    // move while the file is open. The table of calls is copied, so a local one will do.
    file.reset(sf_open_virtual(&calls, SFM_WRITE, &info, &destination));
    if (!file)
        fail(sf_error(nullptr));

    // The peak chunk holds the time of day, and the same render should give the same bytes.
    sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    // Wrapping around would turn a loud sample into a click of the opposite sign.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // A render that ends up small enough for plain WAV is then closed as one, whatever length was
    // expected.
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RF64)
        sf_command(file.get(), SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
}

void SoundWriter::write(const Audio& audio)
{
    // In stereo, channel 1 of frame 3 goes to 3 * 2 + 1 = 7. The audio must have the channel count
    // given to the constructor, since the encoder reads that many samples for each frame.
    std::vector<float> interleaved(audio.frameCount() * audio.channelCount());
    for (std::size_t channel = 0; channel < audio.channelCount(); ++channel) {
        for (std::size_t frame = 0; frame < audio.frameCount(); ++frame)
            interleaved[frame * audio.channelCount() + channel] = audio[channel][frame];
    }
    // Counted before encoding, because the encoder cuts the samples off at full scale.
    if (clips)
        countClipping(interleaved);
    const auto frames = static_cast<sf_count_t>(audio.frameCount());
    if (sf_writef_float(file.get(), interleaved.data(), frames) != frames)
        fail(sf_error(file.get()));
    written = true;
}

void SoundWriter::fail(int error) const
{
    // The encoders tell of a failed write in their own terms.
    if (destination.writeError != 0)
        output.fail(std::strerror(destination.writeError));
    // Until a block has been accepted, an error that is not the system's is taken as a refusal of
    // the channel count or rate.
    if (!written && error != SF_ERR_SYSTEM)
        output.fail(fmt::format("the format cannot hold {} channels at {} Hz", channelCount, sampleRate));
    output.fail(soundFileFailure(error));
}

void SoundWriter::countClipping(std::span<const float> samples) noexcept
{
    for (const float sample : samples) {
        const float size = std::abs(sample);
        // Exactly full scale does not count. These are samples, not frames: one frame over in both
        // channels adds 2.
        if (size > 1.0f) {
            ++clippedSamples;
            loudest = std::max(loudest, size);
        }
    }
}

void SoundWriter::finish()
{
    const int type = format & SF_FORMAT_TYPEMASK;
    const bool floatWave =
        (type == SF_FORMAT_WAV || type == SF_FORMAT_RF64) && (format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT;
    // Closed by hand because the handle's deleter would discard the error; the release keeps it
    // from closing the file twice.
    if (const int error = sf_close(file.release()); error != SF_ERR_NO_ERROR)
        fail(error);
    // Only after closing, which completes the header that this changes.
    if (floatWave)
        writePlainFloatFormat(output);
    output.flush();
    // A count above 0 means that `loudest` is above 1, so the figure is positive: a peak of 2.0
    // gives 6.0 dB.
    if (clippedSamples > 0)
        warn(fmt::format("{} clipped: {} samples went past full scale, by up to {:.1f} dB", shown(output.name()),
                         clippedSamples, 20.0 * std::log10(loudest)));
}

} // namespace host::cli
