#pragma once

#include <ab/InterfaceAAX.h>
#include <ab/aax/StateCache.h>

#include <aax/AAX_CEffectParameters.h>

namespace KV::AAX {

class Parameter;

/// The host's handle on one instance, which it owns. It publishes the bypass at position 0 and the instrument's slots
/// behind it, and answers the chunk calls. Threads as for its base.
class Parameters final : public AAX_CEffectParameters {
public:
    ~Parameters() override;

    /// Null until the initialisation has succeeded.
    AB::InterfaceAAX* getInstance() const noexcept { return instance.get(); }
    AB::IInstrument* getInstrument() const noexcept { return instance ? instance->getInstrument() : nullptr; }

    /// Null for a slot that the instrument does not have.
    Parameter* getSlotParameter(int slot) const noexcept;

    void updateParameterName(int slot);
    void updateAllParameterNames();

    /// Reports every value that the host does not know yet, as an edit.
    void updateAllParameterValues();

    /// For slots that hold other parameters now: tells the host their names and values, and has nothing recorded.
    void refreshSlot(int slot);
    void refreshAllSlots();

    void TimerWakeup() override;
    AAX_Result NotificationReceived(AAX_Notification type, std::span<const std::byte> data) override;

    std::int32_t GetNumberOfChunks() const override { return 1; }
    AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_TypeId& id) const override;

    /// These three answer `IncorrectChunkSize` for a state that cannot be written, or that the instrument refuses.
    AAX_Result GetChunkSize(AAX_TypeId id, std::int32_t& size) override;
    AAX_Result GetChunk(AAX_TypeId id, AAX_Chunk& chunk) override;
    AAX_Result SetChunk(AAX_TypeId id, const AAX_Chunk& chunk) override;

    /// Always equal.
    AAX_Result CompareActiveChunk(const AAX_Chunk& chunk, bool& equal) const override;

private:
    AAX_Result EffectInit() override;
    AAX_Result requestInstance(const PlugInTypeInfo& type);
    void publishParameters();
    void postPlugInPointer(AAX_CPacket& packet) const;
    bool acceptsChunkId(AAX_TypeId id) const;
    bool restoreState(std::span<const std::byte> body);

    std::unique_ptr<AB::InterfaceAAX> instance;
    std::vector<Parameter*> slotParameters;
    StateCache stateCache;
    std::atomic<bool> restoring = false;
};

std::unique_ptr<AAX_Interface> createEffectParameters();

} // namespace KV::AAX
