#pragma once

#include <dsp/primitives/SyncHelper.h>

#include <atomic>

namespace KV::DSP {

/// The rate setting of one modulation effect, kept where any thread can change and read it without a lock. Tempos are
/// in beats per minute.
class SharedRate {
public:
    void setSynced(bool synced, double tempo);
    void setNormalized(float normalized, double tempo);
    void applyTempo(double tempo);
    void clear() noexcept { packed = Packed{}; }

    SyncHelper::Setting setting() const noexcept { return packed.load().unpacked(); }
    /// A helper with this setting, to ask for the position of the control or for texts.
    SyncHelper helper() const;

private:
    struct alignas(8) Packed {
        /// Negative while synced.
        float signedRate = 1.0f;
        float position = 0.0f;

        static Packed from(const SyncHelper::Setting& setting) noexcept;
        SyncHelper::Setting unpacked() const noexcept;
    };

    template <class Change>
    void update(double tempo, Change change);

    std::atomic<Packed> packed;
};

} // namespace KV::DSP
