#pragma once

#include <kv-sound/Init_SOUND.h>
#include <kv-sound/items/SubtreeItem.h>

namespace KV::SOUND {

/// A subtree item whose children only the application that owns it gets to see. One thread at a time.
class AppSpecific : public ItemClass<AppSpecific, SubtreeItem, ItemType::appSpecific> {
public:
    static constexpr std::string_view className = "AppSpecific";

    AppSpecific();
    /// The copy is not encrypted.
    AppSpecific(const AppSpecific& other);

    std::uint32_t applicationId = ApplicationInfo::instance().applicationId;
    GP::VersionNumber applicationVersion = ApplicationInfo::version();

protected:
    void onBeginWrite(GP::Stream&, WriteContext&) override { moveChildrenToSubtree(); }
    void onEndWrite(GP::Stream&, WriteContext&) override { revealToOwner(); }
    void onEndRead(GP::Stream&, ReadContext&) override { revealToOwner(); }

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);

    static Status baseReadFailure(Status) { return Status::notSupported; }

    void revealToOwner();
};

} // namespace KV::SOUND
