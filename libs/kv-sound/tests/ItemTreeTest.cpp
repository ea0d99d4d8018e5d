/*
 * Checks the item tree in memory: which classes the factory makes, which keys children get, who
 * owns an item after a refused or successful move, and in what order iterators visit. Most tests
 * build a small tree with the fixture's add helper and then compare keys, parents or properties.
 * Keys and positions are different things here: child looks up a key, childAt a position. The last
 * test stops and restarts the library to see what new presets take from it.
 */
#include "Fixture.h"

#include <kv-sound/ItemIterator.h>
#include <kv-sound/RepositoryFactory.h>
#include <kv-sound/items/Bank.h>
#include <kv-sound/items/BankContainer.h>
#include <kv-sound/items/ModuleBank.h>
#include <kv-sound/items/Preset.h>
#include <kv-sound/items/Resources.h>

#include <map>

namespace KV::SOUND {
namespace {

using ItemTree = SoundTest;
using Keys = std::vector<std::uint32_t>;

// The table gives each class its name and direct base. The ids run past both ends of the table and
// through its gaps, such as 105 and 119, for which the factory must return null, as it must for a
// foreign domain.
TEST_F(ItemTree, TheFactoryMakesEachClassWithItsNameAndBases)
{
    const std::map<std::uint32_t, std::pair<std::string, std::uint32_t>> classes = {
        {1, {"Item", 1}},
        {100, {"Bank", 1}},
        {101, {"Preset", 106}},
        {102, {"BankContainer", 1}},
        {103, {"PresetContainer", 1}},
        {104, {"BinaryChunkItem", 1}},
        {106, {"Authorization", 1}},
        {108, {"SoundInfoItem", 1}},
        {109, {"PresetChunkItem", 1}},
        {110, {"ExternalFileReference", 1}},
        {111, {"Resources", 1}},
        {112, {"AudioSampleItem", 1}},
        {113, {"InternalResourceReferenceItem", 1}},
        {114, {"PictureItem", 104}},
        {115, {"SubtreeItem", 1}},
        {116, {"EncryptionItem", 115}},
        {117, {"AppSpecific", 115}},
        {118, {"RepositoryRoot", 106}},
        {120, {"AutomationParameters", 1}},
        {121, {"ControllerAssignments", 1}},
        {122, {"Module", 106}},
        {123, {"ModuleBank", 1}}};

    for (std::uint32_t id = 0; id < 130; ++id) {
        EXPECT_FALSE(itemFactory()->createItem(id, 1));
        const auto made = itemFactory()->createItem(id, soundDomain);
        ASSERT_EQ(made != nullptr, classes.contains(id)) << id;
        if (!made)
            continue;
        const auto& [name, base] = classes.at(id);
        // The name is asked of a clone, so a copy that fell back to a base class would show.
        EXPECT_EQ(made->clone()->typeName(), name);
        EXPECT_FALSE(made->isKindOf(id, 1));
        // A class counts as its own kind, its direct base's and Item's. For 114 these are 114, 104
        // and 1; all other ids must be denied.
        for (std::uint32_t other = 0; other < 130; ++other)
            EXPECT_EQ(made->isKindOf(other, soundDomain), other == id || other == base || other == 1) << name << other;
    }
}

// Three children get the keys 0, 1 and 2. With 1 detached the count is 2, but key 2 is in use, so
// the next child gets 3 and the gap at 1 stays open.
TEST_F(ItemTree, NewChildrenTakeTheFirstFreeKeyFromTheCountOn)
{
    for (int count = 0; count < 3; ++count)
        add<Item>(root());
    // The detached item belongs to the returned pointer and is gone at the end of this statement.
    EXPECT_EQ(root().child(1)->detach()->parent(), nullptr);
    EXPECT_EQ(add<Item>(root()).parent(), &root());
    EXPECT_EQ(keysOf(root()), (Keys{0, 2, 3}));
    EXPECT_EQ(root().childAt(1), root().child(2));
    EXPECT_EQ(root().childAt(3), nullptr);
    EXPECT_FALSE(root().addChild(nullptr));
}

// Key 0 is in use in the target, so the first item must stay where it was. The second has key 1,
// which is free there, and arrives under that same key.
TEST_F(ItemTree, AMoveKeepsTheKeyAndLosesNothingIfThatIsTaken)
{
    Item other;
    add<Item>(other);
    Item& first = add<Item>(root());
    Item& second = add<Item>(root());

    EXPECT_FALSE(first.moveTo(other));
    EXPECT_TRUE(second.moveTo(other));
    EXPECT_EQ(root().child(0), &first);
    EXPECT_EQ(first.parent(), &root());
    EXPECT_EQ(other.child(1), &second);
    EXPECT_EQ(second.parent(), &other);
    EXPECT_EQ(root().childCount(), 1u);
}

TEST_F(ItemTree, ACopyHasTheSameContentUnderNewIdentifiers)
{
    addEveryClass(*repository, false);
    const auto copy = root().clone();
    ItemIterator<HItem> twin{HItem(copy.get())};
    // Both iterators have to advance together, since items are compared by their place in the
    // walk. The starting item itself is not visited, so each item met has a parent, and the two
    // parents must differ.
    for (ItemIterator<HItem> it(repository->getRoot()); it.current().isValid(); it.next(), twin.next()) {
        const Item& source = *it.current().get();
        const Item& copied = *twin.current().get();
        EXPECT_NE(copied.uuid(), source.uuid());
        EXPECT_NE(copied.parent(), source.parent());
        EXPECT_EQ(keysOf(copied), keysOf(source));
        EXPECT_EQ(propertiesOf(copied), propertiesOf(source));
    }
    // The identifiers differ, so the bytes cannot be equal, but their lengths can. This needs the
    // unpacked form, because packing different identifiers may give different lengths.
    EXPECT_EQ(written(*copy).size(), written(root()).size());
}

TEST_F(ItemTree, ContainersTakeOnlyTheirOwnKindAndTheCallerKeepsTheRest)
{
    auto& banks = add<BankContainer>(root());
    auto& bank = add<Bank>(banks);
    Item& preset = add<Preset>(bank);
    bank.createPreset();
    // Keys in these containers start at 100. The bank passes presets on to its child 0, so the one
    // added and the one created both turn up there, as 100 and 101.
    EXPECT_EQ(keysOf(banks), Keys{100});
    EXPECT_EQ(keysOf(*bank.child(0)), (Keys{100, 101}));
    EXPECT_EQ(keysOf(preset), (Keys{0, 2, 1}));

    auto& resources = add<Resources>(root());
    for (const auto type : {ItemType::pictureItem, ItemType::pictureItem, ItemType::audioSampleItem})
        resources.addNew(type);
    EXPECT_EQ(propertiesOf(resources),
              (Pairs{{"num-samples", "1"}, {"num-pictures", "2"}, {"num-generic-binaries", "0"}}));

    // std::move is just a cast: a parent that refuses the item must leave the pointer filled, or
    // the caller would lose the item.
    for (Item* const parent :
         std::vector<Item*>{&banks, &bank, bank.child(0), &preset, &resources, &add<ModuleBank>(root())}) {
        auto stranger = std::make_unique<Item>();
        EXPECT_FALSE(parent->addChild(std::move(stranger))) << parent->typeName();
        EXPECT_TRUE(stranger); // NOLINT(bugprone-use-after-move)
    }

    // Without the container that holds its presets, a bank has nowhere to put one and must return
    // null.
    bank.child(0)->detach();
    EXPECT_EQ(bank.createPreset(), nullptr);
    EXPECT_EQ(bank.addNew(ItemType::preset), nullptr);
}

// The deep and the nested preset are both three levels below the root, and the deep one comes
// first because its bank was added first. A depth of 1 covers direct children, and 0 covers
// nothing. The item where a walk starts is left out even if it is a preset itself.
TEST_F(ItemTree, PresetsAreVisitedBreadthFirstDownToTheDepthAsked)
{
    Item* const deep = add<Bank>(root()).createPreset();
    Item* const shallow = &add<Preset>(root());
    Item* const nested = shallow->child(0)->addNew(ItemType::preset);

    const auto walk = [](Item& from, std::uint32_t depth) {
        std::vector<Item*> seen;
        for (ItemIterator<HPreset> it(HItem(&from), depth); it.current().isValid(); it.next())
            seen.push_back(it.current().get());
        return seen;
    };
    EXPECT_EQ(walk(root(), 0xFFFFFFFF), (std::vector{shallow, deep, nested}));
    EXPECT_EQ(walk(root(), 1), std::vector{shallow});
    EXPECT_TRUE(walk(root(), 0).empty());
    EXPECT_EQ(walk(*shallow, 5), std::vector{nested});
}

TEST_F(ItemTree, NewPresetsNameTheApplicationBetweenInitAndExit)
{
    EXPECT_EQ(Preset().authoringApp, 30u);
    // A second init without an exit ends the process. The death test runs it in a child process,
    // so this one keeps application 30.
    EXPECT_EXIT(init(31, {}, nullptr), testing::ExitedWithCode(1), "libs/kv-sound/src/Init_SOUND:48");
    exit();
    EXPECT_EQ(Preset().authoringApp, 0u);
    // A null factory selects the library's own. This init also gives the fixture's destructor
    // something to match its exit.
    init(31, {2, 0, 0}, nullptr);
    EXPECT_EQ(itemFactory(), RepositoryFactory::instance());
    EXPECT_EQ(propertiesOf(Preset()),
              (Pairs{{"kv_factory_flag", "false"}, {"authoring-app", "31"}, {"authoring-app-version", "2.0.0.0"}}));
}

} // namespace
} // namespace KV::SOUND
