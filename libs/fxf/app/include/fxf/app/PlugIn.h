#pragma once

#include <ab/InterfaceAAX.h>

namespace KV::FXF::APP {

/// An effect's instance in the host, which can also say what it is called. Threads as for its base.
class PlugIn final : public AB::InterfaceAAX {
public:
    enum EffectPropertyKind : int {
        /// A terminated text.
        ProductNameProperty = 14,
        /// One byte, always 0.
        FlagProperty = 18,
    };

    using InterfaceAAX::InterfaceAAX;

    bool getPropertySize(int kind, std::size_t& size, bool& writable) const override;
    bool getProperty(int kind, void* record) const override;
};

} // namespace KV::FXF::APP
