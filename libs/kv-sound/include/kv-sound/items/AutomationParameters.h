#pragma once

#include <kv-sound/ItemClass.h>

#include <vector>

namespace KV::SOUND {

struct AutomationParameter {
    std::string firstText;
    std::string secondText;
    float firstValue = 0.0f;
    float secondValue = 0.0f;
    float thirdValue = 0.0f;
};

/// A list of automation parameter records, which files of other applications hold. One thread at a time.
class AutomationParameters : public ItemClass<AutomationParameters, Item, ItemType::automationParameters> {
public:
    static constexpr std::string_view className = "AutomationParameters";

    std::vector<AutomationParameter> parameters;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);

    static Status baseReadFailure(Status) { return Status::notSupported; }
};

} // namespace KV::SOUND
