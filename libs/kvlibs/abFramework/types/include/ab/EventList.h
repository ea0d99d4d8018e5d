#pragma once

#include <ab/Event.h>

#include <gp/AtomicRegularAllocator.h>

#include <atomic>
#include <optional>

namespace KV::AB {

/// The events of one block in the order of their sample offsets, and the inbox through which other threads add to
/// them. `push` and `flushInbox` are for any thread, the rest for the audio thread. Nothing locks, and nothing takes
/// memory unless more than a thousand events wait at once; then `push` and `post` may throw `std::bad_alloc`.
class EventList {
    struct Node;

public:
    /// Where a walk through the list stands; a new one stands before the first event.
    class Cursor {
        friend EventList;
        const Node* node = nullptr;
    };

    static constexpr std::int32_t noEvent = -1;

    EventList();

    void push(const Event& event);

    /// Drops what has been pushed but not drained.
    void flushInbox() noexcept;

    /// Moves what has been pushed into the list, with its offsets multiplied by the scale.
    void drainInbox(std::optional<double> offsetScale = std::nullopt) noexcept;

    /// Events with the same offset keep the order in which they arrived.
    void post(std::int32_t sampleOffset, const Event& event);

    /// Hands out the next event if it lies at `sampleOffset`. Either way `nextOffset` becomes where that event lies, or
    /// `noEvent`. A walk that has passed the last event starts over.
    bool nextEventAt(Cursor& cursor, std::int32_t sampleOffset, Event& event, std::int32_t& nextOffset) const noexcept;

    /// Empties the list, which ends every walk through it.
    void recycle() noexcept;

    std::size_t size() const noexcept { return count; }

private:
    Node* makeNode(const Event& event);
    Node* takeInbox() noexcept;
    void insertSorted(Node* node) noexcept;

    GP::Atomic::RegularAllocator pool;
    /// The address of the node pushed last in the low 48 bits, under a count of changes.
    std::atomic<std::uint64_t> inbox = 0;
    Node* head = nullptr;
    Node* tail = nullptr;
    std::size_t count = 0;
};

} // namespace KV::AB
