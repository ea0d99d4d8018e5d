#include "Source.h"

#include "Interruption.h"
#include "Output.h"
#include "Quoting.h"
#include "SoundFileHandle.h"

#include <host/Error.h>
#include <host/Phrase.h>

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <regex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace host::cli {

namespace {

/// Below it the plug-in runs as if at this rate, and its delay times come out too short.
constexpr int lowestRate = 3200;
constexpr int highestRate = 768000;

/// libsndfile's own texts name it, and some of them only say "System error".
std::string reasonOf(int soundFileError)
{
    switch (soundFileError) {
    case SF_ERR_UNRECOGNISED_FORMAT:
        return "it is not a sound file of a known format";
    case SF_ERR_MALFORMED_FILE:
        return "it is damaged";
    case SF_ERR_UNSUPPORTED_ENCODING:
        return "its samples are in an encoding that cannot be read";
    default:
        return "it is not a sound file that can be read";
    }
}

int bytesPerSample(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
        return 1;
    case SF_FORMAT_PCM_16:
        return 2;
    case SF_FORMAT_PCM_24:
        return 3;
    case SF_FORMAT_DOUBLE:
        return 8;
    default:
        return 4;
    }
}

/// What libsndfile has noted of the file so far.
std::string logOf(SNDFILE* file)
{
    std::array<char, 1U << 14U> log{};
    sf_command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    return log.data();
}

/// libsndfile counts the frames that a cut-off file holds; its log keeps what the header said, as a count of frames
/// (AIFF, FLAC) or as the size of the data (WAV). A streamed file's header states no length: a data size of 0 or of
/// 0xFFFFFFFF, or a count that libsndfile cannot find.
std::optional<std::uint64_t> framesInHeader(SNDFILE* file, const SF_INFO& info)
{
    static const std::regex frameCount(R"(Frames\s*: (\d+))");
    static const std::regex dataSize(R"(data : (\d+) \(should be \d+\))");
    constexpr std::uint64_t unknownDataSize = UINT32_MAX;

    const std::string log = logOf(file);
    std::smatch found;
    std::uint64_t said = 0;
    if (std::regex_search(log, found, frameCount)) {
        said = std::stoull(found[1]);
    } else if (std::regex_search(log, found, dataSize)) {
        const std::uint64_t size = std::stoull(found[1]);
        if (size == 0 || size == unknownDataSize)
            return std::nullopt;
        said = size / (static_cast<std::uint64_t>(bytesPerSample(info.format)) * info.channels);
    }
    if (info.frames == SF_COUNT_MAX)
        return said > 0 ? std::optional(said) : std::nullopt;
    return std::max<std::uint64_t>(said, info.frames);
}

/// The bytes of a RIFF chunk's name, and of its size, which follows.
constexpr sf_count_t nameBytes = 4;
constexpr sf_count_t sizeBytes = 4;

/// The bytes of an input, for libsndfile to read through `ReadingPlace` where it must see them otherwise than the disk
/// holds them. Where a WAV file gives its data size as 0, as a recording that was not finished or that went into a
/// stream leaves it, they show 0xFFFFFFFF there instead: the other mark of a length that is not known, which libsndfile
/// takes for all that the file holds, while it takes 0 for no sound at all.
struct InputBytes {
    InputBytes() = default;
    InputBytes(const InputBytes&) = delete;
    InputBytes& operator=(const InputBytes&) = delete;
    ~InputBytes()
    {
        if (file >= 0)
            close(file);
    }

    int file = -1;
    sf_count_t length = 0;
    /// Whether they are what a pipe gave, kept in a file of their own.
    bool copied = false;
    std::optional<sf_count_t> unstatedDataSizeAt;
};

/// Where a reader of the bytes has come; each open file of libsndfile has its own. libsndfile calls it, so it never
/// throws, and as libsndfile takes a read that gives nothing for the end of the file, it keeps the reason of one that
/// failed.
struct ReadingPlace {
    static const SF_VIRTUAL_IO calls;

    const InputBytes* bytes;
    sf_count_t position = 0;
    int failure = 0;
};

const SF_VIRTUAL_IO ReadingPlace::calls = {
    .get_filelen = [](void* user) -> sf_count_t { return static_cast<const ReadingPlace*>(user)->bytes->length; },
    .seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
        auto& place = *static_cast<ReadingPlace*>(user);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? place.position : place.bytes->length;
        if (base + offset < 0) {
            errno = EINVAL;
            return -1;
        }
        return place.position = base + offset;
    },
    .read = [](void* destination, sf_count_t count, void* user) -> sf_count_t {
        auto& place = *static_cast<ReadingPlace*>(user);
        ssize_t got = -1;
        do
            got = pread(place.bytes->file, destination, count, place.position);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            place.failure = errno;
        if (got <= 0)
            return 0;
        if (const std::optional<sf_count_t> size = place.bytes->unstatedDataSizeAt) {
            const sf_count_t end = std::min(*size + sizeBytes, place.position + got);
            for (sf_count_t at = std::max(*size, place.position); at < end; ++at)
                static_cast<std::uint8_t*>(destination)[at - place.position] = UINT8_MAX;
        }
        place.position += got;
        return got;
    },
    .write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; },
    .tell = [](void* user) -> sf_count_t { return static_cast<const ReadingPlace*>(user)->position; },
};

