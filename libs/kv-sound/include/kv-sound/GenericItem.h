#pragma once

#include <kv-sound/Item.h>
#include <kv-sound/KeptLayers.h>

namespace KV::SOUND {

/// An item of a class that this program does not know. It works as a T, the most-derived of its classes that is known,
/// and keeps the rest so that it is written back byte for byte. One thread at a time.
template <class T>
class GenericItem final : public T {
public:
    explicit GenericItem(FrameHeaders headers) : layers(std::move(headers), T::classId) {}

    std::uint32_t domainId() const override { return layers.outermost().domainId; }
    std::uint32_t typeId() const override { return layers.outermost().typeId; }
    std::string typeName() const override { return "Generic" + T::typeName(); }

    /// Of the unknown classes, only the outermost one counts.
    bool isKindOf(std::uint32_t type, std::uint32_t domain) const override
    {
        return (type == typeId() && domain == domainId()) || T::isKindOf(type, domain);
    }

    std::unique_ptr<Item> clone() const override { return std::make_unique<GenericItem>(*this); }

    void getProperties(PropertyList& list) const override
    {
        list.add("generic-item-size", static_cast<std::uint32_t>(layers.trailingByteCount()));
        T::getProperties(list);
    }

    Status write(GP::Stream& stream, WriteContext& context) override
    {
        return layers.write(stream, [&] { return T::write(stream, context); });
    }

    Status read(GP::Stream& stream, ReadContext& context) override
    {
        return layers.read(stream, [&] { return T::read(stream, context); });
    }

private:
    KeptLayers layers;
};

} // namespace KV::SOUND
