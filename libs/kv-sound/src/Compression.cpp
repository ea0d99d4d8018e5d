/*
 * Packs bytes with an LZ77 scheme and unpacks them again. The encoder moves through the input
 * once, looks up the next three bytes in a hash table of earlier positions, and takes a match as
 * soon as it is long enough; what lies between matches goes out as literal runs. The decoder
 * replays the opcodes into a buffer of fixed size and checks every copy against the room left. An
 * object of either class serves one call, since encode() gives its output away and decode() uses
 * up its input.
 */
#include "Compression.h"

#include <algorithm>
#include <utility>

namespace KV::SOUND {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr int opcodeShift = 5;
constexpr std::uint8_t lowBits = 31;
constexpr std::size_t longestLiteralRun = 32;
constexpr std::size_t lengthBias = 2;
constexpr std::size_t extendedLengthCode = 7;
constexpr std::size_t fullLengthByte = 255;
constexpr std::size_t farDistance = 8192;
constexpr std::size_t level2From = 65536;

class Encoder {
public:
    explicit Encoder(Bytes input) : input(input), level2(input.size() >= level2From) {}

    std::vector<std::uint8_t> encode()
    {
        std::size_t literalsFrom = 0;
        // The bound leaves at least seven bytes ahead, so hashing three of them stays inside the
        // input. Where nothing matches, the byte simply joins the pending literals, which begin at
        // literalsFrom.
        for (std::size_t at = 0; at + shortestMatch + literalTail <= input.size();) {
            const Match match = findMatch(at);
            if (match.length == 0) {
                ++at;
                continue;
            }
            putLiterals(input.subspan(literalsFrom, at - literalsFrom));
            putMatch(match);
            at += match.length;
            literalsFrom = at;
            // Positions inside a match are not hashed, except this one near its end, which lets a
            // repeat that straddles the end be found. It is in range because a match stops short
            // of the literal tail.
            remember(at - 2);
        }
        putLiterals(input.subspan(literalsFrom));
        // Nothing can match at the start, so the first opcode is a literal run's and has its top bits free.
        if (level2)
            output.front() |= 1 << opcodeShift;
        return std::move(output);
    }

private:
    struct Match {
        std::size_t length = 0;
        std::size_t distance = 0;
    };

    static constexpr int hashBits = 13;
    static constexpr std::size_t shortestMatch = 3;
    static constexpr std::size_t shortestFarMatch = 5; // A far match takes four bytes to write.
    static constexpr std::size_t longestLevel1Match = lengthBias + extendedLengthCode + fullLengthByte;
    static constexpr std::size_t literalTail = 4; // For decoders that look ahead of a match's last byte.

    /// Notes that the three bytes there were seen, and answers where bytes with that hash were seen before.
    std::size_t remember(std::size_t at)
    {
        // The product wraps at 32 bits, and its top 13 bits pick one of the 8192 slots. Different
        // triples can share a slot, so the answer is a mere candidate.
        const std::uint32_t triple = input[at] | input[at + 1] << 8 | input[at + 2] << 16;
        return std::exchange(lastSeen[triple * 2654435761u >> (32 - hashBits)], static_cast<std::uint32_t>(at));
    }

    Match findMatch(std::size_t at)
    {
        const std::size_t earlier = remember(at);
        const std::size_t distance = at - earlier;
        // An unused slot holds 0, which looks like a sighting at position 0. That does no harm,
        // since the bytes themselves are compared below; at position 0 itself the distance is 0
        // and is refused.
        if (distance == 0 || distance > (level2 ? farDistance + 0xFFFF : farDistance))
            return {};

        const std::size_t room = input.size() - literalTail - at;
        const Bytes ahead = input.subspan(at, level2 ? room : std::min(room, longestLevel1Match));
        // The earlier bytes may run on into the ones being matched. A run of one value thus
        // becomes a match at distance 1.
        const std::size_t length = std::mismatch(ahead.begin(), ahead.end(), &input[earlier]).first - ahead.begin();
        return length >= (isFar(distance) ? shortestFarMatch : shortestMatch) ? Match{length, distance} : Match{};
    }

    bool isFar(std::size_t distance) const { return level2 && distance >= farDistance; }

    void put(std::size_t byte) { output.push_back(static_cast<std::uint8_t>(byte)); }

    void putLiterals(Bytes literals)
    {
        // A run's opcode is its length less one, so 32 bytes give 31, the highest value that still
        // reads as literals. 70 bytes become runs of 32, 32 and 6.
        while (!literals.empty()) {
            const Bytes run = literals.first(std::min(literals.size(), longestLiteralRun));
            put(run.size() - 1);
            output.insert(output.end(), run.begin(), run.end());
            literals = literals.subspan(run.size());
        }
    }

