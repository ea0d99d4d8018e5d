/*
 * Holds what parameters of every kind share: names, step arithmetic and the traffic with the
 * host's automation delegate. Subclasses supply the value and its conversions. Names are guarded
 * by a mutex, while the delegate pointer is atomic and is loaded once per operation, so that the
 * null check and the calls see the same one.
 */
#include <aax/AAX_IParameter.h>

#include <algorithm>
#include <utility>

AAX_IParameter::~AAX_IParameter()
{
    // Unregisters from the delegate, which therefore has to outlive the parameter.
    SetAutomationDelegate(nullptr);
}

void AAX_IParameter::SetName(const std::string& text)
{
    {
        // The lock ends with this block, so the delegate can ask for the name during the
        // notification without a deadlock.
        const std::lock_guard lock(namesMutex);
        if (std::exchange(name, text) == text)
            return;
    }
    if (auto* delegate = automation.load())
        delegate->ParameterNameChanged(identifier);
}

std::string AAX_IParameter::Name() const
{
    const std::lock_guard lock(namesMutex);
    return name;
}

void AAX_IParameter::AddShortenedName(const std::string& text)
{
    const std::lock_guard lock(namesMutex);
    // Keyed by length, so a second text of the same length replaces the first.
    shortenedNames[text.size()] = text;
}

void AAX_IParameter::ClearShortenedNames()
{
    const std::lock_guard lock(namesMutex);
    shortenedNames.clear();
}

std::string AAX_IParameter::ShortenedName(std::size_t maxLength) const
{
    const std::lock_guard lock(namesMutex);
    if (maxLength >= name.size() || shortenedNames.empty())
        return name;
    // Finds the first name that is too long and steps back to the longest that fits. With lengths
    // 4 and 8, a limit of 7 gives the one of 4. If none fits, the shortest is returned although it
    // exceeds the limit.
    const auto tooLong = shortenedNames.upper_bound(maxLength);
    return (tooLong == shortenedNames.begin() ? tooLong : std::prev(tooLong))->second;
}

void AAX_IParameter::SetAutomationDelegate(AAX_IAutomationDelegate* delegate)
{
    if (auto* previous = automation.exchange(delegate))
        previous->UnregisterParameter(identifier);
    if (delegate != nullptr)
        delegate->RegisterParameter(identifier);
}

void AAX_IParameter::Touch()
{
    touched = true;
    if (auto* delegate = automation.load())
        delegate->PostTouchRequest(identifier);
}

void AAX_IParameter::Release()
{
    touched = false;
    if (auto* delegate = automation.load())
        delegate->PostReleaseRequest(identifier);
}

// Asks the host for a value without storing it. Outside a gesture, the request is wrapped in a
// touch and release of its own.
void AAX_IParameter::RequestValue(double normalized)
{
    auto* delegate = automation.load();
    if (delegate == nullptr)
        return;

    // A release in the middle of a drag would let the host's automation take the control back.
    const bool ownGesture = !touched;
    if (ownGesture)
        delegate->PostTouchRequest(identifier);
    delegate->PostSetValueRequest(identifier, normalized);
    if (ownGesture)
        delegate->PostReleaseRequest(identifier);
}

void AAX_IParameter::PostCurrentValue(double normalized)
{
    if (auto* delegate = automation.load())
        delegate->PostCurrentValue(identifier, normalized);
}

double AAX_IParameter::NormalizedFromStep(std::uint32_t step) const noexcept
{
    const std::int64_t steps = traits.numberOfSteps;
    if (step >= steps)
        return 1.0;
    // Five steps lie 0.25 apart, since the last one has to land on 1.0. Fewer than two steps would
    // divide by zero or less.
    return steps < 2 ? 0.0 : step / static_cast<double>(steps - 1);
}

std::uint32_t AAX_IParameter::StepFromNormalized(double normalized) const noexcept
{
    if (traits.numberOfSteps < 2)
        return 0;
    const double last = traits.numberOfSteps - 1;
    // Adding a half makes the cast round to the nearest step: with five steps, 0.13 gives 1.02 and
    // so step 1. Clamping comes before the cast, because a double outside the target's range must
    // not be converted.
    const double step = normalized * last + 0.5;
    return step > 0.0 ? static_cast<std::uint32_t>(std::min(last, step)) : 0;
}

std::optional<AAX_Value> AAX_IParameter::GetValue(AAX_ValueKind kind) const
{
    return ValueFromNormalized(GetNormalizedValue(), kind);
}

bool AAX_IParameter::SetIfAny(std::optional<double> normalized)
{
    if (normalized)
        SetNormalizedValue(*normalized);
    return normalized.has_value();
}
