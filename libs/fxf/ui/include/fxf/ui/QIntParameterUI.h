/*
 * Shows an integer parameter to QML in its own units, so numbers pass between cache and parameter
 * unconverted. The text needs a position from 0 to 1, which is worked out from the range copied at
 * construction. Polling and edits run through the base, which signals a change when the number
 * differs from the cached one.
 */
#pragma once

#include <fxf/ui/QParameterUIBase.h>

namespace KV::FXF::COMP {
class QIntParameterUI;
}
Q_DECLARE_INTERFACE(KV::FXF::COMP::QIntParameterUI, "kv.QIntParameterUI")

namespace KV::FXF::COMP {

/// A parameter of whole numbers. GUI thread only.
class QIntParameterUI final : public QParameterUIBase<QIntParameterUI, int, int> {
    Q_OBJECT
    Q_INTERFACES(KV::FXF::COMP::QIntParameterUI)
    Q_PROPERTY(int numSteps READ getNumSteps CONSTANT)
    Q_PROPERTY(int valuePreset READ getValuePreset CONSTANT)
    Q_PROPERTY(int valueDefault READ getValueDefault CONSTANT)
    Q_PROPERTY(int value READ getValue WRITE setValue NOTIFY onValueChanged)
    Q_PROPERTY(float normalizedValue READ getNormalizedValue WRITE setNormalizedValue NOTIFY onValueChanged)
    Q_PROPERTY(QString valueStr READ getValueStr NOTIFY onValueChanged)
    Q_PROPERTY(int minimumValue READ getMinimumValue CONSTANT)
    Q_PROPERTY(int maximumValue READ getMaximumValue CONSTANT)

public:
    QIntParameterUI(QComponentUI& owner, std::string_view id) : QParameterUIBase(owner, id)
    {
        if (getParameter()) {
            // Replaces the base's range of 0 to 1. It is read once, in keeping with the CONSTANT
            // properties that expose it.
            minimum = getParameter()->getIntMinimum();
            maximum = getParameter()->getIntMaximum();
        }
        value = read(&ParameterBase::getValue);
    }

public Q_SLOTS:
    void setToDefaultValue() { setValue(getValueDefault()); }
    void setToPresetValue() { setValue(getValuePreset()); }

private Q_SLOTS:
    void setValue(int newValue) { editValue(newValue); }
    void setNormalizedValue(float normalized) { editNormalized(normalized); }

private:
    friend QParameterUIBase;

    // Gives the text for a number without setting it. Q_INVOKABLE lets QML call it although it is
    // private.
    Q_INVOKABLE QString convertValueToString(int number) const { return textOf(toNormalized(number)); }
    static int fromParameter(int number) { return number; }
    static int toParameter(int number) { return number; }

    /// A range of one number puts it at 0.
    float toNormalized(int number) const
    {
        const auto span = static_cast<float>(maximum - minimum);
        // From -12 to 12, the number 6 gives 18 / 24 = 0.75. Nothing is clamped, so a number
        // outside the range lands outside 0 to 1.
        return span > 0.0f ? (static_cast<float>(number) - static_cast<float>(minimum)) / span : 0.0f;
    }
};

} // namespace KV::FXF::COMP
