#pragma once

#include <product/TapPattern.h>
#include <product/VectorListModel.h>

namespace KV::FXF::COMP {

/// A line of the tap display, in pixels.
struct TapUI {
    static constexpr const char* roles[] = {"x", "height"};
    QVariantList fields() const { return {x, height}; }

    float x;
    float height;
};

/// The lines of one channel of one delay line. GUI thread only.
class TapModel final : public VectorListModel<TapUI> {
    Q_OBJECT
    Q_PROPERTY(bool lineCapActive READ isLineCapActive WRITE setLineCapActive NOTIFY lineCapActiveChanged)

public:
    TapModel() { items.reserve(maxTapsPerChannel); }

    /// Whether there were so many taps that only the tallest of each pixel column has been kept.
    bool isLineCapActive() const { return lineCapActive; }

    void setLineCapActive(bool active)
    {
        if (std::exchange(lineCapActive, active) != active)
            Q_EMIT lineCapActiveChanged(active);
    }

    Q_INVOKABLE unsigned count() const { return static_cast<unsigned>(items.size()); }

    /// Empty for an index that is out of range.
    Q_INVOKABLE QVariantMap get(unsigned index) const
    {
        return index < count() ? QVariantMap{{"x", items[index].x}, {"height", items[index].height}} : QVariantMap();
    }

Q_SIGNALS:
    void lineCapActiveChanged(bool newValue);

private:
    bool lineCapActive = false;
};

} // namespace KV::FXF::COMP
