#pragma once

#include <memory>

namespace KV::FXF::COMP {

/// The editor's UI object, as far as its component knows it. Lives on the GUI thread.
class IComponentUI {
public:
    IComponentUI() = default;
    virtual ~IComponentUI() = default;
    IComponentUI(const IComponentUI&) = delete;
    IComponentUI& operator=(const IComponentUI&) = delete;

    /// Does not come for a size that another thread has set, as when the host restores a project there.
    virtual void notifyViewScaleFactorChanged() = 0;
    /// The component is about to delete its parameters.
    virtual void stopParameterUpdates() = 0;

    /// Expires with this object, so the editor can close without telling the component.
    std::weak_ptr<IComponentUI> weakPointer() const noexcept { return self; }

private:
    std::shared_ptr<IComponentUI> self{this, [](IComponentUI*) {}};
};

} // namespace KV::FXF::COMP
