#pragma once

#include <kv-sound/Init_SOUND.h>
#include <kv-sound/items/Authorization.h>

namespace KV::SOUND {

/// One preset. Its body names the application that wrote it; its content is in three fixed children. One thread at a
/// time.
class Preset : public ItemClass<Preset, Authorization, ItemType::preset> {
public:
    static constexpr std::string_view className = "Preset";

    static constexpr std::uint32_t soundInfoKey = 0;
    static constexpr std::uint32_t subtreeKey = 1; ///< The subtree item that holds the state chunk.
    static constexpr std::uint32_t controllerAssignmentsKey = 2;

    Preset();

    void getProperties(PropertyList& list) const override;
    void setProperties(const PropertyList& list) override;
    bool addChild(std::unique_ptr<Item>&&) override { return false; }

    std::uint8_t factoryFlag = 0; ///< Is read, but always written as 0.
    std::uint32_t authoringApp = ApplicationInfo::instance().applicationId;
    GP::VersionNumber authoringAppVersion = ApplicationInfo::version();

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND
