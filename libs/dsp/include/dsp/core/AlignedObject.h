#pragma once

#include <cstddef>

namespace kv::memory {

/// A base without data that puts every object of a derived class on the given boundary, on the heap as elsewhere.
template <std::size_t Alignment>
struct alignas(Alignment) aligned_object {
};

} // namespace kv::memory
