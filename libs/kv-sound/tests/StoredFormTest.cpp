/*
 * Pins the stored form of sound items byte by byte. Expected bytes are built from nested frames
 * and compared with what items and repositories write, often after reading those same bytes. For a
 * tree of many classes, a separate reader walks the output and adds up the sizes instead. An item
 * is a header, its class frames and its children; a frame holds the frame of its base class before
 * its own fields.
 */
#include "Fixture.h"

#include "Compression.h"
#include "Streams.h"

#include <kv-sound/ItemFactory.h>
#include <kv-sound/ItemIterator.h>
#include <kv-sound/items/ControllerAssignments.h>
#include <kv-sound/items/Preset.h>
#include <kv-sound/items/SubtreeItem.h>

#include <cstring>
#include <set>

namespace KV::SOUND {
namespace {

using StoredForm = SoundTest;

/// A reader of its own, in which every size must add up. It goes into subtrees, and notes the classes that it meets.
class StrictReader {
public:
    explicit StrictReader(std::set<std::uint32_t>& classes) : classes(classes) {}

    void checkFile(const Bytes& file)
    {
        bytes = file;
        EXPECT_EQ(checkItem(0), file.size());
    }

private:
    // Little-endian and bounds-checked, so a wrong size throws instead of reading past the end.
    // The top byte is widened first because shifting it by 24 as an int could reach the sign bit.
    std::uint32_t wordAt(std::size_t at) const
    {
        return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 | std::uint32_t{bytes.at(at + 3)} << 24;
    }

    // The 64-bit size, low word first, counts from its own first byte, so start plus size is the
    // end.
    std::size_t endOf(std::size_t at) const { return at + wordAt(at) + (std::size_t{wordAt(at + 4)} << 32); }

    // A 40-byte header, the frames, a word 1, the child count, then the children, each after 12
    // bytes that end in its class. The class is the outermost frame's type, 12 bytes into that
    // frame, hence start + 52. The header's size must end exactly where the last child does.
    std::size_t checkItem(std::size_t start)
    {
        EXPECT_EQ(wordAt(start + 12), 0x6B767368u);
        classes.insert(wordAt(start + 52));
        std::size_t at = checkFrame(start + 40);
        EXPECT_EQ(wordAt(at), 1u);
        const std::uint32_t count = wordAt(at + 4);
        at += 8;
        for (std::uint32_t index = 0; index < count; ++index) {
            EXPECT_EQ(wordAt(at + 8), wordAt(at + 12 + 52));
            at = checkItem(at + 12);
        }
        EXPECT_EQ(at, endOf(start));
        return at;
    }

    // After 20 bytes of header comes the base class's frame, unless the type is 1, and the frame's
    // own fields start where that one ends, with a version first. Type 115 is followed further:
    // the byte after its version tells a packed subtree from an inline item. For other types it is
    // enough that the version fits.
    std::size_t checkFrame(std::size_t start)
    {
        EXPECT_EQ(wordAt(start + 8), soundDomain);
        const std::uint32_t type = wordAt(start + 12);
        const std::size_t body = type == 1 ? start + 20 : checkFrame(start + 20);
        EXPECT_EQ(wordAt(body), type == 114 ? 2u : 1u);
        EXPECT_LE(body + 4, endOf(start));
        if (type == 115) {
            EXPECT_EQ(bytes.at(body + 4) != 0 ? checkBlob(body + 5) : checkItem(body + 5), endOf(start));
        }
        return endOf(start);
    }

    // The unpacked and the packed size precede the packed bytes. What comes out must be one whole
    // item, so it gets a reader with its own buffer, which adds to the same set of classes.
    std::size_t checkBlob(std::size_t start)
    {
        Bytes plain(wordAt(start));
        EXPECT_EQ(decompress(std::span(bytes).subspan(start + 8, wordAt(start + 4)), plain), plain.size());
        StrictReader(classes).checkFile(plain);
        return start + 8 + wordAt(start + 4);
    }

