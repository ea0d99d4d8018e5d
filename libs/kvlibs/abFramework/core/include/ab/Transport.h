#pragma once

namespace KV::AB {

/// The base of an instance's musical clocks. Audio thread only.
class Transport {
public:
    virtual ~Transport() = default;
    virtual void reset() {}
};

} // namespace KV::AB
