/*
 * Gives the scene a writable float from 0 to 1 on top of a base that caches, snaps and polls it.
 * Each write is made within a host gesture.
 */
#pragma once

#include <fxf/ui/QFloatParameterUIBase.h>

namespace KV::FXF::COMP {
class QFloatParameterUI;
}
Q_DECLARE_INTERFACE(KV::FXF::COMP::QFloatParameterUI, "kv.QFloatParameterUI")

namespace KV::FXF::COMP {

/// A float parameter behind a knob or a slider. GUI thread only.
class QFloatParameterUI final : public QFloatParameterUIBase {
    Q_OBJECT
    Q_INTERFACES(KV::FXF::COMP::QFloatParameterUI)
    Q_PROPERTY(float value READ getValue WRITE setValue NOTIFY onValueChanged)
    Q_PROPERTY(float normalizedValue READ getNormalizedValue WRITE setNormalizedValue NOTIFY onValueChanged)
    Q_PROPERTY(float minimumValue READ getMinimumValue CONSTANT)
    Q_PROPERTY(float maximumValue READ getMaximumValue CONSTANT)

public:
    using QFloatParameterUIBase::QFloatParameterUIBase;

public Q_SLOTS:
    void setToDefaultValue() { setValue(getValueDefault()); }
    void setToPresetValue() { setValue(getValuePreset()); }

protected Q_SLOTS:
    // Unless the parameter is continuous, the value is snapped before it is written, so the scene
    // may read back another number than it set.
    void setValue(float newValue) { editValue(newValue); }
    void setNormalizedValue(float normalized) { editNormalized(normalized); }
};

} // namespace KV::FXF::COMP
