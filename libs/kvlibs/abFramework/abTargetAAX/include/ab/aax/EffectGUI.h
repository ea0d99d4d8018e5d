#pragma once

#include <aax/AAX_CEffectGUI.h>

namespace KV::AB {
class Editor;
}

namespace KV::AAX {

class EditorInterface;
class Parameters;

/// The host's handle on one opening of the editor. It gets the editor from the application, and shows it for as long as
/// the host lends it a window. Main thread only.
class EffectGUI final : public AAX_CEffectGUI {
public:
    EffectGUI();
    ~EffectGUI() override;

    /// `NullObject` without an editor, and for an open one that has no size.
    AAX_Result GetViewSize(AAX_Point& size) const override;

    /// An identifier that is not a slot's, such as that of the bypass, is ignored.
    AAX_Result SetControlHighlightInfo(std::string_view id, bool highlighted, std::int32_t colour) override;

    /// Null until the initialisation.
    Parameters* getParameters() const;

private:
    void CreateViewContents() override;
    void CreateViewContainer() override;
    void DeleteViewContainer() override;

    AB::Editor* getEditor() const;

    /// The editor, until the window takes it over.
    std::unique_ptr<AB::Editor> waitingEditor;
    std::unique_ptr<EditorInterface> editorWindow;
};

std::unique_ptr<AAX_Interface> createEffectGUI();

} // namespace KV::AAX
