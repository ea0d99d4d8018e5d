#include <gp/FeatureSwitches.h>

#include <gp/RegistryKey.h>

#include <algorithm>
#include <bitset>
#include <utility>

namespace KV::GP::FeatureSwitches {
namespace {

constexpr std::int32_t switchCount = 1024;

bool loaded = false;
std::bitset<switchCount> bits;

bool isValid(std::int32_t index)
{
    return index >= 0 && index < switchCount;
}

} // namespace

void load(const std::string& productName, const std::unordered_map<std::int32_t, std::string>& names)
{
    if (names.empty() || !std::ranges::all_of(names, [](const auto& entry) { return isValid(entry.first); }))
        return;
    if (std::exchange(loaded, true))
        return;
    RegistryKey key;
    std::vector<RegistryKey::ValueInfo> values;
    if (!openMakerRegistryKey(key, productName, RegistryKey::openUserForReading) || !key.readValueNames(values))
        return;
    for (const auto& [index, name] : names) {
        // The registry alone would also find a name in another case.
        const bool listed = std::ranges::find(values, name, &RegistryKey::ValueInfo::name) != values.end();
        bool on = false;
        bits[static_cast<std::size_t>(index)] = listed && key.readBool(name, on) && on;
    }
}

bool isOn(std::int32_t index)
{
    return isValid(index) && bits[static_cast<std::size_t>(index)];
}

} // namespace KV::GP::FeatureSwitches
