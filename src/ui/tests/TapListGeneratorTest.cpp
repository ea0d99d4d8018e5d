/*
 * Feeds delay settings through an open editor into the tap list generator and checks the taps and
 * scale labels that come out. generate() covers the whole path: it sets the component, polls, and
 * has a script generate the single or dual lists and copy them to the display models that the
 * helpers read. Settings stay in force between calls, so a later generate() in a test names just
 * what changes.
 */
#include "EditorFixture.h"

#include <cmath>

namespace {

using namespace KV::FXF::COMP;
using testing::FloatNear;
using testing::IsEmpty;
using testing::Pointwise;

/// The graph is 1600 pixels wide, and a gain of 1 is 72 pixels high: one pixel for each decibel.
struct Taps : EditorFixture {
    static constexpr int width = 1600;
    static constexpr float milliseconds = 1.0f;
    static constexpr float straight = 0.0f;

    Taps() { run("ui.TapListGenerator.setGraphProperties(1600, 148, 0, 2)"); }

    TapListGenerator& generator() { return *editor->ui.getTapListGenerator(); }

    void generate(support::DelayInstance::Settings settings)
    {
        delay->set(settings);
        // The script picks its branch by the control's value, which lags behind the component
        // until this poll.
        editor->poll();
        run("const taps = ui.TapListGenerator;"
            "ui.paramDualMode.value ? taps.generateTapsDual() : taps.generateTapsSingle(); taps.copyToDisplay()");
    }

    QString labels()
    {
        QStringList texts;
        for (const ScaleMainTick& tick : generator().getScaleMain()->getItems())
            texts += tick.text;
        return texts.join(' ');
    }

    static void expectTimes(const TapModel* model, float spanMs, const std::vector<float>& firstTimesMs)
    {
        std::vector<float> times;
        for (const TapUI& tap : model->getItems())
            times.push_back(tap.x * spanMs / width);
        // Just the leading taps are compared, but a list shorter than expected still fails, as
        // Pointwise demands equal sizes. At x = 50 and a span of 16000 ms the time is 50 * 16000 /
        // 1600 = 500 ms.
        times.resize(std::min(times.size(), firstTimesMs.size()));
        EXPECT_THAT(times, Pointwise(FloatNear(0.05f), firstTimesMs));
    }

    static void expectGains(const TapModel* model, const std::vector<float>& firstGains)
    {
        std::vector<float> gains;
        for (const TapUI& tap : model->getItems())
            gains.push_back(tap.height > 0 ? std::pow(10.0f, (tap.height - 72) / 20) : 0.0f);
        gains.resize(std::min(gains.size(), firstGains.size()));
        EXPECT_THAT(gains, Pointwise(FloatNear(0.001f), firstGains));
    }

