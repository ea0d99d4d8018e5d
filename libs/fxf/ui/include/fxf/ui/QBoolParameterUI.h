#pragma once

#include <fxf/ui/QParameterUIBase.h>

#include <QObject>

namespace KV::FXF::COMP {
class QBoolParameterUI;
}
Q_DECLARE_INTERFACE(KV::FXF::COMP::QBoolParameterUI, "kv.QBoolParameterUI")

namespace KV::FXF::COMP {

/// A parameter of any type behind a switch. GUI thread only.
class QBoolParameterUI final : public QObject, public QParameterUIBase<QBoolParameterUI, bool, bool> {
    Q_OBJECT
    Q_INTERFACES(KV::FXF::COMP::QBoolParameterUI)
    Q_PROPERTY(QString name READ getName CONSTANT)
    Q_PROPERTY(QString identifier READ getIdentifier CONSTANT)
    Q_PROPERTY(int numSteps READ getNumSteps CONSTANT)
    Q_PROPERTY(bool valuePreset READ getValuePreset CONSTANT)
    Q_PROPERTY(bool valueDefault READ getValueDefault CONSTANT)
    Q_PROPERTY(bool value READ getValue WRITE setValue NOTIFY onValueChanged)
    Q_PROPERTY(bool touched READ isTouched WRITE setTouched NOTIFY onTouchedChanged)
    Q_PROPERTY(QString valueStr READ getValueStr NOTIFY onValueChanged)
    Q_PROPERTY(int automationID READ getAutomationId NOTIFY onAutomationIDChanged)

public:
    QBoolParameterUI(QComponentUI& owner, std::string_view id) : QParameterUIBase(owner, id)
    {
        value = read(&ParameterBase::getValue);
    }

    static int getNumSteps() { return 2; }

Q_SIGNALS:
    void onValueChanged();
    void onTouchedChanged();
    // NOLINTNEXTLINE(bugprone-virtual-near-miss): the signal that the scenes bind to, which onAutomationIdChanged emits
    void onAutomationIDChanged();

public Q_SLOTS:
    void setToDefaultValue() { setValue(getValueDefault()); }
    void setToPresetValue() { setValue(getValuePreset()); }

private Q_SLOTS:
    void setValue(bool newValue) { editValue(newValue); }
    void setNormalizedValue(float normalized) { editNormalized(normalized); }

private:
    friend QParameterUIBase;

    void notifyValueChanged() { Q_EMIT onValueChanged(); }
    static bool fromParameter(bool on) { return on; }
    static bool toParameter(bool on) { return on; }
    static float toNormalized(bool on) { return on ? 1.0f : 0.0f; }
};

} // namespace KV::FXF::COMP
