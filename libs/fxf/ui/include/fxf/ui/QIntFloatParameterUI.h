/*
 * Turns a stepped parameter of 0 to 1 into a whole-number index and back. Polled values come in
 * through fromParameter and edits of the index leave through toParameter, whose division also
 * places the index for its text.
 */
#pragma once

#include <fxf/ui/QParameterUIBase.h>

#include <algorithm>

namespace KV::FXF::COMP {
class QIntFloatParameterUI;
}
Q_DECLARE_INTERFACE(KV::FXF::COMP::QIntFloatParameterUI, "kv.QIntFloatParameterUI")

namespace KV::FXF::COMP {

/// A float parameter with steps, as the index of a choice. GUI thread only.
class QIntFloatParameterUI final : public QParameterUIBase<QIntFloatParameterUI, float, int> {
    Q_OBJECT
    Q_INTERFACES(KV::FXF::COMP::QIntFloatParameterUI)
    Q_PROPERTY(int numSteps READ getNumSteps CONSTANT)
    Q_PROPERTY(int valuePreset READ getValuePreset CONSTANT)
    Q_PROPERTY(int valueDefault READ getValueDefault CONSTANT)
    Q_PROPERTY(int value READ getValue WRITE setValue NOTIFY onValueChanged)
    Q_PROPERTY(float normalizedValue READ getNormalizedValue WRITE setNormalizedValue NOTIFY onValueChanged)
    Q_PROPERTY(QString valueStr READ getValueStr NOTIFY onValueChanged)
    Q_PROPERTY(int minimumValue READ getMinimumValue CONSTANT)
    Q_PROPERTY(int maximumValue READ getMaximumValue CONSTANT)

public:
    QIntFloatParameterUI(QComponentUI& owner, std::string_view id) : QParameterUIBase(owner, id)
    {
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

    // The highest index. It stays 0 for a count of 0 or 1, so the cap below cannot become
    // negative.
    int lastStep() const { return std::max(getNumSteps() - 1, 0); }
    int fromParameter(float normalized) const
    {
        // Cuts the range into equal parts: with 4 steps, 0.5 gives 2, while 1.0 would give 4 and
        // is capped at 3.
        return std::min(lastStep(), static_cast<int>(getNumSteps() * normalized));
    }
    // Spreads the steps from 0 to 1 inclusive: index 2 of 4 steps becomes 2 / 3, which
    // fromParameter turns back into 2. A single step would divide by zero, hence the test.
    float toParameter(int step) const { return lastStep() > 0 ? static_cast<float>(step) / lastStep() : 0.0f; }
    float toNormalized(int step) const { return toParameter(step); }
};

} // namespace KV::FXF::COMP
