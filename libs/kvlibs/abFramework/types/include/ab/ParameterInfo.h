#pragma once

#include <cstdint>
#include <string>

namespace KV::AB {

enum class ParameterValueType : std::int32_t { Continuous = 0, Integer = 1, TwoState = 2 };

/// What an instrument tells the host about one parameter slot. A plain value.
struct ParameterInfo {
    /// Set by the caller: when positive, the name is cut to this many bytes.
    std::int32_t maxNameLength = 0;
    std::string name{};
    std::string units{};
    ParameterValueType valueType = ParameterValueType::Continuous;
    bool isAutomatable = false;
    bool hostExtra = false;
    bool isMapped = false;
    bool isFloat = false;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Between `minValue` and `maxValue`.
    float defaultValue = 0.5f;
    /// 0 for a continuous parameter; 1 marks an on/off switch.
    std::int32_t stepCount = 0;
    /// Handed to the host unchanged.
    std::int32_t orientation = 0;
    /// 1 marks an on/off switch.
    std::int32_t twoState = 0;
};

} // namespace KV::AB
