/*
 * Supplies what an instrument does when it overrides nothing: numbered pin and parameter names,
 * and a linear mapping between normalized and plain values. Value texts and their parsing go
 * through that mapping, which takes its range from the virtual `getParameterInfo`, so an
 * instrument that reports its own range there gets matching conversions both ways. A module-wide
 * atomic count follows construction and destruction.
 */
#include <ab/IInstrument.h>

#include <ab/InterfaceBase.h>

#include <fmt/core.h>
#include <gp/TextUtilities.h>

#include <algorithm>

namespace KV::AB {

namespace {

std::atomic<int> liveInstruments = 0;

/// What stands before a pin's number, for room of one character, two, and so on.
constexpr std::string_view inputPrefixes[] = {"", "I", "In", "In "};
constexpr std::string_view outputPrefixes[] = {"", "O", "O", "Out", "Out "};

void describePin(PinProperties& pin, std::uint32_t index, bool mono, std::span<const std::string_view> prefixes)
{
    pin.layout = mono ? ChannelLayout::Mono : ChannelLayout::Stereo;
    if (pin.maxNameLength > 0) {
        // Picks the prefix that leaves one character for the number: for an input, a length of 2
        // gives "I1", and 64 is capped at the last entry, for "In 1".
        const std::size_t room = std::min(static_cast<std::size_t>(pin.maxNameLength), prefixes.size());
        pin.name = fmt::format("{}{}", prefixes[room - 1], index + 1);
    }
}

} // namespace

IInstrument::IInstrument(InterfaceBase& hostInterface, std::uint32_t hostParameterCount)
    : host(&hostInterface), parameterCount(hostParameterCount)
{
    ++liveInstruments;
}

IInstrument::~IInstrument()
{
    --liveInstruments;
}

int IInstrument::instanceCount() noexcept
{
    return liveInstruments;
}

// After `detachHost` the channel count is out of reach, and the pin is reported as stereo.
bool IInstrument::getInputPinProperties(std::uint32_t index, PinProperties& pin) const
{
    describePin(pin, index, host != nullptr && host->getInputChannelCount() == 1, inputPrefixes);
    return true;
}

bool IInstrument::getOutputPinProperties(std::uint32_t index, PinProperties& pin) const
{
    describePin(pin, index, host != nullptr && host->getOutputChannelCount() == 1, outputPrefixes);
    return true;
}

void IInstrument::getParameterName(std::uint32_t slot, std::size_t maxLength, std::string& name) const
{
    name = fmt::format("Param {}", slot + 1).substr(0, maxLength);
}

void IInstrument::getParameterInfo(std::uint32_t slot, ParameterInfo& info) const
{
    // Keeps the caller's length limit and name and resets the other fields, so the name survives
    // when the limit is 0.
    info = {.maxNameLength = info.maxNameLength, .name = info.name, .isAutomatable = true};
    if (info.maxNameLength > 0)
        getParameterName(slot, info.maxNameLength, info.name);
}

bool IInstrument::parameterValueToText(std::uint32_t slot, float normalized, std::string& text) const
{
    text = fmt::format("{:f}", plainFromNormalized(slot, normalized));
    return true;
}

bool IInstrument::parseParameterValue(std::uint32_t slot, const std::string& text, float& normalized) const
{
    float plain = 0.0f;
    // A negative result means that no number was read; `normalized` is then left as it was.
    if (GP::parseFloat(text, plain) < 0)
        return false;
    normalized = normalizedFromPlain(slot, plain);
    return true;
}

float IInstrument::plainFromNormalized(std::uint32_t slot, float normalized) const
{
    const ParameterInfo range = rangeOf(slot);
    return range.minValue + normalized * (range.maxValue - range.minValue);
}

float IInstrument::normalizedFromPlain(std::uint32_t slot, float plain) const
{
    const ParameterInfo range = rangeOf(slot);
    // With a range of -12 to 12, 6 gives 18 / 24 = 0.75, and 20 is clamped to 1.
    return std::clamp((plain - range.minValue) / (range.maxValue - range.minValue), 0.0f, 1.0f);
}

ParameterInfo IInstrument::rangeOf(std::uint32_t slot) const
{
    ParameterInfo info;
    getParameterInfo(slot, info);
    return info;
}

} // namespace KV::AB
