#include <gp/InternedName.h>

#include <gp/Digest.h>

#include <array>
#include <memory_resource>
#include <mutex>

namespace KV::GP {

namespace {

class InterningTable {
public:
    const InternedName* findOrAdd(std::string_view text)
    {
        const std::uint64_t hash = cityHash64(text.data(), text.size());
        const std::lock_guard lock(mutex);
        const InternedName*& bucket = buckets[hash % buckets.size()];
        for (const InternedName* name = bucket; name; name = name->next) {
            if (name->text == text)
                return name;
        }

        std::pmr::polymorphic_allocator<char> allocator(&arena);
        char* copy = allocator.allocate(text.size() + 1);
        copy[text.copy(copy, text.size())] = '\0';
        return bucket = allocator.new_object<InternedName>(InternedName{bucket, {copy, text.size()}, hash});
    }

private:
    std::mutex mutex;
    std::pmr::monotonic_buffer_resource arena;
    std::array<const InternedName*, 4096> buckets{};
};

} // namespace

const InternedName* intern(const char* text, std::size_t length)
{
    static InterningTable table;
    return table.findOrAdd({text, length});
}

} // namespace KV::GP
