/*
 * Represents one instrument parameter to the host, with its normalized value, names and text. A
 * host edit goes through SetNormalizedValue to UpdateNormalizedValue, which queues an event for
 * the instrument; changes from the instrument come in through reportValueChange, notifyValue or
 * followInstrumentValue. These paths share value and swap it atomically, so the old value they get
 * back tells whether anything changed and must be passed on.
 */
#include <ab/aax/Parameter.h>

#include <ab/InterfaceAAX.h>

#include <fmt/core.h>
#include <gp/Diagnostics.h>

#include <algorithm>
#include <cmath>

namespace KV::AAX {

namespace {

constexpr std::int32_t fullNameLength = 256;
constexpr std::size_t shortNameLengths[] = {8, 4};

template <typename... Arguments>
void trace(const char* channel, fmt::format_string<Arguments...> format, Arguments&&... arguments)
{
    if (GP::isTraceEnabled(channel))
        GP::trace(channel, fmt::format(format, std::forward<Arguments>(arguments)...));
}

AAX_IParameter::Traits traitsOf(const AB::ParameterInfo& info)
{
    // The default is mapped to the range 0 to 1: with limits -10 and 10, a default of 0 becomes
    // 0.5.
    AAX_IParameter::Traits traits{.automatable = info.isAutomatable,
                                  .orientation = info.orientation,
                                  .normalizedDefault =
                                      (info.defaultValue - info.minValue) / (info.maxValue - info.minValue)};
    if (info.twoState == 1 || info.stepCount == 1 || info.valueType == AB::ParameterValueType::TwoState) {
        traits.numberOfSteps = 2;
        traits.type = AAX_ParameterType::Discrete;
    } else if (info.stepCount > 0) {
        // stepCount counts the gaps between positions, so 3 steps make 4 positions. A stepped
        // parameter that isn't an integer gets the positions but keeps the default type.
        traits.numberOfSteps = info.stepCount + 1;
        if (info.valueType == AB::ParameterValueType::Integer)
            traits.type = AAX_ParameterType::Discrete;
    }
    return traits;
}

struct AsNumber {
    // Needed so that std::visit covers the string alternative; hasKind has turned strings away
    // before the visit.
    double operator()(const std::string&) const { return 0.0; }
    double operator()(auto number) const { return number; }
};

} // namespace

// The identifier is the slot padded to four digits, so slot 1 is "0001". Names and value are read
// from the instrument here, so its parameters must be available by now.
Parameter::Parameter(AB::InterfaceAAX& instance, std::uint32_t slot)
    : AAX_IParameter(fmt::format("{:04}", slot)), instance(instance), slot(slot)
{
    AB::ParameterInfo info{.maxNameLength = fullNameLength};
    instance.getInstrument()->getParameterInfo(slot, info);
    minimum = info.minValue;
    maximum = info.maxValue;
    SetTraits(traitsOf(info));
    setNames(info.name);
    value = instance.getInstrument()->getParameterValue(slot);
}

void Parameter::updateName()
{
    const std::string current = Name();
    // Starts as the current name, so an instrument that leaves the string alone causes no
    // renaming.
    std::string name = current;
    instance.getInstrument()->getParameterName(slot, fullNameLength, name);
    if (name != current)
        setNames(name);
}

void Parameter::setNames(const std::string& name)
{
    // The full name comes last, since the host reads them all when it hears of that one.
    ClearShortenedNames();
    // A short name is requested just for limits the full name exceeds: six characters ask for the
    // 4-character form, ten ask for both, and "Mode" for none. Empty answers are skipped.
    for (const std::size_t length : shortNameLengths) {
        std::string shortName;
        if (name.size() > length)
            instance.getInstrument()->getParameterName(slot, length, shortName);
        if (!shortName.empty())
            AddShortenedName(shortName);
    }
    SetName(name);
}

void Parameter::SetNormalizedValue(double normalized)
{
    // Compares as float because value is stored as one; a double such as 0.1 would differ from its
    // own rounded copy.
    if (static_cast<float>(normalized) == value)
        return;
    // With no delegate to send the request through, the update is made directly, and forced so
    // that its event is queued even if value has meanwhile become equal.
    if (!HasAutomationDelegate()) {
        forceUpdate = true;
        UpdateNormalizedValue(normalized);
        return;
    }
    trace("-AAX.Parameter.Set", "NormalizedValue({}, {:f}) -> {}", Identifier(), normalized, slot);
    RequestValue(normalized);
}

void Parameter::UpdateNormalizedValue(double normalized)
{
    // std::clamp would let NaN through, and it would then be stored and sent on.
    if (std::isnan(normalized))
        return;
    const auto newValue = static_cast<float>(std::clamp(normalized, 0.0, 1.0));

    // While the slots are stale, our value may be that of the slot's previous occupant.
    const bool forced = forceUpdate.exchange(false) || instance.areSlotsStale();
    // Raised before value changes and lowered after the event ticket is stored.
    // followInstrumentValue thus sees either the counter or the pending event, and doesn't put the
    // instrument's older value back over this one.
    ++updatesUnderWay;
    const float previous = value.exchange(newValue);
    const bool applies = forced || previous != newValue;
    if (applies && (instance.getEventMask() & AB::InterfaceBase::ParameterEvents) != 0)
        lastEventTicket = instance.queueEvent(AB::Event::parameterChange(static_cast<std::int32_t>(slot), newValue));
    --updatesUnderWay;

    if (applies)
        postChange(previous, newValue);
}

void Parameter::reportValueChange(float normalized)
{
    // value is stored before the host is asked, so when the request returns through
    // UpdateNormalizedValue it finds no difference and normally queues nothing.
    if (value.exchange(normalized) == normalized)
        return;

    // The host's confirmation must not queue an event, which could overwrite a later edit or load.
    forceUpdate = false;
    if (HasAutomationDelegate()) {
        trace("-AAX.Parameter.Report", "ValueChange({}, {:f}) -> {}", Identifier(), normalized, slot);
        RequestValue(normalized);
    }
}

// Posts the change without RequestValue, unlike reportValueChange.
void Parameter::notifyValue(float normalized)
{
    if (const float previous = value.exchange(normalized); previous != normalized)
        postChange(previous, normalized);
}

// Adopts the instrument's own value. False means it couldn't be settled now, because a host edit
// is on its way or value changed meanwhile; refreshSlot then marks the slots stale for another
// try.
bool Parameter::followInstrumentValue()
{
    // Must be read before the checks below: an edit that starts after them then makes the exchange
    // fail instead of being overwritten.
    float previous = value;
    if (updatesUnderWay > 0 || instance.isEventPending(lastEventTicket))
        return false;

    const float current = instance.getInstrument()->getParameterValue(slot);
    if (!value.compare_exchange_strong(previous, current))
        return false;
    if (previous != current)
        postChange(previous, current);
    return true;
}

void Parameter::postChange(float previous, float normalized)
{
    trace("-AAX.Parameter.Update", "NormalizedValue({}, {:f}) (was {:f}) -> {}", slot, normalized, previous,
          Identifier());
    PostCurrentValue(normalized);
}

std::optional<std::string> Parameter::TextFromNormalized(double normalized) const
{
    std::string text;
    if (!instance.getInstrument()->parameterValueToText(slot, static_cast<float>(normalized), text))
        return std::nullopt;
    return text;
}

std::optional<double> Parameter::NormalizedFromText(const std::string& text) const
{
    float normalized = 0.0f;
    if (!instance.getInstrument()->parseParameterValue(slot, text, normalized))
        return std::nullopt;
    return normalized;
}

// A two-position discrete parameter can be read as Bool or Int32, other discrete ones as Int32,
// and continuous ones as Float or Double. Strings are refused.
bool Parameter::hasKind(AAX_ValueKind kind) const noexcept
{
    const bool discrete = GetTraits().type == AAX_ParameterType::Discrete;
    switch (kind) {
    case AAX_ValueKind::Bool:
        return discrete && GetTraits().numberOfSteps == 2;
    case AAX_ValueKind::Int32:
        return discrete;
    case AAX_ValueKind::Float:
    case AAX_ValueKind::Double:
        return !discrete;
    case AAX_ValueKind::String:
        break;
    }
    return false;
}

std::optional<AAX_Value> Parameter::ValueFromNormalized(double normalized, AAX_ValueKind kind) const
{
    if (!hasKind(kind))
        return std::nullopt;
    if (kind == AAX_ValueKind::Bool)
        return AAX_Value(normalized >= 0.5);

    // With limits -10 and 10, a normalized 0.75 gives 20 * 0.75 - 10 = 5. The clamp keeps rounding
    // errors and stray input within the limits.
    const double plain = std::clamp<double>((maximum - minimum) * normalized + minimum, minimum, maximum);
    if (kind == AAX_ValueKind::Int32)
        return AAX_Value(static_cast<std::int32_t>(std::lround(plain)));
    return kind == AAX_ValueKind::Float ? AAX_Value(static_cast<float>(plain)) : AAX_Value(plain);
}

std::optional<double> Parameter::NormalizedFromValue(const AAX_Value& plain) const
{
    // Uses the variant's index as the kind, so the alternatives of AAX_Value and the enumerators
    // of AAX_ValueKind must keep the same order.
    const auto kind = static_cast<AAX_ValueKind>(plain.index());
    if (!hasKind(kind))
        return std::nullopt;
    const double number = std::visit(AsNumber{}, plain);
    // A Bool is already 0 or 1. Other numbers are scaled back: 3 within 0 to 4 gives 0.75, and
    // values outside the limits end at 0 or 1.
    return kind == AAX_ValueKind::Bool ? number : std::clamp((number - minimum) / (maximum - minimum), 0.0, 1.0);
}

} // namespace KV::AAX