/// Whether the name leads to the pipe that the program reads as its standard input, as /dev/stdin does. Opened again by
/// its name, a pipe would wait for a writer, and a writer that has given all may have gone.
bool isStandardInput(const std::string& name)
{
    struct stat named {};
    struct stat input {};
    return stat(name.c_str(), &named) == 0 && fstat(STDIN_FILENO, &input) == 0 && S_ISFIFO(named.st_mode) &&
           named.st_dev == input.st_dev && named.st_ino == input.st_ino;
}

/// The offset of a RIFF or RIFX WAV file's data size, where it is 0.
std::optional<sf_count_t> unstatedDataSizeIn(const InputBytes& bytes)
{
    constexpr sf_count_t firstChunk = 12;
    constexpr sf_count_t chunkHeader = nameBytes + sizeBytes;
    const auto textAt = [&bytes](sf_count_t offset, std::string_view text) {
        std::array<char, nameBytes> found{};
        return pread(bytes.file, found.data(), found.size(), offset) == static_cast<ssize_t>(found.size()) &&
               std::string_view(found.data(), found.size()) == text;
    };
    const bool bigEndian = textAt(0, "RIFX");
    if ((!bigEndian && !textAt(0, "RIFF")) || !textAt(8, "WAVE"))
        return std::nullopt;
    for (sf_count_t chunk = firstChunk; chunk + chunkHeader <= bytes.length;) {
        std::array<std::uint8_t, sizeBytes> field{};
        if (pread(bytes.file, field.data(), field.size(), chunk + nameBytes) != static_cast<ssize_t>(field.size()))
            return std::nullopt;
        std::uint32_t size = 0;
        for (std::size_t index = 0; index < field.size(); ++index)
            size |= static_cast<std::uint32_t>(field[bigEndian ? field.size() - 1 - index : index]) << (8U * index);
        if (textAt(chunk, "data"))
            return size == 0 ? std::optional(chunk + nameBytes) : std::nullopt;
        // Chunks are padded to an even size.
        chunk += chunkHeader + size + (size & 1U);
    }
    return std::nullopt;
}

/// Where libsndfile's count comes from the header of a compressed file rather than from the size of its samples.
bool isCountedFromHeader(const SF_INFO& info)
{
    const int type = info.format & SF_FORMAT_TYPEMASK;
    return type == SF_FORMAT_FLAC || type == SF_FORMAT_OGG || type == SF_FORMAT_MPEG || info.frames == SF_COUNT_MAX;
}

class PhraseSource final : public Source {
public:
    int sampleRate() const override { return rate; }
    std::size_t channelCount() const override { return 1; }
    std::uint64_t frameCount() const override { return phrase.frameCount(); }

    Audio read(std::size_t frames) override
    {
        Audio piece(1, std::min(frames, phrase.frameCount() - position));
        std::ranges::copy(phrase[0].subspan(position, piece.frameCount()), piece[0].begin());
        position += piece.frameCount();
        return piece;
    }

private:
    static constexpr int rate = 48000;