    // These initializers run before the constructor body and in this order, so open() has to stand
    // first: generator() needs the editor that it creates.
    TapModel* redLeft = open().ui.getTapListGenerator()->getRedLeft();
    TapModel* redRight = generator().getRedRight();
    TapModel* blueLeft = generator().getBlueLeft();
};

TEST_F(Taps, QuarterNotesAtHalfFeedbackGive24TapsOverEightBars)
{
    generate({{"T15", straight}, {"D12", 0.5f}, {"F7", 0.5f}});
    std::vector<float> times;
    for (int number = 1; number <= 24; ++number)
        times.push_back(500.0f * static_cast<float>(number));
    for (const TapModel* side : {redLeft, redRight}) {
        EXPECT_EQ(side->count(), 24u);
        expectTimes(side, 16000, times);
        expectGains(side, {1.0f, 0.6f, 0.36f});
    }
    EXPECT_EQ(labels(), "0 1/1 2/1 3/1 4/1 5/1 6/1 7/1 8/1");
    EXPECT_EQ(generator().getScaleFine()->rowCount(), 24);
    EXPECT_EQ(
        run("const list = ui.TapListGenerator.TapListRedLeft;"
            "[Math.round(list.get(0).x), Math.round(list.get(0).height), Object.keys(list.get(24)).length].join()"),
        "50,72,0");
}

TEST_F(Taps, TheScaleFitsTheLastAudibleTap)
{
    generator().refreshGrid();
    EXPECT_EQ(labels(), "") << "nothing has been generated yet";
    // A tap exactly at the end still fits, as 500 in 500 ms, but 600 needs the next step, 1000.
    // Modes 1/3 and 2/3 turn the 500 ms of a straight 0.5 into 500 * 1.5 = 750 and 500 * 2 / 3 =
    // 333.33.
    const struct {
        float mode, time, spanMs, tapMs;
        const char* labels;
    } cases[] = {
        {milliseconds, 0.0f, 250, 0, "0s 125ms 250ms"}, {milliseconds, 0.25f, 500, 500, "0s 250ms 500ms"},
        {milliseconds, 0.3f, 1000, 600, "0s 500ms 1s"}, {milliseconds, 1.0f, 2000, 2000, "0s 1s 2s"},
        {straight, 0.8f, 2000, 2000, "0 1/2 1/1"},      {straight, 1.0f, 4000, 4000, "0 1/1 2/1"},
        {1.0f / 3, 0.5f, 2000, 750, "0 1/2 1/1"},       {2.0f / 3, 0.5f, 2000, 333.33f, "0 1/2 1/1"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.tapMs);
        generate({{"T15", example.mode}, {"D12", example.time}});
        generator().refreshGrid();
        EXPECT_EQ(redLeft->count(), 1u);
        expectTimes(redLeft, example.spanMs, {example.tapMs});
        EXPECT_EQ(labels(), example.labels);
    }
    const ScaleMainModel& scale = *generator().getScaleMain();
    EXPECT_EQ(scale.data(scale.index(1), scale.roleNames().key("x")), width / 2);
    EXPECT_EQ(scale.data(scale.index(1), scale.roleNames().key("text")), "1/2");
    EXPECT_FALSE(scale.data(scale.index(1), 260).isValid());
}

TEST_F(Taps, ShuffleFeelOffsetAndAccentShapeThePattern)
{
    generate({{"D12", 0.15f}, {"F7", 0.5f}, {"S18", 1.0f}, {"F19", 0.6f}, {"L23", 0.8f}, {"A20", 1.0f}});
    // Measured from even steps of 300 ms, the taps are 25 late, the odd ones 100 more, and the
    // sides shift by 10 in opposite directions that swap at each tap: left 300 + 125 - 10 = 415,
    // then 600 + 25 + 10 = 635.
    expectTimes(redLeft, 4000, {415, 635, 1015, 1235});
    expectTimes(redRight, 4000, {435, 615, 1035, 1215});
    expectGains(redLeft, {1.0f, 0.6f * 0.1122f, 0.36f});
    generate({{"A20", 0.25f}});
    expectGains(redLeft, {0.5f, 0.6f, 0.18f});
}

TEST_F(Taps, PingPongAlternatesAndItsReversalMirrorsThePan)
{
    generate({{"D12", 0.1f}, {"F7", 0.5f}, {"P9", 1.0f}});
    // The gain falls once per pair of left and right taps, so the first tap on the right is still
    // at 1.0.
    expectGains(redLeft, {1.0f, 0.0f, 0.6f, 0.0f, 0.36f});
    expectGains(redRight, {0.0f, 1.0f, 0.0f, 0.6f, 0.0f});
    generate({{"P10", 1.0f}, {"P22", 0.0f}});
    expectGains(redLeft, {0.0f, 0.0f, 0.0f});
    expectGains(redRight, {1.0f, 0.0f, 0.6f});
}

TEST_F(Taps, LineBRunsBesideAInParallelAndRepeatsEachOfItsTapsInSeries)
{
    generate(
        {{"D11", 1.0f}, {"D13", 0.05f}, {"D14", 0.125f}, {"F7", 0.5f}, {"P8", 1.0f}, {"P37", 0.5f}, {"P38", 0.5f}});
    expectTimes(redLeft, 4000, {100, 200, 300});
    expectTimes(blueLeft, 4000, {250, 500, 750});

    // The scale now ends after A's time and five of B's.
    generate({{"P8", 0.0f}});
    EXPECT_EQ(labels(), "0s 1s 2s");
    // In series, B repeats an A tap in steps of 250 ms: 100 + 250 = 350 up to 1850, then from the
    // next A tap 200 + 250 = 450. The list is grouped by A tap, not sorted by time.
    expectTimes(blueLeft, 2000, {350, 600, 850, 1100, 1350, 1600, 1850, 450, 700});

    // With all the feedback on A, B echoes each tap once.
    generate({{"F35", 0.0f}});
    expectGains(blueLeft, {1.0f, 0.6f, 0.36f});
    generate({{"L34", 0.0f}});
    expectGains(blueLeft, {0.0f, 0.0f});

    generate({{"D11", 0.0f}});
    EXPECT_THAT(blueLeft->getItems(), IsEmpty());
}

TEST_F(Taps, RunawayFeedbackIsThinnedToTheTallestTapOfEachPixel)
{
    generate({{"D11", 1.0f}, {"P8", 0.0f}, {"D13", 0.0005f}, {"D14", 0.0005f}, {"F7", 1.0f}, {"P38", 0.5f}});
    EXPECT_FALSE(redLeft->isLineCapActive());
    ASSERT_TRUE(blueLeft->isLineCapActive());
    float previous = -1.0f;
    for (const TapUI& tap : blueLeft->getItems()) {
        ASSERT_EQ(tap.x, std::floor(tap.x));
        // Strictly rising x means at most one tap per pixel. exchange() hands back the last x
        // while storing this one, and the start of -1 admits pixel 0.
        ASSERT_GT(tap.x, std::exchange(previous, tap.x));
        ASSERT_LE(tap.height, 74.0f);
    }
    EXPECT_EQ(blueLeft->getItems().back().height, 74.0f);

    generate({{"F7", 0.0f}});
    EXPECT_FALSE(blueLeft->isLineCapActive());
}

} // namespace
