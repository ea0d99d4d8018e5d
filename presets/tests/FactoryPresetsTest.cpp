// The files that the build has made, found and loaded as the plug-in does it.

#include "Audition.h"

#include <dsp/primitives/Seed.h>
#include <fxf/presets/KVSPresetManager.h>
#include <fxf/presets/PresetDatabase.h>
#include <generator/PresetFramework.h>
#include <kv-sound/ItemIterator.h>
#include <kv-sound/Repository.h>
#include <product/FactoryPresetNames.h>
#include <support/Sanitizers.h>

#include <gmock/gmock.h>

#include <set>

namespace {

using namespace KV::FXF::DB;
using KV::FXFDELAYZR::factoryPresetNames;
using Values = support::DelayInstance::Values;

// The counter is set before the instance is built, so whatever the instance draws from it while
// being built starts from the same point in each test.
support::DelayInstance seededInstance()
{
    KV::DSP::setSeedCounter(1);
    return support::DelayInstance();
}

class FactoryPresets : public testing::Test {
protected:
    FactoryPresets() { PresetDatabase::instance().rescan(); }
    // A fatal assertion returns from its function, which a constructor does not allow, so the
    // count is checked here. When it fails, the test's body is skipped, and `presets.front()` is
    // not reached with an empty list.
    void SetUp() override { ASSERT_EQ(presets.size(), 290u); }

    generator::PresetFramework framework;
    // Has to refer to the database's own list: it is bound before the constructor's body rescans,
    // and a copy taken here would miss what the scan finds.
    const PresetList& presets = PresetDatabase::instance().getFactoryPresets();
    support::DelayInstance instance = seededInstance();
    KVSPresetManager manager{instance.component};
};

TEST_F(FactoryPresets, AreListedInOrderUnderIdentifiersThatNeverChange)
{
    Path folder;
    factoryPresetFolder(folder);
    std::set<KV::SOUND::Uuid> uuids;
    for (const Preset& preset : presets) {
        EXPECT_EQ(preset.path, presetFilePath(folder, factoryPresetNames().at(preset.index)));
        EXPECT_EQ(preset.name, presetNameOf(preset.path));
        uuids.insert(preset.uuid);
    }
    EXPECT_EQ(uuids.size(), presets.size());
    // Identifiers could all have changed and still be distinct; pinning part of one catches that.
    EXPECT_EQ(presets.front().uuid.data1, 0x75e59a45u);
}

/// What a factory file holds before its values, and the two switches of the pattern link, as stored.
struct StoredState {
    std::uint32_t version = 0;
    std::uint32_t viewSize = 0;
    std::uint8_t processingStopped = 0;
    std::map<std::string, std::uint8_t> links;

