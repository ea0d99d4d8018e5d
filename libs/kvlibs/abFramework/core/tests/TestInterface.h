/*
 * Gives the tests a silent instrument whose accepted rate and latency they can set, and an
 * interface that owns it and is activated on construction. The interface ignores its host
 * callbacks, except that it records each latency it is told has changed.
 */
#pragma once

#include <ab/InterfaceBase.h>

namespace KV::AB {

/// An instrument that passes no audio, with a range of -10 to 30 on every slot.
struct PlainInstrument : IInstrument {
    explicit PlainInstrument(InterfaceBase& host) : IInstrument(host, 10) {}

    void process() override {}
    void onActivated() override {}
    void suspend() override {}
    void setSampleRate(std::uint32_t newRate) override { rate = newRate; }
    // Without `onlyRate` every candidate is accepted, even 0.
    bool acceptsSampleRate(std::uint32_t candidate) const override { return !onlyRate || candidate == *onlyRate; }
    std::uint32_t getLatency() const override { return latency; }

    void getParameterInfo(std::uint32_t slot, ParameterInfo& info) const override
    {
        // The base fills in the description first, so the range set below holds whatever it wrote.
        IInstrument::getParameterInfo(slot, info);
        info.minValue = -10.0f;
        info.maxValue = 30.0f;
    }

    std::optional<std::uint32_t> onlyRate;
    std::uint32_t rate = 0;
    std::uint32_t latency = 0;
};

/// An activated instance without a host.
struct TestInterface : InterfaceBase {
    explicit TestInterface(std::optional<std::uint32_t> onlyRate = {}, std::uint32_t inputs = 2,
                           std::uint32_t outputs = 2)
        : InterfaceBase(inputs, outputs)
    {
        // The restriction has to be in place before activation, so that no rate is chosen without
        // it. The raw pointer is taken before ownership moves to the base, and is valid only until
        // the instrument is released.
        auto created = std::make_unique<PlainInstrument>(*this);
        created->onlyRate = onlyRate;
        plain = created.get();
        setInstrument(std::move(created));
        activate();
    }

    void sendMidiOut(const Event&) override {}
    void beginParameterEdit(int) override {}
    void automateParameter(int, float) override {}
    void endParameterEdit(int) override {}
    void notifyParameterValue(int, float) override {}
    void refreshParameterValues() override {}
    void parametersChanged(int, int) override {}
    void getTransport(TransportInfo&) override {}
    void latencyChanged() override { reportedLatencies.push_back(computeLatency()); }

    PlainInstrument* plain;
    std::vector<std::uint32_t> reportedLatencies;
};

} // namespace KV::AB
