#pragma once

#include <aax/AAX_CParameterManager.h>
#include <aax/AAX_IController.h>
#include <aax/AAX_ITransport.h>

inline constexpr std::string_view AAX_MasterBypassId = "MasterBypassID";

/// What the host lends one instance. Each may be missing, and outlives the instance if it is not.
struct AAX_InstanceServices {
    AAX_IController* controller = nullptr;
    AAX_IAutomationDelegate* automation = nullptr;
    const AAX_ITransport* transport = nullptr;
};

/// One plug-in instance as the host sees it. It is made, initialised and deleted on the main thread; the other
/// operations may come from any thread but the audio thread, unless they say otherwise.
class AAX_IEffectParameters : public AAX_Interface {
public:
    virtual AAX_Result Initialize(const AAX_InstanceServices& services) noexcept = 0;

    virtual const AAX_CParameterManager& GetParameterManager() const noexcept = 0;

    /// The host's word on a value, whether it comes from automation, its own controls or a request of the plug-in's.
    virtual AAX_Result UpdateParameterNormalizedValue(std::string_view id, double normalized) = 0;

    /// The host calls this after `Initialize` and after it has updated values.
    virtual AAX_Result GeneratePackets() = 0;

    /// The host calls this on its main thread many times a second, for work that the audio thread had to put off.
    virtual void TimerWakeup() = 0;

    virtual AAX_Result NotificationReceived(AAX_Notification type, std::span<const std::byte> data) = 0;

    virtual std::int32_t GetNumberOfChunks() const = 0;
    virtual AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_TypeId& id) const = 0;

    /// The host asks for the size, makes that much room, and then asks for the chunk.
    virtual AAX_Result GetChunkSize(AAX_TypeId id, std::int32_t& size) = 0;
    virtual AAX_Result GetChunk(AAX_TypeId id, AAX_Chunk& chunk) = 0;
    virtual AAX_Result SetChunk(AAX_TypeId id, const AAX_Chunk& chunk) = 0;
    virtual AAX_Result CompareActiveChunk(const AAX_Chunk& chunk, bool& equal) const = 0;
};
