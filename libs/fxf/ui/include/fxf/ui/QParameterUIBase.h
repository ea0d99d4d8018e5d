#pragma once

#include <fxf/component/ParameterBase.h>
#include <fxf/ui/QComponentUI.h>
#include <fxf/ui/QParameterUIObject.h>

#include <QString>

#include <string_view>

namespace KV::FXF::COMP {

/// The typed part of a QML parameter object: a cached value in the control's own terms (`TValue`), kept in step with
/// the parameter's (`TParam`). GUI thread only.
///
/// `TUI` supplies the conversions `fromParameter`, `toParameter` and `toNormalized`, and may replace
/// `notifyValueChanged`. An object that has outlived its component keeps its last value.
template <class TUI, class TParam, class TValue>
class QParameterUIBase : public QParameterUIObject {
public:
    TValue getMinimumValue() const { return minimum; }
    TValue getMaximumValue() const { return maximum; }

    TValue getValue() const { return value; }
    QString getValueStr() const { return textOf(self().toNormalized(value)); }
    TValue getValuePreset() const { return read(&ParameterBase::getPresetOrDefaultValue); }
    TValue getValueDefault() const { return read(&ParameterBase::getDefaultValue); }

protected:
    using Getter = void (ParameterBase::*)(TParam&) const;

    QParameterUIBase(QComponentUI& owner, std::string_view id) : QParameterUIObject(owner, id) {}

    TValue read(Getter getter) const
    {
        if (!getParameter())
            return value;
        TParam result{};
        (getParameter()->*getter)(result);
        return self().fromParameter(result);
    }

    void editValue(TValue newValue)
    {
        edit([&](ParameterBase& target) { target.setValue(self().toParameter(newValue)); });
    }

    TValue value{};
    TValue minimum = 0;
    TValue maximum = 1;

private:
    TUI& self() { return static_cast<TUI&>(*this); }
    const TUI& self() const { return static_cast<const TUI&>(*this); }

    void onParameterValueChanged() final
    {
        const TValue current = read(&ParameterBase::getValue);
        // Unlike !=, this is false for NaN.
        if (current < value || value < current) {
            value = current;
            self().notifyValueChanged();
        }
    }
};

} // namespace KV::FXF::COMP
