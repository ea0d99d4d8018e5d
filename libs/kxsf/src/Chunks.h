/*
 * Ties each chunk id to a pair of functions that move one part of a KXSFile from and to bytes. The
 * reader looks chunks up by id and the writer goes through the table in order, so an entry added
 * here takes part in both.
 */
#pragma once

// The chunks of a KXS file, for its reader and its writer.

#include <kxsf/PluginId.h>
#include <kxsf/Riff.h>
#include <kxsf/ValueMap.h>

#include <ostream>

namespace kxsf {

inline constexpr std::uint32_t formType = riff::makeId("KVKS");
// Written into each chunk. The reader passes over a chunk with another number, so raising it makes
// existing files lose their contents on reading.
inline constexpr std::uint32_t chunkVersion = 1;

using Payload = std::vector<std::uint8_t>;

struct Chunk {
    std::uint32_t id;
    // Gets the payload without the version. It may throw, which costs only this chunk, and what it
    // answers about success is dropped.
    void (*read)(const Payload& payload, KXSFile& file);
    void (*write)(const KXSFile& file, std::ostream& stream);
};

/// In the order of writing.
inline constexpr Chunk chunks[] = {
    {riff::makeId("KVSI"),
     [](const Payload& payload, KXSFile& file) { readValueMap(file.soundInfo, payload.data(), payload.size()); },
     [](const KXSFile& file, std::ostream& stream) { writeValueMap(file.soundInfo, stream); }},
    {riff::makeId("KVCA"),
     [](const Payload& payload, KXSFile& file) {
         readValueMap(file.controllerAssignments, payload.data(), payload.size());
     },
     [](const KXSFile& file, std::ostream& stream) { writeValueMap(file.controllerAssignments, stream); }},
    {riff::makeId("PLID"),
     [](const Payload& payload, KXSFile& file) { readPluginId(payload.data(), payload.size(), file); },
     [](const KXSFile& file, std::ostream& stream) { writePluginId(stream, file); }},
    {riff::makeId("PCHK"), [](const Payload& payload, KXSFile& file) { file.setPluginState(payload); },
     [](const KXSFile& file, std::ostream& stream) {
         stream.write(reinterpret_cast<const char*>(file.pluginState().data()), std::ssize(file.pluginState()));
     }},
};

} // namespace kxsf