    // Reads the header, then the entries, each led by an identifier. Nothing in an entry gives its
    // length: the parameter's type does, so an unknown identifier ends the read with false. True
    // also requires that no byte is left over.
    bool read(KV::GP::Stream& stream, const support::DelayInstance& instance)
    {
        version = stream.readUInt32();
        viewSize = stream.readUInt32();
        processingStopped = stream.readUInt8();
        const std::uint32_t count = stream.readUInt32();
        for (std::uint32_t entry = 0; entry < count; ++entry) {
            const std::string id = stream.readUTF16String();
            const auto* parameter = instance.audio().findParameter(id);
            if (!parameter)
                return false;
            // Such an entry is an identifier without a value, so the next one follows at once.
            if (!parameter->hasFlag(KV::FXF::COMP::ParameterBase::Persistent))
                continue;
            // Each value is read even if it is not kept, to bring the stream to the next entry: a
            // float, or one byte for the rest.
            if (parameter->isFloat())
                stream.readFloat();
            else if (const std::uint8_t stored = stream.readUInt8(); id == "A61" || id == "B62")
                links[id] = stored;
        }
        return stream.getStorage()->getRemaining() == 0;
    }
};

// Loading a preset that was stored stopped would reset the effect each time, and the two links are one setting.
TEST_F(FactoryPresets, AreStoredRunningWithoutAViewSizeAndWithBothLinkSwitchesAlike)
{
    for (const Preset& preset : presets) {
        SCOPED_TRACE(preset.name);
        KV::SOUND::Repository repository;
        ASSERT_TRUE(repository.read(preset.path).isOk());
        const KV::SOUND::HPreset item = KV::SOUND::ItemIterator<KV::SOUND::HPreset>(repository.getRoot()).current();
        EXPECT_EQ(repository.getAuthoringApp(item), 30u);
        StoredState stored;
        ASSERT_TRUE(repository.readPresetChunk(
            item, [&](KV::GP::Stream& stream) { return stored.read(stream, instance); }, true));
        EXPECT_EQ(stored.version, 1u);
        EXPECT_EQ(stored.viewSize, 0u);
        EXPECT_EQ(stored.processingStopped, 0u);
        // Checked first, as `operator[]` would add a missing switch as 0, and two missing ones
        // would then look alike.
        ASSERT_EQ(stored.links.size(), 2u);
        EXPECT_EQ(stored.links["A61"], stored.links["B62"]);
    }
}

TEST_F(FactoryPresets, TheFirstHoldsTheDefaultsAndNoTwoAreAlike)
{
    const Values defaults = instance.values();
    std::map<Values, std::string> names;
    for (const Preset& preset : presets) {
        ASSERT_TRUE(manager.loadPreset(preset));
        // If the same values came up before, `emplace` keeps the older entry, whose name then
        // appears in the message.
        const auto [entry, isNew] = names.emplace(instance.values(), preset.name);
        EXPECT_TRUE(isNew) << preset.name << " is " << entry->second;
    }
    EXPECT_EQ(names[defaults], "INIT - Tessaro ZR");
}

TEST_F(FactoryPresets, LoadWithoutStoppingAndStayUnmodifiedAtSlowAndFastTempos)
{
    for (const double tempo : {66.0, 190.0}) {
        instance.audio().getEffect().setTempo(tempo);
        for (const Preset& preset : presets) {
            SCOPED_TRACE(preset.name);
            ASSERT_TRUE(manager.loadPreset(preset));
            ASSERT_FALSE(instance.component.isProcessingStopped());
            instance.play(std::vector<float>(instance.blockSize));
            for (const auto& parameter : instance.audio().getParameters())
                parameter->refreshValue();
            EXPECT_FALSE(instance.component.isPresetModified()) << tempo << " BPM";
        }
    }
}

TEST_F(FactoryPresets, TogetherUseEverythingThatTheEffectOffers)
{
    std::map<std::string, std::set<float>> valuesUsed;
    for (const Preset& preset : presets) {
        ASSERT_TRUE(manager.loadPreset(preset));
        for (const auto& [id, value] : instance.values())
            valuesUsed[id].insert(value);
    }
    // These belong to the session, not to a sound.
    const std::set<std::string> leftAlone{"M6", "E69", "I70"};
    for (const auto& [id, values] : valuesUsed) {
        const auto& parameter = instance[id];
        if (parameter.name == "-" || leftAlone.contains(id))
            continue;
        // Counts what the user reads, so two values with the same text count once. A continuous
        // parameter needs two texts; one with five steps needs all five.
        std::set<std::string> texts;
        for (const float value : values)
            texts.insert(parameter.valueText(value));
        EXPECT_GE(texts.size(), parameter.continuous ? 2 : parameter.numSteps) << parameter.name << ", " << id;
    }
}

// The sound test below expects these, and no others, to keep sounding. A new preset that sustains
// itself must have Drone in its name or be added here.
bool isDrone(const Preset& preset)
{
    return preset.name.find("Drone") != std::string::npos || preset.name == "Infinite Ramp" || preset.name == "Loopo";
}

// Plays up to 32 windows of half a second and stops at the first faint one. Call it after the
// phrase, whose tail it listens to. A level that is NaN is never below the limit.
bool diesAway(Audition& audition)
{
    constexpr double longestTailSeconds = 16.0;
    constexpr double windowSeconds = 0.5;
    constexpr double faintDb = -24.0;
    for (double elapsed = 0.0; elapsed < longestTailSeconds; elapsed += windowSeconds)
        if (audition.playSilence(windowSeconds) < faintDb)
            return true;
    return false;
}

/// The presets are dealt out to several tests, which can run side by side. An unoptimised engine is too slow for more
/// than one share.
constexpr std::size_t shareCount = 10;
// Under the address sanitizer only share 0 is played: presets 0, 10, 20 and so on to 280, which
// are 29 of the 290.
constexpr std::size_t sharesPlayed = SUPPORT_ADDRESS_SANITIZER ? 1 : shareCount;

class FactorySounds : public FactoryPresets, public testing::WithParamInterface<std::size_t> {};

TEST_P(FactorySounds, AreAsLoudAsTheDrySoundAndOnlyDronesSustainThemselves)
{
    // Share 3 plays presets 3, 13, 23 and so on to 283. The step stays ten however many shares are
    // played, so shares never overlap.
    for (std::size_t index = GetParam(); index < presets.size(); index += shareCount) {
        const Preset& preset = presets[index];
        SCOPED_TRACE(preset.name);
        ASSERT_TRUE(manager.loadPreset(preset));
        // Loading leaves the effect running, so stopping and starting it here is what keeps the
        // last preset's tail out of the measurement.
        instance.component.stopProcessing(false);
        instance.component.startProcessing(false);

        Audition audition(instance);
        // The defaults, with an echo as loud as the source, are the loudest.
        EXPECT_THAT(audition.playPhrase(), testing::AllOf(testing::Gt(-2.0), testing::Lt(3.0)));
        EXPECT_EQ(diesAway(audition), !isDrone(preset));
        EXPECT_LT(audition.getPeak(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Share, FactorySounds, testing::Range<std::size_t>(0, sharesPlayed));

} // namespace
