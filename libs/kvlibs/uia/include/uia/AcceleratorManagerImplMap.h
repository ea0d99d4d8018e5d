#pragma once

#include <uia/AcceleratorManagerImpl.h>

#include <map>

namespace KV::UIA {

/// The application's accelerators. A keypad key without a command of its own has that of its twin on the main keys.
/// GUI thread only.
class AcceleratorManagerImplMap : public AcceleratorManagerImpl {
public:
    void addAccelerator(std::uint32_t accelerator, std::int32_t command) override { commands[accelerator] = command; }
    void clearAccelerators() override { commands.clear(); }
    std::int32_t findCommand(std::uint32_t accelerator) const override;

private:
    std::map<std::uint32_t, std::int32_t> commands;
};

} // namespace KV::UIA
