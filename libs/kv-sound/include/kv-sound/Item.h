#pragma once

#include <kv-sound/Container.h>
#include <kv-sound/ItemType.h>
#include <kv-sound/PropertyList.h>
#include <kv-sound/ReadContext.h>
#include <kv-sound/Status.h>
#include <kv-sound/Uuid.h>
#include <kv-sound/WriteContext.h>

#include <memory>
#include <string>
#include <string_view>

namespace KV::SOUND {

/// A node of a sound container's tree, and the base of every item class. It owns its children. A tree is used by one
/// thread at a time.
///
/// A stored item is its ItemHeader, one frame for each class level, and its child list.
class Item {
public:
    static constexpr ItemType::Id classId = ItemType::item;
    static constexpr std::string_view className = "Item";

    /// Reading and writing recurse, so they refuse trees that nest deeper than this, subtrees included.
    static constexpr std::uint32_t maxNesting = 256;

    Item();
    /// A deep copy with new identifiers. It names the same parent until it is added somewhere.
    Item(const Item& other);
    Item& operator=(const Item&) = delete;
    virtual ~Item();

    virtual std::uint32_t domainId() const { return soundDomain; }
    virtual std::uint32_t typeId() const { return classId; }
    virtual std::string typeName() const { return std::string(className); }
    virtual bool isKindOf(std::uint32_t type, std::uint32_t domain) const;
    virtual std::unique_ptr<Item> clone() const;

    virtual void getProperties(PropertyList&) const {}
    virtual void setProperties(const PropertyList&) {}

    /// Adds the child under the first free key from childCount() on. If it is refused, the caller keeps it.
    virtual bool addChild(std::unique_ptr<Item>&& child);
    bool addChildFromKey100(std::unique_ptr<Item>&& child);

    /// Has the item factory make an item and offers it to addChild; null if it makes none or the item is refused.
    Item* addNew(ItemType::Id type);
    Item* addNewBinaryChunkItem();

    /// Moves a child, with its key, from its parent to another. If the key is taken there, it stays where it is.
    bool moveTo(Item& newParent);
    /// Takes a child out of its parent's list and hands it over; null if no list holds it.
    std::unique_ptr<Item> detach();

    std::uint32_t childCount() const noexcept { return static_cast<std::uint32_t>(childList.count()); }
    Item* childAt(std::uint32_t index) const;
    const Container& children() const noexcept { return childList; }
    Item* parent() const noexcept { return parentItem; }

    /// The child under that key, if it is a T. A file chooses the classes of an item's children, so none is assumed.
    template <class T = Item>
    T* child(std::uint32_t key) const
    {
        return dynamic_cast<T*>(childList.find(key));
    }

    const Uuid& uuid() const noexcept { return identifier; }
    void setUuid(const Uuid& value) noexcept { identifier = value; }

    /// A read skipped the item's frames, so its fields are not the stored ones and it cannot be written.
    bool bodyNotLoaded() const noexcept { return bodySkipped; }

    /// The item and all that is below it.
    Status writeWithHeader(GP::Stream& stream, WriteContext& context);
    Status readWithHeader(GP::Stream& stream, ReadContext& context);

    Status writeChildren(GP::Stream& stream, WriteContext& context);
    Status readChildren(GP::Stream& stream, ReadContext& context);

    /// Reads the frames that an earlier read of the same data skipped, here and `levels` levels of children down.
    Status loadSkipped(GP::Stream& stream, ReadContext& context, std::uint32_t levels);

    /// The item's frames. Writing may change the item: it stamps versions and runs deferred chunk writers.
    virtual Status write(GP::Stream& stream, WriteContext& context);
    virtual Status read(GP::Stream& stream, ReadContext& context);

protected:
    virtual void onBeginWrite(GP::Stream&, WriteContext&) {}
    virtual void onEndWrite(GP::Stream&, WriteContext&) {}
    virtual void onBeginRead(GP::Stream&, ReadContext&) {}
    virtual void onEndRead(GP::Stream&, ReadContext&) {}
    virtual void onBeginWriteChildren(GP::Stream&, WriteContext&) {}
    virtual void onEndWriteChildren(GP::Stream&, WriteContext&) {}
    virtual void onBeginReadChildren(GP::Stream&, ReadContext&) {}
    virtual void onEndReadChildren(GP::Stream&, ReadContext&) {}

    /// The root of a tree that the item carries inside its body.
    virtual Item* embeddedRoot() const { return nullptr; }

    /// Has the item factory make a child under that key; null if it makes none or the key is taken.
    Item* createChild(std::uint32_t key, ItemType::Id type);

private:
    bool adopt(std::uint32_t key, std::unique_ptr<Item>&& child);
    bool adoptFromKey(std::uint32_t firstKey, std::unique_ptr<Item>&& child);

    Status writeStoredForm(GP::Stream& stream, WriteContext& context);
    Status readStoredForm(GP::Stream& stream, ReadContext& context);
    Status skipFrames(GP::Stream& stream, ReadContext& context);
    Status loadFrames(GP::Stream& stream, ReadContext& context, const SkippedBody& record);
    const SkippedBody* findSkippedBody(const ReadContext& context) const;
    Status loadChildren(GP::Stream& stream, ReadContext& context, std::uint32_t levels);
    void forgetSkippedBody();

    Item* parentItem = nullptr;
    Container childList;
    bool bodySkipped = false;
    Uuid identifier = Uuid::random();
    std::weak_ptr<SkippedBodies> recordedIn;
};

/// Whether there is an item and it is a kind of that class.
inline bool isA(const Item* item, ItemType::Id type)
{
    return item != nullptr && item->isKindOf(type, soundDomain);
}

} // namespace KV::SOUND
