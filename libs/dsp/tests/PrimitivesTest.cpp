#include "Signals.h"

#include <dsp/lines/ClockedBuffer.h>
#include <dsp/lines/ClockedPath.h>
#include <dsp/lines/RingBuffer.h>
#include <dsp/primitives/Interpolation.h>
#include <dsp/primitives/LevelTable.h>
#include <dsp/primitives/ParameterRampBank.h>
#include <dsp/primitives/SineSeriesClipper.h>
#include <dsp/primitives/TauswortheGenerator.h>

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace dsptest {
namespace {

using namespace KV::DSP;

TEST(VectorMath, IsAsGoodAsSinglePrecisionAllows)
{
    for (double exponent = -40.0; exponent < 30.0; exponent += 0.0137) {
        const auto value = static_cast<float>(std::exp2(exponent));
        const auto rounded = static_cast<float>(exponent);
        ASSERT_NEAR(toDecibels(broadcast(value))[0], 20.0 * std::log10(double{value}), 3e-5) << value;
        ASSERT_EQ(toDecibels(value), toDecibels(broadcast(value))[0]) << value;
        ASSERT_NEAR(powerOfTwo(broadcast(rounded))[0] / std::exp2(double{rounded}), 1.0, 2e-7) << rounded;
    }
}

TEST(LevelTable, GivesGainsForDecibelsAndLimitsBeyondItsEnds)
{
    for (float decibels = -120.0f; decibels < 120.0f; decibels += 0.37f)
        ASSERT_NEAR(levelTable.atDecibels(decibels) / std::pow(10.0, decibels / 20.0), 1.0, 3e-5) << decibels;
    EXPECT_EQ(levelTable.atDecibels(0.0f), 1.0f);
    EXPECT_EQ(levelTable.at(-1.5f), 0.0f);
    EXPECT_EQ(levelTable.at(NAN), 0.0f);
    EXPECT_EQ(levelTable.at(2400.7f), 1048576.0f);
    EXPECT_EQ(levelTable.at(INFINITY), 1048576.0f);
}

// The lanes of a vector, and of a frame, must read what a number does, bit for bit, also at and beyond the ends.
TEST(LevelTable, ReadsEachLaneAsANumber)
{
    std::vector<float> positions{-INFINITY, -1.5f,    -1.0f,   -0.99f,  -0.25f, 0.0f,     2398.9f,
                                 2399.0f,   2399.99f, 2400.0f, 2400.7f, 1e30f,  INFINITY, NAN};
    for (float position = -3.0f; position < 2403.0f; position += 0.731f)
        positions.push_back(position);
    for (const float position : positions) {
        const Float4 lanes = levelTable.at(Float4{position, 1.0f, 2399.5f, position});
        const Stereo frame = levelTable.atFrame(stereo(position, 7.25f));
        for (const float read : {lanes[0], lanes[3], frame[Left], frame[2]})
            ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(levelTable.at(position)))
                << position;
    }
}

TEST(NoiseTable, IsUniform)
{
    const Samples table = createNoiseTable();
    EXPECT_GE(*std::min_element(table.begin(), table.end()), 0.0f);
    EXPECT_LT(peak(table), 1.0f);
    EXPECT_NEAR(std::accumulate(table.begin(), table.end(), 0.0) / 576000.0, 0.5, 0.002);
    EXPECT_NEAR(energy(table) / 576000.0, 1.0 / 3.0, 0.002);
}

/// The definition, term by term.
double clipperShape(double u)
{
    constexpr double coefficients[] = {8.0 / 5.0, 2.0 / 5.0, 8.0 / 105.0, 1.0 / 140.0};
    double sum = u = std::clamp(u, -1.0, 1.0);
    for (int n = 1; n <= 4; ++n)
        sum += coefficients[n - 1] / std::numbers::pi * std::sin(n * std::numbers::pi * u);
    return sum;
}

TEST(SineSeriesClipper, GivesTheMeanOfItsShapeBetweenTwoInputs)
{
    for (float u = -1.2f; u < 1.2f; u += 0.01f)
        ASSERT_NEAR(SineSeriesClipper::shape(broadcast(u))[0], clipperShape(u), 5e-7) << u;

    SineSeriesClipper clipper;
    float previous = 0.0f;
    for (const float input : {0.001f, 0.002f, 0.002f, 0.5f, -1.0f, 3.0f, 10.0f, 10.0f, -6.0f, 0.0f}) {
        double mean = 0.0;
        for (int step = 0; step < 10000; ++step)
            mean += clipperShape(std::lerp(previous, input, (step + 0.5) / 10000) * 35.0 / 128.0) / 10000;
        EXPECT_NEAR(clipper.process(stereo(0.0f, input))[Right], mean, 2e-6) << previous << " to " << input;
        previous = input;
    }
}

// Four clippers in two pairs must give, bit for bit, what each gives alone, also where the input of some lanes, or of
// all of them, holds still, which takes the shape in place of the mean.
TEST(SineSeriesClipper, ClipsInTwoPairsAsEachDoesAlone)
{
    std::array<SineSeriesClipper, 4> alone;
    std::array<SineSeriesClipper, 4> paired;
    const std::array<Samples, 8> inputs{noise(4000, 0.5f, 1),  noise(4000, 3.0f, 2), noise(4000, 10.0f, 3),
                                        noise(4000, 0.01f, 4), noise(4000, 1.0f, 5), noise(4000, 0.2f, 6),
                                        noise(4000, 6.0f, 7),  noise(4000, 0.05f, 8)};
    for (int i = 0; i < 4000; ++i) {
        // Each channel holds its input for a number of samples of its own, from 2 to 9, so that at times some hold
        // still and at times all of them.
        const auto input = [&](int clipper, Channel channel) {
            const int hold = 2 + 2 * clipper + channel;
            return inputs[2 * clipper + channel][i - i % hold];
        };
        std::array<Stereo, 4> frames{};
        std::array<Stereo, 4> expected{};
        for (int clipper = 0; clipper < 4; ++clipper) {
            frames[clipper] = stereo(input(clipper, Left), input(clipper, Right));
            expected[clipper] = alone[clipper].process(frames[clipper]);
        }
        const auto [first, second] =
            SineSeriesClipper::processTwoPairsSideBySide(paired[0], paired[1], sideBySide(frames[0], frames[1]),
                                                         paired[2], paired[3], sideBySide(frames[2], frames[3]));
        for (const Channel channel : bothChannels) {
            ASSERT_EQ(first[channel], expected[0][channel]) << i;
            ASSERT_EQ(first[2 + channel], expected[1][channel]) << i;
            ASSERT_EQ(second[channel], expected[2][channel]) << i;
            ASSERT_EQ(second[2 + channel], expected[3][channel]) << i;
        }
    }
}

TEST(CellFilter, GivesTheSameInFoursAsCellByCell)
{
    Samples cells = noise(128);
    Samples expected = cells;
    CellFilter filter;
    StateVariableFilter<float> reference;
    reference.setDamping(1.4f);
    reference.setNormalizedCutoff(0.2f);
    // The last runs wrap round the end of the ring.
    for (int count = 1, first = 20; count <= CellFilter::maxCells; first = (first + count++) & 127) {
        filter.process(cells.data(), 127, first, count, 20.0f);
        for (int cell = first; cell < first + count; ++cell)
            expected[cell & 127] = reference.lowPass(expected[cell & 127]);
    }
    EXPECT_LT(peak(difference(cells, expected)), 1e-6f);
}

// The Lagrange polynomial of four lanes gives each lane what the one of a lane gives, and so any cubic through the four
// samples: on the second at a fraction of 0, on the third at 1.
TEST(Lagrange, OfFourLanesGivesEachLaneTheCubicThroughItsSamplesAsOneLaneDoes)
{
    const Samples values = noise(4 * 4 * 50, 1.0f, 7);
    for (std::size_t at = 0; at < values.size(); at += 4 * 4) {
        const auto cubic = [&](int lane, float x) {
            const float* c = &values[at + 4 * lane];
            return c[0] + x * (c[1] + x * (c[2] + x * c[3]));
        };
        std::array<Float4, 4> taps;
        for (int tap = 0; tap < 4; ++tap)
            for (int lane = 0; lane < 4; ++lane)
                taps[tap][lane] = cubic(lane, static_cast<float>(tap - 1));
        const auto fraction = [&](int lane) { return 0.5f + 0.5f * values[at + 4 * lane + 1]; };
        const Float4 fractions{fraction(0), fraction(1), fraction(2), fraction(3)};
        const Float4 read = lagrange(taps, fractions);
        for (int lane = 0; lane < 4; ++lane) {
            ASSERT_TRUE(std::isfinite(read[lane])) << at << " " << lane;
            EXPECT_EQ(read[lane],
                      lagrange(Float4{taps[0][lane], taps[1][lane], taps[2][lane], taps[3][lane]}, fractions[lane]))
                << at << " " << lane;
            EXPECT_NEAR(read[lane], cubic(lane, fractions[lane]), 2e-5f) << at << " " << lane;
        }
    }
}

TEST(RingBuffer, ReadsBothChannelsAcrossItsEndAndSilenceWhereNothingWasWritten)
{
    constexpr int size = 32;
    // What a ring held before is never heard again.
    std::vector<float> storage(2 * size, 99.0f);
    RingBuffer ring;
    ring.attach(storage);
    const auto written = [](int frame, Channel channel) {
        return channel == Left ? static_cast<float>(frame + 1) : -0.5f * static_cast<float>(frame * frame % 97);
    };
    // What a read of one channel should give, from the frames as they were written.
    const auto expected = [&](int frame, double offset, Channel channel) {
        const double back = -offset;
        const int whole = static_cast<int>(std::floor(back));
        // The slot of a frame holds the latest one written there, if any.
        const auto at = [&](int step) {
            int source = frame - whole - step;
            while (source > frame)
                source -= size;
            while (source + size <= frame)
                source += size;
            return source >= 0 ? written(source, channel) : 0.0f;
        };
        const float fraction = static_cast<float>(std::ceil(back) - back);
        return fraction == 0.0f ? at(0) : catmullRom(Float4{at(2), at(1), at(0), at(-1)}, fraction);
    };
    const double offsets[] = {0.0, -1.0, -2.0, -0.25, -1.5, -7.75, -13.0, -29.5, -30.0, -30.999};
    for (int frame = 0; frame < 3 * size; ++frame) {
        ring.write(stereo(written(frame, Left), written(frame, Right)));
        for (const double left : offsets) {
            for (const double right : {left, offsets[frame % std::size(offsets)]}) {
                const Stereo read = ring.readCubic(Double2{left, right});
                EXPECT_EQ(read[Left], expected(frame, left, Left)) << frame << " " << left;
                EXPECT_EQ(read[Right], expected(frame, right, Right)) << frame << " " << right;
            }
        }
        ring.advance();
    }
}

/// What two small rings give from noise at fast clocks, whose channels now match and now differ, followed by their
/// cells. The second runs at other speeds, and the two are written and read one after the other or side by side.
Samples clockedRun(ClockedBuffer::Reader reader, bool sideBySide)
{
    constexpr int size = 1024;
    constexpr int frames = 3000;
    Samples storage(4 * size);
    std::array<ClockedBuffer, 2> buffers;
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        buffers[i].attach(std::span(storage).subspan(2 * i * size, size),
                          std::span(storage).subspan((2 * i + 1) * size, size));
        buffers[i].setReader(reader);
    }
    const Samples input = noise(frames);
    Samples output;
    for (int frame = 0; frame < frames; ++frame) {
        const Stereo written = stereo(input[frame], input[frames - 1 - frame]);
        if (sideBySide) {
            ClockedBuffer::writeSideBySide(buffers[0], buffers[0].getWriteHeads(), buffers[1],
                                           buffers[1].getWriteHeads(), KV::DSP::sideBySide(written, written));
        } else {
            for (ClockedBuffer& buffer : buffers)
                buffer.write(written);
        }
        const double left = 27.0 + 24.0 * std::sin(frame * 0.01);
        const double right = frame % 3 == 0 ? left : left + 4.0 * std::sin(frame * 0.003);
        const Double2 speeds{left, right};
        const Double2 otherSpeeds = frame % 5 == 0 ? speeds : Double2{right, left} * 0.7;
        const std::array<Stereo, 2> read =
            sideBySide
                ? ClockedBuffer::readAndAdvanceSideBySide(buffers[0], 300.0, speeds, buffers[1], 280.0, otherSpeeds)
                : std::array{buffers[0].readAndAdvance(300.0, speeds), buffers[1].readAndAdvance(280.0, otherSpeeds)};
        for (const Stereo each : read)
            output.insert(output.end(), {each[Left], each[Right]});
    }
    output.insert(output.end(), storage.begin(), storage.end());
    return output;
}

