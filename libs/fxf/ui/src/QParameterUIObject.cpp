/*
 * Gives the scene a parameter's name, steps, value and text, and passes its edits on. The getters
 * ask for the parameter at each call, as it can be gone by then, and answer with an empty text or
 * zero in that case.
 */
#include <fxf/ui/QParameterUIObject.h>

#include <fxf/component/ParameterBase.h>
#include <fxf/ui/QComponentUI.h>

namespace KV::FXF::COMP {

// An unknown id makes requireParameter() throw, so no object comes into being without a parameter.
QParameterUIObject::QParameterUIObject(QComponentUI& owner, std::string_view id)
    : ParameterBridgeQt(owner, owner.requireParameter(id))
{
}

QString QParameterUIObject::getName() const
{
    return getParameter() ? QString::fromStdString(getParameter()->name) : QString();
}

QString QParameterUIObject::getIdentifier() const
{
    return getParameter() ? QString::fromStdString(getParameter()->id) : QString();
}

int QParameterUIObject::getNumSteps() const
{
    return getParameter() ? static_cast<int>(getParameter()->numSteps) : 0;
}

float QParameterUIObject::getNormalizedValue() const
{
    return getParameter() ? getParameter()->getNormalized() : 0.0f;
}

void QParameterUIObject::setTouched(bool isNowTouched)
{
    // Keeps the gestures paired: a second "true" in a row must not begin another one.
    if (isNowTouched == touched)
        return;
    if (isNowTouched)
        beginGesture();
    else
        endGesture();
    touched = isNowTouched;
    Q_EMIT onTouchedChanged();
}

QString QParameterUIObject::textOf(float normalized) const
{
    return getParameter() ? QString::fromStdString(getParameter()->valueText(normalized)) : QString();
}

void QParameterUIObject::editNormalized(float normalized)
{
    edit([&](ParameterBase& target) { target.setNormalized(normalized); });
}

} // namespace KV::FXF::COMP