    std::set<std::uint32_t>& classes;
    Bytes bytes;
};

Bytes presetChunkItem(const Bytes& state, std::uint32_t trailer = 0)
{
    return item(frame(109, itemFrame(), words({1, 1, 1}) + u64(state.size()) + state + words({trailer, 0})));
}

Bytes encryptionItem(const Bytes& subtreeFrame, std::uint8_t contentFlag)
{
    return item(frame(116, subtreeFrame, words({1}) + Bytes{contentFlag}));
}

Bytes inlineFrame(const Bytes& subtree)
{
    return frame(115, itemFrame(), words({1}) + Bytes{0} + subtree);
}

TEST_F(StoredForm, SmallItemsHaveTheirKnownBytes)
{
    Item lone;
    lone.setUuid(Uuid(0x11223344));
    const Bytes bytes = written(lone);
    // 40 bytes of header, 24 for the single frame and 8 for the word 1 and a child count of zero.
    // The uuid takes the four words from byte 24.
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(std::memcmp(&bytes[12], "hsvk", 4), 0);
    EXPECT_EQ(std::memcmp(&bytes[48], "DSVK", 4), 0);
    EXPECT_EQ(bytes, words({72, 0, 1, 0x6B767368, 1, 0, 0x11223344, 0, 0, 0, 24, 0, soundDomain, 1, 1, 1, 1, 0}));

    ControllerAssignments assignments;
    // The extra frame adds 20 bytes of header and three words of fields: 72 + 20 + 12 = 104.
    EXPECT_EQ(written(assignments).size(), 104u);
}

TEST_F(StoredForm, ASavedPresetIsExactlyTheseBytes)
{
    const HPreset preset = repository->createPreset(repository->getRoot());
    repository->writePresetChunk(preset, writerOf({1, 2, 3}), false);
    // The byte comparison covers uuids too, so they are cleared on the root, on the subtree's own
    // root and on what the iterator visits.
    root().setUuid({});
    preset.get()->child<SubtreeItem>(1)->subtreeRoot().setUuid({});
    for (ItemIterator<HItem> it(repository->getRoot()); it.current().isValid(); it.next())
        it.current().get()->setUuid({});
    repository->setSubtreeEncrypted(preset, true);

    const Bytes properties = words({0, 0, 7}) + text("\\@color") + text("0") + text("\\@devicetypeflags") + text("0") +
                             text("\\@soundtype") + text("0") + text("\\@tempo") + text("0") + text("\\@verl") +
                             text("1.7.14") + text("\\@verm") + text("1.7.14") + text("\\@visib") + text("0");
    const Bytes record = soundInfoRecord(0, words({1, 0}), properties);
    // 20 words, 14 property texts with a length word each, and their 78 characters at two bytes:
    // 80 + 56 + 156 = 292.
    EXPECT_EQ(record.size(), 292u);
    const Bytes subtree = item(itemFrame(), {entry(0, presetChunkItem({1, 2, 3}))});
    EXPECT_EQ(written(*repository),
              fileWith(item(presetFrame(), {
                                               entry(0, item(frame(108, itemFrame(), words({1}) + record))),
                                               entry(2, item(frame(121, itemFrame(), words({1, 1, 0})))),
                                               entry(1, encryptionItem(blobFrame(subtree), 0)),
                                           })));
}

TEST_F(StoredForm, EachBodyIsReadFieldByFieldAndWrittenBackTheSame)
{
    constexpr std::uint32_t half = 0x3F000000;
    constexpr std::uint32_t tenth = 0x3DCCCCCD;
    const Bytes chunkFrame = frame(104, itemFrame(), words({1, 1}) + u64(2) + Bytes{5, 6} + words({0}));
    const Bytes reference = words({1, 3}) + text("a") + text("b") + text("00G");
    // Some fields look different as properties: ~2 is the signed -3, and the reference puts its
    // number first and its last text second. In type 118, 0x0010700E packs 1.7.14 with 12 bits for
    // the patch and 8 for the minor number. The uuid words split into one 32-bit, two 16-bit and
    // eight 8-bit parts, so 0x30002 reads as 2 3 and 0x07060504 as 4 5 6 7.
    const std::pair<Bytes, Pairs> cases[] = {
        {frame(100, itemFrame(), words({1}) + text("Keys")), {{"bankname", "Keys"}}},
        {frame(123, itemFrame(), words({1}) + text("Rack")), {}},
        {frame(102, itemFrame(), words({1, 77})), {}},
        {frame(103, itemFrame(), words({1})), {}},
        {frame(106, itemFrame(), words({9, 8, 7})), {}},
        {frame(122, authorizationFrame(), words({1, 4, 1}) + text("1.2.3-rc.1") + words({5})), {}},
        {chunkFrame, {{"binary-chunk-size", "2"}}},
        {frame(109, itemFrame(), words({1, 1, 1, 0, 0, 42, 0})), {{"binary-chunk-size", "0"}}},
        {frame(114, chunkFrame, words({2, ~2u, 1}) + Bytes{'p'}),
         {{"picture-type", "-3"}, {"filename", "p"}, {"binary-chunk-size", "2"}}},
        {frame(112, itemFrame(), words({1, 44100, 1, 1, 2, half, tenth})),
         {{"sample-rate", "44100"}, {"num-samples", "1"}, {"num-channels", "2"}}},
        {frame(110, itemFrame(), words({1}) + reference), {{"value", "3,00G,a,b"}}},
        {frame(113, itemFrame(), words({1, ~0u, 9})), {{"resource-type", "-1"}, {"ref-id", "9"}}},
        {frame(111, itemFrame(), words({1})),
         {{"num-samples", "0"}, {"num-pictures", "0"}, {"num-generic-binaries", "0"}}},
        {frame(120, itemFrame(), words({1, 1, 1}) + text("x") + text("y") + words({half, 0, tenth})), {}},
        {frame(121, itemFrame(),
               words({1, 1, 2, 1, 0, 0, 1, 1}) + text("P") + words({1}) + text("<{[autoname]}>") +
                   words({tenth, half, 3, 7})),
         {{"ctrl-1-0host-idx", "7"},
          {"ctrl-1-0client-idx", "3"},
          {"ctrl-1-0name", "(autonaming)"},
          {"ctrl-1-0min", "0.1"},
          {"ctrl-1-0max", "0.5"}}},
        {frame(118, authorizationFrame(),
               words({1, 0x0010700E, 6, 2}) + reference + words({1, 0x30002, 0x07060504, 0})),
         {{"kvsound-major-version", "1"},
          {"kvsound-minor-version", "7"},
          {"kvsound-patch-version", "14"},
          {"repository-magic", "6"},
          {"repository-version", "0"},
          {"repository-type", "2"},
          {"referenced-repository", "3,00G,a,b"},
          {"referenced-item-uuid", "1 2 3 4 5 6 7 0 0 0 0"}}},
    };
    for (const auto& [frames, properties] : cases) {
        // Byte 12 is the low byte of the outermost frame's type, which tells the failing case.
        SCOPED_TRACE(int{frames[12]});
        const Bytes file = fileWith(item(frames));
        ASSERT_EQ(read(*repository, file), Status::ok);
        EXPECT_EQ(propertiesOf(*root().child(0)), properties);
        EXPECT_EQ(written(*repository), file);
    }
}

TEST_F(StoredForm, ATreeOfEveryClassSurvivesAndAllItsSizesAddUp)
{
    addEveryClass(*repository);
    const Bytes file = written(*repository);
    std::set<std::uint32_t> classes;
    StrictReader(classes).checkFile(file);
    // Classes within subtrees count as well, since the nested readers share the set.
    EXPECT_EQ(classes.size(), 22u);

    Repository copy;
    ASSERT_EQ(read(copy, file), Status::ok);
    EXPECT_EQ(written(copy), file);
    EXPECT_EQ(*copy.getUuid(firstPreset(copy)), *repository->getUuid(firstPreset(*repository)));
    // The four UTF-8 bytes are one character beyond the 16-bit range, which must survive storage
    // too.
    EXPECT_EQ(copy.getSoundInfo(firstPreset(copy))->name, "Slap \xF0\x9F\x8E\xB8");
    EXPECT_EQ(chunkOf(copy, firstPreset(copy)), (Bytes{1, 2, 3}));
}

TEST_F(StoredForm, SomeStoredValuesAreReadButNotWrittenBack)
{
    ASSERT_EQ(read(*repository, fileWith(item(presetFrame("1.3.7", 1)))), Status::ok);
    EXPECT_EQ(repository->getFactoryFlag(firstPreset(*repository)), 1);
    EXPECT_EQ(written(*repository), fileWith(item(presetFrame())));

    const Bytes chunkFrame = frame(104, itemFrame(), words({1, 1, 0, 0, 0}));
    // In version 1 an empty file name is a 2 and two zero bytes; it is written back as version 2
    // with a plain 0.
    const Bytes emptyFileReference = words({2}) + Bytes{0, 0};
    ASSERT_EQ(read(*repository, fileWith(item(frame(114, chunkFrame, words({1, 4}) + emptyFileReference)))),
              Status::ok);
    EXPECT_EQ(written(*repository), fileWith(item(frame(114, chunkFrame, words({2, 4, 0})))));

    const Bytes first = item(frame(102, itemFrame(), words({1, 1})));
    // Two children claim index 0: the first stays and the second is dropped.
    ASSERT_EQ(read(*repository, item(rootFrame(), {entry(0, first), entry(0, item(itemFrame()))})), Status::ok);
    EXPECT_EQ(written(*repository), fileWith(first));
}

TEST_F(StoredForm, PropertiesSetFieldsAndMissingOnesMostlyStay)
{
    // The first of two equal keys counts. Leading space is skipped and reading stops at the x, so
    // the magic is 12; a version without digits ends up as 0.
    root().setProperties(
        listOf({{"repository-magic", " 12x"}, {"repository-magic", "5"}, {"repository-version", "x"}}));
    const Pairs pairs = propertiesOf(root());
    EXPECT_EQ(Pairs(pairs.begin() + 3, pairs.end()), (Pairs{{"repository-magic", "12"},
                                                            {"repository-version", "0"},
                                                            {"repository-type", "0"},
                                                            {"referenced-repository", "0,000,,"}}));

    Preset preset;
    preset.setProperties(listOf({{"authoring-app-version", "99999999999.0.0"}, {"authoring-app", "4"}}));
    EXPECT_EQ(preset.authoringAppVersion.patch, 7u);
    preset.setProperties({});
    EXPECT_EQ(propertiesOf(preset),
              (Pairs{{"kv_factory_flag", "false"}, {"authoring-app", "4"}, {"authoring-app-version", "0.0.0.0"}}));

    const std::pair<ItemType::Id, Pairs> settable[] = {
        {ItemType::bank, {{"bankname", "Pads"}}},
        {ItemType::internalResourceReferenceItem, {{"resource-type", "3"}, {"ref-id", "8"}}},
    };
    for (const auto& [type, values] : settable) {
        Item& made = *root().addNew(type);
        made.setProperties(listOf(values));
        made.setProperties({});
        EXPECT_EQ(propertiesOf(made), values);
    }
}

TEST_F(StoredForm, UnknownClassesAroundAPresetComeBackByteForByte)
{
    // Three unknown classes wrap the preset's frame, and an unknown child hangs below at index 5.
    const auto wrapped = [](const Bytes& preset) {
        const Bytes inner = frame(201, frame(202, preset, {}), words({7}) + Bytes{1});
        return fileWith(
            item(frame(200, inner, words({3, 4}), 0x58585858), {entry(5, item(frame(300, itemFrame(), Bytes{9})))}));
    };
    const Bytes file = wrapped(presetFrame());
    ASSERT_EQ(read(*repository, file), Status::ok);
    EXPECT_EQ(written(*repository), file);

    const HPreset preset = firstPreset(*repository);
    const Item& generic = *preset.get();
    EXPECT_EQ(generic.typeName(), "GenericPreset");
    EXPECT_EQ(generic.child(5)->typeName(), "GenericItem");
    EXPECT_TRUE(generic.isKindOf(200, 0x58585858));
    EXPECT_FALSE(generic.isKindOf(201, soundDomain));
    // The raw fields of the unknown layers add up: none in 202, a word and a byte in 201, two
    // words in 200, so 5 + 8 = 13.
    EXPECT_EQ(propertiesOf(generic).front(), PropertyList::Pair("generic-item-size", "13"));

    ASSERT_TRUE(repository->setAuthoringApp(preset, 30, {10, 30, 70}));
    EXPECT_EQ(written(*repository), wrapped(presetFrame("10.30.70.0")));

    const auto copy = root().clone();
    // Cleared so that the comparison does not depend on the clone's uuids.
    for (Item* const copied : {copy.get(), copy->child(0), copy->child(0)->child(5)})
        copied->setUuid({});
    EXPECT_EQ(written(*copy), written(*repository));
}

TEST_F(StoredForm, UnderTheBaseFactoryEveryClassIsKeptAsRawFrames)
{
    addEveryClass(*repository);
    const Bytes file = written(*repository);
    ItemFactory base;
    // Comes after the items are made and written with their real classes. It hands over the
    // address of a local, which the null pointer below takes back before the test ends.
    setItemFactory(&base);
    ASSERT_EQ(read(*repository, file), Status::ok);
    EXPECT_EQ(written(*repository), file);
    // It calls itself a preset, but has none of a preset's fields.
    EXPECT_EQ(firstPreset(*repository).get()->typeName(), "GenericItem");
    EXPECT_EQ(repository->getAuthoringApp(firstPreset(*repository)), 0u);
    EXPECT_EQ(repository->getSoundInfo(firstPreset(*repository)), nullptr);

    setItemFactory(nullptr);
    EXPECT_EQ(read(*repository, file), Status::unknownItemType);
}

TEST_F(StoredForm, SubtreesUseTheSecondLevelFrom65536Bytes)
{
    // The size of the subtree around an empty state; a state of size minus this makes the unpacked
    // subtree exactly as long as wanted.
    const std::size_t overhead = item(itemFrame(), {entry(0, presetChunkItem({}))}).size();
    for (const std::size_t size : {65535, 65536}) {
        Repository saved;
        const HPreset preset = saved.createPreset(saved.getRoot());
        const Bytes state(size - overhead, 1);
        saved.setSubtreeEncrypted(preset, true);
        saved.writePresetChunk(preset, writerOf(state), false);

        const Bytes stored = written(*preset.get()->child(1));
        // Skips the item header, the headers of frames 116 and 115, the base frame, and the
        // version with its flag byte, to reach the blob's two sizes. The packed data starts 8
        // bytes later, and the top three bits of its first byte give the level: 0 for 65535 bytes,
        // 1 for 65536.
        constexpr std::size_t sizesAt = 40 + 20 + 20 + 24 + 5;
        EXPECT_EQ(Bytes(&stored[sizesAt], &stored[sizesAt + 4]), words({static_cast<std::uint32_t>(size)}));
        EXPECT_EQ(stored[sizesAt + 8] >> 5, size < 65536 ? 0 : 1);
        ASSERT_EQ(read(*repository, written(saved)), Status::ok);
        EXPECT_EQ(chunkOf(*repository, firstPreset(*repository)), state);
    }
}

TEST_F(StoredForm, AForeignBlobIsKeptAndAnInlineSubtreeWithItsFlagCanStillBeSaved)
{
    const Bytes subtree = item(itemFrame(), {entry(0, presetChunkItem({4}))});
    const auto fileOf = [](const Bytes& child) { return fileWith(item(presetFrame(), {entry(1, child)})); };

    // With the content flag at 1 the blob stays closed: it yields no chunk, writing one is
    // refused, and the bytes are kept as they were.
    const Bytes foreign = fileOf(encryptionItem(blobFrame(subtree), 1));
    ASSERT_EQ(read(*repository, foreign), Status::ok);
    EXPECT_FALSE(chunkOf(*repository, firstPreset(*repository)));
    EXPECT_FALSE(repository->writePresetChunk(firstPreset(*repository), writerOf({1}), false));
    EXPECT_EQ(written(*repository), foreign);

    // An inline subtree stays usable despite the flag, and once encrypted it is written as a blob
    // with the flag at 0.
    ASSERT_EQ(read(*repository, fileOf(encryptionItem(inlineFrame(subtree), 1))), Status::ok);
    repository->setSubtreeEncrypted(firstPreset(*repository), true);
    EXPECT_EQ(written(*repository), fileOf(encryptionItem(blobFrame(subtree), 0)));
}

TEST_F(StoredForm, OnlyItsOwnerSeesTheChildrenOfAnApplicationSpecificItem)
{
    for (const std::uint32_t owner : {30, 31}) {
        // The child at index 8 is visible for owner 30; for 31 it is only counted as hidden, yet
        // it is written back.
        const Bytes subtree = inlineFrame(item(itemFrame(), {entry(8, item(itemFrame()))}));
        const Bytes file = fileWith(item(frame(117, subtree, words({1, owner}) + text("2.0.0.0"))));
        ASSERT_EQ(read(*repository, file), Status::ok);
        EXPECT_EQ(written(*repository), file);
        EXPECT_EQ(root().child(0)->child(8) != nullptr, owner == 30);
        EXPECT_EQ(propertiesOf(*root().child(0)), (Pairs{{"num-hidden-items", owner == 30 ? "0" : "1"}}));
    }
}

} // namespace
} // namespace KV::SOUND
