/*
 * Checks how a host's block is cut into pieces before it reaches the component. The logging effect
 * and audio part write down each parameter change, control call and piece length in the order they
 * happen. The fixture renders through the test host and hands that log to the tests, which compare
 * it with the expected cuts. Different additions on the two channels make it visible which channel
 * an output came from.
 */
#include "RunningModule.h"

#include <ab/aax/PlugInTypes.h>
#include <dsp/core/EffectBase.h>
#include <fxf/component/ComponentAudio.h>

namespace KV::FXF::APP {
namespace {

using testing::ElementsAre;

/// What the component was asked to do, and the first sample of each channel that it last got.
struct Log {
    std::vector<std::string> calls;
    std::vector<float> firstSamples;
};

struct LoggingEffect final : DSP::EffectBase {
    void setParameter(unsigned, float) { log->calls.emplace_back("set"); }

    bool onInitialize() override { return true; }
    void onUninitialize() override {}
    void onPrepare() override {}
    void onReset() override {}
    void onStartProcessing(bool) override {}
    void onStopProcessing(bool) override {}

    Log* log = nullptr;
};

/// Adds 1 to the left channel and 2 to the right.
class LoggingAudio final : public COMP::ComponentAudio<LoggingEffect, 56> {
public:
    LoggingAudio(COMP::Component& component, const COMP::HostLink& link, Log& log)
        : ComponentAudio(component, link), log(log)
    {
        // The effect already exists once the base is constructed, so this is the first chance to
        // give it the log. Until then `setParameter` would follow a null pointer.
        static_cast<LoggingEffect&>(getEffect()).log = &log;
    }

    void processControl() override { log.calls.emplace_back("control"); }

    void process(unsigned frames, float* const* channels) override
    {
        log.calls.push_back(std::to_string(frames));
        log.firstSamples.clear();
        // The side chain occupies channels 2 and 3, which may be read only when the component has
        // one.
        for (int channel = 0; channel < (getComponent().hasSidechain() ? 4 : 2); ++channel)
            log.firstSamples.push_back(channels[channel][0]);
        for (unsigned frame = 0; frame < frames; ++frame) {
            channels[0][frame] += 1.0f;
            channels[1][frame] += 2.0f;
        }
    }

private:
    void createParameters() override
    {
        addFloatParameter(std::make_unique<COMP::EffectValueChangeAdaptorIdx<LoggingEffect>>(0), "Gain", "G1", nullptr);
    }

    Log& log;
};

struct LoggingComponent final : COMP::Component {
    LoggingComponent(Log& log, bool sideChain) : log(log) { Component::setSidechain(sideChain); }

    const std::string& getName() const override { return name; }
    std::unique_ptr<COMP::IComponentAudio> createAudio(const COMP::HostLink& link) override
    {
        return std::make_unique<LoggingAudio>(*this, link, log);
    }

    std::string name = "Logging";
    Log& log;
};

struct BlockCutting : RunningModule {
    BlockCutting()
    {
        // The flag is read at each creation, so a test that changes `sideChain` has to insert a
        // new instance.
        product.createComponent = [this] { return std::make_unique<LoggingComponent>(log, sideChain); };
        start();
        insert();
    }

    std::vector<std::string> callsFor(std::size_t frames)
    {
        log.calls.clear();
        const host::Audio output = renderer->render(host::Audio(2, frames));
        // The input is silent, so the right channel must be 2 throughout. A frame processed twice
        // would give 4, and one left out would give 0.
        EXPECT_THAT(output[1], testing::Each(2.0f));
        return log.calls;
    }

    void queueChangeAt(std::int32_t offset, float value)
    {
        AB::Event event = AB::Event::parameterChange(0, value);
        event.sampleOffset = offset;
        audioClass().getHost()->queueEvent(event);
    }

    Log log;
    bool sideChain = false;
};

TEST_F(BlockCutting, ControlRunsEvery128FramesAcrossBlocks)
{
    // 300 frames give two full stretches of 128 and a rest of 44. The next block first completes
    // that stretch with 128 - 44 = 84 frames, then has 100 - 84 = 16 left.
    EXPECT_THAT(callsFor(300), ElementsAre("128", "control", "128", "control", "44"));
    EXPECT_THAT(callsFor(100), ElementsAre("84", "control", "16"));
}

TEST_F(BlockCutting, AChangeTakesEffectAtItsFrameAndOnePastTheEndOverrunsNothing)
{
    queueChangeAt(50, 0.25f);
    queueChangeAt(120, 0.75f);
    // The change at 50 splits the 100 frames in two. The one at 120 lies beyond the block, so it
    // neither cuts it nor appears in its log. Control is absent because fewer than 128 frames have
    // passed.
    EXPECT_THAT(callsFor(100), ElementsAre("50", "set", "50"));
}

TEST_F(BlockCutting, MonoFeedsBothChannelsAndGetsTheLeftBack)
{
    insert({.input = AAX_StemFormat::Mono, .output = AAX_StemFormat::Mono});
    host::Audio input(1, 1);
    input[0][0] = 10.0f;
    // The left channel returns 10 + 1 = 11. The right one gets the same 10 but its result of 12 is
    // dropped.
    EXPECT_THAT(renderer->render(input)[0], ElementsAre(11.0f));
    EXPECT_THAT(log.firstSamples, ElementsAre(10.0f, 10.0f));
}

TEST_F(BlockCutting, TheSideChainIsItsOwnInputOrElseTheMainOne)
{
    sideChain = true;
    host::Audio input(3, 1);
    for (std::size_t channel = 0; channel < 3; ++channel)
        input[channel][0] = 10.0f + channel;

    insert();
    renderer->render(input);
    // The plug-in type has no side-chain input yet, so the main pair 10 and 11 is repeated and the
    // third input channel, 12, is not used.
    EXPECT_THAT(log.firstSamples, ElementsAre(10, 11, 10, 11));

    AAX::PlugInTypeInfo type = AAX::plugInTypes().back();
    type.sideChain = true;
    // The list is emptied so that the altered copy is the only type left for the next `insert`,
    // which records the description afresh. The single side-chain channel then feeds both inputs
    // with 12.
    AAX::clearPlugInTypes();
    AAX::addPlugInType(type);
    insert();
    renderer->render(input);
    EXPECT_THAT(log.firstSamples, ElementsAre(10, 11, 12, 12));
}

} // namespace
} // namespace KV::FXF::APP
