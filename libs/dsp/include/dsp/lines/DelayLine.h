#pragma once

#include <dsp/lines/BucketCompressor.h>
#include <dsp/lines/BucketExpander.h>
#include <dsp/lines/ClockedPath.h>
#include <dsp/lines/DigitalQuality.h>
#include <dsp/lines/LineModulation.h>
#include <dsp/lines/PlainPath.h>
#include <dsp/lines/TapeChannel.h>

namespace KV::DSP {

enum class LineKind { Plain, Bucket, Tape, Digital };

/// One stereo delay with the character of its kind, a loop gain, an accent level and a bypass; these move over 80 ms.
/// Call `write` and `read` once for each sample, in either order. Its owner's thread.
class DelayLine {
public:
    static constexpr double maxDelayMs = 5500.0;
    static constexpr double offsetRangeMs = 50.0;

    /// In floats. Lines may share their storage if they take turns and each is reset before its turn.
    static std::size_t storageSize(double sampleRate) noexcept;
    void prepare(double newSampleRate, std::span<float> storage) noexcept;
    /// Empties the line, and ends the ramps of gain, level and bypass.
    void reset() noexcept;

    /// The position runs from 0 to 1 along the range. An offset of 1 makes the left channel 50 ms later than the right.
    void setDelay(double position, double offset) noexcept;
    /// In samples.
    Double2 getDelays() const noexcept { return delays; }

    /// Also resets the line.
    void setKind(LineKind newKind) noexcept;
    /// A bypassed line passes its input, times the gain.
    void setBypassed(bool on) noexcept;
    void setGain(float value) noexcept
    {
        gain.start(value);
        updateRampState();
    }
    void setLevel(float value) noexcept
    {
        level.start(value);
        updateRampState();
    }
    void setChannelsSwapped(bool on) noexcept { swapped = on; }

    // The settings of the kinds. Each is kept, and matters only while the line is of its kind.
    void setDepth(LineKind of, float value) noexcept;
    void setStereoMod(LineKind of, bool on) noexcept;
    /// Both from 0 to 3, from the roughest to the cleanest.
    void setBucketType(int type) noexcept;
    void setDigitalQuality(int quality) noexcept;
    void setTapeAge(float age) noexcept;
    void setTapeSaturation(float saturation) noexcept { tape.setSaturation(saturation); }
    void setTapeNoise(bool on) noexcept { tape.setNoise(on); }

    void write(Stereo input, const LineModulation& modulation) noexcept
    {
        lastInput = input;
        if (writesStraight)
            plain.write(input);
        else if (!idle)
            store(input, modulation);
    }

    /// A tape or bucket line may take its input after `read`, so that its tape or compressor runs beside the next
    /// line's (`writeSideBySide`), while neither its ramps nor its bypass move.
    bool canHoldWrite() const noexcept { return holdsWrites; }
    struct HeldWrite {
        /// On tape, with the tape's noise.
        Stereo input;
        ClockedPath::HeldWrite path;
    };
    /// Where `canHoldWrite`, the first half of `write`. The line may be read before the second half.
    HeldWrite holdWrite(Stereo input, const LineModulation& modulation) noexcept
    {
        return holdWrite(input, modulation, holdWriteHeads());
    }
    /// Where neither the ramps nor the bypass move, and a plain line's delay is long enough, `readBeforeWrite` can take
    /// this sample's read before its write, which `writeAfterRead` then makes: the read never touches what is written.
    bool canReadBeforeWrite() const noexcept
    {
        return readPath == ReadPath::Clocked || (readPath == ReadPath::Plain && plain.readsClearOfWrite());
    }
    struct EarlyRead {
        Stereo output;
        /// Where the write heads of a clocked line were before the read.
        ClockedPath::HeldWrite path;
    };
    EarlyRead readBeforeWrite(const LineModulation& modulation) noexcept;
    void writeAfterRead(Stereo input, const LineModulation& modulation, const EarlyRead& read) noexcept;
    /// `holdWrite` after `readBeforeWrite`, for `writeSideBySide`.
    HeldWrite holdWrite(Stereo input, const LineModulation& modulation, const EarlyRead& read) noexcept
    {
        return holdWrite(input, modulation, read.path);
    }
    /// Where `canHoldWrite`, `holdWrite` in two: the write heads, which the line may then be read past, and later the
    /// input, once it is known.
    ClockedPath::HeldWrite holdWriteHeads() const noexcept { return clocked.holdWrite(); }
    HeldWrite holdWrite(Stereo input, const LineModulation& modulation, const ClockedPath::HeldWrite& heads) noexcept
    {
        lastInput = input;
        return {kind == LineKind::Tape ? withTapeNoise(input, modulation) : input, heads};
    }
    /// Lines whose held writes can run side by side (`writeSideBySide`): both hold them, and are of one kind.
    static bool canWriteSideBySide(const DelayLine& first, const DelayLine& second) noexcept
    {
        return first.kind == second.kind && first.canHoldWrite() && second.canHoldWrite();
    }
    /// The second halves of two held writes, of lines of one kind.
    static void writeSideBySide(DelayLine& first, const HeldWrite& firstWrite, DelayLine& second,
                                const HeldWrite& secondWrite) noexcept;
    /// `writeSideBySide` of two pairs of lines, all four of one kind, whose compressors or tapes take their steps
    /// interleaved.
    static void writeTwoPairsSideBySide(DelayLine& first, const HeldWrite& firstWrite, DelayLine& second,
                                        const HeldWrite& secondWrite, DelayLine& third, const HeldWrite& thirdWrite,
                                        DelayLine& fourth, const HeldWrite& fourthWrite) noexcept;

