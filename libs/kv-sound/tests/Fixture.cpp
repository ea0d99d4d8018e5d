/*
 * Builds stored bytes by hand, moves repositories to and from memory, and fills a repository with
 * test content. The byte helpers nest: words make frames, a frame takes its base class's frame as
 * a prefix, an item takes its frames and entries, and fileWith puts an item under a root. Since
 * they bypass the library's writer, a test can produce forms that the writer would not. The
 * fixture class starts the library before a repository exists and stops it again after each test.
 */
#include "Fixture.h"

#include "Compression.h"
#include "Streams.h"

#include <kv-sound/ItemIterator.h>
#include <kv-sound/RepositoryFactory.h>
#include <kv-sound/items/AppSpecific.h>
#include <kv-sound/items/AudioSampleItem.h>
#include <kv-sound/items/AutomationParameters.h>
#include <kv-sound/items/Bank.h>
#include <kv-sound/items/BankContainer.h>
#include <kv-sound/items/ExternalFileReference.h>
#include <kv-sound/items/InternalResourceReferenceItem.h>
#include <kv-sound/items/Module.h>
#include <kv-sound/items/ModuleBank.h>
#include <kv-sound/items/PictureItem.h>
#include <kv-sound/items/Resources.h>

namespace KV::SOUND {

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which would
// otherwise show a status as raw bytes.
void PrintTo(Status status, std::ostream* out)
{
    *out << "status " << status.code();
}

// The left side is taken by value, so a chain of temporaries keeps extending one buffer, and named
// operands stay unchanged.
Bytes operator+(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Least significant byte first, whatever the host's byte order: 0x0010700E becomes 0E 70 10 00.
Bytes words(std::initializer_list<std::uint32_t> values)
{
    Bytes bytes;
    for (const std::uint32_t value : values) {
        for (const int shift : {0, 8, 16, 24})
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    return bytes;
}

// The low word comes first, so the eight bytes are little-endian as a whole.
Bytes u64(std::uint64_t value)
{
    return words({static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)});
}

Bytes text(std::string_view ascii)
{
    Bytes bytes = words({static_cast<std::uint32_t>(ascii.size())});
    for (const char letter : ascii)
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(letter), 0});
    return bytes;
}

// The size includes its own 20-byte header (8 for the size, 4 each for domain, type and a constant
// 1) as well as the base frame and the body. An item frame thus says 24, and an authorization
// frame around it 20 + 24 + 4 = 48.
Bytes frame(std::uint32_t type, const Bytes& base, const Bytes& body, std::uint32_t domain)
{
    return u64(20 + base.size() + body.size()) + words({domain, type, 1}) + base + body;
}

Bytes itemFrame()
{
    return frame(1, {}, words({1}));
}

Bytes authorizationFrame()
{
    return frame(106, itemFrame(), words({1}));
}

Bytes presetFrame(std::string_view version, std::uint8_t factoryFlag)
{
    return frame(101, authorizationFrame(), words({1}) + Bytes{factoryFlag} + words({30, 1}) + text(version));
}

Bytes rootFrame()
{
    return frame(118, authorizationFrame(), words({1, 0x0010700E, 0, 1, 1, 0, 0, 0}) + text("000") + Bytes(16));
}

// The flag byte 1 announces packed data, preceded by its decoded and its stored size in that
// order. Tests compute the offsets of both sizes from this layout, so a change here must be
// repeated there.
Bytes blobFrame(const Bytes& plain)
{
    const Bytes packed = compress(plain);
    const Bytes sizes = words({static_cast<std::uint32_t>(plain.size()), static_cast<std::uint32_t>(packed.size())});
    return frame(115, itemFrame(), words({1}) + Bytes{1} + sizes + packed);
}

// The total covers the 40-byte header and all entries with the items below them. The child count
// is the last word before the entries, so an item without any is 48 bytes longer than its frames.
Bytes item(const Bytes& frames, const std::vector<Bytes>& entries)
{
    Bytes rest = frames + words({1, static_cast<std::uint32_t>(entries.size())});
    for (const Bytes& child : entries)
        rest = std::move(rest) + child;
    return u64(40 + rest.size()) + words({1, 0x6B767368, 1, 0}) + Bytes(16) + rest;
}

Bytes entry(std::uint32_t key, const Bytes& item)
{
    // The item header takes 40 bytes and the frame size 8 more; domain and type follow. Copying
    // them keeps the entry in agreement with its item, which must be at least 56 bytes long.
    const Bytes idsOfOutermostFrame(item.begin() + 48, item.begin() + 56);
    return words({key}) + idsOfOutermostFrame + item;
}

Bytes fileWith(const Bytes& child)
{
    return item(rootFrame(), {entry(0, child)});
}

Bytes soundInfoRecord(std::uint32_t deviceKind, const Bytes& bankLists, const Bytes& rest)
{
    return words({2, 1, 0, 0, 0, 0, 0, 0, ~0u, ~0u, 0, 0, 0, 0, deviceKind}) + bankLists + rest;
}

