/*
 * Reads and writes RIFF forms made of versioned chunks. Reading checks the header, then steps from
 * chunk to chunk by their sizes and calls the handlers in between, with the stream set to throw
 * only when it goes bad. Writing is done in pairs: writeFormHeader leaves the size at 0 and
 * returns the position that endForm needs to fill it in.
 */
#include <kxsf/Riff.h>

#include <boost/endian/conversion.hpp>

#include <algorithm>
#include <iostream>
#include <limits>

namespace riff {

namespace {

constexpr std::streamoff fieldBytes = 4;

/// The id and the size, which the size does not count.
constexpr std::streamoff headerBytes = 2 * fieldBytes;

// Bytes that could not be read stay 0, so the caller must look at the stream before it relies on
// the number.
std::uint32_t readField(std::istream& stream)
{
    unsigned char bytes[fieldBytes] = {};
    stream.read(reinterpret_cast<char*>(bytes), fieldBytes);
    return boost::endian::load_little_u32(bytes);
}

void writeField(std::ostream& stream, std::uint32_t value)
{
    unsigned char bytes[fieldBytes];
    boost::endian::store_little_u32(bytes, value);
    stream.write(reinterpret_cast<const char*>(bytes), fieldBytes);
}

/// Makes a stream throw only when it becomes bad.
class ExceptionMaskScope {
public:
    // Setting the mask throws at once on a stream that is already bad, which is why read checks
    // for that first.
    explicit ExceptionMaskScope(std::istream& scoped) : stream(scoped), savedMask(scoped.exceptions())
    {
        stream.exceptions(std::ios::badbit);
    }

    ~ExceptionMaskScope()
    {
        try {
            stream.exceptions(savedMask);
        } catch (const std::exception&) {
            // The mask is back. The failure that it now complains of is in the result already.
        }
    }

private:
    std::istream& stream;
    std::ios::iostate savedMask;
};

// Moves to the end and back, so the caller finds the stream where it was.
std::streamoff findDataEnd(std::istream& stream)
{
    const std::streampos position = stream.tellg();
    const std::streamoff end = stream.seekg(0, std::ios::end).tellg();
    stream.seekg(position);
    return end;
}

void callHandler(const ChunkHandler& handler, std::istream& stream, std::uint32_t payloadSize, std::uint32_t version)
{
    try {
        handler(stream, payloadSize, version);
    } catch (const std::exception& exception) {
        // A bad stream cannot go on to the next chunk, so the exception is passed up and becomes
        // BadStream. Other failures cost one chunk only.
        if (stream.bad())
            throw;
        std::cerr << "Caught std::exception: " << exception.what() << '\n';
    } catch (...) {
        if (stream.bad())
            throw;
        std::cerr << "Caught unknown exception\n";
    }
}

ReadResult readChunks(std::istream& stream, std::streamoff formEnd,
                      const std::map<std::uint32_t, ChunkHandler>& handlers)
{
    // Sizes in the data may claim more than there is. Keeping to the real end stops a handler from
    // allocating up to 4 GiB for a few bytes.
    const std::streamoff limit = std::min(formEnd, findDataEnd(stream));
    std::streamoff next = stream.tellg();
    // Must land on the form's end exactly. A form size of 4 ends where the chunks would begin,
    // which is Ok; a size of 0 ends four bytes before that and is Malformed.
    while (next != formEnd && stream.good()) {
        const std::uint32_t id = readField(stream);
        const std::uint32_t size = readField(stream);
        const std::uint32_t version = readField(stream);
        // Added up in the wide offset type, as a 32-bit sum could wrap round and pass the check.
        const std::streamoff end = next + headerBytes + size;
        // The size counts the version, so one below 4 would wrap in the subtraction for the
        // payload size.
        if (!stream.good() || size < fieldBytes || end > limit)
            return ReadResult::Malformed;

        if (const auto handler = handlers.find(id); handler != handlers.end())
            callHandler(handler->second, stream, size - fieldBytes, version);
        // Goes by the sizes and not by where the handler stopped, so a handler may read only part
        // of its payload. An odd size is followed by one byte of padding.
        next = end + size % 2;
        stream.seekg(next);
    }
    return next == formEnd ? ReadResult::Ok : ReadResult::Malformed;
}

} // namespace

ReadResult read(std::istream& stream, std::uint32_t formType, const std::map<std::uint32_t, ChunkHandler>& handlers)
{
    if (stream.bad())
        return ReadResult::BadStream;
    const ExceptionMaskScope scope(stream);
    try {
        if (readField(stream) != makeId("RIFF"))
            return ReadResult::NotRiff;
        const std::uint32_t size = readField(stream);
        // Counted from behind the size field, wherever in the stream the form began.
        const std::streamoff formEnd = std::streamoff(stream.tellg()) + size;
        if (readField(stream) != formType)
            return ReadResult::OtherFormType;
        return readChunks(stream, formEnd, handlers);
    } catch (...) {
        // A stream that goes bad passes on whatever its buffer threw.
        return ReadResult::BadStream;
    }
}

std::streampos writeFormHeader(std::ostream& stream, std::uint32_t id, std::uint32_t formType)
{
    const std::streampos start = stream.tellp();
    writeField(stream, id);
    writeField(stream, 0);
    writeField(stream, formType);
    return start;
}

std::uint32_t endForm(std::ostream& stream, std::streampos start)
{
    const std::streampos end = stream.tellp();
    // A chunk with 3 bytes of payload spans 15, less 8 for id and size: 7. One byte of padding
    // follows, which the chunk does not count but the enclosing form does.
    const std::streamoff size = end - start - headerBytes;
    // A failed stream reports -1 as its position, which makes the size negative and ends up here
    // too.
    if (size < 0 || size > std::numeric_limits<std::uint32_t>::max()) {
        stream.setstate(std::ios::failbit);
        return 0;
    }
    stream.seekp(start + fieldBytes);
    writeField(stream, static_cast<std::uint32_t>(size));
    // Back to the end, or what is written next would overwrite the contents.
    stream.seekp(end);
    if (size % 2 != 0)
        stream.put('\0');
    return static_cast<std::uint32_t>(size);
}

} // namespace riff
