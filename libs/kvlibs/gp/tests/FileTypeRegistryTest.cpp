#include <gp/FileTypeRegistry.h>

#include <gmock/gmock.h>

using namespace KV::GP;
using testing::ElementsAre;

namespace {

struct FileTypes : testing::Test {
    FileTypes() { registry.registerBuiltInTypes(); }
    ~FileTypes() override { registry.shutdown(); }

    FileTypeRegistry& registry = FileTypeRegistry::instance();
};

TEST_F(FileTypes, BuiltInTypesExistOnceBetweenStartAndShutdown)
{
    registry.registerBuiltInTypes();
    EXPECT_EQ(registry.getTypeCount(), 16U);
    EXPECT_EQ(registry.getGroupCount(), 20U);
    EXPECT_STREQ(FileType::getDefaultExtension(registry.getBuiltInType(BuiltInFileType::Jpeg)), "jpeg");
    EXPECT_STREQ(FileType::getDefaultExtension(nullptr), "*");
    EXPECT_THAT(
        registry.getBuiltInGroup(BuiltInFileTypeGroup::Audio)->members,
        ElementsAre(registry.getBuiltInType(BuiltInFileType::Wav), registry.getBuiltInType(BuiltInFileType::Aiff)));

    // Even a module that never finished must not keep the registry from starting again.
    registry.beginRegistration();
    registry.shutdown();
    EXPECT_EQ(FileType::getDefaultExtension(nullptr), nullptr);
    registry.registerBuiltInTypes();
    EXPECT_EQ(registry.getTypeCount(), 16U);
}

TEST_F(FileTypes, OnlyTheLatestClosedTransactionIsTakenBack)
{
    EXPECT_EQ(registry.createType("Preset", "Presets", "fx"), nullptr);
    auto first = registry.beginRegistration();
    const auto firstId = first.transactionId;
    FileType* type = registry.createType("Preset", "Presets", "fx");
    FileTypeGroup* samples = registry.getBuiltInGroup(BuiltInFileTypeGroup::Sample);
    registry.addTypeToGroup(type, samples);
    EXPECT_EQ(registry.beginRegistration(), FileTypeRegistrationToken{});
    registry.unregister(first);
    registry.endRegistration(first);
    auto second = registry.beginRegistration();
    registry.endRegistration(second);
    registry.unregister(first);
    EXPECT_EQ(registry.getTypeCount(), 17U);

    registry.unregister(second);
    registry.unregister(first);
    EXPECT_EQ(first, FileTypeRegistrationToken{});
    EXPECT_EQ(registry.getTypeCount(), 16U);
    EXPECT_EQ(registry.getGroupCount(), 20U);
    EXPECT_TRUE(samples->members.empty());
    EXPECT_EQ(registry.beginRegistration().transactionId, firstId);
}

TEST_F(FileTypes, ForeignGroupsAndExtensionsThatAreNotAsciiAreRefused)
{
    registry.beginRegistration();
    FileType* type = registry.createType("Preset", "Presets", "é");
    EXPECT_EQ(FileType::getDefaultExtension(type), nullptr);
    EXPECT_THAT(type->ownGroup->members, ElementsAre(type));
    FileTypeGroup foreign;
    registry.addTypeToGroup(type, &foreign);
    EXPECT_TRUE(foreign.members.empty());
}

} // namespace
