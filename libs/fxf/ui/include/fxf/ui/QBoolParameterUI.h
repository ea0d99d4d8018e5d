/*
 * Presents a parameter to QML as an on/off value cached in the base. The poll refreshes that
 * cache, and a write from the scene runs inside a host gesture and is then read back. The text is
 * looked up from the cached state, taken as position 0 or 1.
 */
#pragma once

#include <fxf/ui/QParameterUIBase.h>

namespace KV::FXF::COMP {
class QBoolParameterUI;
}
Q_DECLARE_INTERFACE(KV::FXF::COMP::QBoolParameterUI, "kv.QBoolParameterUI")

namespace KV::FXF::COMP {

/// A parameter of any type behind a switch. GUI thread only.
class QBoolParameterUI final : public QParameterUIBase<QBoolParameterUI, bool, bool> {
    Q_OBJECT
    Q_INTERFACES(KV::FXF::COMP::QBoolParameterUI)
    Q_PROPERTY(int numSteps READ getNumSteps CONSTANT)
    Q_PROPERTY(bool valuePreset READ getValuePreset CONSTANT)
    Q_PROPERTY(bool valueDefault READ getValueDefault CONSTANT)
    Q_PROPERTY(bool value READ getValue WRITE setValue NOTIFY onValueChanged)
    Q_PROPERTY(QString valueStr READ getValueStr NOTIFY onValueChanged)

public:
    QBoolParameterUI(QComponentUI& owner, std::string_view id) : QParameterUIBase(owner, id)
    {
        // Done here and not in the base's constructor, because read goes through this class's
        // conversion.
        value = read(&ParameterBase::getValue);
    }

    // Hides the base's count, so a switch has two steps whatever the parameter reports.
    static int getNumSteps() { return 2; }

public Q_SLOTS:
    void setToDefaultValue() { setValue(getValueDefault()); }
    void setToPresetValue() { setValue(getValuePreset()); }

private Q_SLOTS:
    void setValue(bool newValue) { editValue(newValue); }
    void setNormalizedValue(float normalized) { editNormalized(normalized); }

private:
    friend QParameterUIBase;

    static bool fromParameter(bool on) { return on; }
    static bool toParameter(bool on) { return on; }
    static float toNormalized(bool on) { return on ? 1.0f : 0.0f; }
};

} // namespace KV::FXF::COMP
