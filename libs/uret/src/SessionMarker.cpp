#include "SessionMarker.h"

#include "StoredValues.h"

namespace kv::uret {

namespace {

constexpr const char* markValue = "uret-init";

} // namespace

SessionMarker::SessionMarker(std::string productKey)
    : keyName(std::move(productKey)), previousRunAbnormal(readStoredInt(keyName, markValue).value_or(0) != 0)
{
    if (!previousRunAbnormal)
        storeInt(keyName, markValue, 1);
}

SessionMarker::~SessionMarker()
{
    storeInt(keyName, markValue, 0);
}

} // namespace kv::uret
