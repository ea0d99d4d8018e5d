#include "TransferState.h"

#include "Lasting.h"
#include "StoredValues.h"

namespace kv::uret {

namespace {

constexpr const char* switchValue = "uret-allow-transfer";

Lasting<TransferState> cachedState;

TransferState stateFor(bool allowed)
{
    return allowed ? TransferState::Allowed : TransferState::Forbidden;
}

TransferState readFromRegistry()
{
    std::optional<std::int32_t> value = readStoredInt(productKeyName(), switchValue);
    if (!value)
        value = readStoredInt(sharedKeyName, switchValue);
    return value ? stateFor(*value != 0) : TransferState::NoValue;
}

} // namespace

TransferState readTransferAllowed()
{
    return cachedState.use([](TransferState& state) {
        if (state == TransferState::NotRead)
            state = readFromRegistry();
        return state;
    });
}

void storeTransferAllowed(bool allowed)
{
    cachedState.use([allowed](TransferState& state) {
        if (std::exchange(state, stateFor(allowed)) != stateFor(allowed))
            storeInt(productKeyName(), switchValue, allowed ? 1 : 0);
    });
}

void forgetTransferState()
{
    cachedState.set(TransferState::NotRead);
}

} // namespace kv::uret
