/*
 * Keeps one float or bool value in step between its stored copy, the effect, the host and the
 * observers. Setters bring the input into range and pass it to store, which writes the copy, then
 * the effect, and then announces the change. refreshValue goes the other way and takes over what
 * the effect has moved by itself. Loading goes through restore, which remembers the loaded value
 * so that it can be applied again later. NaN is turned away at the setters, and the code behind
 * them relies on that.
 */
#include <fxf/component/Parameter.h>

#include <fxf/component/MutedHostReport.h>
#include <fxf/component/StreamBounds.h>
#include <gp/ParameterState.h>

#include <algorithm>
#include <cmath>

namespace KV::FXF::COMP {
namespace {

// Matters only next to zero: 0 and 1e-21 count as equal, while neighbouring floats around 0.5 are
// far enough apart to differ.
constexpr float smallestChange = 1e-20f;

// Has to match what getChunk writes, because setChunk checks this many bytes and skipChunk jumps
// over them.
template <typename T>
constexpr std::uint64_t storedSize = std::is_same_v<T, float> ? 4 : 1;

/// NaN differs from nothing.
bool differs(float a, float b)
{
    return std::abs(a - b) >= smallestChange;
}

template <typename T>
T fromNormalized(float normalized)
{
    if constexpr (std::is_same_v<T, float>)
        return std::clamp(normalized, 0.0f, 1.0f);
    else
        return ValueConverter<T>::fromFloat(normalized);
}

void convert(float value, int& result)
{
    // Cuts off the fraction: 0.99 becomes 0, and only a full 1 gives 1.
    result = static_cast<int>(value);
}

void convert(float value, bool& result)
{
    // Here 0.5 already counts as on, whereas a bool parameter that is set to 0.5 stays off,
    // because setting goes through ValueConverter.
    result = value >= 0.5f;
}

void convert(float value, float& result)
{
    result = value;
}

} // namespace

template <typename T>
Parameter<T>::Parameter(std::string name, std::string id, Component& owner, std::unique_ptr<ValueAdaptor<T>> adaptor)
    : ParameterBase(std::move(name), std::move(id), owner),
      adaptor(std::move(adaptor)),
      value(fromNormalized<T>(0.5f)),
      defaultValue(value.load()),
      presetValue(value.load())
{
}

template <typename T>
void Parameter<T>::setValue(int newValue)
{
    // Integers use the same 0 to 1 range as floats, so 7 ends up as 1.
    setValue(static_cast<float>(newValue));
}

template <typename T>
void Parameter<T>::setValue(bool newValue)
{
    setValue(static_cast<float>(newValue));
}

template <typename T>
void Parameter<T>::setValue(float newValue)
{
    if (std::isnan(newValue))
        return;
    const T wanted = fromNormalized<T>(newValue);
    // The effect's value is compared unclamped: it can lie beyond 1, and setting 1 must then reach it.
    if (differs(adaptor->getValue(getEffect()), wanted) || differs(value, wanted))
        store(wanted);
}

template <typename T>
void Parameter<T>::getValue(int& result) const
{
    convert(value, result);
}

template <typename T>
void Parameter<T>::getValue(bool& result) const
{
    convert(value, result);
}

template <typename T>
void Parameter<T>::getValue(float& result) const
{
    convert(value, result);
}

template <typename T>
void Parameter<T>::setNormalized(float normalized)
{
    setValue(normalized);
}

template <typename T>
float Parameter<T>::getNormalized() const
{
    // Asks the effect, while getValue answers from the stored copy; the two differ after the
    // effect has moved a value, until refreshValue runs.
    return ValueConverter<T>::toFloat(readValueFromDsp());
}

template <typename T>
float Parameter<T>::getNormalizedDefault() const
{
    return ValueConverter<T>::toFloat(defaultValue);
}

template <typename T>
float Parameter<T>::getNormalizedResetValue() const
{
    return ValueConverter<T>::toFloat(presetOrDefaultValue());
}

template <typename T>
void Parameter<T>::setDefaultValue(int newValue)
{
    setDefaultValue(static_cast<float>(newValue));
}

template <typename T>
void Parameter<T>::setDefaultValue(bool newValue)
{
    setDefaultValue(static_cast<float>(newValue));
}

template <typename T>
void Parameter<T>::setDefaultValue(float newValue)
{
    if (std::isnan(newValue))
        return;
    defaultValue = fromNormalized<T>(newValue);
    // Stores without comparing, so even a default equal to the current value is applied and
    // announced.
    store(defaultValue);
}

template <typename T>
void Parameter<T>::getDefaultValue(int& result) const
{
    convert(defaultValue, result);
}

template <typename T>
void Parameter<T>::getDefaultValue(bool& result) const
{
    convert(defaultValue, result);
}

template <typename T>
void Parameter<T>::getDefaultValue(float& result) const
{
    convert(defaultValue, result);
}

template <typename T>
void Parameter<T>::setPresetValue(int newValue)
{
    setPresetValue(static_cast<float>(newValue));
}

template <typename T>
void Parameter<T>::setPresetValue(bool newValue)
{
    setPresetValue(static_cast<float>(newValue));
}

template <typename T>
void Parameter<T>::setPresetValue(float newValue)
{
    if (std::isnan(newValue))
        return;
    // Recorded before the value is set, so whoever hears of the change already finds the new reset
    // value. It is also recorded if the value itself does not change.
    recordPresetValue(fromNormalized<T>(newValue));
    setValue(newValue);
}

template <typename T>
void Parameter<T>::getPresetOrDefaultValue(int& result) const
{
    convert(presetOrDefaultValue(), result);
}

template <typename T>
void Parameter<T>::getPresetOrDefaultValue(bool& result) const
{
    convert(presetOrDefaultValue(), result);
}

template <typename T>
void Parameter<T>::getPresetOrDefaultValue(float& result) const
{
    convert(presetOrDefaultValue(), result);
}

template <typename T>
void Parameter<T>::applyValue()
{
    // Writes the effect's own value back, brought into range on the way: a float of 2.0 in the
    // effect becomes 1.0.
    applyToDsp(readValueFromDsp());
}

template <typename T>
void Parameter<T>::applyDefaultValue()
{
    // Reaches the effect alone: the stored value stays as it was, and neither host nor observers
    // hear of it.
    applyToDsp(defaultValue);
}

template <typename T>
void Parameter<T>::applyPresetOrDefaultValue()
{
    applyToDsp(presetOrDefaultValue());
}

template <typename T>
void Parameter<T>::refreshValue()
{
    // While another thread is setting a value, the effect still answers the old one; taking that over would undo the
    // change. The counter catches a store that began before `known` was read, the exchange one that began after.
    T known = value;
    if (storesUnderWay != 0)
        return;
    // This reading is clamped, so 3.0 in the effect matches a stored 1.0 and counts as no change.
    const T current = readValueFromDsp();
    if (!differs(current, known) || !value.compare_exchange_strong(known, current))
        return;
    if (adaptor->needsWriteBack())
        applyLatestValue(current);
    announceChange();
}

template <typename T>
bool Parameter<T>::getState(StateMap& state, ChunkType type)
{
    if (!hasFlag(Persistent))
        return false;
    state.set(ParameterState::valueKey, valueToSave(type));
    return true;
}

template <typename T>
void Parameter<T>::getChunk(GP::Stream& stream, ChunkType type)
{
    if (!hasFlag(Persistent))
        return;
    if constexpr (std::is_same_v<T, float>)
        stream.writeFloat(valueToSave(type));
    else
        stream.writeUInt8(valueToSave(type) ? 1 : 0);
}

template <typename T>
bool Parameter<T>::setState(const StateMap& state, ChunkType type)
{
    if (!hasFlag(Persistent))
        return true;
    using Stored = std::conditional_t<std::is_same_v<T, float>, double, bool>;
    const StateValue* entry = state.lookUp(ParameterState::valueKey);
    // The kind has to fit: a float parameter looks for a double and a bool one for a bool. A
    // missing entry fails in the same way.
    const Stored* stored = entry ? entry->getIf<Stored>() : nullptr;
    if (!stored)
        return false;
    // Clamped while still a double, as a number like 1e300 does not fit into a float. NaN gets
    // through and is dropped later by setPresetValue.
    restore(static_cast<float>(std::clamp<double>(*stored, 0.0, 1.0)), type);
    return true;
}

template <typename T>
bool Parameter<T>::setChunk(GP::Stream& stream, ChunkType type)
{
    if (!hasFlag(Persistent))
        return true;
    if (!hasBytesLeft(stream, storedSize<T>))
        return false;
    restore(std::is_same_v<T, float> ? stream.readFloat() : static_cast<float>(stream.readUInt8()), type);
    return true;
}

// Moves past a stored value without taking it, for a locked parameter in a chunk.
template <typename T>
bool Parameter<T>::skipChunk(GP::Stream& stream)
{
    if (!hasBytesLeft(stream, storedSize<T>))
        return false;
    stream.getStorage()->setPosition(storedSize<T>, GP::SeekOrigin::Current);
    return true;
}

template <typename T>
void Parameter<T>::reapplyLoadedValue()
{
    // Keeps the host from getting an edit for each loaded value; owner and observers are still
    // told.
    const MutedHostReport muted(*this);
    setPresetValue(loadedValue);
}

template <typename T>
T Parameter<T>::readValueFromDsp() const
{
    return fromNormalized<T>(ValueConverter<T>::toFloat(adaptor->getValue(getEffect())));
}

template <typename T>
T Parameter<T>::presetOrDefaultValue() const
{
    // Until a preset value has been recorded, a reset leads to the default.
    return hasPresetValue ? presetValue : defaultValue;
}

/// What the effect holds, not the stored value: only an open editor keeps that one up to date with linked parameters.
template <typename T>
T Parameter<T>::valueToSave(ChunkType type)
{
    const T current = readValueFromDsp();
    if (type == ChunkType::Preset)
        recordPresetValue(current);
    return current;
}

template <typename T>
void Parameter<T>::recordPresetValue(T newValue)
{
    presetValue = newValue;
    hasPresetValue = true;
}

template <typename T>
void Parameter<T>::restore(float loaded, ChunkType type)
{
    const bool taken = type != ChunkType::Preset || hasFlag(PresetRestorable);
    // NaN marks a value that this parameter does not take from presets; setPresetValue ignores it.
    // Without the mark, the second pass of a load would bring back the value of an earlier load.
    loadedValue = taken ? loaded : std::numeric_limits<float>::quiet_NaN();
    reapplyLoadedValue();
}

template <typename T>
void Parameter<T>::store(T newValue)
{
    // Raised before the value changes and lowered after the effect has it, so the counter covers
    // the whole time in which refreshValue could find the two apart.
    ++storesUnderWay;
    value = newValue;
    applyLatestValue(newValue);
    --storesUnderWay;
    announceChange();
}

template <typename T>
void Parameter<T>::applyToDsp(T newValue)
{
    // With NoDspUpdate set, the adaptor still takes the value and answers with it, but the effect
    // keeps its old one.
    adaptor->setValue(getEffect(), newValue, !hasFlag(NoDspUpdate));
}

/// Two threads' values can reach the effect in the other order than they were stored in; the later store must win.
template <typename T>
void Parameter<T>::applyLatestValue(T newValue)
{
    applyToDsp(newValue);
    // Suppose one thread stores 0.2 and another then stores 0.7, but 0.2 reaches the effect last.
    // The first thread finds 0.7 here and applies it. A NaN would never equal itself and would
    // keep this loop running.
    for (T latest = value; latest != newValue; latest = value) {
        newValue = latest;
        applyToDsp(newValue);
    }
}

template class Parameter<float>;
template class Parameter<bool>;

} // namespace KV::FXF::COMP
