#pragma once

#include <fxf/component/HostLink.h>
#include <fxf/presets/PresetManager.h>

#include <memory>

namespace KV::FXF::APP {

class EditorQt;

/// Ties one instance's component to its host, its preset manager and its editor. GUI thread.
class PresetHandler {
public:
    /// Makes the manager for the preset database's format. The component must outlive the handler; `host` may be null.
    PresetHandler(COMP::IHost* host, COMP::Component& component);

    COMP::IHost* getHost() const noexcept { return hostLink.host; }
    /// What the component is initialised with.
    COMP::HostLink& getHostLink() noexcept { return hostLink; }
    COMP::Component& getComponent() const noexcept { return component; }
    /// Null if the database had not been started.
    DB::PresetManager* getPresetManager() const noexcept { return presetManager.get(); }

    /// The editor enters itself here for as long as it exists.
    void setEditor(EditorQt* newEditor) noexcept { editor = newEditor; }
    EditorQt* getEditor() const noexcept { return editor; }

private:
    COMP::HostLink hostLink;
    COMP::Component& component;
    std::unique_ptr<DB::PresetManager> presetManager;
    EditorQt* editor = nullptr;
};

} // namespace KV::FXF::APP
