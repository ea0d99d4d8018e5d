/*
 * Turns a preset's written settings into parameter positions of a running component. Dialling
 * returns to the positions captured at construction, applies the settings one by one, then reads
 * them back, so that an overridden setting ends in an error and not in a silently different
 * preset. The component is the shared state: key lookup and note conversion both read it while
 * earlier settings have already changed it, which is why the order of settings matters.
 */
#include <generator/Patcher.h>

#include "Vocabulary.h"

#include <dsp/core/EffectBase.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace generator {
namespace {

using KV::FXF::COMP::ParameterBase;

constexpr float sampleRate = 48000.0f;
constexpr int blockSize = 128;
constexpr double tempo = 120.0;

// Positions are read back as floats, so equality is tested with this tolerance.
constexpr float roundingError = 1e-6f;
// How many equal parts notePosition divides the range into; they must match the parameters, or a
// note's text is looked for at the wrong positions.
constexpr unsigned delayNoteCount = 8;
constexpr unsigned rateNoteCount = 22;

bool isNote(const std::string& text)
{
    return text.find('/') != std::string::npos;
}

/// These decide what the other keys mean.
bool isMode(const Setting& setting)
{
    return setting.key == "routing" || setting.key == "style" || setting.key == "fx";
}

TextError errorIn(const Setting& setting, std::string_view reason)
{
    return {setting.place, fmt::format("{} {}: {}", setting.key, setting.value, reason)};
}

} // namespace

Patcher::Patcher()
{
    if (!component.initialize(noHost))
        throw std::runtime_error("the component does not start");
    component.getAudio()->getEffect().setTempo(tempo);
    component.setSampleRate(sampleRate, blockSize);
    component.startProcessing(false);
    // Taken once the component runs. The order is that of getParameters(), because restoreDefaults
    // pairs the two lists by index.
    for (const auto& each : component.getAudio()->getParameters())
        defaults.push_back(each->getNormalized());
}

void Patcher::dial(const PresetText& preset)
{
    restoreDefaults();
    std::vector<Setting> settings = preset.settings;
    // Modes go first because termFor accepts only parameters that are exposed in the current
    // modes. The partition is stable, so "mix, fx, time, style" is applied as fx, style, mix,
    // time.
    std::stable_partition(settings.begin(), settings.end(), isMode);

    std::vector<Dialled> dialled;
    for (const Setting& setting : settings) {
        try {
            apply(setting, dialled);
        } catch (const std::invalid_argument& error) {
            throw errorIn(setting, error.what());
        }
    }
    // Checked only after the last setting, since a later one can still move an earlier parameter.
    // The routing is not among these: apply returns before recording it.
    for (const Dialled& each : dialled)
        if (std::abs(each.parameter->getNormalized() - each.position) > roundingError)
            throw errorIn(*each.setting, "the effect or another setting overrides this value");
}

ParameterBase& Patcher::parameter(const char* id) const
{
    return *component.getAudio()->findParameter(id);
}

void Patcher::restoreDefaults()
{
    const auto& parameters = component.getAudio()->getParameters();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i]->hasFlag(ParameterBase::Persistent))
            parameters[i]->setNormalized(defaults[i]);
}

void Patcher::apply(const Setting& setting, std::vector<Dialled>& dialled)
{
    if (setting.key == "routing")
        return setRouting(setting.value);
    const Term& term = termFor(setting.key);
    // The link is set before the value is converted and written. Most terms have none; their null
    // id makes flip do nothing.
    flip(term.link);
    const float position = positionOf(term, setting.value);
    parameter(term.id).setNormalized(position);
    // Keeps the address of an element of dial's own vector, which must therefore not grow or be
    // reordered while settings are applied.
    dialled.push_back({&setting, &parameter(term.id), position});
}

void Patcher::setRouting(const std::string& name)
{
    std::vector<std::string_view> names;
    for (const Routing& routing : routings()) {
        if (routing.name == name) {
            flip(routing.first);
            return flip(routing.second);
        }
        names.push_back(routing.name);
    }
    throw std::invalid_argument(fmt::format("expected one of: {}", fmt::join(names, ", ")));
}

void Patcher::flip(const Switch& wanted)
{
    if (wanted.id)
        parameter(wanted.id).setValue(wanted.on);
}

/// The host is shown exactly those parameters that act on the sound in the current modes.
const Term& Patcher::termFor(const std::string& key) const
{
    bool known = false;
    for (const Term& term : vocabulary()) {
        if (term.key != key)
            continue;
        // The first exposed term wins. With "saturation", for example, S71 is tried before S78,
        // and a key whose terms are all hidden is reported differently from an unknown one.
        if (parameter(term.id).hasFlag(ParameterBase::HostExposed))
            return term;
        known = true;
    }
    throw std::invalid_argument(known ? "does nothing with this routing, style and fx" : "no such setting");
}

float Patcher::positionOf(const Term& term, const std::string& text)
{
    if (const auto* scale = std::get_if<const Scale*>(&term.form))
        return (*scale)->normalize(text);
    if (const auto* sides = std::get_if<Sides>(&term.form))
        return sides->normalize(text);
    if (const auto* time = std::get_if<DelayTime>(&term.form))
        return delayTimePosition(term.id, time->modeId, text);
    if (const auto* rate = std::get_if<Rate>(&term.form)) {
        // The sync switch is set before the conversion because notePosition compares the text with
        // what the parameter shows at that moment.
        flip({rate->syncId, isNote(text)});
        return isNote(text) ? notePosition(parameter(term.id), rateNoteCount, text) : rateHertz.normalize(text);
    }
    return choicePosition(parameter(term.id), text);
}

float Patcher::delayTimePosition(const char* id, const char* modeId, const std::string& text)
{
    if (!isNote(text))
        return delayMilliseconds.normalize(text);
    // The suffix selects the mode: "1/8." is Dotted, "1/8T" is Triplets and "1/8" is Straight. The
    // mode must be set before the search for the note below. A time in milliseconds leaves the
    // mode alone.
    const char* mode = text.ends_with('.') ? "Dotted" : text.ends_with('T') ? "Triplets" : "Straight";
    parameter(modeId).setNormalized(choicePosition(parameter(modeId), mode));
    return notePosition(parameter(id), delayNoteCount, text);
}

} // namespace generator
