#include <ab/EventList.h>

#include <new>
#include <utility>

namespace KV::AB {

struct EventList::Node {
    Event event;
    Node* pushedBefore = nullptr;
    Node* previous = nullptr;
    Node* next = nullptr;
};

namespace {

constexpr std::size_t nodesPerChunk = 1000;
constexpr std::uint64_t oneChange = std::uint64_t{1} << 48U;
constexpr std::uint64_t addressMask = oneChange - 1;

std::uint64_t changedTo(std::uint64_t word, const void* node)
{
    return ((word & ~addressMask) + oneChange) | reinterpret_cast<std::uintptr_t>(node);
}

} // namespace

EventList::EventList() : pool(sizeof(Node), nodesPerChunk, nodesPerChunk, 0) {}

EventList::Node* EventList::makeNode(const Event& event)
{
    return new (pool.allocate()) Node{event};
}

void EventList::push(const Event& event)
{
    Node* node = makeNode(event);
    std::uint64_t word = inbox.load();
    do {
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
        pool.deallocate(std::exchange(node, node->pushedBefore));
}

void EventList::drainInbox(std::optional<double> offsetScale) noexcept
{
    Node* oldest = nullptr;
    for (Node* node = takeInbox(); node != nullptr; node = node->pushedBefore) {
        if (offsetScale)
            node->event.sampleOffset = static_cast<std::int32_t>(node->event.sampleOffset * *offsetScale);
        node->next = std::exchange(oldest, node);
    }
    while (oldest != nullptr)
        insertSorted(std::exchange(oldest, oldest->next));
}

void EventList::post(std::int32_t sampleOffset, const Event& event)
{
    Node* node = makeNode(event);
    node->event.sampleOffset = sampleOffset;
    insertSorted(node);
}

void EventList::insertSorted(Node* node) noexcept
{
    // Events mostly arrive in order, so the search starts at the end.
    Node* before = tail;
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
    while (head != nullptr)
        pool.deallocate(std::exchange(head, head->next));
    tail = nullptr;
    count = 0;
}

} // namespace KV::AB
