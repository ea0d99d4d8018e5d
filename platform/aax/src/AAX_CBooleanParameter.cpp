/*
 * Keeps an on/off state and converts it to and from the 0..1 range, text and typed values by way
 * of the taper and display it was given. A change enters through SetNormalizedValue; with an
 * automation delegate it only goes out as a request, and the state itself changes in
 * UpdateNormalizedValue.
 */
#include <aax/AAX_CBooleanParameter.h>

AAX_CBooleanParameter::AAX_CBooleanParameter(std::string identifier, const std::string& name, bool defaultValue,
                                             std::shared_ptr<const AAX_ITaperDelegate> taper,
                                             std::shared_ptr<const AAX_IDisplayDelegate> display)
    : AAX_IParameter(std::move(identifier)), taper(std::move(taper)), display(std::move(display)), on(defaultValue)
{
    SetName(name);
    // The default is read back through the taper, so both the taper and the state must be set by
    // now.
    SetTraits({.numberOfSteps = 2, .type = AAX_ParameterType::Discrete, .normalizedDefault = GetNormalizedValue()});
}

void AAX_CBooleanParameter::SetNormalizedValue(double normalized)
{
    if (HasAutomationDelegate())
        RequestValue(normalized);
    else
        UpdateNormalizedValue(normalized);
}

void AAX_CBooleanParameter::UpdateNormalizedValue(double normalized)
{
    const bool newValue = taper->ToPlain(normalized) != 0.0;
    // Only a real change is posted, and as the snapped value: with the binary taper, 0.7 on a
    // switch that is off posts 1.0, and a following 0.9 posts nothing.
    if (on.exchange(newValue) != newValue)
        PostCurrentValue(GetNormalizedValue());
}

double AAX_CBooleanParameter::GetNormalizedValue() const
{
    return taper->ToNormalized(on ? 1.0 : 0.0);
}

std::optional<std::string> AAX_CBooleanParameter::TextFromNormalized(double normalized) const
{
    return display->ToText(taper->ToPlain(normalized));
}

std::optional<double> AAX_CBooleanParameter::NormalizedFromText(const std::string& text) const
{
    const std::optional<double> plain = display->FromText(text);
    return plain ? std::optional(taper->ToNormalized(*plain)) : std::nullopt;
}

std::optional<AAX_Value> AAX_CBooleanParameter::ValueFromNormalized(double normalized, AAX_ValueKind kind) const
{
    if (kind != AAX_ValueKind::Bool)
        return std::nullopt;
    return AAX_Value(taper->ToPlain(normalized) != 0.0);
}

std::optional<double> AAX_CBooleanParameter::NormalizedFromValue(const AAX_Value& value) const
{
    // A number is refused rather than converted, so 1.0f does not switch it on.
    const bool* state = std::get_if<bool>(&value);
    return state != nullptr ? std::optional(taper->ToNormalized(*state ? 1.0 : 0.0)) : std::nullopt;
}
