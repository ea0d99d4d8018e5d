#pragma once

#include <dsp/effects/Limiter.h>
#include <dsp/engine/ModulationUnit.h>
#include <dsp/engine/TimeGlide.h>
#include <dsp/lines/DelayLine.h>
#include <dsp/lines/TapeModulator.h>

namespace KV::DSP {

/// Which lines are shortened by the latency of the shifter.
enum class Compensation { None, FirstLine, AllLines };

/// One feedback delay. Audio thread, or any thread while no audio runs.
///
///     input -> first line -> (+) -> first unit -+-> second line -> second unit -+-> output
///                             ^                 '-----------(tap mix)-----------|-> output
///                             '---------- limiter <- third line <---------------'
///
/// The first line places the first repeat; the other two alternate, which makes the shuffle. Without a pattern only the
/// second line and the second unit run, and the third line just carries the loop gain.
class LineGroup {
public:
    static std::size_t storageSize(double sampleRate) noexcept { return 3 * DelayLine::storageSize(sampleRate); }

    LineGroup(float rate, int blockSize, std::span<float> storage);

    std::array<DelayLine, 3>& getLines() noexcept { return lines; }
    std::array<ModulationUnit, 2>& getUnits() noexcept { return units; }
    Limiter& getLoopLimiter() noexcept { return loopLimiter; }
    TimeGlide& getGlide() noexcept { return glide; }

    void setStyle(DelayStyle newStyle) noexcept;
    void setTimes(const GroupTimes& times, Compensation compensation) noexcept;
    void setPatternOn(bool on) noexcept;
    bool isPatternOn() const noexcept { return patternOn; }
    /// The loop gain is 1.2 times the feedback. In ping-pong every line swaps the channels, and a repeat on each side
    /// makes one turn of the loop.
    void setFeedback(float feedback, bool pingPong) noexcept;
    /// Even repeats at 0.5; above, every second one is weaker, and below, every first.
    void setAccent(float value) noexcept;
    void clear();

    /// The modulation of this sample's lines: "Tape Echo" brings its own.
    LineModulation nextModulation(const LineModulation& engine) noexcept
    {
        return style == DelayStyle::TapeEcho ? tapeModulator.process() : engine;
    }

    /// Whether the second lines of two groups can be read side by side (`readLoopsSideBySide`).
    static bool canReadLoopsSideBySide(const LineGroup& a, const LineGroup& b) noexcept
    {
        return DelayLine::canReadSideBySide(a.lines[1], b.lines[1]);
    }
    /// The second lines' reads of this sample, ahead of both groups' `process`, which then take them in. A line's read
    /// lies a delay behind its write, so neither group's sample reaches it.
    static void readLoopsSideBySide(LineGroup& a, const LineModulation& aModulation, LineGroup& b,
                                    const LineModulation& bModulation) noexcept
    {
        DelayLine::readBeforeWriteSideBySide(a.lines[1], aModulation, a.loopRead, b.lines[1], bModulation, b.loopRead);
    }