// Side by side or alone, with the wide vectors or without, the rings give the same bits. Where the processor has no
// 256-bit vectors, the flag is off and the portable path is all there is.
TEST(ClockedBuffer, GivesTheSameBitsWithWideVectorsAsWithoutAndSideBySideAsAlone)
{
    const bool wide = wideLineVectors;
    EXPECT_EQ(wide, __builtin_cpu_supports("avx2") != 0);
    using enum ClockedBuffer::Reader;
    for (const ClockedBuffer::Reader reader : {NearestCell, Linear, Cubic}) {
        SCOPED_TRACE(testing::Message() << "reader " << static_cast<int>(reader));
        std::vector<Samples> runs;
        for (const bool widePath : {wide, false}) {
            wideLineVectors = widePath;
            for (const bool sideBySide : {false, true})
                runs.push_back(clockedRun(reader, sideBySide));
        }
        wideLineVectors = wide;
        for (const Samples& other : runs) {
            ASSERT_EQ(runs.front().size(), other.size());
            EXPECT_EQ(std::memcmp(runs.front().data(), other.data(), other.size() * sizeof(float)), 0);
        }
    }
}

/// What two paths at fast clocks give from noise. The first path's clock moves with every sample and the second's now
/// and then, so that their input filters take new cutoffs now together and now alone, and from the first write on,
/// before any read has set a cutoff. Every third write waits for its path's read. The reads' cell filters take every
/// cell that the writes fill into their state. (Where each path's rings begin in its storage differs from run to run.)
Samples clockedPathRun(bool sideBySide)
{
    constexpr double sampleRate = 48000.0;
    constexpr int frames = 3000;
    const std::size_t size = ClockedPath::storageSize(sampleRate);
    Samples storage(2 * size);
    std::array<ClockedPath, 2> paths;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        paths[i].prepare(sampleRate, std::span(storage).subspan(i * size, size));
        paths[i].setMemory(4000.0 + 500.0 * static_cast<double>(i), ClockedBuffer::Reader::Cubic);
        paths[i].setDelays(Double2{100.0, 110.0 - 20.0 * static_cast<double>(i)});
        paths[i].reset();
    }
    const Samples input = noise(frames);
    Samples output;
    for (int frame = 0; frame < frames; ++frame) {
        const Float4 inputs{input[frame], -input[frame], input[frames - 1 - frame], 0.5f * input[frame]};
        const bool afterRead = frame % 3 == 1;
        const std::array held{paths[0].holdWrite(), paths[1].holdWrite()};
        const auto write = [&] {
            if (sideBySide && afterRead)
                ClockedPath::writeSideBySide(paths[0], held[0], paths[1], held[1], inputs);
            else if (sideBySide)
                ClockedPath::writeSideBySide(paths[0], paths[1], inputs);
            else if (afterRead)
                paths[0].write(firstFrameOf(inputs), held[0]), paths[1].write(secondFrameOf(inputs), held[1]);
            else
                paths[0].write(firstFrameOf(inputs)), paths[1].write(secondFrameOf(inputs));
        };
        if (!afterRead)
            write();
        const auto sway = static_cast<float>(std::sin(frame * 0.01));
        const float steps = frame % 7 < 3 ? 0.0f : static_cast<float>(frame / 40 % 5);
        const Stereo first = paths[0].read(stereo(1.0f + 0.2f * sway, 1.0f - 0.1f * sway), 2.0);
        // The second path's filter keeps the cutoff it was prepared with until its first read.
        const Stereo second = frame < 5 ? Stereo{} : paths[1].read(broadcast(0.8f + 0.05f * steps), 1.0);
        output.insert(output.end(), {first[Left], first[Right], second[Left], second[Right]});
        if (afterRead)
            write();
    }
    return output;
}

