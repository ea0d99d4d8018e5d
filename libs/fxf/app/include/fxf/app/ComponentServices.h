#pragma once

#include <fxf/component/IComponentServices.h>

namespace KV::FXF::APP {

/// What the application offers to every component. It has no state of its own. GUI thread only.
class ComponentServices final : public COMP::IComponentServices {
public:
    void setPointerFreezingEnabled(bool enabled) override;
    void recordInstanceViewSize(unsigned percent) override;
};

} // namespace KV::FXF::APP