    /// Digital lines whose writes can run side by side (`clipSideBySide`): neither's ramps nor bypass move.
    static bool canClipSideBySide(const DelayLine& first, const DelayLine& second) noexcept
    {
        const auto can = [](const DelayLine& line) {
            return line.kind == LineKind::Digital && line.readPath == ReadPath::Clocked;
        };
        return can(first) && can(second);
    }
    /// `write` of both, their clippers side by side.
    static void clipSideBySide(DelayLine& first, Stereo firstInput, DelayLine& second, Stereo secondInput) noexcept;

    /// Clocked lines of one kind whose reads can run side by side (`readSideBySide`): neither's ramps nor bypass move.
    static bool canReadSideBySide(const DelayLine& first, const DelayLine& second) noexcept
    {
        return first.kind == second.kind && first.readPath == ReadPath::Clocked && second.readPath == ReadPath::Clocked;
    }
    /// `read` of both, and for buckets their expanders side by side.
    static std::array<Stereo, 2> readSideBySide(DelayLine& first, DelayLine& second,
                                                const LineModulation& modulation) noexcept
    {
        return readSideBySide(first, modulation, second, modulation);
    }
    /// `readSideBySide` of three pairs, each line with its own modulation. Where all six are buckets, their expanders
    /// take their steps interleaved.
    static std::array<Stereo, 6>
    readThreePairsSideBySide(const std::array<DelayLine*, 6>& lines,
                             const std::array<const LineModulation*, 6>& modulations) noexcept;
    /// `readBeforeWrite` of both, side by side as in `readSideBySide`, each line with its own modulation and into a
    /// read of its own. Clocked lines that `canReadSideBySide` can always read before their writes.
    static void readBeforeWriteSideBySide(DelayLine& first, const LineModulation& firstModulation, EarlyRead& firstRead,
                                          DelayLine& second, const LineModulation& secondModulation,
                                          EarlyRead& secondRead) noexcept;

    Stereo read(const LineModulation& modulation) noexcept
    {
        if (readPath == ReadPath::Plain)
            return fetchPlain(modulation);
        if (readPath == ReadPath::Clocked)
            return fetch(modulation);
        if (readPath == ReadPath::Idle)
            return lastInput * gain.value();
        if (rampsRunning)
            stepRamps();
        if (idle)
            return lastInput * gain.value();
        return kind == LineKind::Plain ? fetchPlain(modulation) : fetch(modulation);
    }

private:
    struct KindSettings {
        float depth = 0.0f;
        bool stereoMod = false;
    };

