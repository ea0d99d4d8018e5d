#pragma once

// The ticks of the tap display's time scale, at positions in pixels. GUI thread only.

#include <product/VectorListModel.h>

namespace KV::FXF::COMP {

struct ScaleMainTick {
    static constexpr const char* roles[] = {"x", "text", "index"};
    QVariantList fields() const { return {x, text, index}; }

    int x;
    QString text;
    int index;
};

struct ScaleFineTick {
    static constexpr const char* roles[] = {"x"};
    QVariantList fields() const { return {x}; }

    int x;
};

class ScaleMainModel final : public VectorListModel<ScaleMainTick> {};
class ScaleFineModel final : public VectorListModel<ScaleFineTick> {};

} // namespace KV::FXF::COMP
