/*
 * Keeps the list of known file types and the groups they belong to, starting with a built-in set.
 * Types and groups can be created only between beginRegistration and endRegistration; the token
 * records how long both lists were before. unregister cuts the lists back to those lengths, which
 * is why registrations can be undone only in reverse order. The registry owns the objects and
 * hands out plain pointers, which stay valid until truncate removes their objects. The mutex
 * guards the two lists, and the methods that change them lock it themselves.
 */
#include <gp/FileTypeRegistry.h>

#include <gp/TextUtilities.h>

#include <algorithm>

namespace KV::GP {

namespace {

// Unused extension slots are null, and addExtension ignores those.
struct TypeRow {
    const char* singularName;
    const char* pluralName;
    std::array<const char*, 5> extensions;
};

/// In the order of BuiltInFileType.
constexpr TypeRow typeRows[] = {
    {"Unknown", "All Files", {"*"}},
    {"Directory", "Directories", {"*"}},
    {"Volume", "Volumes", {"*"}},
    {"WAV File", "WAV Files", {"wav"}},
    {"AIFF File", "AIFF Files", {"aif", "aiff"}},
    {"SD2 File", "SD2 Files", {"sd2"}},
    {"MIDI File", "MIDI Files", {"mid"}},
    {"Executable File", "Executable Files", {"exe", "com"}},
    {"Dynamic Link Library", "Dynamic Link Libraries", {"dll"}},
    {"GIF File", "GIF Files", {"gif"}},
    {"Bitmap File", "Bitmap Files", {"bmp"}},
    {"Picture File", "Picture Files", {"pic"}},
    {"JPEG File", "JPEG Files", {"jpeg", "jpg", "jpe", "jfif", "jif"}},
    {"PNG File", "PNG Files", {"png"}},
    {"True Type Font", "True Type Fonts", {"ttf"}},
    {"XML File", "XML Files", {"xml"}},
};

// Compares addresses only and never looks into the wanted object, so truncate can ask about types
// already destroyed. The caller must hold the mutex.
template <typename T>
bool holds(const std::vector<std::unique_ptr<T>>& list, const T* wanted)
{
    return std::any_of(list.begin(), list.end(), [wanted](const auto& entry) { return entry.get() == wanted; });
}

// Building a std::string from a null pointer is undefined, so null becomes an empty text.
std::string textOf(const char* text)
{
    return text ? text : "";
}

} // namespace

// Without a type, the answer is that of the Unknown type, "*". The pointer leads into the type's
// own string, so it must not outlive the type or a change to its extensions. Null if there is no
// extension, or no built-in types yet.
const char* FileType::getDefaultExtension(const FileType* type)
{
    if (!type)
        type = FileTypeRegistry::instance().getBuiltInType(BuiltInFileType::Unknown);
    return type && !type->extensions.empty() ? type->extensions.front().c_str() : nullptr;
}

FileTypeRegistry& FileTypeRegistry::instance()
{
    static FileTypeRegistry registry;
    return registry;
}

bool FileTypeRegistry::registerBuiltInTypes()
{
    if (initialised)
        return true;
    // Must come before the types are created, because createGroup refuses to work while this is
    // false.
    initialised = true;
    builtInToken = beginRegistration();
    createBuiltInTypes();
    createBuiltInGroups();
    endRegistration(builtInToken);
    return true;
}

void FileTypeRegistry::createBuiltInTypes()
{
    // A row missing from the table, or one too many, would shift or lose types, so the build stops
    // instead.
    static_assert(std::size(typeRows) == std::tuple_size_v<decltype(builtInTypes)>);
    for (std::size_t index = 0; index < builtInTypes.size(); ++index) {
        const TypeRow& row = typeRows[index];
        // The first extension becomes the default one, and the others follow in the order of the
        // row.
        builtInTypes[index] = createType(row.singularName, row.pluralName, row.extensions[0]);
        for (std::size_t further = 1; further < row.extensions.size(); ++further)
            addExtension(builtInTypes[index], row.extensions[further]);
    }
}

void FileTypeRegistry::createBuiltInGroups()
{
    // Needs the built-in types, since the first group is the one createType made for Unknown.
    builtInGroups = {getBuiltInType(BuiltInFileType::Unknown)->ownGroup, createGroup("Audio File", "Audio Files"),
                     createGroup("Sample File", "Sample Files"), createGroup("Bitmap File", "Bitmap Files"),
                     createGroup("Midi Sequence", "Midi Sequences")};
    // These types now sit in two groups: WAV is in its own "WAV File" group and in "Audio File".
    addTypeToGroup(getBuiltInType(BuiltInFileType::Wav), getBuiltInGroup(BuiltInFileTypeGroup::Audio));
    addTypeToGroup(getBuiltInType(BuiltInFileType::Aiff), getBuiltInGroup(BuiltInFileTypeGroup::Audio));
    addTypeToGroup(getBuiltInType(BuiltInFileType::Midi), getBuiltInGroup(BuiltInFileTypeGroup::MidiSequence));
}

void FileTypeRegistry::shutdown()
{
    if (!initialised)
        return;
    // Does nothing if a later registration is still in place or one is open, so truncate then
    // clears the lists in any case.
    unregister(builtInToken);
    truncate(0, 0);
    // A registration left open would otherwise block the next start.
    openTypeStart = openGroupStart = -1;
    initialised = false;
}

// Only one registration can be open at a time; a second gets an empty token. After the built-in
// set, the next token starts at type 16 and group 20, as each type brings its own group and four
// more are added.
FileTypeRegistrationToken FileTypeRegistry::beginRegistration()
{
    if (isTransactionOpen())
        return {};
    openTypeStart = static_cast<std::int32_t>(getTypeCount());
    openGroupStart = static_cast<std::int32_t>(getGroupCount());
    return {nextTransactionId++, openTypeStart, openGroupStart};
}

bool FileTypeRegistry::isLatest(const FileTypeRegistrationToken& token) const noexcept
{
    return token.transactionId >= 0 && token.transactionId == nextTransactionId - 1;
}

// A token that does not belong to the open registration is ignored, and that one stays open.
void FileTypeRegistry::endRegistration(const FileTypeRegistrationToken& token)
{
    if (isLatest(token) && token.typeStart == openTypeStart && token.groupStart == openGroupStart)
        openTypeStart = openGroupStart = -1;
}

void FileTypeRegistry::unregister(FileTypeRegistrationToken& token)
{
    if (isTransactionOpen() || !isLatest(token) || token.typeStart < 0 || token.groupStart < 0)
        return;
    truncate(static_cast<std::size_t>(token.typeStart), static_cast<std::size_t>(token.groupStart));
    // Makes the registration before this one the latest, so that it can be undone next.
    --nextTransactionId;
    token = {};
}

void FileTypeRegistry::truncate(std::size_t typeCount, std::size_t groupCount)
{
    const std::lock_guard lock(mutex);
    groups.resize(std::min(groupCount, groups.size()));
    types.resize(std::min(typeCount, types.size()));

    // An older group may have been given one of the types that are gone.
    for (const auto& group : groups)
        std::erase_if(group->members, [this](const FileType* member) { return !holds(types, member); });
    // The built-in arrays hold plain pointers into the lists and would otherwise point to
    // destroyed objects.
    if (types.empty()) {
        builtInTypes = {};
        builtInGroups = {};
    }
}

// Null outside an open registration, so a group cannot end up outside the range of a token. The
// list holds pointers, so the returned address stays the same when the list grows.
FileTypeGroup* FileTypeRegistry::createGroup(const char* singularName, const char* pluralName)
{
    if (!initialised || !isTransactionOpen())
        return nullptr;
    auto group = std::make_unique<FileTypeGroup>(FileTypeGroup{textOf(singularName), textOf(pluralName), {}});
    const std::lock_guard lock(mutex);
    return groups.emplace_back(std::move(group)).get();
}

FileType* FileTypeRegistry::createType(const char* singularName, const char* pluralName, const char* extension)
{
    FileTypeGroup* group = createGroup(singularName, pluralName);
    if (!group)
        return nullptr;
    auto created = std::make_unique<FileType>(FileType{group->singularName, group->pluralName, group, {}});
    FileType* type = created.get();
    {
        // Held only for the insertion: addExtension and addTypeToGroup lock the same mutex
        // themselves.
        const std::lock_guard lock(mutex);
        types.push_back(std::move(created));
    }
    addExtension(type, extension);
    addTypeToGroup(type, group);
    return type;
}

// A null type or an unknown group is ignored. Adding a type twice lists it twice.
void FileTypeRegistry::addTypeToGroup(FileType* type, FileTypeGroup* group)
{
    const std::lock_guard lock(mutex);
    if (type && holds(groups, group))
        group->members.push_back(type);
}

// Null, a type not in the list, and a text that asciiOnly would change are skipped without notice.
void FileTypeRegistry::addExtension(FileType* type, const char* extension)
{
    const std::lock_guard lock(mutex);
    if (extension && holds(types, type) && asciiOnly(extension) == extension)
        type->extensions.emplace_back(extension);
}

// Null before registerBuiltInTypes and after shutdown. The value is used as an index without a
// check.
FileType* FileTypeRegistry::getBuiltInType(BuiltInFileType type) const
{
    return builtInTypes[static_cast<std::size_t>(type)];
}

FileTypeGroup* FileTypeRegistry::getBuiltInGroup(BuiltInFileTypeGroup group) const
{
    return builtInGroups[static_cast<std::size_t>(group)];
}

std::size_t FileTypeRegistry::getTypeCount() const
{
    const std::lock_guard lock(mutex);
    return types.size();
}

std::size_t FileTypeRegistry::getGroupCount() const
{
    const std::lock_guard lock(mutex);
    return groups.size();
}

} // namespace KV::GP
