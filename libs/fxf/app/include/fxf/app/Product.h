#pragma once

#include <fxf/presets/Init_FXF.h>
#include <gp/VersionNumber.h>

#include <functional>
#include <memory>
#include <vector>

namespace KV::FXF::COMP {
class Component;
}

namespace KV::FXF::APP {

/// Everything that makes the framework one particular effect. It does not change once the module has it: any thread.
struct Product {
    InitParameters framework{};

    /// What saved presets name as their author.
    std::uint32_t applicationId = 0;
    GP::VersionNumber version{};
    /// Usage data reports it with the version.
    std::uint32_t buildNumber = 0;

    /// In the order of the host's program numbers.
    std::vector<std::string> factoryPresetNames{};
    std::string soundType{};
    std::string soundSubType{};

    std::uint32_t hostSlotCount = 0;
    std::function<std::unique_ptr<COMP::Component>()> createComponent{};

    /// Registers the editor's QML types and resources at each start of the module. May be empty.
    std::function<void()> registerEditorElements{};

    /// The product's folder below "Effects" in a developer's tree of QML sources.
    std::string sourceFolderName{};
};

} // namespace KV::FXF::APP
