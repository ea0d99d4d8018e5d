#include "Setting.h"

#include "Quoting.h"
#include "Rehearsal.h"
#include "UsageError.h"
#include "ValueText.h"

#include <host/Instance.h>

#include <fmt/format.h>

#include <charconv>
#include <memory>
#include <optional>
#include <strings.h>
#include <utility>

namespace host::cli {

namespace {

/// A signed number is a number: "+0.5" as much as "0.5".
std::optional<double> bareNumber(std::string_view text)
{
    if (text.starts_with('+') && !text.substr(1).starts_with('-'))
        text.remove_prefix(1);
    double number = 0.0;
    const char* const end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, number);
    if (read.ec != std::errc() || read.ptr != end)
        return std::nullopt;
    return number;
}

ShownValues textsAfterChange(Instance& instance, const std::string& id)
{
    auto rehearsal = std::make_shared<Rehearsal>(instance);
    return ShownValues([rehearsal, id](double normalized) { return rehearsal->textAfterSetting(id, normalized); });
}

/// The switch that holds a parameter at the song's tempo, as "Host Sync" holds Bpm: one that shows "On", and with which
/// off the parameter's texts follow its value. None where the parameter's text does not change with the tempo.
std::optional<std::string> tempoSwitchHolding(Instance& instance, const std::string& id)
{
    constexpr double otherTempo = 97.0;
    const double tempo = instance.transport().GetCurrentTempo();
    Rehearsal tried(instance);
    const std::string now = tried.textAfterSetting(id, 0.0);
    tried.instance().transport().setTempo(tempo == otherTempo ? otherTempo + 1.0 : otherTempo);
    if (tried.textAfterSetting(id, 0.0) == now)
        return std::nullopt;
    for (const AAX_IParameter* candidate : instance.parameters()) {
        if (candidate->Identifier() == id || strcasecmp(candidate->GetValueText().value_or("").c_str(), "on") != 0)
            continue;
        Rehearsal freed(instance);
        freed.set(candidate->Identifier(), 0.0);
        if (freed.textAfterSetting(id, 0.0) != freed.textAfterSetting(id, 1.0))
            return candidate->Name();
    }
    return std::nullopt;
}

} // namespace

double parseNumber(std::string_view text, double lowest, double highest, const std::string& what)
{
    const std::optional<double> number = bareNumber(text);
    if (!number || !(*number >= lowest && *number <= highest))
        throw UsageError(
            fmt::format("{} must be a number from {} to {}, not {}", what, lowest, highest, inQuotes(text)));
    return *number;
}

Setting Setting::parse(std::string_view text)
{
    const std::size_t equals = text.rfind('=');
    if (equals == std::string_view::npos)
        throw UsageError(fmt::format("{} is not of the form PARAMETER=VALUE", inQuotes(text)));
    return {std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

double Setting::normalizedIn(Instance& instance) const
{
    const AAX_IParameter* target = instance.findParameter(parameter);
    if (target == nullptr)
        throw UsageError(fmt::format("unknown parameter {}; the params command lists them", inQuotes(parameter)));

    ShownValues shown([target](double normalized) { return target->TextFromNormalized(normalized).value_or(""); });
    const std::optional<double> number = bareNumber(value);
    std::optional<double> normalized;
    if (value.starts_with(fractionMark)) {
        normalized = bareNumber(std::string_view(value).substr(1));
    } else if (number && *number >= 0.0 && *number <= 1.0 && !shown.includeBareNumbers()) {
        normalized = number;
    } else if (shown.showOneText() && shown.read(value).value) {
        // The text shown now, which the value keeps.
        return target->GetNormalizedValue();
    } else {
        // One text at every value may tell what the engine has rather than the value: Bpm shows the tempo in effect.
        // Its other texts are those that the editor would show after the change.
        if (shown.showOneText())
            shown = textsAfterChange(instance, target->Identifier());
        const ShownValues::Reading reading = shown.read(value);
        if (reading.twoPlaces)
            throw UsageError(fmt::format("{} shows {} in two places, as {} and as {}; give the whole text",
                                         inQuotes(parameter), inQuotes(value), inQuotes(reading.twoPlaces->first),
                                         inQuotes(reading.twoPlaces->second)));
        normalized = reading.value;
    }
    if (!normalized && shown.showOneText()) {
        if (const std::optional<std::string> sync = tempoSwitchHolding(instance, target->Identifier()))
            throw UsageError(
                fmt::format("{} follows --tempo while {} is on, and takes only a fraction from 0 to 1 then; "
                            "not {}",
                            inQuotes(parameter), inQuotes(*sync), inQuotes(value)));
    }
    if (!normalized || !(*normalized >= 0.0 && *normalized <= 1.0))
        throw UsageError(fmt::format("{} takes {}, or a fraction from {}; not {}", inQuotes(parameter),
                                     shown.described(), shown.includeBareNumbers() ? "@0 to @1" : "0 to 1",
                                     inQuotes(value)));
    // Minus nought is nought, which the plug-in would otherwise show as "-0".
    return *normalized == 0.0 ? 0.0 : *normalized;
}

AutomationPoint AutomationPoint::parse(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        throw UsageError(fmt::format("{} is not of the form SECONDS:PARAMETER=VALUE", inQuotes(text)));
    const double seconds = parseNumber(text.substr(0, colon), 0.0, longestSeconds, "the time of --at");
    return {seconds, Setting::parse(text.substr(colon + 1))};
}

} // namespace host::cli
