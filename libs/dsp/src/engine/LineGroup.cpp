/*
 * Holds three delay lines and two modulation units as one group, and translates times, feedback
 * and accent into settings for each line. With the pattern off only the middle line and the second
 * unit stay in use. `setFeedback` reads the pattern state, so it has to follow `setPatternOn`.
 */
#include <dsp/engine/LineGroup.h>

namespace KV::DSP {
namespace {

constexpr LineKind kindsByStyle[] = {LineKind::Plain, LineKind::Bucket, LineKind::Tape, LineKind::Digital,
                                     LineKind::Plain};

// As a fraction of the longest delay. Negative times, which a low feel can produce, become 0.
double positionOf(double milliseconds)
{
    return std::clamp(milliseconds, 0.0, DelayLine::maxDelayMs) / DelayLine::maxDelayMs;
}

} // namespace

void prepareUnityLimiter(Limiter& limiter, float sampleRate, int blockSize)
{
    limiter.initialize();
    limiter.setParameter(Limiter::InputGain, 1.0f);
    limiter.setParameter(Limiter::Release, 0.5f);
    limiter.setParameter(Limiter::OutputGain, 1.0f);
    limiter.prepare(sampleRate, blockSize);
    limiter.startProcessing();
}

LineGroup::LineGroup(float rate, int blockSize, std::span<float> storage)
    : sampleRate(rate), units{ModulationUnit(rate, blockSize), ModulationUnit(rate, blockSize)}
{
    // Each line gets an equal, separate part of the storage, which the caller owns.
    const std::size_t share = storage.size() / lines.size();
    for (std::size_t index = 0; index < lines.size(); ++index)
        lines[index].prepare(sampleRate, storage.subspan(index * share, share));
    prepareUnityLimiter(loopLimiter, sampleRate, blockSize);
    setStyle(style);
}

void LineGroup::setStyle(DelayStyle newStyle) noexcept
{
    style = newStyle;
    for (ModulationUnit& unit : units)
        unit.setDiffuserOn(style == DelayStyle::Diffusion);
    for (DelayLine& line : lines)
        line.setKind(kindsByStyle[static_cast<int>(style)]);
    if (style == DelayStyle::TapeEcho)
        glide.configure(1.0, 0.00005, sampleRate);
    else
        glide.configure(0.15, 0.0001, sampleRate);
}

void LineGroup::setTimes(const GroupTimes& times, Compensation compensation) noexcept
{
    const bool delaying = times.timeMs > 0.00001;
    const double timeMs = delaying ? std::min(times.timeMs, 4000.0) : 0.0;
    // Feel moves the first line alone: 0 gives -125 ms, 0.5 nothing and 1 gives +125 ms.
    const double feelMs = delaying ? 125.0 - (1.0 - times.feel) * 250.0 : 0.0;
    const double offset = delaying ? times.offset : 0.0;
    // Swing lengthens the first and third delays and shortens the second. At 500 ms, a shuffle of
    // 1 gives about 667, 333 and 667 ms, so second and third still add up to 1000 ms.
    const double swing = times.shuffle / 3.0;

    const bool inLoop = compensation == Compensation::AllLines;
    const double firstMs = compensation == Compensation::None ? timeMs : times.compensatedFirstMs;
    const double second = positionOf(inLoop ? times.compensatedLoopMs : timeMs) * (1.0 - swing);
    const double third = positionOf(inLoop ? times.compensatedFirstMs : timeMs) * (1.0 + swing);
    lines[0].setDelay(positionOf((1.0 + swing) * firstMs + feelMs), -offset / 2.0);
    lines[1].setDelay(second, offset);
    lines[2].setDelay(third, -offset);

    const auto release = static_cast<float>(std::max({second, third, 1.0 / 12.0}));
    if (release != loopLimiter.getParameter(Limiter::Release))
        loopLimiter.setParameter(Limiter::Release, release);
    // The speed falls as the time grows: 0.1 at 500 ms. Times below 10 ms count as 10, which
    // limits it to 5 and avoids dividing by zero.
    if (style == DelayStyle::TapeEcho)
        tapeModulator.setSpeed(50.0 / std::max(timeMs, 10.0), sampleRate);
}

void LineGroup::setPatternOn(bool on) noexcept
{
    patternOn = on;
    lines[0].setBypassed(!on);
    lines[2].setBypassed(!on);
    units[0].setBypassed(!on);
}

void LineGroup::setFeedback(float feedback, bool pingPong) noexcept
{
    // Above a feedback of about 0.83 this gain exceeds 1.
    const float loopGain = 1.2f * feedback;
    lines[1].setGain(patternOn && !pingPong ? loopGain : 1.0f);
    lines[2].setGain(loopGain);
    for (DelayLine& line : lines)
        line.setChannelsSwapped(pingPong);
}

void LineGroup::setAccent(float value) noexcept
{
    // At 0.5 all levels are 1. At 0.25 they are 0.5, 2 and 0.5, at 0.75 they are 1, 0.5 and 2: the
    // second and third always multiply to 1. The lower limit keeps the reciprocal finite at 0 and
    // 1.
    const float weak = std::max(2.0f * std::min(value, 1.0f - value), levelTable.atDecibels(-19.0f));
    const bool firstIsWeak = value < 0.5f;
    lines[0].setLevel(firstIsWeak ? weak : 1.0f);
    lines[1].setLevel(firstIsWeak ? 1.0f / weak : weak);
    lines[2].setLevel(firstIsWeak ? weak : 1.0f / weak);
}

void LineGroup::clear()
{
    tapeModulator.reset();
    for (DelayLine& line : lines)
        line.reset();
    for (ModulationUnit& unit : units)
        unit.reset();
}

// Writes the pending inputs of both third lines, in one joint operation where the lines allow it
// and one after the other where they do not. Both `pendingThird` must have been filled before.
void LineGroup::writeThirds(LineGroup& a, LineGroup& b) noexcept
{
    DelayLine& first = a.lines[2];
    DelayLine& second = b.lines[2];
    if (DelayLine::canClipSideBySide(first, second)) {
        DelayLine::clipSideBySide(first, a.pendingThird.input, second, b.pendingThird.input);
        return;
    }
    if (!DelayLine::canWriteSideBySide(first, second)) {
        a.writeThird();
        b.writeThird();
        return;
    }
    const auto held = [](DelayLine& line, const PendingWrite& pending) {
        return line.holdWrite(pending.input, pending.modulation);
    };
    DelayLine::writeSideBySide(first, held(first, a.pendingThird), second, held(second, b.pendingThird));
}

void LineGroup::processControl()
{
    for (ModulationUnit& unit : units)
        unit.processControl();
    loopLimiter.processControl();
}

} // namespace KV::DSP
