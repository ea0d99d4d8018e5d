#pragma once

// Replays the fuzz target that a test program is built with over the cases kept for it: its seeds, and what it found
// once that is mended.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace support {

/// Answers the number of cases. The target aborts on a case that it finds wrong, as it does while fuzzing.
inline int replayFuzzCases(const std::filesystem::path& folder)
{
    int replayed = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++replayed;
    }
    return replayed;
}

} // namespace support