    /// One sample of the loop, with the modulation from `nextModulation`, but for the third line's write, which waits
    /// for `writeThird` or `writeThirds`. The switch gain fades the loop along with everything else. The second line's
    /// read may have been taken before (`readLoopsSideBySide`).
    /// Inlined into its callers, as it was before it took its branches for the lines side by side.
    [[gnu::always_inline]] Stereo process(Stereo input, const LineModulation& modulation, float switchGain,
                                          float tapMix, bool loopReadTaken = false) noexcept
    {
        // References rather than a structured binding: the lambdas below capture them, which not every compiler
        // accepts of bindings yet.
        DelayLine& first = lines[0];
        DelayLine& second = lines[1];
        DelayLine& third = lines[2];
        // Where the second line can be read before it takes the first unit's output, the two units run side by side.
        const bool unitsSideBySide = ModulationUnit::canProcessSideBySide(units[0], units[1]);
        bool readEarly = loopReadTaken;
        if (!readEarly && unitsSideBySide && second.canReadBeforeWrite()) {
            loopRead = second.readBeforeWrite(modulation);
            readEarly = true;
        }
        const bool unitsTogether = unitsSideBySide && readEarly;
        Stereo delayed{};
        const auto runFirstUnit = [&](Stereo looped) {
            if (!unitsTogether)
                return units[0].process(looped);
            const Float4 outputs =
                ModulationUnit::processSideBySide(units[0], units[1], sideBySide(looped, loopRead.output * switchGain));
            delayed = secondFrameOf(outputs);
            return firstFrameOf(outputs);
        };
        const auto holdSecondWrite = [&](Stereo tap) {
            return readEarly ? second.holdWrite(tap, modulation, loopRead) : second.holdWrite(tap, modulation);
        };
        const auto writeSecond = [&](Stereo tap) {
            if (readEarly)
                second.writeAfterRead(tap, modulation, loopRead);
            else
                second.write(tap, modulation);
        };
        Stereo tap;
        if (DelayLine::canReadSideBySide(third, first) && DelayLine::canWriteSideBySide(first, second)) {
            // Buckets and tape: the third line waits for the first one, and their clocked reads (and the buckets'
            // expanders) run side by side; the first line's write waits for the second one's input, and their
            // compressors or tapes run side by side too.
            const DelayLine::HeldWrite held = first.holdWrite(input, modulation);
            const auto [returned, fresh] = DelayLine::readSideBySide(third, first, modulation);
            tap = runFirstUnit((returned + fresh) * switchGain);
            DelayLine::writeSideBySide(first, held, second, holdSecondWrite(tap));
        } else if (DelayLine::canReadSideBySide(third, first)) {
            first.write(input, modulation);
            const auto [returned, fresh] = DelayLine::readSideBySide(third, first, modulation);
            tap = runFirstUnit((returned + fresh) * switchGain);
            writeSecond(tap);
        } else {
            // The third line and the limiter come first: they depend on neither the input nor the first line, and
            // the limiter's long chain of dependent steps can then run while the processor works on the first line.
            Stereo returned = third.read(modulation);
            if (style == DelayStyle::Modern || style == DelayStyle::Diffusion)
                returned = 2.0f * loopLimiter.tick(everyLane(0.5f) * returned);
            if (DelayLine::canWriteSideBySide(first, second)) {
                // The first tape waits for the second line's input, and the two record side by side.
                const DelayLine::HeldWrite held = first.holdWrite(input, modulation);
                tap = runFirstUnit((returned + first.read(modulation)) * switchGain);
                DelayLine::writeSideBySide(first, held, second, holdSecondWrite(tap));
            } else {
                first.write(input, modulation);
                tap = runFirstUnit((returned + first.read(modulation)) * switchGain);
                writeSecond(tap);
            }
        }
        if (!unitsTogether)
            delayed = units[1].process((readEarly ? loopRead.output : second.read(modulation)) * switchGain);
        return outputAfterUnits(modulation, tapMix, sideBySide(tap, delayed));
    }
    /// Whether two groups can take their `process` in phases, their second lines read side by side among the others:
    /// `readForUnitsTogether`, `processUnitsTogether`, `outputAfterUnits` of both, then `writeAfterUnitsTogether`.
    /// Where the first and third lines read side by side and the second line holds its write, every read lies behind
    /// its line's write, so the units take what the reads give, and only the writes wait for the inputs, those of both
    /// groups together.
    static bool canProcessInPhases(const LineGroup& a, const LineGroup& b) noexcept
    {
        return canReadLoopsSideBySide(a, b) && a.linesTakePhases() && b.linesTakePhases();
    }
    /// All the reads of both groups' lines, before their first and second lines' writes: the inputs of each group's
    /// units, side by side. The six lines' reads take their steps interleaved where they can.
    [[gnu::always_inline]] static std::array<Float4, 2>
    readForUnitsTogether(LineGroup& a, const LineModulation& aModulation, LineGroup& b,
                         const LineModulation& bModulation, float switchGain) noexcept
    {
        a.loopRead.path = a.lines[1].holdWriteHeads();
        b.loopRead.path = b.lines[1].holdWriteHeads();
        a.firstHeads = a.lines[0].holdWriteHeads();
        b.firstHeads = b.lines[0].holdWriteHeads();
        const auto [aLooped, bLooped, aReturned, aFresh, bReturned, bFresh] = DelayLine::readThreePairsSideBySide(
            {&a.lines[1], &b.lines[1], &a.lines[2], &a.lines[0], &b.lines[2], &b.lines[0]},
            {&aModulation, &bModulation, &aModulation, &aModulation, &bModulation, &bModulation});
        a.loopRead.output = aLooped;
        b.loopRead.output = bLooped;
        return {sideBySide((aReturned + aFresh) * switchGain, aLooped * switchGain),
                sideBySide((bReturned + bFresh) * switchGain, bLooped * switchGain)};
    }
    /// The units of both groups from `readForUnitsTogether`. Where all four run the pitch shifter their steps are
    /// interleaved; the other effects' pairs run no faster for it.
    static std::array<Float4, 2> processUnitsTogether(LineGroup& a, Float4 inputs, LineGroup& b,
                                                      Float4 otherInputs) noexcept
    {
        if (ModulationUnit::canProcessFourSideBySide(a.units[0], a.units[1], b.units[0], b.units[1]))
            return ModulationUnit::processFourSideBySide(a.units[0], a.units[1], inputs, b.units[0], b.units[1],
                                                         otherInputs);
        return {a.processUnits(inputs), b.processUnits(otherInputs)};
    }
    /// The group's output and the third line's pending input, from the units' outputs, as `process` ends.
    [[gnu::always_inline]] Stereo outputAfterUnits(const LineModulation& modulation, float tapMix,
                                                   Float4 unitOutputs) noexcept
    {
        const Stereo delayed = secondFrameOf(unitOutputs);
        pendingThird = {delayed, modulation};
        return firstFrameOf(unitOutputs) * tapMix + delayed;
    }
    /// The first and second lines' writes of two groups, with the units' outputs, the four lines' compressors or tapes
    /// together, so that their chains overlap. A group's input may be the other's output (`outputAfterUnits`), which
    /// the units already give.
    [[gnu::always_inline]] static void writeAfterUnitsTogether(LineGroup& a, Stereo aInput,
                                                               const LineModulation& aModulation, Float4 aUnitOutputs,
                                                               LineGroup& b, Stereo bInput,
                                                               const LineModulation& bModulation,
                                                               Float4 bUnitOutputs) noexcept
    {
        const auto [aFirst, aSecond] = a.holdWritesAfterUnits(aInput, aModulation, aUnitOutputs);
        const auto [bFirst, bSecond] = b.holdWritesAfterUnits(bInput, bModulation, bUnitOutputs);
        DelayLine::writeTwoPairsSideBySide(a.lines[0], aFirst, a.lines[1], aSecond, b.lines[0], bFirst, b.lines[1],
                                           bSecond);
    }
    void writeThird() noexcept { lines[2].write(pendingThird.input, pendingThird.modulation); }
    /// `writeThird` of the two groups of dual mode, whose third lines are independent: on tape they record side by
    /// side, and digital ones clip side by side.
    static void writeThirds(LineGroup& a, LineGroup& b) noexcept;

