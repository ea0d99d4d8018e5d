/*
 * Turns the delay's parameters into the lines and scale ticks of the tap display.
 * generateTapsSingle and generateTapsDual read the parameters, describe each delay line as a
 * LinePattern and let generateLineTaps fill tapsA and tapsB. They end in updateTimeSpan, which
 * picks the length of the scale and rebuilds the grid if it changed. copyToDisplay then converts
 * the stored taps to pixels, so it needs both the span and the graph's size to be set first. Taps
 * hold milliseconds, while the scale runs in seconds or bars.
 */
#include <product/TapListGenerator.h>

#include <product/FXFDelayZRUI.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace KV::FXF::COMP {
namespace {

enum TimeMode { Straight = 0, Dotted = 1, Triplets = 2, Milliseconds = 3 };

constexpr float maxFeedback = 1.2f;
constexpr float maxOffsetMs = 25.0f;
constexpr unsigned countedTapsSingle = 50;
constexpr unsigned countedTapsDual = 20;
constexpr std::size_t maxLinesDrawn = 1000;

bool isSynced(const QIntFloatParameterUI& timeMode)
{
    return timeMode.getValue() < Milliseconds;
}

/// Synced, the control runs in eight steps from a 64th note to two whole notes.
float delayTimeMs(const QFloatParameterUI& time, const QIntFloatParameterUI& timeMode, float tempo)
{
    if (!isSynced(timeMode))
        return time.getValue() * 2000.0f;
    // The control's top end would give step 9, so it is held at 8. At 120 BPM a value of 0.5 gives
    // step 5, a quarter note of 500 ms, which is 750 ms dotted and about 333 ms as a triplet.
    const float step = std::min(std::floor(8.0f * time.getValue() + 1.0f), 8.0f);
    const auto noteMs = static_cast<float>(60000.0 / (std::exp2(5.0 - step) * tempo));
    if (timeMode.getValue() == Dotted)
        return noteMs * 1.5f;
    return timeMode.getValue() == Triplets ? noteMs * (2.0f / 3.0f) : noteMs;
}

/// The times and accents of a line. The offset between the sides changes its sign from tap to tap.
LinePattern rhythm(float delayMs, const QFloatParameterUI& shuffle, const QFloatParameterUI& feel,
                   const QFloatParameterUI& accent, float offsetMs = 0.0f)
{
    constexpr float maxFeelMs = 125.0f;
    constexpr float deepestAccent = 0.1122f;
    const auto spread = [](float timeMs, float leftMs) {
        return Stereo<float>{std::max(0.0f, timeMs + leftMs), std::max(0.0f, timeMs - leftMs)};
    };
    // Shuffle moves time between the steps but keeps the sum of a pair: at 1, a delay of 300 ms
    // gives 400 and 200 ms in turn.
    const float swing = shuffle.getValue() * (1.0f / 3.0f);
    const float longMs = (1.0f + swing) * delayMs;
    // Feel has no part in the steps. It shifts the first tap by -125 ms at 0, by nothing at 0.5
    // and by +125 ms at 1, and the later taps move along with it.
    const float firstMs = std::max(0.0f, maxFeelMs - (1.0f - feel.getValue()) * 2.0f * maxFeelMs + longMs);
    const Stereo<float> accents = balance(accent.getValue());
    // Half the offset at the start and the whole one in turn afterwards keep the sides centred:
    // with 20 ms, left is 10 ms early, then 10 ms late, and right the reverse.
    return {.start = spread(firstMs, -offsetMs * 0.5f),
            .oddStep = spread((1.0f - swing) * delayMs, offsetMs),
            .evenStep = spread(longMs, -offsetMs),
            .oddAccent = std::max(deepestAccent, accents[0]),
            .evenAccent = std::max(deepestAccent, accents[1])};
}

/// Keeps rounding from taking a time that lies on a quarter note into the next span.
float snapToQuarterNote(float bars)
{
    // 2.00005 bars become 2, which spanFor fits into a span of 2 instead of 8.
    const float quarters = std::floor(4.0f * bars);
    return (4.0f * bars - quarters) * 0.25f < 0.0001f ? quarters * 0.25f : bars;
}

/// 1, 2 or 8 when synced; else a power of two from a quarter to 8.
float spanFor(float time, bool synced)
{
    float span = synced ? 1.0f : 0.25f;
    if (time > (synced ? 2.0f : 4.0f))
        return 8.0f;
    while (time > span)
        span *= 2.0f;
    return span;
}

std::vector<TapUI> tallestOfEachColumn(const std::vector<TapUI>& lines)
{
    std::map<float, float> heights;
    for (const TapUI& line : lines) {
        // A new column starts at height 0. Positions 9.6 and 10.4 both round to 10 and share one
        // line; the map also leaves the result sorted by x.
        float& height = heights[std::floor(line.x + 0.5f)];
        height = std::max(height, line.height);
    }
    std::vector<TapUI> tallest;
    tallest.reserve(heights.size());
    for (const auto& [x, height] : heights)
        tallest.push_back({x, height});
    return tallest;
}

} // namespace

