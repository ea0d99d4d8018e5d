#pragma once

#include <ab/Event.h>

#include <gp/AtomicRegularAllocator.h>

#include <atomic>
#include <optional>

namespace KV::AB {

/// The events of one block in the order of their sample offsets, and the inbox through which other threads add to
/// them. `push` and `flushInbox` are for any thread, the rest for the audio thread. Nothing locks. Only `push` takes
/// memory, when many events wait at once, and may then throw `std::bad_alloc`; it keeps room for the events that the
/// audio thread posts itself in a block.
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

    /// Events with the same offset keep the order in which they arrived. Without room the event is dropped.
    void post(std::int32_t sampleOffset, const Event& event) noexcept;

    /// Hands out the next event if it lies at `sampleOffset`. Either way `nextOffset` becomes where that event lies, or
    /// `noEvent`. A walk that has passed the last event starts over.
    bool nextEventAt(Cursor& cursor, std::int32_t sampleOffset, Event& event, std::int32_t& nextOffset) const noexcept;

    /// Empties the list, which ends every walk through it.
    void recycle() noexcept;

    std::size_t size() const noexcept { return count; }

private:
    /// Null when there is no free node.
    Node* makeNode(void* block, const Event& event) noexcept;
    void release(Node* node) noexcept;
    Node* takeInbox() noexcept;
    void insertSorted(Node* node) noexcept;

    GP::Atomic::RegularAllocator pool;
    std::atomic<std::size_t> nodesInPool;
    std::atomic<std::size_t> nodesInUse = 0;
    /// The address of the node pushed last in the low 48 bits, under a count of changes.
    std::atomic<std::uint64_t> inbox = 0;
    Node* head = nullptr;
    Node* tail = nullptr;
    std::size_t count = 0;
};

} // namespace KV::AB
