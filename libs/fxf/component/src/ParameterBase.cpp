/*
 * Holds what parameters of either kind share: flags, observer bits and the announcement of
 * changes. Each observer owns one bit of changeWord; announceChange sets them all, and takeChange
 * clears just the caller's.
 */
#include <fxf/component/ParameterBase.h>

#include <fxf/component/Component.h>

#include <bit>

namespace KV::FXF::COMP {
namespace {

constexpr int maxObservers = 31;

} // namespace

ParameterBase::ParameterBase(std::string name, std::string id, Component& owner)
    : owner(owner), name(std::move(name)), id(std::move(id))
{
}

void ParameterBase::setNormalizedFromHost(float normalized)
{
    // While this flag is up, announceChange does not send the host its own value back.
    setFlag(FromHost, true);
    setNormalized(normalized);
    setFlag(FromHost, false);
}

void ParameterBase::setFlag(Flag flag, bool on) noexcept
{
    if (on)
        flags |= flag;
    else
        flags &= ~flag;
}

std::uint32_t ParameterBase::allocateObserverBit() noexcept
{
    // Finds the lowest free bit: a mask of binary 101 gives position 1 and so bit 2. With 31 bits
    // taken the result is 0, for which takeChange answers false.
    const int position = std::countr_one(observerMask);
    const std::uint32_t bit = position < maxObservers ? 1u << position : 0;
    observerMask |= bit;
    return bit;
}

void ParameterBase::releaseObserverBit(std::uint32_t bit) noexcept
{
    observerMask &= ~bit;
}

bool ParameterBase::takeChange(std::uint32_t observerBit) noexcept
{
    // Reads and clears in one atomic step, so a change announced in between is not lost.
    return (changeWord.fetch_and(~observerBit) & observerBit) != 0;
}

std::string ParameterBase::valueText(float normalized) const
{
    std::string text;
    if (formatter)
        formatter(normalized, text, &owner);
    return text;
}

void ParameterBase::notifyHost()
{
    owner.getAudio()->performEdit(*this);
}

DSP::EffectBase& ParameterBase::getEffect() const
{
    return owner.getAudio()->getEffect();
}

void ParameterBase::announceChange()
{
    // Only the report to the host can be held back; owner and observers hear of each change.
    if (!hasFlag(FromHost) && muteHostReport == 0)
        notifyHost();
    owner.onParameterChanged(*this);
    // Also sets bits that nobody owns yet, so a new observer can find a change waiting from before
    // its time.
    changeWord = ~0u;
}

} // namespace KV::FXF::COMP