void TapListGenerator::setGraphProperties(int graphWidth, int graphHeight, int margin, int channelSplit)
{
    graph = {.width = static_cast<float>(graphWidth),
             .height = static_cast<float>(graphHeight),
             .margin = static_cast<float>(margin),
             .channelSplit = static_cast<float>(channelSplit)};
}

void TapListGenerator::generateTapsSingle()
{
    const bool pingPong = ui.paramSinglePingPongMode.getValue();
    const bool reversed = pingPong && ui.paramSinglePingPongReversedMode.getValue();
    LinePattern line = rhythm(delayTimeMs(ui.paramDelayTimeSingle, ui.paramTimeModeSingle, ui.getTempo()),
                              ui.paramShuffleSingle, ui.paramFeelSingle, ui.paramAccentSingle,
                              pingPong ? 0.0f : ui.paramLROffsetSingle.getValue() * maxOffsetMs);
    line.pingPong = pingPong;
    // Ping-pong starts on one side alone, the right one when reversed, and generateLineTaps then
    // swaps the sides after each tap.
    if (pingPong)
        line.startGain[reversed ? 0 : 1] = 0.0f;
    line.pan = reversed ? 1.0f - ui.paramPanWetSingle.getValue() : ui.paramPanWetSingle.getValue();
    line.mix = ui.paramMix.getValue();
    line.feedback = ui.paramFeedback.getValue() * maxFeedback;
    line.countLimit = countedTapsSingle;

    // generateLineTaps appends, so the old taps have to go first, those of line B too in case the
    // dual mode left some.
    clearTaps();
    updateTimeSpan(generateLineTaps(line, maxTimeMs(), tapsA), isSynced(ui.paramTimeModeSingle));
}

void TapListGenerator::generateTapsDual()
{
    const float delayAMs = delayTimeMs(ui.paramDelayTimeDualA, ui.paramTimeModeDualA, ui.getTempo());
    const float delayBMs = delayTimeMs(ui.paramDelayTimeDualB, ui.paramTimeModeDualB, ui.getTempo());
    const bool parallel = ui.paramDualParallelMode.getValue();
    const float feedback = ui.paramFeedback.getValue();
    const auto balanced = [&](LinePattern line, std::size_t which, const QFloatParameterUI& pan, bool limited) {
        line.feedback = balance(ui.paramFeedbackBalanceDual.getValue())[which] * feedback * maxFeedback;
        line.mix = balance(ui.paramLevelBalanceDual.getValue())[which] * ui.paramMix.getValue();
        line.pan = pan.getValue();
        line.countLimit = limited ? countedTapsDual : LinePattern::countAll;
        return line;
    };
    const LinePattern lineA = balanced(rhythm(delayAMs, ui.paramShuffleADual, ui.paramFeelADual, ui.paramAccentADual),
                                       0, ui.paramPanADual, parallel || delayAMs >= delayBMs);
    const LinePattern lineB = balanced(rhythm(delayBMs, ui.paramShuffleBDual, ui.paramFeelBDual, ui.paramAccentBDual),
                                       1, ui.paramPanBDual, parallel);

    clearTaps();
    const float endOfA = generateLineTaps(lineA, maxTimeMs(), tapsA);
    const float endOfB = parallel ? generateLineTaps(lineB, maxTimeMs(), tapsB) : feedLineBFromA(lineB);
    // Five delays of B after one of A, in seconds: 200 ms for A and 500 ms for B give 2.7.
    const float fiveRepeatsOfB = delayBMs * 0.005f + delayAMs * 0.001f;
    // With hardly any feedback, A's end would leave out B's echo: at neutral feel and shuffle,
    // delays of 500 and 300 ms put it at 0.8 s, past A's 0.5 s.
    const bool withoutRepeats = feedback * maxFeedback < 0.005f && endOfB > 0.0f;

    float seconds = delayAMs > delayBMs ? endOfA : std::min(endOfB, fiveRepeatsOfB);
    if (parallel)
        seconds = std::max(endOfA, endOfB);
    else if (withoutRepeats)
        seconds = endOfB;
    updateTimeSpan(seconds, isSynced(ui.paramTimeModeDualA) && isSynced(ui.paramTimeModeDualB));
}

/// Every tap of line A starts a run of line B. Answers the latest of their ends.
float TapListGenerator::feedLineBFromA(LinePattern lineB)
{
    const Stereo<float> delayMs = lineB.start;
    const float limitMs = maxTimeMs();
    float end = 0.0f;
    for (std::size_t number = 0; number < tapsA[0].size(); ++number) {
        for (const std::size_t side : {0, 1}) {
            // Uses the saved start, as lineB.start is overwritten in each round. With A's taps at
            // 500 and 1000 ms and a B delay of 300 ms, the runs begin at 800 and 1300 ms.
            lineB.start[side] = delayMs[side] + tapsA[side][number].timeMs;
            lineB.startGain[side] = tapsA[side][number].gain;
        }
        end = std::max(end, generateLineTaps(lineB, limitMs, tapsB));
    }
    return end;
}

