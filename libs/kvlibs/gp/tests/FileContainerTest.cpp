#include "Bytes.h"
#include "CollectingLogger.h"

#include <gp/FileContainerItemStorage.h>
#include <gp/FileContainerStorage.h>

#include <support/ContainerBuilder.h>

#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>

#include <sys/resource.h>

#include <csignal>

using namespace KV::GP;
using namespace support;
using enum StorageState;

namespace {

constexpr auto anyRevision = FileContainerParser::anyRevision;
constexpr const char* refused = "(does not open)";

std::string itemOf(const boost::filesystem::path& path, const std::string& subPath)
{
    FileContainerItemStorage item;
    return item.open(path, subPath, StorageMode::Read) ? take(item, 10'000) : refused;
}

std::string twoTables(std::uint32_t version = 2, bool withIdMap = false)
{
    return containerTable(
               {{u"pad", 9, 3, "old pad"}, {u"kïck", 5, 1, "first kick"}, {u"empty", 7, 1, ""}, {u"hat", 2, 1, "tss"}},
               version, withIdMap) +
           containerTable({{u"kïck", 5, 1, "second kick"}, {u"pad", 9, 7, "the new pad, in two halves"}}, version,
                          withIdMap);
}

/// The last ten bytes go into a second part.
boost::filesystem::path writeInTwoParts(const std::string& bytes)
{
    writeScratchFile("kit.part1", bytes.substr(bytes.size() - 10));
    return writeScratchFile("kit.dat", bytes.substr(0, bytes.size() - 10));
}

TEST(FileContainer, ItemsOpenByNameAndIdInEveryLayout)
{
    const std::pair<const char*, const char*> cases[] = {{"<pad", "the new pad, in two halves"},
                                                         {"<<9>", "the new pad, in two halves"},
                                                         {"<kïck", "first kick"},
                                                         {"<<5>", "first kick"},
                                                         {"<< 2x>rest", "tss"},
                                                         {"<empty", refused},
                                                         {"<Pad", refused},
                                                         {"<<6>", refused},
                                                         {"", refused}};
    const std::string metadata = containerMetadata(1, 0, "payload") + containerMetadata(8) + containerMetadata(2, 2);
    for (int layout = 0; layout < 8; ++layout) {
        const std::string tables = twoTables(layout & 1, layout & 2);
        const auto path = layout & 4 ? writeInTwoParts(metadata + tables) : writeScratchFile("kit.dat", tables);
        for (const auto& [subPath, content] : cases)
            EXPECT_EQ(itemOf(path, subPath), content) << subPath << " in layout " << layout;
    }
}

TEST(FileContainer, ALookUpTakesTheRevisionAskedForAndLocatesIt)
{
    for (const bool withIdMap : {false, true}) {
        std::string bytes = containerMetadata(2, 2) + twoTables(2, withIdMap);
        const std::size_t secondTable = bytes.rfind("tss") + 3;
        writeScratchFile("kit.part1", bytes.substr(secondTable));
        FileContainerStorage container;
        ASSERT_TRUE(container.open(writeScratchFile("kit.dat", bytes.substr(0, secondTable)), "", StorageMode::Read));
        EXPECT_EQ(container.getState(), Ok);

        FileContainerItemInfo info;
        ASSERT_TRUE(container.findById(9, 3, info));
        EXPECT_EQ(info.name, "pad");
        EXPECT_EQ(bytes.substr(info.location.offset, info.location.length), "old pad");
        EXPECT_FALSE(container.findByName("pad", 4, info));

        FileContainerLocation location;
        ASSERT_TRUE(container.openByName("pad", anyRevision, location));
        EXPECT_EQ(container.getItemInfo().revision, 7U);
        EXPECT_EQ(container.getItemInfo().tocOffset, secondTable);
        EXPECT_EQ(location.partIndex, 1);
        EXPECT_EQ(location.offsetInPart, bytes.find("the new") - secondTable);
    }
}

TEST(FileContainer, ASubPathResolvesOnlyItsFirstComponent)
{
    FileContainerStorage container;
    ASSERT_TRUE(container.open(writeScratchFile("kit", twoTables()), "<<2>", StorageMode::Read));
    EXPECT_EQ(container.getSubPath(), R"(</\/\<hat)");

    const std::pair<const char*, const char*> cases[] = {
        {"x", "error/no valid subpath"}, {"<", "error/name not found"},        {"<<5", "malformed/no id sep"},
        {"<<>", "malformed/no id)"},     {"<pad<hat", "error/name not found"}, {"<pad<<2>", "error/id not found"}};
    for (const auto& [subPath, reason] : cases) {
        const CollectingLogger log(Log::foundationChannel);
        EXPECT_FALSE(container.openContentFromSubpath(subPath, anyRevision));
        EXPECT_THAT(log.messages, testing::ElementsAre(testing::HasSubstr(reason)));
        EXPECT_EQ(container.getChild(), nullptr);
    }
}

TEST(FileContainer, FilesWithoutTablesOpenButHaveNoItems)
{
    FileContainerStorage container;
    for (const std::string& bytes : {std::string("plain"), containerMetadata(1, 0, "payload")}) {
        const auto path = writeScratchFile("file.x", bytes);
        ASSERT_TRUE(container.open(path, "", StorageMode::Read));
        EXPECT_EQ(take(container, bytes.size()), bytes);
        EXPECT_FALSE(container.open(path, "<a", StorageMode::Read));
    }
    EXPECT_FALSE(container.open(writeScratchFile("empty", ""), "", StorageMode::Read));
    EXPECT_FALSE(container.open(scratchFile("missing"), "", StorageMode::Read));
    EXPECT_FALSE(container.isOpen());
}

TEST(FileContainer, DamagedSizesAreRefused)
{
    constexpr std::size_t header = 256;
    constexpr std::size_t idMap = header + 160;
    constexpr std::size_t entries = idMap + 16;
    const std::string whole =
        containerMetadata(2, 1) + containerTable({{u"a", 1, 0, "aaaa"}, {u"b", 2, 0, "bb"}}, 2, true);
    ASSERT_EQ(itemOf(writeScratchFile("kit", whole), "<<1>"), "aaaa");

    const std::tuple<const char*, std::size_t, std::uint64_t> cases[] = {
        {"too many parts", 144, 65537},
        {"a payload beyond the file", 148, 0xFFFFFFFF},
        {"a huge id map", header + 16, 0x1FFFFFFFF},
        {"a data size that leads back to the header", header + 24, -std::uint64_t{4 * 160 + 16}},
        {"data beyond the file", header + 24, 7},
        {"an index beyond the entries", idMap, 0x100000002},
        {"an item that ends before it starts", entries, 5},
        {"an item that ends beyond the data", entries + 160, 7},
    };
    for (const auto& [damage, offset, value] : cases) {
        std::string bytes = whole;
        storeAt(bytes, offset, value);
        EXPECT_EQ(itemOf(writeScratchFile("kit", bytes), "<<1>"), refused) << damage;
    }

    FileContainerStorage container;
    ASSERT_TRUE(container.open(writeScratchFile("kit", containerTable({{std::u16string(64, u'n'), 1, 0, "x"}})), "",
                               StorageMode::Read));
    FileContainerItemInfo info;
    EXPECT_FALSE(container.findById(1, anyRevision, info));
    EXPECT_EQ(container.getState(), Error);
}

TEST(FileContainer, NoCutOrChangedByteGivesBytesFromOutsideTheFile)
{
    const std::string whole =
        containerMetadata(2, 1) + containerTable({{u"a", 1, 0, "aaaa"}, {u"b", 2, 0, "bb"}}, 2, true);
    for (std::size_t index = 0; index < whole.size(); ++index) {
        EXPECT_EQ(itemOf(writeScratchFile("kit", whole.substr(0, index)), "<b"), refused) << index;
        const std::string bytes = std::string(whole).replace(index, 1, 1, '\xFF');
        const std::string item = itemOf(writeScratchFile("kit", bytes), "<<2>");
        EXPECT_TRUE(item == refused || bytes.ends_with(item)) << index;
    }

    const auto path = writeInTwoParts(containerMetadata(2, 2) + twoTables());
    boost::filesystem::remove(scratchFile("kit.part1"));
    EXPECT_EQ(itemOf(path, "<hat"), refused);
}

TEST(MultiPartStorage, ReadsAndSeeksRunAcrossTheBoundary)
{
    FileContainerStorage parts;
    ASSERT_TRUE(parts.open(writeInTwoParts(containerMetadata(2, 2) + "abcde0123456789"), "", StorageMode::Read));
    parts.seek(12, SeekOrigin::End);
    EXPECT_EQ(take(parts, 2), "de");
    EXPECT_EQ(take(parts, 1), "0");
    parts.seek(-2, SeekOrigin::Current);
    EXPECT_EQ(take(parts, 11), "e0123456789");
    EXPECT_EQ(parts.getState(), Ok);
    EXPECT_EQ(take(parts, 1), "");
    EXPECT_EQ(parts.getState(), End);

    parts.seek(4, SeekOrigin::End);
    EXPECT_EQ(take(parts, 5), "6789");
    EXPECT_EQ(parts.getState(), Error);
    EXPECT_EQ(parts.tell(), -1);
    parts.seek(0, SeekOrigin::Begin);
    EXPECT_EQ(parts.getState(), Ok);
    parts.seek(-1, SeekOrigin::End);
    EXPECT_EQ(parts.getState(), Error);
}

TEST(FileContainer, WritingAddsPartsAndKeepsTheirCount)
{
    const std::string tables = twoTables();
    for (const std::size_t limit : {1000, 256, 100}) {
        const auto path = writeScratchFile("kit.dat", "replaced");
        writeScratchFile("kit.part1", std::string(5000, 's'));
        FileContainerStorage container;
        ASSERT_TRUE(container.open(path, "", StorageMode::Write, limit));
        container.seek(0, SeekOrigin::End);
        EXPECT_EQ(container.tell(), 256);
        EXPECT_EQ(container.write(tables.data(), 900), 900U);
        EXPECT_EQ(container.writeLarge(tables.data() + 900, tables.size() - 900), tables.size() - 900);
        EXPECT_EQ(container.getState(), Ok);
        EXPECT_EQ(container.write("", 0), 0U);
        EXPECT_EQ(container.getState(), Error);
        EXPECT_TRUE(container.close());

        const auto partCount = static_cast<std::uint32_t>((256 + tables.size() + limit - 1) / limit);
        std::string joined = contentOf(path);
        EXPECT_EQ(joined.size(), limit);
        for (std::uint32_t part = 1; part < partCount; ++part)
            joined += contentOf(scratchFile("kit.part" + std::to_string(part)));
        EXPECT_TRUE(joined == containerMetadata(2, partCount) + tables) << limit;
        if (limit >= 256) {
            EXPECT_EQ(itemOf(path, "<pad"), "the new pad, in two halves");
        }
    }
}

TEST(FileContainer, AnItemIsRewrittenInPlaceAcrossTheBoundary)
{
    const auto path = writeInTwoParts(containerMetadata(2, 2) + twoTables());
    {
        FileContainerItemStorage item;
        ASSERT_TRUE(item.open(path, "<pad", StorageMode::ReadWrite, LockMode::FailAtOnce));
        EXPECT_EQ(item.write("THE NEW PAD, IN TWO", 19), 19U);
    }
    EXPECT_FALSE(FileContainerItemStorage().open(path, "<pad", StorageMode::Write));
    EXPECT_EQ(itemOf(path, "<pad"), "THE NEW PAD, IN TWO halves");
}

TEST(FileContainer, PartInformationNeverOverwritesContent)
{
    FileContainerStorage container;
    for (const std::string& bytes : {twoTables(), containerMetadata(1) + twoTables(), std::string("plain")}) {
        const auto path = writeScratchFile("kit", bytes);
        EXPECT_FALSE(container.open(path, "", StorageMode::ReadWrite));
        EXPECT_TRUE(contentOf(path) == bytes);
    }

    const auto path = writeScratchFile("kit", containerMetadata(8) + containerMetadata(1, 0, "payload"));
    ASSERT_TRUE(container.open(path, "", StorageMode::ReadWrite));
    EXPECT_TRUE(container.writePartInfo(42, "Drüms"));
    ASSERT_TRUE(container.open(path, "", StorageMode::ReadWrite));
    EXPECT_EQ(container.getDescription(), "Drüms");
    EXPECT_EQ(container.getPartInformationValue(), 42U);
    EXPECT_EQ(container.getSize(), 3 * 256U + 7);
    EXPECT_THAT(contentOf(path),
                testing::AllOf(testing::StartsWith(containerMetadata(8)), testing::HasSubstr("payload")));
}

TEST(MultiPartStorage, AShortWriteFailsAndCountsOnlyWhatWasStored)
{
    FileContainerStorage container;
    ASSERT_TRUE(
        container.open(writeInTwoParts(containerMetadata(2, 2) + "abcde0123456789"), "", StorageMode::ReadWrite));
    container.seek(15, SeekOrigin::End);

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit small{1000, before.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const std::uint64_t stored = container.write(std::string(100'000, 'x').data(), 100'000);
    const StorageState state = container.getState();
    const bool complete = container.close();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(stored, 5U);
    EXPECT_EQ(state, Error);
    EXPECT_FALSE(complete);
}

} // namespace
