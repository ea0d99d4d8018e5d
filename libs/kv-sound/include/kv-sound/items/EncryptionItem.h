#pragma once

#include <kv-sound/items/SubtreeItem.h>

namespace KV::SOUND {

/// The subtree item in which presets and modules keep their chunk. One thread at a time.
class EncryptionItem : public ItemClass<EncryptionItem, SubtreeItem, ItemType::encryptionItem> {
public:
    static constexpr std::string_view className = "EncryptionItem";

    EncryptionItem();
    /// The copy is not encrypted.
    EncryptionItem(const EncryptionItem& other);

    /// Also moves the children into the subtree, or back out of it.
    bool setEncrypted(bool encrypted) override;

protected:
    bool decodeOnRead() const override { return false; }
    std::size_t decodeSubtree(std::span<const std::uint8_t> stored, std::span<std::uint8_t> plain) const override;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);

    std::uint8_t contentFlag = 0; // Any other value marks a blob that is not ours to decode.
};

} // namespace KV::SOUND
