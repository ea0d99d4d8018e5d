/*
 * Turns type and domain numbers into item objects by way of one constant table, used through a
 * shared factory. A row joins a class id to two functions, one for the class itself and one for a
 * GenericItem around it. createItem looks for one exact type, while createGenericItem goes through
 * a list of frame headers until it meets a known class. Both leave what they do not find to the
 * base ItemFactory.
 */
#include <kv-sound/RepositoryFactory.h>

#include <kv-sound/GenericItem.h>
#include <kv-sound/items/AppSpecific.h>
#include <kv-sound/items/AudioSampleItem.h>
#include <kv-sound/items/Authorization.h>
#include <kv-sound/items/AutomationParameters.h>
#include <kv-sound/items/Bank.h>
#include <kv-sound/items/BankContainer.h>
#include <kv-sound/items/BinaryChunkItem.h>
#include <kv-sound/items/ControllerAssignments.h>
#include <kv-sound/items/EncryptionItem.h>
#include <kv-sound/items/ExternalFileReference.h>
#include <kv-sound/items/InternalResourceReferenceItem.h>
#include <kv-sound/items/Module.h>
#include <kv-sound/items/ModuleBank.h>
#include <kv-sound/items/PictureItem.h>
#include <kv-sound/items/Preset.h>
#include <kv-sound/items/PresetChunkItem.h>
#include <kv-sound/items/PresetContainer.h>
#include <kv-sound/items/RepositoryRoot.h>
#include <kv-sound/items/Resources.h>
#include <kv-sound/items/SoundInfoItem.h>
#include <kv-sound/items/SubtreeItem.h>

#include <algorithm>

namespace KV::SOUND {

namespace {

// Holds plain function pointers, to which lambdas without captures convert, so that the table can
// be a compile-time constant.
struct KnownClass {
    ItemType::Id id;
    std::unique_ptr<Item> (*create)();
    std::unique_ptr<Item> (*createGeneric)(const FrameHeaders&);
};

// Builds a row from the class alone, which needs a classId, a default constructor and a form that
// GenericItem can wrap.
template <class T>
constexpr KnownClass known = {
    T::classId,
    []() -> std::unique_ptr<Item> { return std::make_unique<T>(); },
    [](const FrameHeaders& headers) -> std::unique_ptr<Item> { return std::make_unique<GenericItem<T>>(headers); },
};

// Searched from the front, so of two classes with the same id the second would not be found.
// Otherwise the order has no effect.
constexpr KnownClass knownClasses[] = {
    known<AppSpecific>,
    known<AudioSampleItem>,
    known<Authorization>,
    known<AutomationParameters>,
    known<Bank>,
    known<BankContainer>,
    known<BinaryChunkItem>,
    known<ControllerAssignments>,
    known<EncryptionItem>,
    known<ExternalFileReference>,
    known<InternalResourceReferenceItem>,
    known<Module>,
    known<ModuleBank>,
    known<PictureItem>,
    known<Preset>,
    known<PresetChunkItem>,
    known<PresetContainer>,
    known<RepositoryRoot>,
    known<Resources>,
    known<SoundInfoItem>,
    known<SubtreeItem>,
};

const KnownClass* findClass(std::uint32_t typeId, std::uint32_t domainId)
{
    const KnownClass* const found = std::ranges::find(knownClasses, typeId, &KnownClass::id);
    // The rows carry no domain, as they all belong to soundDomain; the same type number in another
    // domain is unknown.
    return domainId == soundDomain && found != std::end(knownClasses) ? found : nullptr;
}

} // namespace

RepositoryFactory* RepositoryFactory::instance()
{
    // Built on the first call, which C++ makes once even with several threads, and kept until the
    // program ends. Callers do not own it.
    static RepositoryFactory factory;
    return &factory;
}

std::unique_ptr<Item> RepositoryFactory::createItem(std::uint32_t typeId, std::uint32_t domainId)
{
    const KnownClass* const found = findClass(typeId, domainId);
    return found ? found->create() : ItemFactory::createItem(typeId, domainId);
}

std::unique_ptr<Item> RepositoryFactory::createGenericItem(const FrameHeaders& headers)
{
    // With headers for an unknown type, Preset and Item, in that order, the second one matches and
    // a GenericItem<Preset> is made. It receives the full list, so the unknown outer frame is not
    // lost.
    for (const FrameHeader& header : headers) {
        if (const KnownClass* const found = findClass(header.typeId, header.domainId))
            return found->createGeneric(headers);
    }
    return ItemFactory::createGenericItem(headers);
}

} // namespace KV::SOUND
