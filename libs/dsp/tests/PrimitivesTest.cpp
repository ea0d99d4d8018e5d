#include "Signals.h"

#include <dsp/lines/ClockedBuffer.h>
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

/// What a small ring gives from noise at fast clocks, whose channels now match and now differ, followed by its cells.
Samples clockedRun()
{
    constexpr int size = 1024;
    constexpr int frames = 3000;
    Samples storage(2 * size);
    ClockedBuffer buffer;
    buffer.attach(std::span(storage).first(size), std::span(storage).last(size));
    const Samples input = noise(frames);
    Samples output;
    for (int frame = 0; frame < frames; ++frame) {
        buffer.write(stereo(input[frame], input[frames - 1 - frame]));
        const double left = 27.0 + 24.0 * std::sin(frame * 0.01);
        const double right = frame % 3 == 0 ? left : left + 4.0 * std::sin(frame * 0.003);
        const Stereo read = buffer.readAndAdvance(300.0, Double2{left, right});
        output.insert(output.end(), {read[Left], read[Right]});
    }
    output.insert(output.end(), storage.begin(), storage.end());
    return output;
}

TEST(ClockedBuffer, GivesTheSameBitsWithWideVectorsAsWithout)
{
    if (!wideLineVectors)
        GTEST_SKIP() << "The processor has no 256-bit vectors";
    const Samples wide = clockedRun();
    wideLineVectors = false;
    const Samples portable = clockedRun();
    wideLineVectors = true;
    ASSERT_EQ(wide.size(), portable.size());
    EXPECT_EQ(std::memcmp(wide.data(), portable.data(), wide.size() * sizeof(float)), 0);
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
