#pragma once

#include <fxf/ui/QFloatParameterUIBase.h>

namespace KV::FXF::COMP {
class QFloatROParameterUI;
}
Q_DECLARE_INTERFACE(KV::FXF::COMP::QFloatROParameterUI, "kv.QFloatROParameterUI")

namespace KV::FXF::COMP {

/// A float parameter that the editor only shows, such as a meter. GUI thread only.
class QFloatROParameterUI final : public QFloatParameterUIBase {
    Q_OBJECT
    Q_INTERFACES(KV::FXF::COMP::QFloatROParameterUI)
    Q_PROPERTY(float value READ getValue NOTIFY onValueChanged)
    Q_PROPERTY(float normalizedValue READ getNormalizedValue NOTIFY onValueChanged)

public:
    using QFloatParameterUIBase::QFloatParameterUIBase;
};

} // namespace KV::FXF::COMP
