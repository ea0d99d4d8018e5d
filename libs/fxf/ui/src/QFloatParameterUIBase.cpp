/*
 * Holds a float parameter's value for the scene and snaps normalized values to the parameter's
 * steps.
 */
#include <fxf/ui/QFloatParameterUIBase.h>

#include <algorithm>
#include <cmath>

namespace KV::FXF::COMP {

QFloatParameterUIBase::QFloatParameterUIBase(QComponentUI& owner, std::string_view id) : QParameterUIBase(owner, id)
{
    getParameter()->getValue(value);
}

void QFloatParameterUIBase::notifyValueChanged()
{
    Q_EMIT onValueStrChanged();
    Q_EMIT onValueChanged();
}

float QFloatParameterUIBase::quantise(float normalized) const
{
    const auto steps = static_cast<float>(getNumSteps());
    if (steps < 2 || getParameter()->continuous)
        return normalized;
    // With 5 steps, 0.5 gives floor(2.5) / 4 = 0.5, while 1.0 would give 5 / 4 without the limit.
    return std::min(std::floor(steps * normalized) / (steps - 1), 1.0f);
}

} // namespace KV::FXF::COMP
