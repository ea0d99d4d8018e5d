#pragma once

#include <cstdint>

namespace KV::UIA {

/// Maps key codes, with their modifier bits, to commands. GUI thread only.
class AcceleratorManagerImpl {
public:
    virtual ~AcceleratorManagerImpl() = default;

    /// Replaces the command that the code had.
    virtual void addAccelerator(std::uint32_t accelerator, std::int32_t command) = 0;
    virtual void clearAccelerators() = 0;

    /// 0 when there is none.
    virtual std::int32_t findCommand(std::uint32_t accelerator) const = 0;
};

} // namespace KV::UIA