    const Audio phrase = builtInPhrase(rate);
    std::size_t position = 0;
};

class FileSource final : public Source {
public:
    explicit FileSource(std::string fileName) : name(std::move(fileName))
    {
        std::error_code unknown;
        if (std::filesystem::is_directory(name, unknown))
            fail("it is a folder");
        if (access(name.c_str(), R_OK) != 0)
            fail(std::strerror(errno));
        openBytes();
        file = openSound(place, info);
        if (!file) {
            failOnReadError(place, nullptr);
            fail(reasonOf(sf_error(nullptr)));
        }
        if (info.channels > 2)
            fail("it has " + std::to_string(info.channels) + " channels, and only mono and stereo can be played");
        if (info.samplerate < lowestRate || info.samplerate > highestRate)
            fail(fmt::format("its sample rate is {} Hz, and only rates from {} to {} Hz can be played", info.samplerate,
                             lowestRate, highestRate));
        announcedFrames = framesInHeader(file.get(), info);
        playableFrames = isCountedFromHeader(info) ? countFrames() : static_cast<std::uint64_t>(info.frames);
        if (playableFrames == 0 && wasCutOff())
            fail("it is damaged: it ends before any of its sound");
    }

    int sampleRate() const override { return info.samplerate; }
    std::size_t channelCount() const override { return info.channels; }
    std::uint64_t frameCount() const override { return playableFrames; }

    Audio read(std::size_t frames) override
    {
        const std::size_t wanted = std::min<std::uint64_t>(frames, playableFrames - framesRead);
        std::vector<float> interleaved(wanted * channelCount());
        const sf_count_t got =
            wanted == 0 ? 0 : sf_readf_float(file.get(), interleaved.data(), static_cast<sf_count_t>(wanted));
        failOnReadError(place, file.get());
        Audio piece(channelCount(), static_cast<std::size_t>(got));
        framesRead += piece.frameCount();
        if (piece.frameCount() < wanted)
            fail(soundFileFailure(sf_error(file.get())));
        if (piece.frameCount() < frames && wasCutOff() && !std::exchange(toldOfEnd, true)) {
            const std::string shortOf = unclosedStream ? std::string("without the mark that ends its stream")
                                                       : fmt::format("though its header says {}", *announcedFrames);
            warn(fmt::format("{} ends after {} frames, {}; what is there plays", shown(name), framesRead, shortOf));
        }
        for (std::size_t channel = 0; channel < channelCount(); ++channel) {
            for (std::size_t frame = 0; frame < piece.frameCount(); ++frame)
                piece[channel][frame] = interleaved[frame * channelCount() + channel];
        }
        return piece;
    }

private:
    [[noreturn]] void fail(const std::string& reason) const
    {
        throw Error("cannot read " + shown(name) + ": " + reason);
    }

    /// libsndfile reads a file by its name, which lets it know one without a header by its extension, and through
    /// `ReadingPlace` the bytes that it must see otherwise than a disk holds them: what a pipe gave, or a WAV file
    /// whose data size is 0.
    SoundFileHandle openSound(ReadingPlace& reading, SF_INFO& sound) const
    {
        if (!bytes.copied && !bytes.unstatedDataSizeAt)
            return SoundFileHandle(sf_open(name.c_str(), SFM_READ, &sound));
        SF_VIRTUAL_IO calls = ReadingPlace::calls;
        return SoundFileHandle(sf_open_virtual(&calls, SFM_READ, &sound, &reading));
    }

    /// A read that the system refused fails, rather than pass for the end of a file that was cut off. Call it right
    /// after the read, while errno still tells.
    void failOnReadError(const ReadingPlace& reading, SNDFILE* sound) const
    {
        if (reading.failure != 0)
            fail(std::strerror(reading.failure));
        if (sf_error(sound) == SF_ERR_SYSTEM)
            fail(soundFileFailure(SF_ERR_SYSTEM));
    }

