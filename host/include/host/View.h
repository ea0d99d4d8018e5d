#pragma once

#include <host/Instance.h>

#include <aax/AAX_IEffectGUI.h>
#include <windows/Types.h>

namespace host {

struct ViewOptions {
    /// The window's place on the screen; without one the desktop chooses.
    std::optional<POINT> position{};
};

/// A click on a parameter's control that the editor has offered to the host.
struct ParameterClick {
    std::string id;
    bool pressed = false;
    std::uint32_t modifiers = 0;

    bool operator==(const ParameterClick&) const = default;
};

/// A window of the host's with an instance's editor in it, as large as the editor asks. It must go before the instance.
/// Main thread only.
class View final : private AAX_IViewContainer {
public:
    /// Throws `Error` when the effect has no editor, or there is no display.
    View(const Effect& effect, Instance& instance, const ViewOptions& options = {});
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    HWND window() const noexcept { return handle; }
    AAX_IEffectGUI& plugIn() const noexcept { return *gui; }

    /// Whether the user has asked for the window to be closed, or it has been destroyed.
    bool isCloseRequested() const noexcept { return closeRequested; }

    /// Answers whether the host takes the click, which the editor then does not get. Without it the host takes none.
    std::function<bool(const ParameterClick&)> onParameterClick;

    /// A key that the editor has left to the host, by its virtual-key code.
    std::function<void(int key, bool pressed)> onKey;

    /// Each size that the editor asks for.
    std::function<void(AAX_Point size)> onResize;

private:
    void* GetPtr() override { return handle; }
    AAX_Result GetModifiers(std::uint32_t& modifiers) override;
    AAX_Result SetViewSize(AAX_Point size) override;
    AAX_Result HandleParameterMouseDown(std::string_view id, std::uint32_t modifiers) override;
    AAX_Result HandleParameterMouseUp(std::string_view id, std::uint32_t modifiers) override;

    static LRESULT windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void createWindow(const std::string& title, const ViewOptions& options);
    void openEditor(Instance& instance);
    void close() noexcept;
    AAX_Result offer(const ParameterClick& click) const;

    std::unique_ptr<AAX_IEffectGUI> gui;
    HWND handle = nullptr;
    bool closeRequested = false;
};

} // namespace host
