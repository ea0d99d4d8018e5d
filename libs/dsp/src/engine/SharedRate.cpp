/*
 * Keeps a rate's sync switch, rate and position in one atomic, so that readers get a matching set.
 * Each change unpacks them into a scratch SyncHelper, alters that and swaps the packed result back
 * in.
 */
#include <dsp/engine/SharedRate.h>

#include <cmath>

namespace KV::DSP {

// The sign carries the sync switch: a synced rate of 2 is stored as -2.
SharedRate::Packed SharedRate::Packed::from(const SyncHelper::Setting& setting) noexcept
{
    // A position on the edge of a note's slot must not be rounded into the slot before.
    auto position = static_cast<float>(setting.position);
    if (setting.synced && position < setting.position)
        position = std::nextafter(position, 1.0f);
    return {static_cast<float>(setting.synced ? -setting.rate : setting.rate), position};
}

SyncHelper::Setting SharedRate::Packed::unpacked() const noexcept
{
    // The sign bit, unlike a comparison with zero, also recognises a synced rate of zero, stored
    // as -0.
    return {.synced = std::signbit(signedRate), .rate = std::abs(signedRate), .position = position};
}

template <class Change>
void SharedRate::update(double tempo, Change change)
{
    static_assert(std::atomic<Packed>::is_always_lock_free);
    SyncHelper scratch;
    scratch.setTempo(tempo);
    Packed before = packed;
    do {
        // A failed exchange reloads `before`, so each try starts from the current setting.
        scratch.adopt(before.unpacked());
        change(scratch);
    } while (!packed.compare_exchange_weak(before, Packed::from(scratch.getSetting())));
}

void SharedRate::setSynced(bool synced, double tempo)
{
    update(tempo, [&](SyncHelper& rate) { rate.setSyncEnabled(synced); });
}

void SharedRate::setNormalized(float normalized, double tempo)
{
    update(tempo, [&](SyncHelper& rate) { rate.setNormalizedRate(normalized); });
}

void SharedRate::applyTempo(double tempo)
{
    update(tempo, [&](SyncHelper& rate) { rate.setTempo(tempo); });
}

SyncHelper SharedRate::helper() const
{
    SyncHelper result;
    result.adopt(setting());
    return result;
}

} // namespace KV::DSP
