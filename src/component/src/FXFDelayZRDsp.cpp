/*
 * Adds the product's own behaviour to the engine core, which is written and read by index. Simple
 * values pass straight through, while the pattern and pitch setters go through `setLinked`, which
 * also writes the partner when a link is on. Switching a link on makes both sides equal with
 * `copy`. The two link flags and the filter mode are kept in this class. The meters turn the
 * core's decibels into 0..1.
 */
#include <product/FXFDelayZRDsp.h>

#include <algorithm>

namespace KV::FXFDELAYZR::DSP {
namespace {

/// The engine's filter has a sixth mode, which the product does not offer.
constexpr float unusedFilterRange = 1.0f / 5.99f;

constexpr float meterFloorDb = -60.0f;
constexpr float meterCeilingDb = 6.0f;

} // namespace

// Chooses single or dual lines, not the unit of the delay times: it writes `Index::Dual`, and
// parameter D11 is bound to it.
void FXFDelayZR::setTimeMode(float value)
{
    getCore().setParameter(Index::Dual, value);
}

float FXFDelayZR::getTimeMode() const
{
    return getCore().getParameter(Index::Dual);
}

void FXFDelayZR::setStyle(float value)
{
    getCore().setParameter(Index::Style, value);
}

float FXFDelayZR::getStyle() const
{
    return getCore().getParameter(Index::Style);
}

void FXFDelayZR::setModulationMode(float value)
{
    getCore().setParameter(Index::ModulationMode, value);
}

float FXFDelayZR::getModulationMode() const
{
    return getCore().getParameter(Index::ModulationMode);
}

void FXFDelayZR::setFilterMode(float value)
{
    // Kept as given, because the core receives a smaller number and reading that back would move
    // the control.
    filterMode = value;
    // Squeezes 0..1 so that the top stays below the last of six equal parts: 1 becomes about
    // 0.8331, just under 5/6, or 0.8333. Dividing by exactly 6 would land on that border.
    getCore().setParameter(Index::FilterMode, value - value * unusedFilterRange);
}

float FXFDelayZR::getFilterMode() const
{
    return filterMode;
}

void FXFDelayZR::setShuffleDualA(float value)
{
    setLinked(Index::ShuffleA, Index::ShuffleB, dualPatternLink, value);
}

float FXFDelayZR::getShuffleDualA() const
{
    return getCore().getParameter(Index::ShuffleA);
}

void FXFDelayZR::setShuffleDualB(float value)
{
    setLinked(Index::ShuffleB, Index::ShuffleA, dualPatternLink, value);
}

float FXFDelayZR::getShuffleDualB() const
{
    return getCore().getParameter(Index::ShuffleB);
}

void FXFDelayZR::setFeelDualA(float value)
{
    setLinked(Index::FeelA, Index::FeelB, dualPatternLink, value);
}

float FXFDelayZR::getFeelDualA() const
{
    return getCore().getParameter(Index::FeelA);
}

void FXFDelayZR::setFeelDualB(float value)
{
    setLinked(Index::FeelB, Index::FeelA, dualPatternLink, value);
}

float FXFDelayZR::getFeelDualB() const
{
    return getCore().getParameter(Index::FeelB);
}

void FXFDelayZR::setAccentDualA(float value)
{
    setLinked(Index::AccentA, Index::AccentB, dualPatternLink, value);
}

float FXFDelayZR::getAccentDualA() const
{
    return getCore().getParameter(Index::AccentA);
}

void FXFDelayZR::setAccentDualB(float value)
{
    setLinked(Index::AccentB, Index::AccentA, dualPatternLink, value);
}

float FXFDelayZR::getAccentDualB() const
{
    return getCore().getParameter(Index::AccentB);
}

// Both pattern link setters write the same flag, so they differ only in which line's pattern
// survives the moment of linking; here it is A's. Unlinking leaves both patterns as they are.
void FXFDelayZR::setDualABPatternLink(bool linked)
{
    dualPatternLink = linked;
    if (!linked)
        return;
    copy(Index::ShuffleA, Index::ShuffleB);
    copy(Index::FeelA, Index::FeelB);
    copy(Index::AccentA, Index::AccentB);
}

void FXFDelayZR::setDualBAPatternLink(bool linked)
{
    dualPatternLink = linked;
    if (!linked)
        return;
    copy(Index::ShuffleB, Index::ShuffleA);
    copy(Index::FeelB, Index::FeelA);
    copy(Index::AccentB, Index::AccentA);
}

void FXFDelayZR::setPitchShifterShiftLeft(float value)
{
    setLinked(Index::PitchShiftLeft, Index::PitchShiftRight, pitchShiftLink, value);
}

float FXFDelayZR::getPitchShifterShiftLeft() const
{
    return getCore().getParameter(Index::PitchShiftLeft);
}

void FXFDelayZR::setPitchShifterShiftRight(float value)
{
    setLinked(Index::PitchShiftRight, Index::PitchShiftLeft, pitchShiftLink, value);
}

float FXFDelayZR::getPitchShifterShiftRight() const
{
    return getCore().getParameter(Index::PitchShiftRight);
}

void FXFDelayZR::setPitchShifterShiftLink(bool linked)
{
    pitchShiftLink = linked;
    if (linked)
        copy(Index::PitchShiftLeft, Index::PitchShiftRight);
}

float FXFDelayZR::getInputMeterMono() const
{
    return monoMeter(Index::InputMeterLeft, Index::InputMeterRight);
}

float FXFDelayZR::getOutputMeterMono() const
{
    return monoMeter(Index::OutputMeterLeft, Index::OutputMeterRight);
}

void FXFDelayZR::setLinked(Index own, Index partner, bool linked, float value)
{
    getCore().setParameter(own, value);
    // Goes to the core directly; calling the partner's setter would come back here without end.
    if (linked)
        getCore().setParameter(partner, value);
}

void FXFDelayZR::copy(Index from, Index to)
{
    getCore().setParameter(to, getCore().getParameter(from));
}

float FXFDelayZR::monoMeter(Index left, Index right) const
{
    if (getProcessingState() == Processing::Stopped)
        return 0.0f;
    const float levelDb = std::max(getCore().getParameter(left), getCore().getParameter(right));
    constexpr float perDecibel = 1.0f / (meterCeilingDb - meterFloorDb);
    // Clamped before scaling, so the result stays within 0..1: -27 dB gives 33/66 = 0.5, and
    // anything from 6 dB up gives 1.
    return (std::clamp(levelDb, meterFloorDb, meterCeilingDb) - meterFloorDb) * perDecibel;
}

} // namespace KV::FXFDELAYZR::DSP
