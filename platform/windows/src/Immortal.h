#pragma once

#include <cstddef>
#include <new>

namespace windows {

/// The process's one `T`, made on first use and never destroyed: the static objects of other modules still make
/// Windows calls while the process ends.
template <typename T>
T& immortal()
{
    alignas(T) static std::byte storage[sizeof(T)];
    static T& instance = *new (storage) T;
    return instance;
}

} // namespace windows