void TapListGenerator::clearTaps()
{
    for (LineTaps* line : {&tapsA, &tapsB})
        for (std::vector<GeneratedTap>& side : *line)
            side.clear();
}

bool TapListGenerator::runsInMilliseconds() const
{
    if (ui.paramDualMode.getValue())
        return !isSynced(ui.paramTimeModeDualA) && !isSynced(ui.paramTimeModeDualB);
    return !isSynced(ui.paramTimeModeSingle);
}

/// Eight seconds or eight bars.
float TapListGenerator::maxTimeMs() const
{
    // Eight bars of four quarters are 32 * 60000 / tempo, so 16000 ms at 120 BPM.
    return runsInMilliseconds() ? 8000.0f : 1920000.0f / ui.getTempo();
}

float TapListGenerator::toBars(float seconds) const
{
    return seconds * ui.getTempo() * (1.0f / 240.0f);
}

void TapListGenerator::updateTimeSpan(float seconds, bool synced)
{
    const float newSpan = spanFor(runsInMilliseconds() ? seconds : snapToQuarterNote(toBars(seconds)), synced);
    // The new span is stored before the comparison, so refreshGrid already works with it.
    if (std::exchange(span, newSpan) != newSpan)
        refreshGrid();
}

void TapListGenerator::refreshGrid()
{
    std::vector<ScaleMainTick> mainTicks;
    std::vector<ScaleFineTick> fineTicks;
    // Spans of 0.25, 0.5 and from 1 up give steps of 1/16, 1/8 and 1/4. These are exact in binary,
    // so the comparison with floor below needs no tolerance.
    const float step = std::clamp(span * 0.25f, 0.0625f, 0.25f);
    // A span of 0 yields no ticks, which also avoids dividing by it.
    for (int number = 0; span > 0.0f && static_cast<float>(number) * step <= span; ++number) {
        const float time = static_cast<float>(number) * step;
        const auto x = static_cast<int>(graph.width * time / span + graph.margin);
        // A short scale is labelled at its halves, a long one at every second or bar.
        const float labelUnits = span <= 1.0f ? 2.0f * time / span : time;
        if (labelUnits == std::floor(labelUnits))
            mainTicks.push_back({.x = x, .text = gridLabel(time), .index = static_cast<int>(mainTicks.size())});
        else
            fineTicks.push_back({x});
    }
    scaleFine.setItems(fineTicks);
    scaleMain.setItems(mainTicks);
}

QString TapListGenerator::gridLabel(float time) const
{
    const auto whole = [](float number) { return QString::number(static_cast<int>(number)); };
    const bool isFraction = time > 0.0f && time < 1.0f;
    // A quarter reads "250ms" or "1/4", two reads "2s" or "2/1", and zero "0s" or "0".
    if (runsInMilliseconds())
        return isFraction ? whole(time * 1000.0f) + "ms" : whole(time) + "s";
    if (isFraction)
        return "1/" + whole(1.0f / time);
    return time > 0.0f ? whole(time) + "/1" : whole(time);
}

float TapListGenerator::gainToPixelHeight(float level) const
{
    return level > 0.0f ? (graph.height * 0.5f - graph.channelSplit) * level : 0.0f;
}

void TapListGenerator::copyToDisplay()
{
    for (const std::size_t side : {0, 1})
        copyTapsToModel(tapsA[side], modelsA[side]);
    for (const std::size_t side : {0, 1})
        copyTapsToModel(tapsB[side], modelsB[side]);
}

void TapListGenerator::copyTapsToModel(const std::vector<GeneratedTap>& taps, TapModel& model) const
{
    const bool inSeconds = runsInMilliseconds();
    // Lets a line go slightly past the end of the scale: for a width of 400 and a margin of 8 the
    // scale ends at 408 and the limit is 409.001.
    const float lastX = graph.width + 1.125f * graph.margin + 0.001f;
    std::vector<TapUI> lines;
    for (const GeneratedTap& tap : taps) {
        const float seconds = tap.timeMs * 0.001f;
        const float x = graph.width * (inSeconds ? seconds : toBars(seconds)) / span + graph.margin;
        if (x <= lastX)
            lines.push_back({.x = x, .height = std::min(gainToPixelHeight(tap.level), graph.height * 0.5f)});
    }
    const bool tooMany = lines.size() > maxLinesDrawn;
    if (tooMany)
        lines = tallestOfEachColumn(lines);
    model.setLineCapActive(tooMany);
    model.setItems(lines);
}

} // namespace KV::FXF::COMP
