#pragma once

#include <fxf/ui/QParameterUIBase.h>

#include <QObject>

namespace KV::FXF::COMP {
class QIntParameterUI;
}
Q_DECLARE_INTERFACE(KV::FXF::COMP::QIntParameterUI, "kv.QIntParameterUI")

namespace KV::FXF::COMP {

/// A parameter of whole numbers. GUI thread only.
class QIntParameterUI final : public QObject, public QParameterUIBase<QIntParameterUI, int, int> {
    Q_OBJECT
    Q_INTERFACES(KV::FXF::COMP::QIntParameterUI)
    Q_PROPERTY(QString name READ getName CONSTANT)
    Q_PROPERTY(QString identifier READ getIdentifier CONSTANT)
    Q_PROPERTY(int numSteps READ getNumSteps CONSTANT)
    Q_PROPERTY(int valuePreset READ getValuePreset CONSTANT)
    Q_PROPERTY(int valueDefault READ getValueDefault CONSTANT)
    Q_PROPERTY(int value READ getValue WRITE setValue NOTIFY onValueChanged)
    Q_PROPERTY(float normalizedValue READ getNormalizedValue WRITE setNormalizedValue NOTIFY onValueChanged)
    Q_PROPERTY(bool touched READ isTouched WRITE setTouched NOTIFY onTouchedChanged)
    Q_PROPERTY(QString valueStr READ getValueStr NOTIFY onValueChanged)
    Q_PROPERTY(int automationID READ getAutomationId NOTIFY onAutomationIDChanged)
    Q_PROPERTY(int minimumValue READ getMinimumValue CONSTANT)
    Q_PROPERTY(int maximumValue READ getMaximumValue CONSTANT)

public:
    QIntParameterUI(QComponentUI& owner, std::string_view id) : QParameterUIBase(owner, id)
    {
        value = read(&ParameterBase::getValue);
    }

Q_SIGNALS:
    void onValueChanged();
    void onTouchedChanged();
    // NOLINTNEXTLINE(bugprone-virtual-near-miss): the signal that the scenes bind to, which onAutomationIdChanged emits
    void onAutomationIDChanged();

public Q_SLOTS:
    void setToDefaultValue() { setValue(getValueDefault()); }
    void setToPresetValue() { setValue(getValuePreset()); }

private Q_SLOTS:
    void setValue(int newValue) { editValue(newValue); }
    void setNormalizedValue(float normalized) { editNormalized(normalized); }

private:
    friend QParameterUIBase;

    void notifyValueChanged() { Q_EMIT onValueChanged(); }
    Q_INVOKABLE QString convertValueToString(int number) const { return textOf(toNormalized(number)); }
    static int fromParameter(int number) { return number; }
    static int toParameter(int number) { return number; }

    float toNormalized(int number) const
    {
        return (static_cast<float>(number) - getMinimumValue()) / (getMaximumValue() - getMinimumValue());
    }
};

} // namespace KV::FXF::COMP
