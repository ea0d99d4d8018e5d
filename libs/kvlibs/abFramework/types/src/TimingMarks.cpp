/*
 * Keeps marks packed at the front of an array, where the first entry at endPosition ends the list
 * and a full array needs no such entry.
 */
#include <ab/TimingMarks.h>

#include <algorithm>
#include <cmath>

namespace KV::AB {

std::span<const TimingMarks::Mark> TimingMarks::marks() const noexcept
{
    return {entries.begin(), std::ranges::find(entries, endPosition, &Mark::position)};
}

void TimingMarks::add(Mark mark) noexcept
{
    // A mark that finds no free entry is dropped without notice.
    if (const std::size_t used = marks().size(); used < entries.size())
        entries[used] = mark;
}

void TimingMarks::assign(const TimingMarks& source, std::int64_t first, std::int64_t last, float ratio,
                         std::int32_t shift) noexcept
{
    // Collected apart, so that the source may be this object itself.
    TimingMarks taken;
    taken.leadingValue = source.leadingValue * ratio;
    for (const Mark& mark : source.marks()) {
        // Both ends belong to the window, which is tested against the position before the shift.
        if (mark.position >= first && mark.position <= last)
            taken.add({static_cast<std::int32_t>(std::int64_t{mark.position} + shift),
                       static_cast<std::int32_t>(std::lrint(static_cast<float>(mark.value) * ratio))});
    }
    *this = taken;
}

} // namespace KV::AB
