/*
 * Stores pages of controller assignments and lists each entry as properties whose names carry its
 * page and its place on that page.
 */
#include <kv-sound/items/ControllerAssignments.h>

#include <fmt/core.h>

namespace KV::SOUND {

void ControllerAssignments::getProperties(PropertyList& list) const
{
    for (std::size_t page = 0; page < data.pages.size(); ++page) {
        std::size_t index = 0;
        for (const ControllerAssignment& entry : data.pages[page].entries) {
            // Both numbers count from zero, and the index starts again on each page: the second
            // entry of the first page gives "ctrl-0-1host-idx".
            const std::string prefix = fmt::format("ctrl-{}-{}", page, index++);
            list.add(prefix + "host-idx", entry.hostIndex);
            list.add(prefix + "client-idx", entry.clientIndex);
            // The marker for automatic names is replaced by readable text in the list only; the
            // entry keeps it.
            list.add(prefix + "name", entry.name == autonameMarker ? "(autonaming)" : entry.name);
            list.add(prefix + "min", entry.min);
            list.add(prefix + "max", entry.max);
        }
    }
}

Status ControllerAssignments::writeFields(GP::Stream& stream, WriteContext&)
{
    data.write(stream);
    return Status::ok;
}

Status ControllerAssignments::readFields(GP::Stream& stream, ReadContext&, std::uint32_t)
{
    data.pages.clear(); // A load that failed part-way may be tried again.
    return data.read(stream) ? Status::ok : Status::notSupported;
}

} // namespace KV::SOUND