// Two paths written side by side leave, bit for bit, what each leaves written alone, with the wide vectors or without.
TEST(ClockedPath, WritesSideBySideAsEachDoesAlone)
{
    const bool wide = wideLineVectors;
    std::vector<Samples> runs;
    for (const bool widePath : {wide, false}) {
        wideLineVectors = widePath;
        for (const bool sideBySide : {false, true})
            runs.push_back(clockedPathRun(sideBySide));
    }
    wideLineVectors = wide;
    for (const Samples& other : runs) {
        ASSERT_EQ(runs.front().size(), other.size());
        EXPECT_EQ(std::memcmp(runs.front().data(), other.data(), other.size() * sizeof(float)), 0);
    }
}

TEST(ParameterRampBank, RampsFromTheNextBlockOnAndSetsOutAgainFromWhereItIs)
{
    ParameterRampBank<3> bank;
    bank.setLength(RampLength::of(0.02f, 44100.0f, blockSize));
    const auto run = [&](int blocks) {
        LaneMask arrived = 0;
        for (int block = 0; block < blocks; ++block) {
            for (int sample = 0; sample < blockSize; ++sample)
                bank.step();
            arrived = bank.endBlock();
        }
        return arrived;
    };
    bank.set(0, 7.0f);
    bank.set(1, 0.0f);
    EXPECT_EQ(run(1), laneBit(1));
    EXPECT_EQ(bank[0], 0.0f);
    run(2);
    bank.set(2, 1.0f);
    run(1);
    EXPECT_FLOAT_EQ(bank[0], 3.0f);
    EXPECT_EQ(run(7), laneBit(0) | laneBit(2));
    EXPECT_EQ(bank[0], 7.0f);
    EXPECT_TRUE(bank.isSettled());
}

} // namespace
} // namespace dsptest
