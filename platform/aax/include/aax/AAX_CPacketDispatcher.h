#pragma once

#include <aax/AAX_CParameterManager.h>
#include <aax/AAX_IController.h>

#include <deque>
#include <functional>

/// The bytes for one data-in port.
class AAX_CPacket {
public:
    template <typename T>
    void Set(const T& value)
    {
        const auto source = std::as_bytes(std::span<const T, 1>(&value, 1));
        bytes.assign(source.begin(), source.end());
    }

    std::span<const std::byte> Bytes() const noexcept { return bytes; }

private:
    std::vector<std::byte> bytes;
};

/// Turns changed parameters into packets for the process procedure. Packets are registered on the main thread before
/// the host sees the instance; the rest is for any thread but the audio thread.
class AAX_CPacketDispatcher {
public:
    using Handler = std::function<void(AAX_CPacket& packet)>;

    explicit AAX_CPacketDispatcher(const AAX_CParameterManager& parameters) : parameters(parameters) {}

    /// Every packet starts out due, so that it is sent once even if `id` names no parameter and never changes.
    void RegisterPacket(std::string id, AAX_FieldIndex port, Handler handler);

    /// The packet is the value of the parameter `id`; a bool travels as an `int32_t`.
    void RegisterSingleValuePacket(const std::string& id, AAX_FieldIndex port);

    void SetDirty(std::string_view id) noexcept;

    /// Posts what is due. A packet that the host refuses stays due.
    AAX_Result Dispatch(AAX_IController& controller);

private:
    struct Route {
        std::string id;
        AAX_FieldIndex port = 0;
        Handler handler;
        std::atomic<bool> due = true;
    };

    const AAX_CParameterManager& parameters;
    std::deque<Route> routes;
    std::mutex dispatchMutex;
};
