#pragma once

#include <fxf/component/ParameterBase.h>
#include <fxf/ui/ParameterBridgeQt.h>
#include <fxf/ui/QComponentUI.h>

#include <QString>

#include <string_view>

namespace KV::FXF::COMP {

/// What the QML parameter objects share: a cached value in the control's own terms (`TValue`), kept in step with the
/// parameter's (`TParam`), and the host's gesture around every edit. GUI thread only.
///
/// `TUI` supplies the signals `onTouchedChanged` and `onAutomationIDChanged`, `notifyValueChanged`, and the conversions
/// `fromParameter`, `toParameter` and `toNormalized`. An object that has outlived its component keeps its last value,
/// reads as empty otherwise, and ignores writes.
template <class TUI, class TParam, class TValue>
class QParameterUIBase : public ParameterBridgeQt {
public:
    QString getName() const { return getParameter() ? QString::fromStdString(getParameter()->name) : QString(); }
    QString getIdentifier() const { return getParameter() ? QString::fromStdString(getParameter()->id) : QString(); }
    int getNumSteps() const { return getParameter() ? static_cast<int>(getParameter()->numSteps) : 0; }
    TValue getMinimumValue() const { return minimum; }
    TValue getMaximumValue() const { return maximum; }

    TValue getValue() const { return value; }
    QString getValueStr() const { return textOf(self().toNormalized(value)); }
    TValue getValuePreset() const { return read(&ParameterBase::getPresetOrDefaultValue); }
    TValue getValueDefault() const { return read(&ParameterBase::getDefaultValue); }
    /// Not cached: the value at this moment.
    float getNormalizedValue() const { return getParameter() ? getParameter()->getNormalized() : 0.0f; }

    bool isTouched() const { return touched; }

    /// All edits of a touched object are one gesture.
    void setTouched(bool isNowTouched)
    {
        if (isNowTouched == touched)
            return;
        if (isNowTouched)
            beginGesture();
        else
            endGesture();
        touched = isNowTouched;
        Q_EMIT self().onTouchedChanged();
    }

protected:
    using Getter = void (ParameterBase::*)(TParam&) const;

    QParameterUIBase(QComponentUI& owner, std::string_view id) : ParameterBridgeQt(owner, owner.requireParameter(id)) {}

    TValue read(Getter getter) const
    {
        if (!getParameter())
            return value;
        TParam result{};
        (getParameter()->*getter)(result);
        return self().fromParameter(result);
    }

    QString textOf(float normalized) const
    {
        return getParameter() ? QString::fromStdString(getParameter()->valueText(normalized)) : QString();
    }

    void editValue(TValue newValue)
    {
        edit([&](ParameterBase& target) { target.setValue(self().toParameter(newValue)); });
    }

    void editNormalized(float normalized)
    {
        edit([&](ParameterBase& target) { target.setNormalized(normalized); });
    }

    TValue value{};

private:
    TUI& self() { return static_cast<TUI&>(*this); }
    const TUI& self() const { return static_cast<const TUI&>(*this); }

    template <class Write>
    void edit(Write write)
    {
        if (!getParameter())
            return;
        const bool wasTouched = touched;
        setTouched(true);
        write(*getParameter());
        // The parameter may have made something else of the value.
        onParameterValueChanged();
        setTouched(wasTouched);
    }

    void onParameterValueChanged() final
    {
        const TValue current = read(&ParameterBase::getValue);
        // Unlike !=, this is false for NaN.
        if (current < value || value < current) {
            value = current;
            self().notifyValueChanged();
        }
    }

    void onAutomationIdChanged() final { Q_EMIT self().onAutomationIDChanged(); }

    static constexpr TValue minimum = 0;
    static constexpr TValue maximum = 1;

    bool touched = false;
};

} // namespace KV::FXF::COMP
