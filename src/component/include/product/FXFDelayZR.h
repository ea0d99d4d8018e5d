#pragma once

#include <fxf/component/Component.h>

#include <functional>

namespace KV::FXFDELAYZR::COMP {

/// The delay as a component of the effect framework. Threads: see Component.
class FXFDelayZR final : public FXF::COMP::Component {
public:
    static constexpr unsigned hostSlotCount = 56;

    /// Builds the UI object in an editor and hands it to `setComponentUI`. It comes from the layer that knows Qt.
    using UIFactory = std::function<void(FXFDelayZR& component, FXF::APP::EditorQt& editor)>;

    explicit FXFDelayZR(UIFactory uiFactory = {});

    const std::string& getName() const override;
    void createUI(FXF::APP::EditorQt& editor) override;

private:
    std::unique_ptr<FXF::COMP::IComponentAudio> createAudio(const FXF::COMP::HostLink& hostLink) override;

    UIFactory uiFactory;
};

} // namespace KV::FXFDELAYZR::COMP
