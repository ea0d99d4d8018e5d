/*
 * Sends audio, MIDI and transport through an instance and checks what the instrument gets and what
 * comes back. Blocks go through the renderer or straight into process(), and parameters and
 * messages sent beforehand wait for one of them. The instrument copies its input unless a test
 * replaces the output, so outside bypass an unchanged ramp shows that it ran, and zeros that its
 * sound was withheld. If it accepts a single sample rate, the instance resamples around it, and
 * the tests allow for the reported latency.
 */
#include "TestPlugIn.h"

#include <support/RealtimeGuard.h>

#include <cfenv>
#include <cmath>
#include <xmmintrin.h>

namespace KV::AAX {
namespace {

using namespace testing;

struct Process : PlugInTest {
    /// On this thread, in place.
    void process(host::Audio& audio)
    {
        const std::vector<float*> channels = audio.pointers();
        instance->process(channels.data(), channels.data(), static_cast<std::int32_t>(audio.frameCount()));
    }

    void acceptOnly(std::uint32_t rate)
    {
        // Takes effect with the next insert(), because the hook runs while an instrument is being
        // created.
        prepareInstrument = [rate](TestInstrument& created) { created.onlyRate = rate; };
    }

    void insertWithMidiOutput()
    {
        PlugInTypeInfo type(1, AAX_StemFormat::Stereo, AAX_StemFormat::Stereo);
        type.midiOutput = true;
        // Emptied first, so that insert() cannot settle on a type registered earlier.
        clearPlugInTypes();
        addPlugInType(type);
        insert();
    }
};

using ProcessThreads = Process;

TEST_F(Process, BypassCopiesTheInputAndStillTakesParameterChanges)
{
    insert({.input = AAX_StemFormat::Mono});
    instrument->duringBlock = [] { ADD_FAILURE() << "the instrument ran"; };
    instance->setBypass(true);
    instance->setParameter("Shape", 0.5);

    const host::Audio output = renderer->render(ramps(1, 3));
    EXPECT_THAT(output[0], ElementsAre(1, 2, 3));
    EXPECT_THAT(output[1], ElementsAre(1, 2, 3));
    EXPECT_EQ(instrument->values[3], 0.5f);
}

TEST_F(ProcessThreads, AHeldMutexGivesSilenceAndLosesNoEvent)
{
    insert();
    instance->setParameter("Shape", 0.5);
    host::Audio audio = ramps(2, 8);
    {
        const std::lock_guard held(instrument->getHost()->getProcessingMutex());
        // The block has to run on a thread that does not own the mutex, or the attempt to lock it
        // would prove nothing. It must come out silent rather than wait.
        renderer->audioThread().run([&] { process(audio); });
    }
    EXPECT_EQ(audio, host::Audio(2, 8));

    // A block without frames leaves the waiting event alone; the next block with frames delivers
    // it.
    host::Audio noFrames(2, 0);
    process(noFrames);
    EXPECT_THAT(instrument->seen, IsEmpty());
    EXPECT_EQ(renderer->render(ramps(2, 8)), ramps(2, 8));
    EXPECT_EQ(instrument->values[3], 0.5f);
}

TEST_F(Process, AnInstanceThatCannotRunOrThrowsGivesSilence)
{
    insert();
    // Zero, negative, not a number and far too large: with each of them the output is silent,
    // until a usable rate is set below.
    for (const float rate : {0.0f, -1.0f, NAN, 1e20f}) {
        instance->setSampleRate(rate);
        host::Audio audio = ramps(2, 8);
        process(audio);
        EXPECT_EQ(audio, host::Audio(2, 8)) << rate;
    }

    instance->setSampleRate(48000.0f);
    EXPECT_EQ(renderer->render(ramps(2, 8)), ramps(2, 8));
    instrument->duringBlock = [] { throw std::bad_alloc(); };
    EXPECT_EQ(renderer->render(ramps(2, 8)), host::Audio(2, 8));
}

TEST_F(Process, ANewRatePreparesOnceEvenIfItIsFractional)
{
    insert();
    instance->setSampleRate(44055.9f);
    renderer->renderSilence(0.1);
    // 44055.9 is cut to 44055. If later blocks compared that with the fractional rate, they would
    // find a difference every time and prepare again, adding more entries.
    EXPECT_THAT(instrument->rates, ElementsAre(44100, 48000, 44055));
}

TEST_F(Process, FlushesDenormalsAndGivesTheHostItsFloatingPointModeBack)
{
    insert();
    unsigned during = 0;
    instrument->duringBlock = [&during] { during = _mm_getcsr(); };
    renderer->audioThread().run([this] {
        host::Audio audio(2, 8);
        // Upward rounding and a raised flag make the host's state differ from the default, so a
        // mere reset to the default would show.
        std::fesetround(FE_UPWARD);
        std::feraiseexcept(FE_INEXACT);
        const unsigned before = _mm_getcsr();
        process(audio);
        // The exception flags are left out, since ordinary arithmetic may raise them.
        EXPECT_EQ(_mm_getcsr() & ~_MM_EXCEPT_MASK, before & ~_MM_EXCEPT_MASK);
        EXPECT_EQ(std::fegetround(), FE_UPWARD);
    });
    EXPECT_EQ(during & ~_MM_EXCEPT_MASK, 0x9FC0);
}

TEST_F(Process, TheHostsTransportReachesTheClockByEitherRoad)
{
    insert();
    instance->transport().setTempo(93.0);
    instance->transport().setMeter({5, 8});
    instance->transport().setLoop(true, -1.0, 8.0);
    instance->transport().setPlaying(true);
    // A reference, so the checks after a later block see the new state.
    const AB::TransportInfo& clock = instrument->getHost()->getClock().getState();

    // The quarter is rounded down, to -1, which leaves half a quarter, or 120000 ticks. The extra
    // 2 / 960000 is half a tick at 240000 to the quarter, and 120000.5 becomes 120001.
    instance->transport().setPosition(-0.5 + 2.0 / 960000);
    renderer->deliver();
    EXPECT_EQ(std::tuple(clock.tempo, clock.numerator, clock.denominator), std::tuple(93.0f, 5, 8));
    EXPECT_EQ(std::pair(clock.position.quarters, clock.position.ticks), std::pair(-1, 120001));
    EXPECT_TRUE(clock.has(AB::TransportInfo::Playing) && clock.has(AB::TransportInfo::Looping));
    EXPECT_EQ(clock.loopEnd.position, 8.0);

    // Takes the transport away from the MIDI input, so the new tempo has to come by the other
    // road.
    instance->midiIn().offerTransport(nullptr);
    instance->transport().setTempo(140.0);
    renderer->deliver();
    EXPECT_EQ(clock.tempo, 140.0f);
}

TEST_F(Process, ChannelMessagesComeInAndMessagesGoOutAtTheirLength)
{
    insertWithMidiOutput();
    const AAX_MIDIPacket noteOn{17, 3, {0x90, 60, 100}};
    const AAX_MIDIPacket program{20, 2, {0xC3, 5}};
    const AAX_MIDIPacket clock{21, 1, {0xF8}};
    const auto play = [&] {
        // The middle packet has a length of 2, so its 99 is dropped. Its data byte 0x85 loses the
        // top bit and becomes 5, which makes it equal to `program`.
        for (const AAX_MIDIPacket& packet : {noteOn, AAX_MIDIPacket{20, 2, {0xC3, 0x85, 99}}, clock})
            instance->midiIn().PostMIDIPacket(packet);
        renderer->deliver();
        return instance->midiOut().GetPackets();
    };
    instrument->duringBlock = [this] {
        // `seen` keeps the events of earlier blocks, so this suits one processed block. The second
        // play() is bypassed and does not get here.
        for (const AB::Event& event : instrument->seen)
            instrument->getHost()->sendMidiOut(event);
    };
    EXPECT_THAT(play(), ElementsAre(noteOn, program));
    // Behind the leading 0x20 come the three bytes of the note: 0x90, 60 and 100.
    EXPECT_EQ(instrument->seen.at(0).data, 0x20903C64);
    EXPECT_EQ(instrument->seen.at(0).index, -1);

    instance->setBypass(true);
    // The clock is no channel message and was kept from the instrument above, but in bypass the
    // incoming messages pass through, clock included.
    EXPECT_THAT(play(), ElementsAre(noteOn, _, clock));
}

TEST_F(Process, AProgramChosenByBankAndProgramChangeReachesTheInstrumentOnTheMainThread)
{
    insert();
    const auto choose = [this](std::initializer_list<AAX_MIDIPacket> packets) {
        for (const AAX_MIDIPacket& packet : packets)
            instance->midiIn().PostMIDIPacket(packet);
        host::Audio audio(2, 64);
        process(audio);
    };
    // Controllers 0 and 32 carry the two halves of the bank, 1 * 128 + 2 = 130. Program 3 in it is
    // number 130 * 128 + 3 = 16643.
    choose({{0, 3, {0xB0, 0, 1}}, {0, 3, {0xB0, 32, 2}}, {0, 2, {0xC0, 3}}});
    EXPECT_THAT(instrument->programs, IsEmpty());
    // process() just notes the program; the call into the instrument waits for idle().
    instance->idle();
    EXPECT_THAT(instrument->programs, ElementsAre((1 * 128 + 2) * 128 + 3));
    EXPECT_EQ(instrument->seen.size(), 3U);

    // The bank stays chosen; of two changes in one block, the later counts.
    choose({{0, 2, {0xC5, 7}}, {1, 2, {0xC5, 9}}});
    instance->idle();
    // A second call must not choose the same program again.
    instance->idle();
    // The bank was sent on another MIDI channel than these program changes and still counts: 130 *
    // 128 + 9 = 16649.
    EXPECT_THAT(instrument->programs, ElementsAre(_, (1 * 128 + 2) * 128 + 9));
}

TEST_F(Process, AnInstrumentOfOneRateIsResampledWithTheReportedLatency)
{
    acceptOnly(48000);
    for (const float rate : {96000.0f, 44100.0f, 32000.0f, 192000.0f}) {
        insert({.sampleRate = rate});
        EXPECT_THAT(instrument->rates, Each(48000));
        const auto sine = [rate](double frame) { return std::sin(2 * M_PI * 100 * frame / rate); };

        double worstError = 0.0;
        int position = 0;
        // The shortest blocks may not yield a single frame for the instrument: at 192000, four
        // host frames make one of its own.
        for (const std::size_t frames : {300, 1, 1, 1, 2, 7, 512, 3, 2000}) {
            host::Audio audio(2, frames);
            // Starts at `position`, which the checking loop below moves on, so the sine runs on
            // unbroken from block to block.
            std::ranges::generate(audio[1], [&, frame = position]() mutable { return sine(frame++); });
            const std::vector<float*> channels = audio.pointers();
            const support::RealtimeGuard guard;
            instance->process(channels.data(), channels.data(), static_cast<std::int32_t>(frames));
            EXPECT_EQ(guard.heapCalls(), 0);
            for (const float sample : audio[1]) {
                // The increment has already happened, hence the - 1. The first 200 frames are
                // skipped, to get past the latency and the onset of the sine.
                if (++position > 200)
                    worstError = std::max(worstError, std::abs(sample - sine(position - 1 - instance->latency())));
            }
        }
        // A sine is steepest at zero, so its first step is about the largest error that a delay
        // wrong by one frame can cause.
        const double oneFrameOff = sine(1);
        EXPECT_LT(worstError, 1.1 * oneFrameOff) << rate;
    }
}

TEST_F(Process, BypassedTheInputComesAsLateAsTheReportedLatencyAndASwitchEitherWayLosesNoFrame)
{
    acceptOnly(48000);
    for (const AAX_StemFormat input : {AAX_StemFormat::Stereo, AAX_StemFormat::Mono}) {
        insert({.input = input, .sampleRate = 96000.0f});
        const std::size_t latency = instance->latency();
        // Makes sure that the blocks of 20 frames below are shorter than the latency.
        ASSERT_GT(latency, 20U);
        // So that what the processing plays tells itself apart from the input.
        instrument->duringBlock = [this] {
            AB::AudioBlock& output = instrument->outputBlocks()[0];
            for (std::uint32_t channel = 0; channel < output.channelCount(); ++channel) {
                std::fill_n(output.beginWrite(channel), output.frameCount(), 0.0f);
                output.endWrite(channel);
            }
        };

        // In place, as a host may: bypassed, processed in blocks shorter and longer than the latency, bypassed. A mono
        // input plays on both channels.
        const host::Audio sound = ramps(2, 400);
        // With a mono input, channel 1 of the block stays at zero until process() writes to it.
        const std::size_t inputs = input == AAX_StemFormat::Mono ? 1 : 2;
        host::Audio played(2, 0);
        const std::pair<bool, std::size_t> blocks[] = {
            {true, 100}, {false, 20}, {false, 20}, {false, 160}, {true, 100}};
        for (const auto& [bypassed, frames] : blocks) {
            instance->setBypass(bypassed);
            const std::size_t start = played.frameCount();
            played.resize(start + frames);
            host::Audio block(2, frames);
            for (std::size_t channel = 0; channel < inputs; ++channel)
                std::ranges::copy(sound[channel].subspan(start, frames), block[channel].begin());
            const std::vector<float*> channels = block.pointers();
            const support::RealtimeGuard guard;
            instance->process(channels.data(), channels.data(), static_cast<std::int32_t>(frames));
            EXPECT_EQ(guard.heapCalls(), 0);
            for (std::size_t channel = 0; channel < 2; ++channel)
                std::ranges::copy(block[channel], played[channel].begin() + static_cast<std::ptrdiff_t>(start));
        }

        // The processed sound takes over once the sound from after the bypass has come through it.
        const auto heard = [&](std::size_t channel, std::size_t frame) {
            // Frames 0 to 99 and 300 to 399 are bypassed. Input from before frame 100 keeps coming
            // out until 100 + latency; then the instrument's zeros follow, and from 300 the
            // delayed input is back at once. Before the latency has passed there is no input to
            // hear.
            const bool delayed = frame < 100 + latency || frame >= 300;
            return delayed && frame >= latency ? sound[channel % inputs][frame - latency] : 0.0f;
        };
        for (std::size_t channel = 0; channel < 2; ++channel) {
            for (std::size_t frame = 0; frame < played.frameCount(); ++frame)
                ASSERT_EQ(played[channel][frame], heard(channel, frame)) << inputs << " " << channel << " " << frame;
        }
    }
}

TEST_F(Process, ResamplingScalesEventOffsetsAndKeepsEventsOfBlocksWithoutFrames)
{
    acceptOnly(48000);
    insert({.sampleRate = 96000.0f});
    instance->midiIn().PostMIDIPacket({100, 3, {0x90, 60, 100}});
    renderer->deliver();
    // 100 frames at 96000 last as long as 50 at 48000.
    EXPECT_EQ(instrument->seen.at(0).sampleOffset, 50);

    // One host frame is half a frame for the instrument, so the two blocks cannot both give it
    // one. Both values must arrive all the same.
    host::Audio oneFrame(2, 1);
    for (const char* name : {"Shape", "Link"}) {
        instance->setParameter(name, 1.0);
        process(oneFrame);
    }
    renderer->deliver();
    EXPECT_EQ(std::pair(instrument->values[3], instrument->values[4]), std::pair(1.0f, 1.0f));
}

} // namespace
} // namespace KV::AAX
