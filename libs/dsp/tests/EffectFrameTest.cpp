/*
 * Tests how an effect fades in and out, when its processing state changes, that it initialises
 * just once, and which calls a broadcaster makes to its listeners. The effect tests share a
 * fixture whose dryShare runs whole blocks and returns the output, so consecutive calls continue
 * the same fade.
 */
#include "Signals.h"

#include <ab/TransportInfo.h>
#include <dsp/core/IDSPCoreToEffectBaseAdapter.h>
#include <dsp/core/TimeInfoBroadcaster.h>
#include <dsp/engine/FXFDelay.h>

#include <gtest/gtest.h>

namespace dsptest {
namespace {

using namespace KV::DSP;
using Processing = EffectBase::Processing;

/// An engine whose levels were never set is silent, so what comes out of a steady 1 is the dry share of the fade.
class EffectFrame : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(effect.initialize());
        effect.prepare(rate, blockSize, 1);
    }

    Samples dryShare(int blocks, int piece = blockSize)
    {
        Audio audio = Samples(blocks * blockSize, 1.0f);
        for (int block = 0; block < blocks; ++block) {
            // Processes in place, in pieces of at most the given length; the last piece is cut to
            // end with the block, so processControl still runs once per block.
            for (int done = 0; done < blockSize; done += piece) {
                float* const channels[] = {&audio.left[block * blockSize + done],
                                           &audio.right[block * blockSize + done]};
                effect.process(channels, channels, std::min(piece, blockSize - done));
            }
            effect.processControl();
        }
        EXPECT_EQ(audio.left, audio.right);
        return audio.left;
    }

    IDSPCoreToEffectBaseAdapter<FXFDelay> effect;
};

TEST_F(EffectFrame, FadesInOverEightBlocksHoweverTheyAreCut)
{
    effect.startProcessing(true);
    const Samples dry = dryShare(9, 37);
    // The dry share falls in a straight line over 1024 samples, to 0.5 at sample 512, and stays at
    // 0 afterwards.
    for (int i = 0; i < 9 * blockSize; ++i)
        ASSERT_NEAR(dry[i], std::max(1.0f - static_cast<float>(i) / 1024.0f, 0.0f), 1e-5f) << i;
}

TEST_F(EffectFrame, StopsWhenTheFadeOutEndsUnlessItIsTurnedRound)
{
    effect.startProcessing(false);
    effect.stopProcessing(true);
    dryShare(2);
    effect.startProcessing(true);
    // Two of the eight fade-out blocks have brought the dry share up to 0.25, and the new fade
    // must go on from there instead of jumping back to 1.
    EXPECT_NEAR(dryShare(8).front(), 0.25f, 1e-5f);
    EXPECT_EQ(effect.getProcessingState(), Processing::Running);

    effect.stopProcessing(true);
    dryShare(7);
    // A second request one block before the end must not restart the fade: the next block still
    // finishes it.
    effect.stopProcessing(true);
    EXPECT_EQ(effect.getProcessingState(), Processing::Stopping);
    EXPECT_NEAR(dryShare(1).back(), 1.0f, 1e-3f);
    EXPECT_EQ(effect.getProcessingState(), Processing::Stopped);

    effect.startProcessing(true);
    effect.stopProcessing(true);
    // Without a fade the effect stops at once, even while a fade-out is pending.
    effect.stopProcessing(false);
    EXPECT_EQ(effect.getProcessingState(), Processing::Stopped);
}

TEST_F(EffectFrame, InitialisesOnceUntilItIsUninitialised)
{
    effect.getCore().setParameter(Index::Mix, 0.3f);
    // The refused call must also leave the parameters untouched, which the mix value shows.
    EXPECT_FALSE(effect.initialize());
    EXPECT_EQ(effect.getCore().getParameter(Index::Mix), 0.3f);

    effect.uninitialize();
    EXPECT_TRUE(effect.initialize());
    effect.prepare(rate, blockSize, 1);
    effect.startProcessing(true);
    // After nine blocks the fade-in is over, so none of the dry signal is left.
    EXPECT_EQ(dryShare(9).back(), 0.0f);
}

// Writes each call it receives into one string, so a test can compare content and order together;
// tempo and position are cut to whole numbers.
class Recorder : public TimeInfoListener {
public:
    explicit Recorder(int wanted) : flags(wanted) {}

    int getTimeInfoFlags() const override { return flags; }
    void setTempo(double bpm) override { calls += "tempo " + std::to_string(static_cast<int>(bpm)) + "; "; }
    void setPosition(double quarters, bool playing) override
    {
        calls += (playing ? "playing " : "resting ") + std::to_string(static_cast<int>(quarters)) + "; ";
    }
    void setTimeInfo(const KV::AB::TransportInfo* transport) override { calls += transport ? "record; " : "none; "; }

    std::string calls;

private:
    int flags;
};

TEST(TimeInfoBroadcaster, TellsEachListenerTheChangesThatItAskedFor)
{
    Recorder timing(Recorder::WantsTempo | Recorder::WantsPosition);
    Recorder records(Recorder::WantsTimeInfo);
    TimeInfoBroadcaster broadcaster;
    broadcaster.addListener(&timing);
    broadcaster.addListener(&records);

    KV::AB::TransportInfo transport{.flags = KV::AB::TransportInfo::Playing, .tempo = 90.0f};
    broadcaster.setTimeInfo(&transport);
    broadcaster.setTimeInfo(nullptr);
    transport.position.position = 4.0;
    broadcaster.setTimeInfo(&transport);
    broadcaster.setTimeInfo(&transport);
    // The first two entries are the defaults from before any transport was given. Sending the same
    // transport again adds nothing here, as neither tempo nor position has changed.
    EXPECT_EQ(timing.calls, "tempo 120; resting 0; tempo 90; playing 4; ");
    // A listener for whole records is also told of the unchanged transport. The single "none"
    // comes before the first record, so the null sent later adds no other.
    EXPECT_EQ(records.calls, "none; record; record; record; ");
}

} // namespace
} // namespace dsptest
