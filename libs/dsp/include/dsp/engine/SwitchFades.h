#pragma once

#include <dsp/primitives/ParameterRampBank.h>

namespace KV::DSP {

/// The changes that would click if they were made while the signal is audible.
enum class Switch { Routing, ModulationMode, Style, DigitalQuality, BucketType, ModulationRouting, FeedbackLoop };

/// Hides each Switch behind a fade of its own: out, the change, and in again. Audio thread only.
class SwitchFades {
public:
    SwitchFades(float sampleRate, int blockSize) noexcept;

    /// Starts the fade-out, unless the switch is waiting already.
    void request(Switch change) noexcept;

    /// The product of the fades.
    float gain() const noexcept { return product; }
    /// A switch is requested only between blocks, so this holds for a block.
    bool isFading() const noexcept { return busy; }

    /// Steps one sample on, and calls `apply` with each switch whose fade has reached silence.
    template <class Apply>
    void step(Apply apply)
    {
        if (busy)
            forEachBit(stepFades(), [&](std::size_t change) { apply(static_cast<Switch>(change)); });
    }

    /// Applies what is waiting, and ends all fades.
    template <class Apply>
    void finish(Apply apply)
    {
        forEachBit(endFades(), [&](std::size_t change) { apply(static_cast<Switch>(change)); });
    }

    void endBlock() noexcept;

private:
    // Both answer with the switches to apply, one bit each.
    LaneMask stepFades() noexcept;
    LaneMask endFades() noexcept;

    std::array<ParameterRampBank<1>, 7> fades;
    LaneMask waiting = 0;
    float product = 1.0f;
    bool busy = false;
};

} // namespace KV::DSP
