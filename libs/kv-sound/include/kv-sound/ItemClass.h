#pragma once

#include <kv-sound/FrameHeader.h>
#include <kv-sound/Item.h>
#include <kv-sound/StreamSizePatcher.h>

#include <exception>

namespace KV::SOUND {

/// What every item class has in common: its identity, its copy and the frame around its fields. `Self` derives from
/// this, declares `className`, and hides those of the protected members below in which it differs. One thread at a
/// time.
template <class Self, class Base, ItemType::Id id>
class ItemClass : public Base {
public:
    static constexpr ItemType::Id classId = id;

    std::uint32_t typeId() const override { return id; }
    std::string typeName() const override { return std::string(Self::className); }

    bool isKindOf(std::uint32_t type, std::uint32_t domain) const override
    {
        return (type == id && domain == soundDomain) || Base::isKindOf(type, domain);
    }

    std::unique_ptr<Item> clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }

    Status write(GP::Stream& stream, WriteContext& context) override
    {
        const ItemFrameWriterT<Self> frame(stream);
        if (const Status status = Base::write(stream, context); !status.isOk())
            return status;
        stream.writeUInt32(Self::bodyVersion);
        return static_cast<Self&>(*this).writeFields(stream, context);
    }

    /// Goes by the body version alone: the frame header's size, ids and version are not looked at.
    Status read(GP::Stream& stream, ReadContext& context) override
    {
        FrameHeader::read(stream);
        if (const Status status = Base::read(stream, context); !status.isOk())
            return Self::baseReadFailure(status);
        const std::uint32_t version = stream.readUInt32();
        if (version < Self::oldestBodyVersion || version > Self::bodyVersion)
            return Status::unsupportedVersion;
        try {
            return static_cast<Self&>(*this).readFields(stream, context, version);
        } catch (const std::exception&) {
            return Status::notSupported;
        }
    }

protected:
    static constexpr std::uint32_t bodyVersion = 1;
    static constexpr std::uint32_t oldestBodyVersion = 1;

    static Status baseReadFailure(Status status) { return status; }

    Status writeFields(GP::Stream&, WriteContext&) { return Status::ok; }
    /// May throw on damaged data.
    Status readFields(GP::Stream&, ReadContext&, std::uint32_t /*version*/) { return Status::ok; }
};

} // namespace KV::SOUND
