#include <gp/RegistryKey.h>

#include "Registry/ElevatedWriter.h"
#include "Registry/RegistryAccess.h"
#include "System/ProcessProbe.h"

#include <algorithm>

namespace KV::GP {

using namespace DETAIL;

namespace {

using Location = RegistryKey::Location;
using ValueInfo = RegistryKey::ValueInfo;

constexpr Location openLocations[] = {Location::CurrentUser, Location::LocalMachine, Location::LocalMachine32};

std::size_t indexOf(Location location)
{
    return static_cast<std::size_t>(location);
}

HKEY rootOf(Location location)
{
    return location == Location::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

REGSAM viewOf(Location location)
{
    return location == Location::LocalMachine32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

REGSAM accessFor(int flags)
{
    if (flags & RegistryKey::openCreate)
        return KEY_ALL_ACCESS;
    return flags & RegistryKey::openReadWrite ? KEY_READ | KEY_WRITE : KEY_READ;
}

bool queryDword(HKEY key, const std::string& name, DWORD& out)
{
    DWORD type = 0;
    DWORD size = sizeof out;
    const LSTATUS status =
        RegQueryValueExW(key, utf8ToWide(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&out), &size);
    return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof out;
}

void appendValues(HKEY key, Location location, std::vector<ValueInfo>& values)
{
    for (DWORD index = 0;; ++index) {
        WCHAR name[255];
        DWORD length = std::size(name);
        DWORD type = 0;
        if (RegEnumValueW(key, index, name, &length, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
            return;
        if (isStringType(type))
            values.push_back({utf16ToUTF8(name), ValueInfo::Kind::String, location});
        else if (type == REG_DWORD || type == REG_QWORD)
            values.push_back({utf16ToUTF8(name), ValueInfo::Kind::Integer, location});
    }
}

} // namespace

RegistryKey::~RegistryKey()
{
    close();
}

bool RegistryKey::open(const std::string& keyPath, int flags)
{
    const std::lock_guard lock(registryMutex);
    close();
    path = keyPath;
    bool opened = false;
    if ((flags & openRead) && (flags & openMerged)) {
        opened = openMergedView(!(flags & openSkipCurrentUser));
    } else if (flags & openCurrentUser) {
        opened = openSingle(Location::CurrentUser, flags);
    } else if (flags & openLocalMachine) {
        if ((flags & openElevated) && !isProcessElevated())
            return openThroughWriter(flags & openView32);
        opened = openSingle(flags & openView32 ? Location::LocalMachine32 : Location::LocalMachine, flags);
    }
    if (!opened)
        close();
    return opened;
}

bool RegistryKey::openMergedView(bool withUserKey)
{
    for (const Location where : openLocations) {
        if (withUserKey || where != Location::CurrentUser)
            keys[indexOf(where)] = openKey(rootOf(where), path, KEY_READ | viewOf(where));
    }
    return firstKey() != nullptr;
}

bool RegistryKey::openThroughWriter(bool view32)
{
    elevatedMode = true;
    location = view32 ? Location::LocalMachine32 : Location::LocalMachine;
    // The writer works in the 64-bit view.
    constexpr std::string_view software = "Software\\";
    if (view32 && compareUTF8Prefix(path, software, 0, false) == software.size())
        path.replace(0, software.size(), "Software\\Wow6432Node\\");
    connected = static_cast<bool>(WriterConnection(path));
    return connected;
}

bool RegistryKey::openSingle(Location where, int flags)
{
    location = where;
    HKEY& key = keys[indexOf(where)];
    key = openKey(rootOf(where), path, accessFor(flags) | viewOf(where));
    if (!key && (flags & openCreate))
        key = createKey(rootOf(where), path, viewOf(where));
    return key != nullptr;
}

void RegistryKey::close()
{
    const bool merged = location == Location::Closed;
    for (const HKEY key : std::exchange(keys, {})) {
        if (key && !merged)
            RegFlushKey(key);
        if (key)
            RegCloseKey(key);
    }
    path.clear();
    location = Location::Closed;
    elevatedMode = false;
    connected = false;
}

bool RegistryKey::isOpen() const
{
    const std::lock_guard lock(registryMutex);
    return firstKey() || connected;
}

HKEY RegistryKey::firstKey() const
{
    const auto found = std::ranges::find_if(keys, [](HKEY key) { return key != nullptr; });
    return found != keys.end() ? *found : nullptr;
}

bool RegistryKey::readInt(const std::string& name, std::int32_t& out) const
{
    const std::lock_guard lock(registryMutex);
    DWORD value = 0;
    bool found = false;
    if (elevatedMode) {
        const WriterConnection writer(path);
        found = writer && writer->readDWORD(toBstr(name).get(), &value) == S_OK;
    } else {
        found = std::ranges::any_of(keys, [&](HKEY key) { return key && queryDword(key, name, value); });
    }
    if (found)
        out = static_cast<std::int32_t>(value);
    return found;
}

bool RegistryKey::readBool(const std::string& name, bool& out) const
{
    std::int32_t value = 0;
    if (!readInt(name, value))
        return false;
    out = value != 0;
    return true;
}

bool RegistryKey::readString(const std::string& name, std::string& out) const
{
    const std::lock_guard lock(registryMutex);
    if (!elevatedMode)
        return std::ranges::any_of(keys, [&](HKEY key) { return key && queryString(key, name, out); });
    const WriterConnection writer(path);
    windows::Bstr text(u"empty");
    if (!writer || writer->readString(toBstr(name).get(), text.inOut()) != S_OK)
        return false;
    out = wstringToUTF8(windows::textOf(text.get()));
    return true;
}

bool RegistryKey::writeInt(const std::string& name, std::int32_t value)
{
    const std::lock_guard lock(registryMutex);
    if (!elevatedMode)
        return storeDword(firstKey(), name, static_cast<DWORD>(value));
    const WriterConnection writer(path);
    return writer && writer->writeDWORD(toBstr(name).get(), static_cast<DWORD>(value)) == S_OK;
}

bool RegistryKey::writeBool(const std::string& name, bool value)
{
    return writeInt(name, value ? 1 : 0);
}

bool RegistryKey::writeString(const std::string& name, const std::string& value)
{
    const std::lock_guard lock(registryMutex);
    if (!elevatedMode)
        return storeString(firstKey(), name, value);
    const WriterConnection writer(path);
    return writer && writer->writeString(toBstr(name).get(), toBstr(value).get()) == S_OK;
}

bool RegistryKey::readValueNames(std::vector<ValueInfo>& values) const
{
    const std::lock_guard lock(registryMutex);
    if (elevatedMode) {
        // The writer cannot list, but reading needs no elevation.
        const HKEY key = openKey(HKEY_LOCAL_MACHINE, path, KEY_READ | KEY_WOW64_64KEY);
        if (!key)
            return false;
        appendValues(key, location, values);
        RegCloseKey(key);
        return !values.empty();
    }
    for (const Location where : openLocations) {
        if (const HKEY key = keys[indexOf(where)])
            appendValues(key, where, values);
    }
    return firstKey() && !values.empty();
}

bool openMakerRegistryKey(RegistryKey& key, const std::string& subKey, int flags)
{
    return key.open(makerKeyPath("Software", subKey), flags);
}

} // namespace KV::GP
