#pragma once

// How many editors the module has open. Any thread.

#include <cstdint>

namespace KV::AB::OpenEditors {

void raise() noexcept;

/// The count stays at 0 when it is 0.
void lower() noexcept;

std::uint64_t count() noexcept;

} // namespace KV::AB::OpenEditors