    /// A pipe can be read only once and in its order, and libsndfile goes back and forth in a file: what a pipe, or
    /// anything else that cannot seek, gives is kept in a temporary file that has no name, so that it plays as the same
    /// file would from a disk.
    void openBytes()
    {
        bytes.file = isStandardInput(name) ? fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)
                                           : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (bytes.file < 0)
            fail(std::strerror(errno));
        bytes.length = lseek(bytes.file, 0, SEEK_END);
        if (bytes.length < 0)
            keepWhatThePipeGives();
        // libsndfile would take a file that the system does not let it read for one of a format that it does not know.
        std::byte first{};
        if (pread(bytes.file, &first, sizeof first, 0) < 0)
            fail(std::strerror(errno));
        bytes.unstatedDataSizeAt = unstatedDataSizeIn(bytes);
    }

    void keepWhatThePipeGives()
    {
        std::error_code noFolder;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(noFolder);
        if (noFolder)
            fail("what the pipe gives cannot be kept in a temporary file: " + noFolder.message());
        // Held only to be closed.
        InputBytes pipe;
        std::swap(pipe.file, bytes.file);
        std::string copyName = (folder / "tessaro-host-XXXXXX").string();
        bytes.file = mkostemp(copyName.data(), O_CLOEXEC);
        if (bytes.file < 0)
            failToKeepIn(folder);
        unlink(copyName.c_str());

        bytes.copied = true;
        bytes.length = 0;
        std::array<std::byte, 1U << 16U> buffer{};
        for (ssize_t got = 1; got != 0;) {
            got = ::read(pipe.file, buffer.data(), buffer.size());
            if (wasInterrupted())
                throw Error("interrupted");
            if (got < 0 && errno != EINTR)
                fail(std::strerror(errno));
            for (ssize_t kept = 0; kept < got;) {
                const ssize_t written = pwrite(bytes.file, buffer.data() + kept, got - kept, bytes.length);
                if (written < 0 && errno == EINTR)
                    continue;
                if (written <= 0)
                    failToKeepIn(folder);
                kept += written;
                bytes.length += written;
            }
        }
    }

    [[noreturn]] void failToKeepIn(const std::filesystem::path& folder) const
    {
        fail(fmt::format("what the pipe gives cannot be kept in {}: {}", shown(folder), std::strerror(errno)));
    }

    /// By decoding the whole file once. One that was cut off fails to decode where it ends; a failure after all that
    /// the header announced is damage. An Ogg stream that was cut off lacks the mark of its end, and says so once it
    /// has been read.
    std::uint64_t countFrames()
    {
        constexpr std::size_t pieceFrames = 1U << 16U;
        SF_INFO again{};
        ReadingPlace counting{&bytes};
        const SoundFileHandle counted = openSound(counting, again);
        if (!counted) {
            failOnReadError(counting, nullptr);
            fail(reasonOf(sf_error(nullptr)));
        }
        std::vector<float> piece(pieceFrames * channelCount());
        std::uint64_t count = 0;
        for (sf_count_t got = 1; got > 0; count += got)
            got = sf_readf_float(counted.get(), piece.data(), static_cast<sf_count_t>(pieceFrames));
        failOnReadError(counting, counted.get());
        if (sf_error(counted.get()) != SF_ERR_NO_ERROR && count >= announcedFrames.value_or(UINT64_MAX))
            fail(soundFileFailure(sf_error(counted.get())));

        unclosedStream = logOf(counted.get()).find("without an End-Of-Stream flag") != std::string::npos;
        return count;
    }

    bool wasCutOff() const { return unclosedStream || announcedFrames > playableFrames; }

    std::string name;
    InputBytes bytes;
    ReadingPlace place{&bytes};
    SF_INFO info{};
    SoundFileHandle file;
    /// Nothing when the header states no length.
    std::optional<std::uint64_t> announcedFrames;
    bool unclosedStream = false;
    std::uint64_t playableFrames = 0;
    std::uint64_t framesRead = 0;
    bool toldOfEnd = false;
};

} // namespace

std::unique_ptr<Source> Source::open(const std::string& name)
{
    if (name == phraseName)
        return std::make_unique<PhraseSource>();
    return std::make_unique<FileSource>(name);
}

} // namespace host::cli