Bytes written(Item& item)
{
    BufferWriter stream;
    WriteContext context;
    // A failure is recorded without ending the test, and the caller then gets whatever had been
    // written up to that point.
    EXPECT_EQ(item.writeWithHeader(stream, context), Status::ok);
    return {stream.written().begin(), stream.written().end()};
}

Bytes written(Repository& repository)
{
    return written(*repository.getRoot().get());
}

// The context is copied, yet the copy refers to the same skippedBodies, so callers can inspect
// those records after the read.
Status read(Repository& repository, const Bytes& bytes, ReadContext context)
{
    SpanReader stream(bytes);
    return repository.read(stream, context);
}

Status statusOfReading(const Bytes& bytes)
{
    Repository repository;
    return read(repository, bytes);
}

Pairs propertiesOf(const Item& item)
{
    PropertyList list;
    item.getProperties(list);
    return list.pairs();
}

PropertyList listOf(const Pairs& pairs)
{
    PropertyList list;
    for (const auto& [key, value] : pairs)
        list.add(key, value);
    return list;
}

std::vector<std::uint32_t> keysOf(const Item& item)
{
    std::vector<std::uint32_t> keys;
    for (const Container::Entry& child : item.children())
        keys.push_back(child.key);
    return keys;
}

// The bytes move into the returned function, which may run much later: a deferred writer is called
// when the repository is written.
ChunkWriter writerOf(Bytes bytes)
{
    return [bytes = std::move(bytes)](GP::Stream& stream) {
        writeBytes(stream, bytes);
        return true;
    };
}

// No value means that the reader was never called, whereas an empty chunk gives an empty vector.
std::optional<Bytes> chunkOf(Repository& repository, HPreset preset)
{
    std::optional<Bytes> bytes;
    const auto reader = [&](GP::Stream& stream) {
        bytes = readBytes(stream, bytesLeft(stream));
        return true;
    };
    const bool called = repository.readPresetChunk(preset, reader, true);
    // The return value must agree with whether the reader ran.
    EXPECT_EQ(called, bytes.has_value());
    return bytes;
}

// First in breadth-first order, so the shallowest preset wins. Without any preset the handle is
// invalid.
HPreset firstPreset(const Repository& repository)
{
    return ItemIterator<HPreset>(repository.getRoot()).current();
}

namespace {

void addResources(Item& root)
{
    auto& resources = add<Resources>(root);
    add<BinaryChunkItem>(resources).chunk.setWriter(writerOf({9, 8}), false);

    auto& picture = add<PictureItem>(resources);
    picture.pictureType = -2;
    picture.fileName = "bild-\xC3\xA4.png";
    picture.chunk.setWriter(writerOf({7}), false);

    auto& sample = add<AudioSampleItem>(resources);
    sample.sampleRate = 48000;
    sample.audio.allocate(2, 3);
    sample.audio.setConstant(1, 0.25f);

    add<ExternalFileReference>(root).reference = {3, ProductId(4096), "first", "second"};
    add<InternalResourceReferenceItem>(root).refId = 12;
}

} // namespace

// The order matters in places: the preset has to exist before its name, sound info, assignments
// and chunk can be set. Passing false stores the subtrees unpacked, which some tests need to
// compare sizes or to skip bodies inside them.
void addEveryClass(Repository& repository, bool compressed)
{
    Item& root = *repository.getRoot().get();
    auto& bank = dynamic_cast<Bank&>(*add<BankContainer>(root).createBank());
    bank.bankName = "Echoes";

    const HPreset preset(bank.createPreset());
    // The last character lies outside the Basic Multilingual Plane and takes two 16-bit units, so
    // a count of characters differs from a count of units.
    repository.setName(preset, "Slap \xF0\x9F\x8E\xB8");
    repository.getSoundInfo(preset)->addType("Delay", "Delay", "Short");
    repository.getControllerAssignments(preset)->pages = {{"Page", {{"Mix", 0.1f, 0.5f, 3, 7}}}};
    repository.setSubtreeEncrypted(preset, compressed);
    repository.writePresetChunk(preset, writerOf({1, 2, 3}), false);

    auto& modules = add<ModuleBank>(root);
    modules.bankName = "Modules";
    add<Module>(modules).moduleValue = 5;

    addResources(root);
    add<AutomationParameters>(root).parameters = {{"a", "b", 1.0f, 2.0f, 3.0f}, {}};
    add<Authorization>(root);
    auto& subtree = add<SubtreeItem>(root);
    subtree.setEncrypted(compressed);
    // One child goes into the tree inside the subtree item; the next line adds an ordinary child
    // to an item of a class derived from it.
    add<Item>(subtree.subtreeRoot());
    add<Item>(add<AppSpecific>(root));
}

// The repository is optional because a plain member would be constructed before this body runs,
// and so before init.
SoundTest::SoundTest()
{
    init(30, {1, 3, 7}, RepositoryFactory::instance());
    repository.emplace();
}

// Members are destroyed after this body, so the repository still exists while exit runs. A test
// that calls exit itself must call init again before it ends.
SoundTest::~SoundTest()
{
    exit();
}

} // namespace KV::SOUND
