/*
 * Builds a minimal component around one whole-number parameter and checks that QIntParameterUI
 * shows and writes it in the range 1 to 16. The component creates an audio part whose
 * findParameter() adds the parameter N1, and the UI object is bound to it by that identifier. A
 * write passes through the UI object into the parameter's clamp, and the text comes from the
 * parameter's formatter. The audio processing itself does nothing.
 */
#include <dsp/core/EffectBase.h>
#include <fxf/component/Component.h>
#include <fxf/component/ComponentAudio.h>
#include <fxf/presets/PresetHandler.h>
#include <fxf/ui/QComponentUI.h>
#include <fxf/ui/QIntParameterUI.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace KV::FXF::COMP;

/// Shows a normalized value as the whole number from 1 to 16 that it stands for.
void sixteenth(float normalized, std::string& text, const Component*)
{
    text = std::to_string(static_cast<int>(std::lround(1.0f + 15.0f * normalized))) + " of 16";
}

/// A parameter of the whole numbers from 1 to 16, which no product of the framework has yet.
class Count final : public ParameterBase {
public:
    explicit Count(Component& owner) : ParameterBase("Count", "N1", owner) { formatter = sixteenth; }

    int getIntMinimum() const override { return 1; }
    int getIntMaximum() const override { return 16; }

    // The other value setters end here, so number stays within 1 to 16: 40 becomes 16 and 0
    // becomes 1.
    void setValue(int newValue) override { number = std::clamp(newValue, 1, 16); }
    void setValue(bool newValue) override { setValue(static_cast<int>(newValue)); }
    // The cast picks the int overload; without it the call would recurse. It drops the fraction,
    // so 7.9 becomes 7.
    void setValue(float newValue) override { setValue(static_cast<int>(newValue)); }
    void getValue(int& result) const override { result = number; }
    void getValue(bool& result) const override { result = number != 0; }
    void getValue(float& result) const override { result = static_cast<float>(number); }
    // Inverse of getNormalized(): 7 is read as 6 / 15 = 0.4 and written back as 1 + 15 * 0.4 = 7.
    // Rounding matters, since 0.4 is inexact in float and truncation could turn a result just
    // below 7 into 6.
    void setNormalized(float normalized) override { setValue(static_cast<int>(std::lround(1 + 15 * normalized))); }
    float getNormalized() const override { return static_cast<float>(number - 1) / 15.0f; }
    float getNormalizedDefault() const override { return 0.0f; }
    float getNormalizedResetValue() const override { return 0.0f; }
    // The default and the preset value are both fixed at 1, so writes to them are ignored.
    void setDefaultValue(int) override {}
    void setDefaultValue(bool) override {}
    void setDefaultValue(float) override {}
    void getDefaultValue(int& result) const override { result = 1; }
    void getDefaultValue(bool& result) const override { result = true; }
    void getDefaultValue(float& result) const override { result = 1.0f; }
    void setPresetValue(int) override {}
    void setPresetValue(bool) override {}
    void setPresetValue(float) override {}
    void getPresetOrDefaultValue(int& result) const override { result = 1; }
    void getPresetOrDefaultValue(bool& result) const override { result = true; }
    void getPresetOrDefaultValue(float& result) const override { result = 1.0f; }
    void applyValue() override {}
    void applyDefaultValue() override {}
    void applyPresetOrDefaultValue() override {}
    void refreshValue() override {}
    bool getState(KV::FXF::StateMap&, KV::FXF::ChunkType) override { return false; }
    void getChunk(KV::GP::Stream&, KV::FXF::ChunkType) override {}
    bool setState(const KV::FXF::StateMap&, KV::FXF::ChunkType) override { return false; }
    bool setChunk(KV::GP::Stream&, KV::FXF::ChunkType) override { return false; }
    bool skipChunk(KV::GP::Stream&) override { return false; }
    void reapplyLoadedValue() override {}
    bool isFloat() const override { return false; }
    bool isInt() const override { return true; }
    bool isBool() const override { return false; }

private:
    int number = 1;
};

struct Silent final : KV::DSP::EffectBase {
    bool onInitialize() override { return true; }
    void onUninitialize() override {}
    void onPrepare() override {}
    void onReset() override {}
    void onStartProcessing(bool) override {}
    void onStopProcessing(bool) override {}
};

class CountingAudio final : public ComponentAudio<Silent, 56> {
public:
    CountingAudio(Component& component, const HostLink& link) : ComponentAudio(component, link), count(component) {}

    // Answers for its own identifier first and leaves the others to the base class. The method is
    // const but hands out a non-const pointer, which is why count is mutable.
    ParameterBase* findParameter(std::string_view id) const override
    {
        return id == count.id ? &count : ComponentAudio::findParameter(id);
    }

    void process(unsigned, float* const*) override {}
    void processControl() override {}

private:
    mutable Count count;
};

struct Counting final : Component {
    const std::string& getName() const override { return name; }
    std::unique_ptr<IComponentAudio> createAudio(const HostLink& link) override
    {
        return std::make_unique<CountingAudio>(*this, link);
    }

    std::string name = "Counting";
};

// Member order matters: handler and ui are built from component, so it is constructed before them
// and destroyed after them. initialize() runs in the constructor body, when all the members
// already exist.
struct WholeNumbers : testing::Test {
    WholeNumbers() { component.initialize(link); }

    HostLink link{nullptr};
    Counting component;
    KV::FXF::APP::PresetHandler handler{nullptr, component};
    QComponentUI ui{component, handler, nullptr};
};

TEST_F(WholeNumbers, AreShownAndWrittenInTheRangeOfTheirParameter)
{
    QIntParameterUI count(ui, "N1");
    EXPECT_EQ(count.property("minimumValue").toInt(), 1);
    EXPECT_EQ(count.property("maximumValue").toInt(), 16);
    for (const int number : {1, 7, 16}) {
        count.setProperty("value", number);
        EXPECT_EQ(count.property("value").toInt(), number);
        EXPECT_EQ(count.getValueStr(), QString::number(number) + " of 16");
    }
    // The text must follow what the parameter kept after clamping, not the 40 that was written.
    count.setProperty("value", 40);
    EXPECT_EQ(count.getValueStr(), "16 of 16") << "the parameter's own limit shows at once";
}

} // namespace
