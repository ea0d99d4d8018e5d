#pragma once

#include <kv-sound/Init_SOUND.h>
#include <kv-sound/items/Authorization.h>

namespace KV::SOUND {

/// Like a preset, with sound information and a binary chunk inside a subtree item. One thread at a time.
class Module : public ItemClass<Module, Authorization, ItemType::module> {
public:
    static constexpr std::string_view className = "Module";

    static constexpr std::uint32_t soundInfoKey = 0;
    static constexpr std::uint32_t subtreeKey = 1;

    Module();

    std::uint32_t authoringApp = ApplicationInfo::instance().applicationId;
    GP::VersionNumber authoringAppVersion = ApplicationInfo::version();
    std::uint32_t moduleValue = 0;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND
