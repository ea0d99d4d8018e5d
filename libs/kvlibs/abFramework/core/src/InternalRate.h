#pragma once

#include <cstdint>

namespace KV::AB {

class IInstrument;

/// The rate at which an instrument is to run under a host: the host's own or a simple ratio of it, else one of the
/// common rates or a simple ratio of those. 0 when it accepts none of them.
std::uint32_t chooseInternalRate(const IInstrument& instrument, std::uint32_t hostRate);

} // namespace KV::AB
