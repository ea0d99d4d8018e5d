#pragma once

#include <ab/EditorWindow.h>

#include <aax/Types.h>

class QEvent;

namespace KV::AAX {

class EffectGUI;

inline AAX_Point toHostSize(GP::Size size)
{
    return {.vertical = static_cast<float>(size.height), .horizontal = static_cast<float>(size.width)};
}

/// The editor's window in an AAX host. It keeps the host's view as large as the editor, and offers the host every click
/// on an automatable control before the editor gets it. Main thread only.
class EditorInterface final : public AB::EditorWindow<UIA::Window> {
public:
    /// Opens the editor in the view container of `gui`, which must have one.
    EditorInterface(EffectGUI& gui, std::unique_ptr<AB::Editor> editor);
    ~EditorInterface() override;

    bool onEvent(int type, void* data) override;
    void resizeWindow(const GP::Size& newSize) override;
    void syncHostViewSize() override;

private:
    /// These answer whether the host took the click.
    bool routeQmlEvent(const QEvent& event) const;
    bool routeNativeClick(const UIA::MouseEventData& click) const;
    bool offerClick(GP::Point point, bool pressed, std::uint32_t modifiers) const;

    EffectGUI& gui;
    GP::Size lastReportedSize;
};

} // namespace KV::AAX
