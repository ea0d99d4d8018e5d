/*
 * Hands out seeds from one shared atomic counter, which starts at a random value unless
 * setSeedCounter fixes it.
 */
#include <dsp/primitives/Seed.h>

#include <atomic>
#include <random>

namespace KV::DSP {
namespace {

std::atomic<std::uint32_t>& counter()
{
    static std::atomic<std::uint32_t> value = std::random_device{}();
    return value;
}

} // namespace

std::uint32_t nextSeed() noexcept
{
    return counter()++;
}

void setSeedCounter(std::uint32_t value) noexcept
{
    counter() = value;
}

} // namespace KV::DSP