    void processControl();

private:
    /// What `canProcessInPhases` asks of each group's lines.
    bool linesTakePhases() const noexcept
    {
        return DelayLine::canReadSideBySide(lines[2], lines[0]) && DelayLine::canWriteSideBySide(lines[0], lines[1]);
    }

    /// The group's two units from `readForUnitsTogether`, side by side where they can be.
    Float4 processUnits(Float4 inputs) noexcept
    {
        if (ModulationUnit::canProcessSideBySide(units[0], units[1]))
            return ModulationUnit::processSideBySide(units[0], units[1], inputs);
        const Stereo tap = units[0].process(firstFrameOf(inputs));
        return sideBySide(tap, units[1].process(secondFrameOf(inputs)));
    }
    /// The first and second lines' held writes, with the units' outputs from `processUnitsTogether`.
    [[gnu::always_inline]] std::array<DelayLine::HeldWrite, 2>
    holdWritesAfterUnits(Stereo input, const LineModulation& modulation, Float4 unitOutputs) noexcept
    {
        return {lines[0].holdWrite(input, modulation, firstHeads),
                lines[1].holdWrite(firstFrameOf(unitOutputs), modulation, loopRead)};
    }

    struct PendingWrite {
        Stereo input;
        LineModulation modulation;
    };

    std::array<DelayLine, 3> lines;
    PendingWrite pendingThird{};
    /// The second line's read of this sample, where it came before the line's write.
    DelayLine::EarlyRead loopRead;
    /// The first line's write heads before its read, in `readForUnitsTogether`.
    ClockedPath::HeldWrite firstHeads{};
    Limiter loopLimiter;
    TapeModulator tapeModulator;
    TimeGlide glide;
    DelayStyle style = DelayStyle::Modern;
    float sampleRate;
    bool patternOn = true;
    std::array<ModulationUnit, 2> units;
};

/// Initialises and prepares a limiter to hold 0 dB, with a release of 3 s.
void prepareUnityLimiter(Limiter& limiter, float sampleRate, int blockSize);

} // namespace KV::DSP
