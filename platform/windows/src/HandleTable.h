#pragma once

#include "Immortal.h"

#include <cstdint>
#include <map>
#include <memory>

namespace windows {

/// None is given out twice, not even for another kind of object.
inline std::uintptr_t newHandleNumber()
{
    static std::uintptr_t last = 0x10000;
    return ++last;
}

/// The living objects of one kind. A handle is looked up and never followed, so a stale one fails and does no harm.
/// GUI thread only.
template <typename Object>
class HandleTable {
public:
    template <typename Handle>
    static Handle add(Object object)
    {
        const std::uintptr_t number = newHandleNumber();
        immortal<HandleTable>().objects[number] = std::make_shared<Object>(std::move(object));
        return reinterpret_cast<Handle>(number);
    }

    static std::shared_ptr<Object> find(const void* handle)
    {
        const auto& objects = immortal<HandleTable>().objects;
        const auto found = objects.find(reinterpret_cast<std::uintptr_t>(handle));
        return found != objects.end() ? found->second : nullptr;
    }

    static bool remove(const void* handle)
    {
        return immortal<HandleTable>().objects.erase(reinterpret_cast<std::uintptr_t>(handle)) != 0;
    }

private:
    std::map<std::uintptr_t, std::shared_ptr<Object>> objects;
};

} // namespace windows