    void putMatch(Match match)
    {
        // Length 10 at distance 300 gives length code 7 and distance code 299, which is 256 + 43.
        // The bytes are 225 (7 << 5 | 1), then 1 for the rest of the length, then 43.
        const std::size_t lengthCode = std::min(match.length - lengthBias, extendedLengthCode);
        const std::size_t distanceCode = std::min(match.distance, farDistance) - 1;
        put(lengthCode << opcodeShift | distanceCode >> 8);
        if (lengthCode == extendedLengthCode) {
            std::size_t rest = match.length - lengthBias - extendedLengthCode;
            // At level 2 a byte below 255 has to end the length, so a rest of 255 is written as
            // 255 and 0. At level 1 the longest match is 264, whose rest of 255 just fits the
            // single byte.
            for (; level2 && rest >= fullLengthByte; rest -= fullLengthByte)
                put(fullLengthByte);
            put(rest);
        }
        put(distanceCode);
        // The distance code is capped at 8191 here, which tells the decoder that two more bytes
        // follow. Distance 9192 adds 1000, stored as 3 and 232.
        if (isFar(match.distance)) {
            put((match.distance - farDistance) >> 8);
            put(match.distance - farDistance);
        }
    }

    Bytes input;
    bool level2;
    std::vector<std::uint32_t> lastSeen = std::vector<std::uint32_t>(1 << hashBits);
    std::vector<std::uint8_t> output;
};

class Decoder {
public:
    Decoder(Bytes input, std::span<std::uint8_t> output) : input(input), output(output) {}

    std::size_t decode()
    {
        const std::size_t first = take();
        const std::size_t level = (first >> opcodeShift) + 1;
        level2 = level == 2;
        // The masked first byte can only be a literal run, so there is output before any match
        // refers back. Empty input fails here too, as the run needs at least one byte.
        if (level > 2 || !copyLiterals(first & lowBits))
            return 0;
        while (!input.empty()) {
            const std::size_t opcode = take();
            if (!(opcode < longestLiteralRun ? copyLiterals(opcode) : copyMatch(opcode)))
                return 0;
        }
        return produced;
    }

private:
    std::size_t take()
    {
        if (input.empty()) {
            // Running out is noted rather than reported at once; copyMatch() checks the flag after
            // taking all its bytes. The 0 returned also ends the loop in takeLength().
            ranDry = true;
            return 0;
        }
        const std::uint8_t byte = input.front();
        input = input.subspan(1);
        return byte;
    }

    bool copyLiterals(std::size_t opcode)
    {
        const std::size_t count = opcode + 1;
        // The subtraction cannot wrap, because produced never exceeds the output's size.
        if (count > input.size() || count > output.size() - produced)
            return false;
        std::copy_n(input.begin(), count, &output[produced]);
        input = input.subspan(count);
        produced += count;
        return true;
    }

    std::size_t takeLength(std::size_t opcode)
    {
        std::size_t length = opcode >> opcodeShift;
        for (bool more = length == extendedLengthCode; more;) {
            const std::size_t byte = take();
            length += byte;
            more = level2 && byte == fullLengthByte;
        }
        return length + lengthBias;
    }

    std::size_t takeDistance(std::size_t opcode)
    {
        std::size_t distance = ((opcode & lowBits) << 8) + take() + 1;
        if (level2 && distance == farDistance) {
            distance += take() << 8;
            distance += take();
        }
        return distance;
    }

    bool copyMatch(std::size_t opcode)
    {
        const std::size_t length = takeLength(opcode);
        const std::size_t distance = takeDistance(opcode);
        if (ranDry || distance > produced || length > output.size() - produced)
            return false;
        // The copy has to go forward one byte at a time, since a match may read what it has just
        // written: length 5 at distance 1 repeats the last byte five times.
        for (const std::size_t end = produced + length; produced < end; ++produced)
            output[produced] = output[produced - distance];
        return true;
    }

    Bytes input;
    std::span<std::uint8_t> output;
    std::size_t produced = 0;
    bool level2 = false;
    bool ranDry = false;
};

} // namespace

std::vector<std::uint8_t> compress(Bytes input)
{
    return Encoder(input).encode();
}

std::size_t decompress(Bytes input, std::span<std::uint8_t> output)
{
    return Decoder(input, output).decode();
}

} // namespace KV::SOUND
