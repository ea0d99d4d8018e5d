/*
 * Supplies the test instrument and the fixture that the tests build on. The fixture attaches an
 * application that gets its instrument and editor through hooks, and insert() describes the
 * plug-in, makes an instance and puts a renderer on top of it. The instrument keeps what reaches
 * it in public fields, and its duringBlock hook lets a test act from within processing. Plug-in
 * types and prepareInstrument have to be set before insert(), since they are used while the
 * instance is made.
 */
#pragma once

#include <ab/aax/App.h>
#include <ab/aax/EffectDescription.h>
#include <ab/aax/PlugInTypes.h>

#include <gmock/gmock.h>
#include <gp/MemoryStream.h>
#include <host/Renderer.h>
#include <uia/AppModule.h>
#include <uia/Application.h>

#include <algorithm>

namespace KV::AAX {

/// Copies its inputs to its outputs. Slot 0 is a mode: from 0.5 up, slot 1 shows another parameter.
struct TestInstrument : AB::IInstrument {
    static constexpr std::uint32_t slotCount = 5;

    // Room for 1000 events up front, so that push_back() in process() does not allocate while a
    // test counts heap calls.
    explicit TestInstrument(AB::InterfaceBase& host) : IInstrument(host, slotCount) { seen.reserve(1000); }

    bool initialize() override { return initializes; }
    void onActivated() override {}
    void suspend() override {}
    void setOffline(bool offline) override { offlineCalls.push_back(offline); }
    void setSampleRate(std::uint32_t rate) override { rates.push_back(rate); }
    bool acceptsSampleRate(std::uint32_t rate) const override { return !onlyRate || rate == *onlyRate; }
    void setCurrentProgram(int index) override { programs.push_back(index); }

    void process() override
    {
        AB::Event event;
        for (std::int32_t next = 0; next != AB::EventList::noEvent;) {
            // Takes the events at one position until there are no more; `next` then holds the
            // following position or noEvent. `now` is a copy because the call writes to `next`.
            for (const std::int32_t now = next; getHost()->nextEventAt(now, event, next);) {
                seen.push_back(event);
                if (event.type == AB::EventType::ParameterChange)
                    setParameterFromHost(event.index, event.parameterValue());
            }
        }
        outputBlocks()[0].copyFrames(inputBlocks()[0], 0, 0, inputBlocks().frameCount());
        // Runs last, so the hook sees the block's new parameter values and may overwrite the
        // copied output.
        if (duringBlock)
            duringBlock();
    }

    // Index into `values` of what the slot shows at present. Index 5, one past the slots, is
    // Phaser, which takes the place of Chorus Depth in slot 1 while slot 0 is at 0.5 or more.
    std::size_t occupant(std::uint32_t slot) const { return slot == 1 && values[0] >= 0.5f ? slotCount : slot; }
    float getParameterValue(std::uint32_t slot) const override { return values[occupant(slot)]; }

    void setParameterFromHost(std::uint32_t slot, float normalized) override
    {
        values[occupant(slot)] = normalized;
        // A new mode may change the name and value of slot 1 without an edit to that slot, so the
        // host has to be told.
        if (slot == 0)
            getHost()->parametersChanged(AB::InterfaceBase::allSlots, -1);
    }

    void getParameterName(std::uint32_t slot, std::size_t maxLength, std::string& name) const override
    {
        const std::string names[] = {"Mode", "Chorus Depth", "Voices", "Shape", "Link", "Phaser"};
        name = names[occupant(slot)].substr(0, maxLength);
    }

    void getParameterInfo(std::uint32_t slot, AB::ParameterInfo& info) const override
    {
        IInstrument::getParameterInfo(slot, info);
        // The new value is built in full before it is assigned, so the name can be carried over
        // from the old one. Fields not listed go back to their defaults.
        if (slot == 2)
            info = {.name = info.name,
                    .valueType = AB::ParameterValueType::Integer,
                    .minValue = 2,
                    .maxValue = 6,
                    .defaultValue = 3,
                    .stepCount = 4};
        info.stepCount = slot == 3 ? 127 : info.stepCount;
        info.twoState = slot == 4 ? 1 : 0;
    }

