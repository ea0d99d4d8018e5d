#pragma once

#include <aax/Types.h>
#include <gp/MemoryStream.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace KV::AB {
class IInstrument;
}

namespace KV::AAX {

/// Holds an instrument's serialised state from the host's question for its size until the host fetches it. Hosts ask
/// often, so it is reused for a while as long as the state has not changed. Any thread but the audio thread.
class StateCache {
public:
    static constexpr std::chrono::seconds lifetime{5};

    /// The size of the state as it is now; nothing when the instrument cannot write it.
    std::optional<std::int32_t> refresh(AB::IInstrument& instrument, std::chrono::nanoseconds now);

    /// Copies what `refresh` last measured and answers its size; nothing when there is none, or no room for it.
    std::optional<std::int32_t> copyTo(std::span<std::byte> destination) const;

private:
    bool serialise(AB::IInstrument& instrument);

    mutable std::mutex mutex;
    GP::MemoryStream stream;
    std::optional<std::int32_t> size;
    std::optional<std::string> fingerprint;
    std::chrono::nanoseconds madeAt{};
};

} // namespace KV::AAX