    /// Follows the ramps into the flags and the gain below, which every sample uses.
    void updateRampState() noexcept
    {
        rampsRunning = gain.isRunning() || level.isRunning() || bypassFade.isRunning();
        idle = bypassed && !bypassFade.isRunning();
        writesStraight = kind == LineKind::Plain && !bypassed && !bypassFade.isRunning();
        if (rampsRunning)
            readPath = ReadPath::Other;
        else if (idle)
            readPath = ReadPath::Idle;
        else
            readPath = kind == LineKind::Plain ? ReadPath::Plain : ReadPath::Clocked;
        holdsWrites = (kind == LineKind::Tape || kind == LineKind::Bucket) && readPath == ReadPath::Clocked;
        outputGain = broadcast(level.value() * gain.value());
    }
    KindSettings& settingsOf(LineKind of) noexcept { return kindSettings[static_cast<std::size_t>(of)]; }
    void updateClock() noexcept;
    /// Takes the depth of the current kind into `depth`, as the kind or a depth changes.
    void updateDepth() noexcept;
    void stepRamps() noexcept;

    void store(Stereo input, const LineModulation& modulation) noexcept;
    Stereo withCharacter(Stereo input, const LineModulation& modulation) noexcept;
    Stereo withTapeNoise(Stereo input, const LineModulation& modulation) const noexcept
    {
        return input + (modulation.first * 0.01f + modulation.bump) * tapeWriteNoise;
    }
    /// The read of the plain kind and that of the clocked ones, apart, so that neither pays for the registers that the
    /// other one needs.
    Stereo fetchPlain(const LineModulation& modulation) noexcept;
    Stereo fetch(const LineModulation& modulation) noexcept;
    Stereo nextSway(const LineModulation& modulation) noexcept;
    /// The steps of `fetch` before the bucket's expander, and after it.
    Stereo fetchUnexpanded(const LineModulation& modulation) noexcept;
    Stereo finishFetch(Stereo output) const noexcept;
    double extraCells(float bump) const noexcept;
    Stereo clockFactors(Stereo sway) noexcept;
    Stereo readClocked(Stereo sway, float bump) noexcept;
    static std::array<Stereo, 2> readSideBySide(DelayLine& first, const LineModulation& firstModulation,
                                                DelayLine& second, const LineModulation& secondModulation) noexcept;
    /// The clocked reads of `readSideBySide`, before the buckets' expanders.
    static std::array<Stereo, 2> readClockedSideBySide(DelayLine& first, const LineModulation& firstModulation,
                                                       DelayLine& second,
                                                       const LineModulation& secondModulation) noexcept;

    Stereo lastInput{};
    LinearRamp<float> bypassFade;
    LinearRamp<float> gain{1.0f};
    LinearRamp<float> level{1.0f};
    /// How far the right channel follows the second modulator.
    LinearRamp<float> stereoModMix;
    LineKind kind = LineKind::Plain;
    bool bypassed = false;
    bool rampsRunning = false;
    /// Bypassed, and done fading: the line just passes its input, times the gain.
    bool idle = false;
    /// A plain line that takes its input as it is, without a call.
    bool writesStraight = false;
    /// Where neither the ramps nor the bypass move, `read` goes straight to its kind's fetch, or to the input of an
    /// idle line, after a test or two. A clocked line's path also tells at once what it can do side by side.
    enum class ReadPath : std::uint8_t { Plain, Clocked, Idle, Other };
    ReadPath readPath = ReadPath::Other;
    /// What `canHoldWrite` tells, which the groups ask several times a sample.
    bool holdsWrites = false;
    bool swapped = false;
    /// The level times the gain, in every lane.
    Float4 outputGain = broadcast(1.0f);
    std::array<KindSettings, 4> kindSettings;
    /// That of the current kind, which the clocked reads take at every sample.
    float depth = 0.0f;

    PlainPath plain;
    ClockedPath clocked;
    Double2 delays{};
    double sampleRate = 44100.0;
    double maxDelaySamples = 0.0;
    double offsetRangeSamples = 0.0;

    BucketCompressor compressor;
    BucketExpander expander;
    int bucketType = 0;

    TapeChannel tape;
    float tapeWriteNoise = 0.0f;
    float tapeBump = 0.0f;

    SineSeriesClipper digitalClipper;
    Stereo digitalSmoothed{};
    float digitalCoefficient = 0.0f;
    int digitalQuality = 0;
};

} // namespace KV::DSP
