#include "Signals.h"

#include <dsp/engine/LineGroup.h>
#include <dsp/lines/BucketCompressor.h>
#include <dsp/lines/BucketExpander.h>
#include <dsp/lines/DelayLine.h>
#include <dsp/lines/ModernSaturator.h>
#include <dsp/lines/TapeChannel.h>
#include <dsp/lines/TapeModulator.h>
#include <dsp/primitives/Seed.h>

#include <gtest/gtest.h>

// The character of the styles, unit by unit, at levels and rates that the engine's tests do not reach.
namespace dsptest {
namespace {

using namespace KV::DSP;

double decibels(double amplitude)
{
    return 20.0 * std::log10(amplitude);
}

/// A stereo processor's steady left output for a tone: the second half of a second.
template <class Processor>
Samples settledThrough(Processor&& process, const Samples& input)
{
    Samples output(input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
        output[i] = process(stereo(input[i], input[i]))[Left];
    return {output.begin() + rate / 2, output.end()};
}

TEST(BucketCompander, CompressesTwoToOneAndTheExpanderUndoesItWhateverTheChip)
{
    std::array<double, 4> hiss{};
    for (int quality = 0; quality < 4; ++quality) {
        SCOPED_TRACE(testing::Message() << "quality " << quality);
        const auto levels = [&](double inputDb) {
            setSeedCounter(1);
            BucketCompressor compressor;
            BucketExpander expander;
            compressor.setQuality(quality, rate);
            expander.setQuality(quality, rate);
            compressor.clear();
            expander.clear();
            Samples compressed;
            const Samples restored = settledThrough(
                [&](Stereo frame) {
                    const Stereo chip = compressor.process(frame);
                    compressed.push_back(chip[Left]);
                    return expander.process(chip);
                },
                tone(400.0, rate, static_cast<float>(std::pow(10.0, inputDb / 20.0))));
            return std::pair{decibels(amplitudeAt(part(compressed, rate / 2, rate / 2), 400.0)),
                             decibels(amplitudeAt(restored, 400.0))};
        };
        const auto [quietCompressed, quietRestored] = levels(-60.0);
        const auto [loudCompressed, loudRestored] = levels(-20.0);
        EXPECT_NEAR(loudCompressed - quietCompressed, 20.0, 0.6);
        EXPECT_NEAR(loudRestored - quietRestored, 40.0, 1.0);
        EXPECT_NEAR(quietRestored, -60.0, 3.0);

        setSeedCounter(1);
        BucketCompressor idle;
        idle.setQuality(quality, rate);
        idle.clear();
        hiss[quality] = rms(settledThrough([&](Stereo frame) { return idle.process(frame); }, silence(rate)));
    }
    // In silence the gain rises to +80 dB on nothing: what is left is each chip's clock noise.
    EXPECT_TRUE(hiss[0] < hiss[3] && hiss[3] < hiss[1] && hiss[1] < hiss[2]) << testing::PrintToString(hiss);
    EXPECT_GT(hiss[0], 0.001);
    EXPECT_LT(hiss[2], 0.02);
}

TEST(TapeModulator, TurnsWithTheLoopAndPassesTheSpliceOnceATurn)
{
    // 100 ms and 10 ms of delay.
    for (const double factor : {0.5, 5.0}) {
        SCOPED_TRACE(testing::Message() << "factor " << factor);
        setSeedCounter(1);
        TapeModulator modulator;
        modulator.setSpeed(factor, rate);
        const int turn = static_cast<int>(4.0 * rate / factor);
        Samples output, bump;
        for (int i = 0; i < 3 * turn; ++i) {
            const LineModulation modulation = modulator.process();
            output.push_back(modulation.first);
            bump.push_back(modulation.bump);
        }
        EXPECT_NEAR(amplitudeAt(output, 3.5 * factor), 0.25, 0.01);
        EXPECT_NEAR(amplitudeAt(output, 22.0 * factor), 0.17, 0.01);

        std::vector<int> rises;
        for (int i = 2; i < static_cast<int>(bump.size()); ++i) {
            if (bump[i] > bump[i - 1] && bump[i - 1] <= bump[i - 2])
                rises.push_back(i);
        }
        ASSERT_GE(rises.size(), 2u);
        for (std::size_t i = 1; i < rises.size(); ++i)
            EXPECT_NEAR(rises[i] - rises[i - 1], turn + 802, 2);
        EXPECT_NEAR(peak(bump), 0.057, 0.003);
    }
}

// Two tapes recorded side by side must give, bit for bit, what each gives alone, whatever their settings.
TEST(TapeChannel, RecordsSideBySideAsEachDoesAlone)
{
    std::array<TapeChannel, 2> paired;
    paired[0].prepare(rate);
    paired[1].prepare(rate);
    paired[1].setAge(0.8f);
    paired[1].setSaturation(1.0f);
    paired[1].setNoise(false);
    std::array<TapeChannel, 2> alone = paired;

    const std::array<Samples, 4> inputs{noise(rate, 1.5f, 1), noise(rate, 0.2f, 2), noise(rate, 4.0f, 3),
                                        noise(rate, 0.01f, 4)};
    for (int i = 0; i < rate; ++i) {
        const Stereo first = stereo(inputs[0][i], inputs[1][i]);
        const Stereo second = stereo(inputs[2][i], inputs[3][i]);
        const Float4 both = TapeChannel::processSideBySide(paired[0], paired[1], sideBySide(first, second));
        const Stereo expected[] = {alone[0].process(first), alone[1].process(second)};
        for (const Channel channel : bothChannels) {
            ASSERT_EQ(both[channel], expected[0][channel]) << i;
            ASSERT_EQ(both[2 + channel], expected[1][channel]) << i;
        }
    }
}

/// Two lines of a kind at fast clocks, each seeded alike and with storage of its own.
struct ClockedLines {
    ClockedLines(LineKind kind, std::uint32_t seed) : storage(2 * DelayLine::storageSize(rate))
    {
        setSeedCounter(seed);
        lines = std::make_unique<std::array<DelayLine, 2>>();
        for (std::size_t index = 0; index < 2; ++index) {
            DelayLine& line = (*lines)[index];
            line.prepare(rate, std::span(storage).subspan(index * storage.size() / 2, storage.size() / 2));
            line.setKind(kind);
            line.setDelay(0.003 + 0.002 * static_cast<double>(index), 0.5);
            line.setDepth(kind, 1.0f);
            line.setTapeAge(0.7f);
            line.setTapeSaturation(1.0f);
        }
    }
    /// Gives the second line another chip and quality, and so another reader and memory.
    void takeAnotherChipForTheSecond()
    {
        (*lines)[1].setBucketType(1);
        (*lines)[1].setDigitalQuality(0);
    }
    std::vector<float> storage;
    std::unique_ptr<std::array<DelayLine, 2>> lines;
};

/// Two sets of the same lines, the second line of each on another chip, for a pair's read against each line's alone.
struct LinesAloneAndPaired {
    explicit LinesAloneAndPaired(LineKind kind) : alone(kind, 5), paired(kind, 5)
    {
        alone.takeAnotherChipForTheSecond();
        paired.takeAnotherChipForTheSecond();
    }
    ClockedLines alone;
    ClockedLines paired;
};

/// A slow sweep of every modulation input, at the given sample.
LineModulation sweptModulation(int sample)
{
    const auto phase = static_cast<float>(sample) * 0.002f;
    return {std::sin(phase), std::cos(phase), 0.5f + 0.5f * std::sin(0.1f * phase)};
}

// A write that waits until its line has been read, and then records beside another line's, must leave in the line what
// a write before the read would, while the clocks and so the input filters move. Buckets also with another chip in
// each line, as their compressors then take other settings side by side.
TEST(HeldWrites, RecordTheSameAsAWriteBeforeTheRead)
{
    for (const LineKind kind : {LineKind::Tape, LineKind::Bucket}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
        ClockedLines firstWritten(kind, 5);
        ClockedLines held(kind, 5);
        auto& [first, second] = *firstWritten.lines;
        auto& [heldFirst, heldSecond] = *held.lines;
        second.setBucketType(1);
        heldSecond.setBucketType(1);
        ASSERT_TRUE(heldFirst.canHoldWrite() && heldSecond.canHoldWrite());

        const std::array<Samples, 2> inputs{noise(rate, 0.8f, 1), noise(rate, 0.3f, 2)};
        float loudest = 0.0f;
        for (int i = 0; i < rate; ++i) {
            const LineModulation modulation = sweptModulation(i);
            const Stereo in = stereo(inputs[0][i], inputs[1][i]);
            const Stereo tap = stereo(inputs[1][i], -inputs[0][i]);

            first.write(in, modulation);
            const Stereo firstRead = first.read(modulation);
            second.write(tap, modulation);
            const Stereo expected[] = {firstRead, second.read(modulation)};
            loudest = std::max(loudest, std::abs(expected[1][Left]));

            const DelayLine::HeldWrite write = heldFirst.holdWrite(in, modulation);
            const Stereo fresh = heldFirst.read(modulation);
            DelayLine::writeSideBySide(heldFirst, write, heldSecond, heldSecond.holdWrite(tap, modulation));
            const Stereo actual[] = {fresh, heldSecond.read(modulation)};
            for (const Channel channel : bothChannels) {
                ASSERT_EQ(actual[0][channel], expected[0][channel]) << i;
                ASSERT_EQ(actual[1][channel], expected[1][channel]) << i;
            }
        }
        EXPECT_GT(loudest, 0.01f);
    }
}

// A line read before its write must give what a read after it would, and keep what a write before the read would leave,
// down to the shortest delay that allows it: on a plain line three samples, on the clocked ones none at all, where the
// clock runs fastest and each write fills the most cells.
TEST(EarlyReads, GiveWhatAReadAfterTheWriteGives)
{
    const double sampleSteps = 1.0 / std::trunc(rate * DelayLine::maxDelayMs * 0.001);
    for (const LineKind kind : {LineKind::Plain, LineKind::Bucket, LineKind::Tape, LineKind::Digital}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
        ClockedLines usualLines(kind, 5);
        ClockedLines earlyLines(kind, 5);
        DelayLine& usual = (*usualLines.lines)[0];
        DelayLine& early = (*earlyLines.lines)[0];
        const double shortest = kind == LineKind::Plain ? 3.0 * sampleSteps : 0.0;
        if (kind == LineKind::Plain) {
            early.setDelay(2.0 * sampleSteps, 0.0);
            EXPECT_FALSE(early.canReadBeforeWrite());
        }
        usual.setDelay(shortest, 0.0);
        early.setDelay(shortest, 0.0);
        usual.reset();
        early.reset();

        const Samples input = noise(rate, 0.8f, 1);
        float loudest = 0.0f;
        for (int i = 0; i < rate; ++i) {
            const LineModulation modulation = sweptModulation(i);
            const Stereo frame = stereo(input[i], -0.5f * input[i]);
            usual.write(frame, modulation);
            const Stereo expected = usual.read(modulation);
            loudest = std::max(loudest, std::abs(expected[Left]));

            ASSERT_TRUE(early.canReadBeforeWrite()) << i;
            const DelayLine::EarlyRead read = early.readBeforeWrite(modulation);
            early.writeAfterRead(frame, modulation, read);
            for (const Channel channel : bothChannels)
                ASSERT_EQ(read.output[channel], expected[channel]) << i;
        }
        EXPECT_GT(loudest, 0.01f);
    }
}

// Two clocked lines of one kind read side by side must give, bit for bit, what each gives alone: the tape's extra
// distance moves with the bump, and the second line takes another chip or quality, so another reader and memory.
TEST(ClockedLines, ReadSideBySideAsEachDoesAlone)
{
    for (const LineKind kind : {LineKind::Bucket, LineKind::Tape, LineKind::Digital}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
        LinesAloneAndPaired lines(kind);
        auto& [first, second] = *lines.alone.lines;
        auto& [pairedFirst, pairedSecond] = *lines.paired.lines;
        for (DelayLine* line : {&first, &pairedFirst})
            line->setDigitalQuality(2);
        ASSERT_TRUE(DelayLine::canReadSideBySide(pairedFirst, pairedSecond));

        const Samples input = noise(rate, 0.8f, 1);
        float loudest = 0.0f;
        for (int i = 0; i < rate; ++i) {
            const LineModulation modulation = sweptModulation(i);
            const Stereo frame = stereo(input[i], -0.5f * input[i]);
            for (DelayLine* line : {&first, &second, &pairedFirst, &pairedSecond})
                line->write(frame, modulation);
            const Stereo expected[] = {first.read(modulation), second.read(modulation)};
            const std::array<Stereo, 2> actual = DelayLine::readSideBySide(pairedFirst, pairedSecond, modulation);
            loudest = std::max(loudest, std::abs(expected[1][Left]));
            for (const Channel channel : bothChannels) {
                ASSERT_EQ(actual[0][channel], expected[0][channel]) << i;
                ASSERT_EQ(actual[1][channel], expected[1][channel]) << i;
            }
        }
        EXPECT_GT(loudest, 0.01f);
    }
}

// Three pairs of clocked lines read with their steps interleaved must give, bit for bit, what the pairs' reads one
// after the other give: each line at its own level, from loud to near silence, so the buckets' expanders work in every
// part of their range; the pairs with other chips and qualities, and the first pair's lines with a modulation each.
TEST(ClockedLines, ReadInThreePairsTheSameAsPairByPair)
{
    for (const LineKind kind : {LineKind::Bucket, LineKind::Tape, LineKind::Digital}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
        std::array<ClockedLines, 3> pairs{ClockedLines(kind, 5), ClockedLines(kind, 6), ClockedLines(kind, 7)};
        std::array<ClockedLines, 3> together{ClockedLines(kind, 5), ClockedLines(kind, 6), ClockedLines(kind, 7)};
        for (std::array<ClockedLines, 3>* lines : {&pairs, &together}) {
            (*lines)[1].takeAnotherChipForTheSecond();
            (*(*lines)[2].lines)[0].setBucketType(3);
            (*(*lines)[2].lines)[0].setDigitalQuality(2);
        }
        std::array<DelayLine*, 6> alone{};
        std::array<DelayLine*, 6> interleaved{};
        for (std::size_t index = 0; index < 6; ++index) {
            alone[index] = &(*pairs[index / 2].lines)[index % 2];
            interleaved[index] = &(*together[index / 2].lines)[index % 2];
        }
        for (std::size_t pair = 0; pair < 3; ++pair)
            ASSERT_TRUE(DelayLine::canReadSideBySide(*interleaved[2 * pair], *interleaved[2 * pair + 1]));

        const std::array<Samples, 6> inputs{noise(rate, 1.5f, 1),   noise(rate, 0.2f, 2), noise(rate, 4.0f, 3),
                                            noise(rate, 0.001f, 4), noise(rate, 0.7f, 5), noise(rate, 0.05f, 6)};
        float loudest = 0.0f;
        for (int i = 0; i < rate; ++i) {
            const LineModulation swept[] = {sweptModulation(i), sweptModulation(3 * i + 500)};
            const std::array modulations{&swept[0], &swept[1], &swept[1], &swept[1], &swept[0], &swept[0]};
            for (std::size_t index = 0; index < 6; ++index) {
                const Stereo frame = stereo(inputs[index][i], -inputs[5 - index][i]);
                alone[index]->write(frame, *modulations[index]);
                interleaved[index]->write(frame, *modulations[index]);
            }
            // The first pair's lines each with their own modulation, as a pair's reads before their writes take it.
            std::array<DelayLine::EarlyRead, 2> loops;
            DelayLine::readBeforeWriteSideBySide(*alone[0], swept[0], loops[0], *alone[1], swept[1], loops[1]);
            const auto [third, fourth] = DelayLine::readSideBySide(*alone[2], *alone[3], swept[1]);
            const auto [fifth, sixth] = DelayLine::readSideBySide(*alone[4], *alone[5], swept[0]);
            const std::array expected{loops[0].output, loops[1].output, third, fourth, fifth, sixth};
            const std::array<Stereo, 6> actual = DelayLine::readThreePairsSideBySide(interleaved, modulations);
            for (std::size_t index = 0; index < 6; ++index) {
                loudest = std::max(loudest, std::abs(expected[index][Left]));
                for (const Channel channel : bothChannels)
                    ASSERT_EQ(actual[index][channel], expected[index][channel]) << "line " << index << ", " << i;
            }
        }
        EXPECT_GT(loudest, 0.01f);
    }
}

// Two clocked lines read side by side before their writes, each with a modulation of its own, as the loop lines of two
// groups are, must give what each gives when read after its write, and keep what that write would leave.
TEST(ClockedLines, ReadBeforeTheirWritesSideBySideAsEachDoesAlone)
{
    for (const LineKind kind : {LineKind::Bucket, LineKind::Tape, LineKind::Digital}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
        LinesAloneAndPaired lines(kind);
        auto& [first, second] = *lines.alone.lines;
        auto& [pairedFirst, pairedSecond] = *lines.paired.lines;
        ASSERT_TRUE(DelayLine::canReadSideBySide(pairedFirst, pairedSecond));

        const std::array<Samples, 2> inputs{noise(rate, 0.8f, 1), noise(rate, 0.5f, 2)};
        float loudest = 0.0f;
        for (int i = 0; i < rate; ++i) {
            const LineModulation modulations[] = {sweptModulation(i), sweptModulation(3 * i + 500)};
            const Stereo frames[] = {stereo(inputs[0][i], -0.5f * inputs[0][i]), stereo(inputs[1][i], inputs[0][i])};
            first.write(frames[0], modulations[0]);
            second.write(frames[1], modulations[1]);
            const Stereo expected[] = {first.read(modulations[0]), second.read(modulations[1])};
            loudest = std::max(loudest, std::abs(expected[1][Left]));

            std::array<DelayLine::EarlyRead, 2> reads;
            DelayLine::readBeforeWriteSideBySide(pairedFirst, modulations[0], reads[0], pairedSecond, modulations[1],
                                                 reads[1]);
            pairedFirst.writeAfterRead(frames[0], modulations[0], reads[0]);
            pairedSecond.writeAfterRead(frames[1], modulations[1], reads[1]);
            for (const Channel channel : bothChannels) {
                ASSERT_EQ(reads[0].output[channel], expected[0][channel]) << i;
                ASSERT_EQ(reads[1].output[channel], expected[1][channel]) << i;
            }
        }
        EXPECT_GT(loudest, 0.01f);
    }
}

// Two pairs of held writes whose compressors or tapes take their steps interleaved must record, bit for bit, what the
// two pairs' writes one after the other record: each line with its own level, and the second pair with other chips, an
// other age and a modulation of its own.
TEST(HeldWrites, RecordInTwoPairsTheSameAsPairByPair)
{
    for (const LineKind kind : {LineKind::Tape, LineKind::Bucket}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
        std::array<ClockedLines, 2> pairs{ClockedLines(kind, 5), ClockedLines(kind, 6)};
        std::array<ClockedLines, 2> together{ClockedLines(kind, 5), ClockedLines(kind, 6)};
        for (std::array<ClockedLines, 2>* lines : {&pairs, &together}) {
            (*lines)[1].takeAnotherChipForTheSecond();
            (*(*lines)[1].lines)[0].setTapeAge(0.2f);
            (*(*lines)[1].lines)[0].setBucketType(3);
        }
        std::array<DelayLine*, 4> alone{};
        std::array<DelayLine*, 4> interleaved{};
        for (std::size_t index = 0; index < 4; ++index) {
            alone[index] = &(*pairs[index / 2].lines)[index % 2];
            interleaved[index] = &(*together[index / 2].lines)[index % 2];
            ASSERT_TRUE(interleaved[index]->canHoldWrite());
        }

        const std::array<Samples, 4> inputs{noise(rate, 1.5f, 1), noise(rate, 0.2f, 2), noise(rate, 4.0f, 3),
                                            noise(rate, 0.01f, 4)};
        float loudest = 0.0f;
        for (int i = 0; i < rate; ++i) {
            const LineModulation modulations[] = {sweptModulation(i), sweptModulation(3 * i + 500)};
            const auto write = [&](std::array<DelayLine*, 4>& lines, bool inTwoPairs) {
                std::array<DelayLine::HeldWrite, 4> held{};
                std::array<Stereo, 4> reads{};
                for (std::size_t index = 0; index < 4; ++index) {
                    const LineModulation& modulation = modulations[index / 2];
                    held[index] = lines[index]->holdWrite(stereo(inputs[index][i], -inputs[3 - index][i]), modulation);
                    reads[index] = lines[index]->read(modulation);
                }
                if (inTwoPairs) {
                    DelayLine::writeTwoPairsSideBySide(*lines[0], held[0], *lines[1], held[1], *lines[2], held[2],
                                                       *lines[3], held[3]);
                } else {
                    DelayLine::writeSideBySide(*lines[0], held[0], *lines[1], held[1]);
                    DelayLine::writeSideBySide(*lines[2], held[2], *lines[3], held[3]);
                }
                return reads;
            };
            const std::array<Stereo, 4> expected = write(alone, false);
            const std::array<Stereo, 4> actual = write(interleaved, true);
            for (std::size_t index = 0; index < 4; ++index) {
                loudest = std::max(loudest, std::abs(expected[index][Left]));
                for (const Channel channel : bothChannels)
                    ASSERT_EQ(actual[index][channel], expected[index][channel]) << "line " << index << ", " << i;
            }
        }
        EXPECT_GT(loudest, 0.01f);
    }
}

/// The two groups of dual mode, each seeded alike wherever it is built, with storage of its own, every unit running
/// the same effect at full mix between both cuts, the two groups' shifters at other intervals.
struct DualGroups {
    DualGroups(DelayStyle style, ModulationMode effect) : storage(2 * LineGroup::storageSize(rate))
    {
        const std::size_t size = LineGroup::storageSize(rate);
        for (std::size_t index = 0; index < 2; ++index) {
            setSeedCounter(static_cast<std::uint32_t>(7 + index));
            auto& group = groups[index];
            group = std::make_unique<LineGroup>(static_cast<float>(rate), blockSize,
                                                std::span(storage).subspan(index * size, size));
            group->setStyle(style);
            group->setTimes({.timeMs = 90.0 + 55.0 * static_cast<double>(index), .shuffle = 0.4, .offset = 0.2},
                            Compensation::None);
            group->setFeedback(0.85f, false);
            group->setAccent(0.3f);
            for (ModulationUnit& unit : group->getUnits()) {
                unit.selectEffect(effect);
                unit.setLowCut(0.2f);
                unit.setHighCut(0.6f);
                PitchShifter& shifter = unit.getEffects().pitchShifter;
                shifter.setParameter(PitchShifter::Mix, 1.0f);
                shifter.setParameter(PitchShifter::CoarseLeft, index == 0 ? 19.0f / 24.0f : 5.0f / 24.0f);
                shifter.setParameter(PitchShifter::CoarseRight, 7.0f / 24.0f);
                StonedPhaser& phaser = unit.getEffects().phaser;
                phaser.setParameter(StonedPhaser::Depth, 1.0f);
                phaser.setParameter(StonedPhaser::Feedback, 0.6f);
                phaser.setParameter(StonedPhaser::Rate, 0.7f);
            }
        }
    }
    LineGroup& a() { return *groups[0]; }
    LineGroup& b() { return *groups[1]; }
    void processControl()
    {
        a().processControl();
        b().processControl();
    }

    std::vector<float> storage;
    std::array<std::unique_ptr<LineGroup>, 2> groups;
};

// The dual frame of the clocked styles takes both groups in phases: all reads, the four units, both outputs, then the
// writes. That must give, bit for bit, what each group's `process` gives in turn, the second group taking the first's
// output in serial routing, with the four shifters interleaved or the units running another effect or none. Each
// frame compares both outputs, and with the loops fed back for a second, what the lines hold too.
TEST(DualGroups, InPhasesGiveWhatEachGroupGivesInTurn)
{
    constexpr int settled = rate / 10;
    const struct {
        DelayStyle style;
        ModulationMode effect;
        bool serial;
    } cases[] = {
        {DelayStyle::Analogue, ModulationMode::PitchShifter, false},
        {DelayStyle::Analogue, ModulationMode::PitchShifter, true},
        {DelayStyle::Analogue, ModulationMode::Phaser, true},
        {DelayStyle::Analogue, ModulationMode::None, false},
        {DelayStyle::TapeEcho, ModulationMode::PitchShifter, false},
        {DelayStyle::TapeEcho, ModulationMode::PitchShifter, true},
        {DelayStyle::TapeEcho, ModulationMode::Phaser, false},
        {DelayStyle::TapeEcho, ModulationMode::None, true},
    };
    const std::array<Samples, 2> inputs{noise(rate, 0.8f, 1), noise(rate, 0.5f, 2)};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(test.style) << ", effect "
                                        << static_cast<int>(test.effect) << (test.serial ? ", serial" : ", parallel"));
        DualGroups phased(test.style, test.effect);
        DualGroups inTurn(test.style, test.effect);
        const float switchGain = 1.0f;
        const float tapMix = 0.6f;
        float loudest = 0.0f;
        for (int i = 0; i < rate; ++i) {
            const Stereo input = stereo(inputs[0][i], inputs[1][i]);
            const LineModulation swept = sweptModulation(i);

            const LineModulation aModulation = phased.a().nextModulation(swept);
            const LineModulation bModulation = phased.b().nextModulation(swept);
            const bool inPhases = LineGroup::canReadLoopsSideBySide(phased.a(), phased.b()) &&
                                  LineGroup::canProcessInPhases(phased.a(), phased.b());
            if (i >= settled) {
                ASSERT_TRUE(inPhases) << i;
                const auto& [a0, a1] = phased.a().getUnits();
                const auto& [b0, b1] = phased.b().getUnits();
                ASSERT_EQ(ModulationUnit::canProcessFourSideBySide(a0, a1, b0, b1),
                          test.effect == ModulationMode::PitchShifter)
                    << i;
            }
            Stereo a;
            Stereo b;
            if (inPhases) {
                const auto [aInputs, bInputs] =
                    LineGroup::readForUnitsTogether(phased.a(), aModulation, phased.b(), bModulation, switchGain);
                const auto [aOutputs, bOutputs] =
                    LineGroup::processUnitsTogether(phased.a(), aInputs, phased.b(), bInputs);
                a = phased.a().outputAfterUnits(aModulation, tapMix, aOutputs);
                b = phased.b().outputAfterUnits(bModulation, tapMix, bOutputs);
                LineGroup::writeAfterUnitsTogether(phased.a(), input, aModulation, aOutputs, phased.b(),
                                                   test.serial ? a : input, bModulation, bOutputs);
            } else {
                a = phased.a().process(input, aModulation, switchGain, tapMix);
                b = phased.b().process(test.serial ? a : input, bModulation, switchGain, tapMix);
            }
            LineGroup::writeThirds(phased.a(), phased.b());

            const LineModulation aExpectedModulation = inTurn.a().nextModulation(swept);
            const LineModulation bExpectedModulation = inTurn.b().nextModulation(swept);
            const bool loopsRead = LineGroup::canReadLoopsSideBySide(inTurn.a(), inTurn.b());
            if (loopsRead)
                LineGroup::readLoopsSideBySide(inTurn.a(), aExpectedModulation, inTurn.b(), bExpectedModulation);
            const Stereo expectedA = inTurn.a().process(input, aExpectedModulation, switchGain, tapMix, loopsRead);
            const Stereo expectedB =
                inTurn.b().process(test.serial ? expectedA : input, bExpectedModulation, switchGain, tapMix, loopsRead);
            LineGroup::writeThirds(inTurn.a(), inTurn.b());

            for (const Channel channel : bothChannels) {
                ASSERT_EQ(a[channel], expectedA[channel]) << i;
                ASSERT_EQ(b[channel], expectedB[channel]) << i;
            }
            loudest = std::max({loudest, std::abs(expectedA[Left]), std::abs(expectedB[Right])});
            if ((i + 1) % blockSize == 0) {
                phased.processControl();
                inTurn.processControl();
            }
        }
        EXPECT_GT(loudest, 0.05f);
    }
}

TEST(ModernSaturator, GivesHalfItsDriveBackAndEvenHarmonicsToo)
{
    for (const float amount : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "amount " << amount);
        ModernSaturator saturator;
        saturator.prepare(rate);
        saturator.setAmount(amount);
        const auto through = [&](Stereo frame) { return saturator.process(frame); };
        const Samples quiet = settledThrough(through, tone(100.0, rate, 0.01f));
        EXPECT_NEAR(decibels(amplitudeAt(quiet, 100.0) / 0.01), 10.0 * amount, 0.1);
        // A hyperbolic tangent alone is odd, and makes no second harmonic.
        const Samples louder = settledThrough(through, tone(100.0, rate, 0.1f));
        EXPECT_GT(amplitudeAt(louder, 200.0), 0.001 * amplitudeAt(louder, 100.0));
    }
}

// The even harmonics are the series' alone, as the hyperbolic tangent is odd: a quiet sine a sin(t) without drive comes
// out with the second harmonic of x^2 (c0 + c1 x + c2 x^2 + c3 x^3), a^2 (c0 + c2 a^2) / 2. The tangent and the filters
// around the series take about 1% off it.
TEST(ModernSaturator, AddsTheSecondHarmonicOfItsSeries)
{
    constexpr double hertz = 100.0;
    constexpr double amplitude = 0.1;
    ModernSaturator saturator;
    saturator.prepare(rate);
    saturator.setAmount(0.0f);
    const Samples output = settledThrough([&](Stereo frame) { return saturator.process(frame); },
                                          tone(hertz, rate, static_cast<float>(amplitude)));
    ASSERT_TRUE(std::all_of(output.begin(), output.end(), [](float sample) { return std::isfinite(sample); }));
    const std::array<float, 4>& c = modernSaturationSeries;
    const double second = amplitude * amplitude * (c[0] + c[2] * amplitude * amplitude) / 2.0;
    EXPECT_NEAR(amplitudeAt(output, 2.0 * hertz) / second, 1.0, 0.03);
}

} // namespace
} // namespace dsptest
