#pragma once

#include <aax/AAX_IParameter.h>

namespace KV::AB {
class InterfaceAAX;
}

namespace KV::AAX {

/// One of the instrument's slots as an AAX parameter. It takes its names, range and texts from the instrument, and
/// turns the host's values into events for the audio thread. Any thread but the audio thread.
class Parameter final : public AAX_IParameter {
public:
    /// The instance must have its instrument for as long as the parameter is used.
    Parameter(AB::InterfaceAAX& instance, std::uint32_t slot);

    void SetNormalizedValue(double normalized) override;

    /// Takes effect at the start of the next block. The value is held to 0..1, and ignored if it is no number.
    void UpdateNormalizedValue(double normalized) override;
    double GetNormalizedValue() const override { return value; }

    std::optional<std::string> TextFromNormalized(double normalized) const override;
    std::optional<double> NormalizedFromText(const std::string& text) const override;

    /// A bool needs a discrete parameter of two steps, an integer a discrete one, and a float a continuous one.
    std::optional<AAX_Value> ValueFromNormalized(double normalized, AAX_ValueKind kind) const override;
    std::optional<double> NormalizedFromValue(const AAX_Value& plain) const override;

    /// A value that the instrument has already, for the host to record as an edit.
    void reportValueChange(float normalized);

    /// A value that the instrument has already, for the host to display only.
    void notifyValue(float normalized);

    /// Fetches the name and its short forms again.
    void updateName();

    /// Tells the host the instrument's value as `notifyValue` does. False, with nothing done, while a value of the
    /// host's is on its way to the instrument.
    bool followInstrumentValue();

    /// The host's own number for the colour.
    std::int32_t getHighlightColour() const noexcept { return highlightColour; }
    void setHighlightColour(std::int32_t colour) noexcept { highlightColour = colour; }

private:
    void setNames(const std::string& name);
    bool hasKind(AAX_ValueKind kind) const noexcept;
    void postChange(float previous, float normalized);

    AB::InterfaceAAX& instance;
    const std::uint32_t slot;
    float minimum = 0.0f;
    float maximum = 1.0f;
    std::atomic<float> value = 0.5f;
    /// Lets the next update through even if it repeats the value.
    std::atomic<bool> forceUpdate = true;
    std::atomic<int> updatesUnderWay = 0;
    std::atomic<std::uint64_t> lastEventTicket = 0;
    std::atomic<std::int32_t> highlightColour = 0;
};

} // namespace KV::AAX
