#pragma once

#include <kv-sound/ItemClass.h>

#include <optional>
#include <span>
#include <vector>

namespace KV::SOUND {

/// Carries a detached tree inside its body, stored either as it is or compressed into a blob. "Encrypted" means no more
/// than compressed. One thread at a time.
class SubtreeItem : public ItemClass<SubtreeItem, Item, ItemType::subtreeItem> {
public:
    static constexpr std::string_view className = "SubtreeItem";

    SubtreeItem();
    /// Copies the carried tree, but not a blob that was never decoded.
    SubtreeItem(const SubtreeItem& other);

    void getProperties(PropertyList& list) const override;
    void setProperties(const PropertyList& list) override;

    /// Both keep the children's keys, and stop at the first one that is taken at the destination.
    bool moveChildrenToSubtree();
    bool moveSubtreeToChildren();

    virtual bool setEncrypted(bool encrypted);
    bool isEncrypted() const noexcept { return encoded; }

    /// The carried items are the children of this one.
    Item& subtreeRoot() const noexcept { return *root; }

    /// A blob was read and not decoded. It is written back as it is, in place of the carried tree.
    bool holdsBlob() const noexcept { return blob.has_value(); }

    /// Turns the held blob into the carried tree, and drops it if that succeeds.
    Status decodeStoredBlob(ReadContext& context);

protected:
    Item* embeddedRoot() const override { return root.get(); }

    virtual bool decodeOnRead() const { return true; }
    virtual std::vector<std::uint8_t> encodeSubtree(std::span<const std::uint8_t> plain) const;
    /// Answers the decoded length, or 0.
    virtual std::size_t decodeSubtree(std::span<const std::uint8_t> stored, std::span<std::uint8_t> plain) const;

    bool encoded = true;

private:
    struct Blob {
        std::uint32_t decodedSize = 0;
        std::vector<std::uint8_t> bytes;

        void write(GP::Stream& stream) const;
    };

    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
    Status writeEncoded(GP::Stream& stream, WriteContext& context);

    std::unique_ptr<Item> root;
    std::optional<Blob> blob;
};

} // namespace KV::SOUND
