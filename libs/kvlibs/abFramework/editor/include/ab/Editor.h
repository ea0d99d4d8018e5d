#pragma once

#include <gp/Geometry.h>

#include <cstdint>

namespace KV::AB {

class EditorController;
class IInstrument;

/// What a plug-in shows and how large it wants to be, whatever the host. It is either a `NativeEditor` or an
/// `EditorQt`, and an editor window takes it through open, show, close and hide. GUI thread only.
class Editor {
public:
    enum class Kind { Native = 0, Qml = 1 };
    enum eKPIViewMode : std::int32_t { DefaultView = 0, FullView = 1, CompactView = 2 };
    enum class Highlight { None = 0, Green = 1, Red = 2, Yellow = 3, Blue = 4 };

    /// What `controlIndexAt` answers where there is no automatable control.
    static constexpr int noControl = -1;

    /// The instrument must outlive the editor.
    explicit Editor(IInstrument* instrument) : instrument(instrument) {}
    virtual ~Editor() = default;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    IInstrument* getInstrument() const noexcept { return instrument; }

    /// Null unless an editor window holds this editor.
    EditorController* getController() const noexcept { return controller; }
    void setController(EditorController* newController) noexcept { controller = newController; }

    virtual void open() {}
    virtual void show() {}
    virtual void close() {}
    virtual void hide() {}

    /// The window imposes a size.
    virtual void setSize(const GP::Size& /*size*/) {}

    /// A question that a host binding and an editor have agreed on; true when it was answered.
    virtual bool query(int /*kind*/, std::intptr_t /*value*/, void* /*data*/) { return false; }

    /// Whether the size of the editor's own window is the one that counts.
    virtual bool tracksWindowSize() const { return false; }

    /// 0 by 0 means no size.
    virtual GP::Size getSize() const = 0;
    virtual bool getMinimumSize(GP::Size& /*size*/) const { return false; }
    virtual bool getMaximumSize(GP::Size& /*size*/) const { return false; }
    virtual bool getPreferredSize(GP::Size& /*size*/) const { return false; }
    virtual Kind getKind() const = 0;

    /// The picture's pixels per logical unit have changed.
    virtual void setScale(float scale) = 0;

    /// The window's width or height has changed by two pixels or more.
    virtual void windowSizeChanged(const GP::Size& /*size*/) {}

    eKPIViewMode getKPIViewMode() const noexcept { return viewMode; }
    virtual void setKPIViewMode(eKPIViewMode mode) { viewMode = mode; }

    /// The host slot of the control at a point of the editor's window.
    virtual int controlIndexAt(const GP::Point& /*point*/) const { return noControl; }
    virtual void setControlHighlight(int /*slot*/, Highlight /*colour*/) {}

private:
    IInstrument* instrument;
    EditorController* controller = nullptr;
    eKPIViewMode viewMode = DefaultView;
};

} // namespace KV::AB