    // Writes the raw floats, including the one that no slot shows at the moment: 6 * 4 = 24 bytes.
    // They are written even if the method then returns false.
    bool getChunk(GP::MemoryStream& stream) override
    {
        ++serialisations;
        stream.writeBytes(values.data(), sizeof values);
        return writesState;
    }

    bool setChunk(GP::MemoryStream& stream) override
    {
        // A chunk of any other length is refused before the values are touched.
        if (stream.getStorage()->getRemaining() != sizeof values)
            return false;
        stream.getStorage()->read(values.data(), sizeof values);
        getHost()->parametersChanged(AB::InterfaceBase::allSlots, -1);
        return true;
    }

    std::optional<std::string> getStateFingerprint() override { return testing::PrintToString(values); }

    bool initializes = true;
    bool writesState = true;
    std::optional<std::uint32_t> onlyRate;
    std::function<void()> duringBlock;

    std::array<float, slotCount + 1> values = {0.0f, 0.25f, 0.25f, 0.0f, 0.0f, 0.75f};
    std::vector<AB::Event> seen;
    std::vector<std::uint32_t> rates;
    std::vector<int> programs;
    std::vector<bool> offlineCalls;
    int serialisations = 0;
};

/// A running application whose instances have a `TestInstrument`, and a host to insert them.
class PlugInTest : public testing::Test, private UIA::AppModule {
protected:
    PlugInTest()
    {
        registerProductPlugInTypes();
        // The application holds a reference to this fixture and reaches the hooks through it.
        attachApplication(std::make_unique<TestApp>(*this));
    }

    // The list of types belongs to no fixture, so without this it would carry over into the next
    // test.
    ~PlugInTest() override { clearPlugInTypes(); }

    static host::Effect describe() { return host::recordDescription(GetEffectDescriptions).effects.at(0); }

    /// Replaces the instance.
    void insert(const host::InstanceOptions& options = {})
    {
        // The renderer works on the instance, so it goes before emplace() destroys the old one.
        renderer.reset();
        instance.emplace(describe(), options);
        renderer.emplace(*instance);
        // Started last, which keeps reports from the creation out of the journal.
        instance->journal().startRecording();
    }

    /// Every channel counts up from its number times 1000, plus 1.
    static host::Audio ramps(std::size_t channels, std::size_t frames)
    {
        host::Audio audio(channels, frames);
        // Incremented before it is returned, so channel 1 begins with 1001. Floats hold these
        // whole numbers exactly, which lets tests compare samples for equality.
        for (std::size_t channel = 0; channel < channels; ++channel)
            std::ranges::generate(audio[channel], [next = 1000.0f * channel]() mutable { return ++next; });
        return audio;
    }

    std::function<void(TestInstrument&)> prepareInstrument = [](TestInstrument&) {};
    std::function<AB::Editor*(AB::IInstrument*)> makeEditor = [](AB::IInstrument*) { return nullptr; };
    // Not owned. Points to the instrument created last and is valid as long as its instance lives.
    TestInstrument* instrument = nullptr;
    std::optional<host::Instance> instance;
    // Declared after the instance, and so destroyed before it.
    std::optional<host::Renderer> renderer;

private:
    struct TestApp : App<UIA::Application, TestInstrument, AB::InterfaceAAX> {
        explicit TestApp(PlugInTest& test) : test(test) {}

        std::unique_ptr<TestInstrument> createInstrument(AB::InterfaceAAX& plugIn) override
        {
            auto created = std::make_unique<TestInstrument>(plugIn);
            test.instrument = created.get();
            // Runs before the instrument is handed over, so the hook can decide what initialize()
            // will answer, or throw in its place.
            test.prepareInstrument(*created);
            return created;
        }

        AB::Editor* createEditor(AB::IInstrument* owner) override { return test.makeEditor(owner); }

        PlugInTest& test;
    };

    bool start() override { return true; }
    void stop(bool) override {}
};

} // namespace KV::AAX
