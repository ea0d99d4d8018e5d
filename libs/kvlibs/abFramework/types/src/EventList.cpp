/*
 * Passes events from any thread to the audio thread without locks. Pushing chains nodes onto an
 * atomic inbox, newest first; draining takes the whole chain in one swap, reverses it and sorts it
 * into a doubly linked list that cursors walk. Nodes come from one pool and return to it on flush
 * or recycle.
 */
#include <ab/EventList.h>

#include <new>
#include <utility>

namespace KV::AB {

struct EventList::Node {
    Event event;
    // Links the inbox chain only; the other two pointers belong to the sorted list, though
    // draining borrows `next` to reverse the chain.
    Node* pushedBefore = nullptr;
    Node* previous = nullptr;
    Node* next = nullptr;
};

namespace {

constexpr std::size_t nodesPerChunk = 1000;
/// What the audio thread may post in one block: the clock's ticks of a long block at a high tempo, and a host block's
/// MIDI.
constexpr std::size_t nodesForABlock = 1024;
constexpr std::uint64_t oneChange = std::uint64_t{1} << 48U;
constexpr std::uint64_t addressMask = oneChange - 1;

// Raises the count in the top 16 bits and swaps in the address, so an exchange fails even if the
// same address has returned meanwhile. Node addresses must fit in 48 bits.
std::uint64_t changedTo(std::uint64_t word, const void* node)
{
    return ((word & ~addressMask) + oneChange) | reinterpret_cast<std::uintptr_t>(node);
}

} // namespace

EventList::EventList()
    : pool(sizeof(Node), nodesPerChunk + nodesForABlock, nodesPerChunk, 0), nodesInPool(nodesPerChunk + nodesForABlock)
{
}

EventList::Node* EventList::makeNode(void* block, const Event& event) noexcept
{
    if (block == nullptr)
        return nullptr;
    ++nodesInUse;
    return new (block) Node{event};
}

void EventList::release(Node* node) noexcept
{
    // Given back before it is uncounted, so `push` never counts on a node that is still on its
    // way.
    pool.deallocate(node);
    --nodesInUse;
}

void EventList::push(const Event& event)
{
    // The pool grows here, so that the audio thread never has to.
    while (nodesInUse + 1 + nodesForABlock > nodesInPool) {
        // The pool starts with 2024 nodes; with 1000 in use the test reads 2025 > 2024 and adds
        // 1000.
        if (!pool.grow(nodesPerChunk))
            throw std::bad_alloc();
        nodesInPool += nodesPerChunk;
    }
    Node* node = makeNode(pool.allocate(), event);
    std::uint64_t word = inbox.load();
    do {
        // A failed exchange reloads `word`, so the link is set anew on each try.
        node->pushedBefore = reinterpret_cast<Node*>(word & addressMask);
    } while (!inbox.compare_exchange_weak(word, changedTo(word, node)));
}

EventList::Node* EventList::takeInbox() noexcept
{
    std::uint64_t word = inbox.load();
    while ((word & addressMask) != 0 && !inbox.compare_exchange_weak(word, changedTo(word, nullptr))) {
    }
    return reinterpret_cast<Node*>(word & addressMask);
}

void EventList::flushInbox() noexcept
{
    for (Node* node = takeInbox(); node != nullptr;)
        release(std::exchange(node, node->pushedBefore));
}

void EventList::drainInbox(std::optional<double> offsetScale) noexcept
{
    Node* oldest = nullptr;
    for (Node* node = takeInbox(); node != nullptr; node = node->pushedBefore) {
        if (offsetScale)
            node->event.sampleOffset = static_cast<std::int32_t>(node->event.sampleOffset * *offsetScale);
        // Reverses the chain: C, B, A becomes A, B, C, so that equal offsets keep their order of
        // arrival. Scaling truncates, so offset 5 at 0.5 becomes 2.
        node->next = std::exchange(oldest, node);
    }
    while (oldest != nullptr)
        insertSorted(std::exchange(oldest, oldest->next));
}

void EventList::post(std::int32_t sampleOffset, const Event& event) noexcept
{
    Node* node = makeNode(pool.tryAllocate(), event);
    if (node == nullptr)
        return;
    node->event.sampleOffset = sampleOffset;
    insertSorted(node);
}

void EventList::insertSorted(Node* node) noexcept
{
    // Events mostly arrive in order, so the search starts at the end.
    Node* before = tail;
    // Strictly greater, so a new event at 10 goes behind those already at 10.
    while (before != nullptr && before->event.sampleOffset > node->event.sampleOffset)
        before = before->previous;

    node->previous = before;
    node->next = std::exchange(before != nullptr ? before->next : head, node);
    (node->next != nullptr ? node->next->previous : tail) = node;
    ++count;
}

bool EventList::nextEventAt(Cursor& cursor, std::int32_t sampleOffset, Event& event,
                            std::int32_t& nextOffset) const noexcept
{
    // With events at 0 and 32, asking at 0 yields the first; asking again returns false and
    // reports 32, leaving the cursor in place. Past the last event the cursor becomes null, which
    // restarts the walk.
    const Node* next = cursor.node != nullptr ? cursor.node->next : head;
    nextOffset = next != nullptr ? next->event.sampleOffset : noEvent;
    if (next != nullptr && nextOffset != sampleOffset)
        return false;

    cursor.node = next;
    if (next != nullptr)
        event = next->event;
    return next != nullptr;
}

void EventList::recycle() noexcept
{
    // Cursors hold plain node pointers, so a walk after this needs a new cursor.
    while (head != nullptr)
        release(std::exchange(head, head->next));
    tail = nullptr;
    count = 0;
}

} // namespace KV::AB
