/*
 * Checks how the registered plug-in types turn into the description that a host reads, and what
 * comes of it when an instance is made. A test changes the list of types first and calls
 * describe() or insert() afterwards, because insert() describes the plug-in anew. Instances that
 * fail on purpose must report a host error and leave no instrument behind.
 */
#include "TestPlugIn.h"

#include <ab/aax/Parameters.h>
#include <ab/aax/ProcessAlgorithm.h>

#include <host/Error.h>

namespace KV::AAX {
namespace {

using namespace testing;
using enum AAX_StemFormat;

using Description = PlugInTest;

TEST_F(Description, AnEmptyListGivesTheTwoDefaultTypes)
{
    clearPlugInTypes();
    const host::Effect effect = describe();
    ASSERT_EQ(effect.types.size(), 2);
    EXPECT_EQ(effect.findType(Mono, Stereo).property(AAX_Property::PlugInId), AAX_FourCharacters("kvMS"));
    EXPECT_EQ(effect.findType(Stereo, Stereo).property(AAX_Property::PlugInId), AAX_FourCharacters("kvSS"));
    EXPECT_FALSE(effect.types[0].properties.contains(AAX_Property::Property308));
}

TEST_F(Description, ATypesExtrasAreDescribedAndReachItsInstrument)
{
    PlugInTypeInfo type(AAX_FourCharacters("test"), Lcr, Stereo);
    type.sideChain = true;
    type.midiOutput = true;
    type.sampleRateMask = 6;
    type.auxOutputStems = {Stereo, Mono};
    // One name for two stems: the second is described as "<invalid>".
    type.auxOutputNames = {"Wet"};
    type.relatedPlugIns = {{7, 8}};
    addPlugInType(type);

    insert({.input = Lcr});
    const host::PlugInType& described = instance->type();
    // The leading number is the output channel where a stem starts. The stereo main output takes 0
    // and 1 and the stereo stem 2 and 3, so the mono stem is at 4.
    EXPECT_THAT(described.auxOutputs, ElementsAre(FieldsAre(2, Stereo, "Wet"), FieldsAre(4, Mono, "<invalid>")));
    EXPECT_THAT(described.relatedPlugIns, ElementsAre(FieldsAre(0x4B76496E, 7, 8)));
    EXPECT_EQ(described.property(AAX_Property::SampleRateMask), 6);
    EXPECT_EQ(described.fields.at(MidiOutputField).name, "Tessaro ZR MIDI Out");

    instrument->duringBlock = [this] {
        // Output block 2 is the second auxiliary stem, input block 1 the side chain. That is the
        // fourth input channel, behind the three of Lcr, so its ramp 3001, 3002 must come out on
        // channel 4.
        instrument->outputBlocks()[2].copyFrames(instrument->inputBlocks()[1], 0, 0, 2);
    };
    EXPECT_THAT(renderer->render(ramps(4, 2))[4], ElementsAre(3001, 3002));

    host::State state = instance->saveState();
    const AAX_Chunk chunk{.size = static_cast<std::int32_t>(state.size()), .data = state};
    EXPECT_EQ(instance->plugIn().SetChunk(7, chunk), AAX_Result::Success);
    EXPECT_EQ(instance->plugIn().SetChunk(8, chunk), AAX_Result::InvalidChunkId);
}

TEST_F(Description, AnInstanceThatCannotBeMadeSaysWhy)
{
    EXPECT_EQ(Parameters().Initialize({}), AAX_Result::NullObject);

    prepareInstrument = [](TestInstrument& created) { created.initializes = false; };
    EXPECT_THAT([this] { insert(); }, ThrowsMessage<host::Error>(HasSubstr("-20015")));
    prepareInstrument = [](TestInstrument&) { throw std::bad_alloc(); };
    EXPECT_THAT([this] { insert(); }, ThrowsMessage<host::Error>(HasSubstr("-20015")));

    const host::Effect effect = describe();
    // The effect was recorded before the list is emptied, so the host now asks for a type that is
    // no longer there.
    clearPlugInTypes();
    EXPECT_THAT([&] { host::Instance{effect}; }, ThrowsMessage<host::Error>(HasSubstr("-20004")));
    EXPECT_EQ(AB::IInstrument::instanceCount(), 0);
}

} // namespace
} // namespace KV::AAX
