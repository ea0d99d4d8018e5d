#include <windows/Registry.h>

#include "Immortal.h"
#include "Text.h"
#include "registry/HiveFile.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

using namespace windows;

namespace {

constexpr REGSAM writingRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

/// What a handle stands for. It holds no contents, so that every call sees what other processes have written.
struct OpenKey {
    HiveFile file;
    bool ofMachine;
    WideString path;
    REGSAM access;
};

class HandleTable {
public:
    HKEY add(OpenKey key)
    {
        const std::lock_guard lock(mutex);
        return keys.emplace(reinterpret_cast<HKEY>(++lastHandle), std::move(key)).first->first;
    }

    bool remove(HKEY handle)
    {
        const std::lock_guard lock(mutex);
        return keys.erase(handle) > 0;
    }

    std::optional<OpenKey> find(HKEY handle)
    {
        if (handle == HKEY_CURRENT_USER)
            return OpenKey{HiveFile::ofUser(), false, {}, KEY_ALL_ACCESS};
        if (handle == HKEY_LOCAL_MACHINE)
            return OpenKey{HiveFile::ofMachine(), true, {}, KEY_ALL_ACCESS};
        const std::lock_guard lock(mutex);
        const auto found = keys.find(handle);
        return found != keys.end() ? std::optional(found->second) : std::nullopt;
    }

private:
    std::mutex mutex;
    std::map<HKEY, OpenKey> keys;
    UINT_PTR lastHandle = 0;
};

HandleTable& handles()
{
    return immortal<HandleTable>();
}

WideString inView32(const WideString& path)
{
    constexpr WideStringView node = u"Wow6432Node";
    WideStringView rest = path;
    const WideString first(takeUntil(rest, u'\\'));
    if (!equalIgnoringCase(first, u"Software") || equalIgnoringCase(rest.substr(0, rest.find(u'\\')), node))
        return path;
    return joinedPath(joinedPath(first, node), rest);
}

/// Forms the key below an open one, whether or not it exists.
LSTATUS locate(HKEY parent, WideStringView path, REGSAM access, std::optional<OpenKey>& key)
{
    key = handles().find(parent);
    if (!key)
        return ERROR_INVALID_HANDLE;
    key->path = joinedPath(key->path, path);
    if (key->ofMachine && (access & KEY_WOW64_32KEY))
        key->path = inView32(key->path);
    key->access = access;
    if (!isValidKeyPath(key->path))
        return ERROR_INVALID_PARAMETER;
    return (access & writingRights) && !key->file.isWritable() ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

LSTATUS checkExists(const OpenKey& key)
{
    ParsedHive parsed;
    if (const LSTATUS status = key.file.load(parsed))
        return status;
    return parsed.hive.find(key.path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

/// Runs an action on a key as the file has it now, and stores the outcome when the right is one to write.
LSTATUS withKey(HKEY handle, REGSAM right, const std::function<LSTATUS(Hive&, Hive::Key&)>& action)
{
    const std::optional<OpenKey> open = handles().find(handle);
    if (!open)
        return ERROR_INVALID_HANDLE;
    if (!(open->access & right))
        return ERROR_ACCESS_DENIED;
    const auto onKey = [&](Hive& hive) {
        Hive::Key* key = hive.find(open->path);
        return key ? action(hive, *key) : ERROR_KEY_DELETED;
    };
    if (right & writingRights)
        return open->file.modify(onKey);
    ParsedHive parsed;
    const LSTATUS status = open->file.load(parsed);
    return status == ERROR_SUCCESS ? onKey(parsed.hive) : status;
}

LSTATUS deliver(const RegistryValue& value, DWORD* type, BYTE* data, DWORD* size)
{
    if (type)
        *type = value.type;
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const DWORD room = std::exchange(*size, static_cast<DWORD>(value.data.size()));
    if (data && room < *size)
        return ERROR_MORE_DATA;
    if (data)
        std::ranges::copy(value.data, data);
    return ERROR_SUCCESS;
}

WideString widened(LPCSTR text)
{
    return toWide(text ? text : "");
}

} // namespace

LSTATUS RegOpenKeyExW(HKEY parent, LPCWSTR path, DWORD, REGSAM access, HKEY* key)
{
    std::optional<OpenKey> located;
    LSTATUS status = locate(parent, viewOf(path), access, located);
    if (status == ERROR_SUCCESS)
        status = checkExists(*located);
    *key = status == ERROR_SUCCESS ? handles().add(*located) : nullptr;
    return status;
}

LSTATUS RegOpenKeyExA(HKEY parent, LPCSTR path, DWORD options, REGSAM access, HKEY* key)
{
    return RegOpenKeyExW(parent, widened(path).c_str(), options, access, key);
}

LSTATUS RegCreateKeyExW(HKEY parent, LPCWSTR path, DWORD, LPWSTR, DWORD, REGSAM access, const void*, HKEY* key,
                        DWORD* disposition)
{
    std::optional<OpenKey> located;
    LSTATUS status = locate(parent, viewOf(path), access, located);
    const bool missing = status == ERROR_SUCCESS && checkExists(*located) != ERROR_SUCCESS;
    if (missing) {
        status = located->file.modify([&](Hive& hive) {
            hive.create(located->path);
            return ERROR_SUCCESS;
        });
    }
    if (disposition)
        *disposition = missing ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *key = status == ERROR_SUCCESS ? handles().add(*located) : nullptr;
    return status;
}

LSTATUS RegCreateKeyExA(HKEY parent, LPCSTR path, DWORD reserved, LPSTR, DWORD options, REGSAM access,
                        const void* security, HKEY* key, DWORD* disposition)
{
    return RegCreateKeyExW(parent, widened(path).c_str(), reserved, nullptr, options, access, security, key,
                           disposition);
}

LSTATUS RegFlushKey(HKEY key)
{
    // Each change was written through when it was made.
    return handles().find(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegCloseKey(HKEY key)
{
    const bool isRoot = key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
    return isRoot || handles().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    return withKey(key, KEY_QUERY_VALUE, [&](Hive&, Hive::Key& contents) {
        const RegistryValue* value = contents.find(viewOf(name));
        return value ? deliver(*value, type, data, size) : ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (!data && size > 0)
        return ERROR_INVALID_PARAMETER;
    return withKey(key, KEY_SET_VALUE, [&](Hive&, Hive::Key& contents) {
        contents.set({WideString(viewOf(name)), type, {data, data + size}});
        return ERROR_SUCCESS;
    });
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size)
{
    WideString text;
    if (data && (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ)) {
        text = toWide({reinterpret_cast<const char*>(data), size});
        data = reinterpret_cast<const BYTE*>(text.data());
        size = static_cast<DWORD>(text.size() * sizeof(WCHAR));
    }
    return RegSetValueExW(key, widened(name).c_str(), reserved, type, data, size);
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR name)
{
    return withKey(key, KEY_SET_VALUE, [&](Hive&, Hive::Key& contents) {
        return contents.erase(widened(name)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameSize, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    return withKey(key, KEY_QUERY_VALUE, [&](Hive&, Hive::Key& contents) {
        if (index >= contents.values.size())
            return ERROR_NO_MORE_ITEMS;
        const RegistryValue& value = contents.values[index];
        if (value.name.size() >= *nameSize)
            return ERROR_MORE_DATA;
        *nameSize = static_cast<DWORD>(copyTerminated(value.name, name, *nameSize));
        return deliver(value, type, data, size);
    });
}

LSTATUS RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD nameSize)
{
    return withKey(key, KEY_ENUMERATE_SUB_KEYS, [&](Hive& hive, Hive::Key& contents) {
        const std::vector<WideString> children = hive.childrenOf(contents.path);
        if (index >= children.size())
            return ERROR_NO_MORE_ITEMS;
        const std::string child = toUtf8(children[index]);
        if (child.size() >= nameSize)
            return ERROR_MORE_DATA;
        std::copy_n(child.c_str(), child.size() + 1, name);
        return ERROR_SUCCESS;
    });
}

LSTATUS RegDeleteKeyA(HKEY parent, LPCSTR path)
{
    std::optional<OpenKey> key;
    if (const LSTATUS status = locate(parent, widened(path), KEY_WRITE, key))
        return status;
    return key->file.modify([&](Hive& hive) {
        if (!hive.find(key->path))
            return ERROR_FILE_NOT_FOUND;
        if (key->path.empty() || !hive.childrenOf(key->path).empty())
            return ERROR_ACCESS_DENIED;
        hive.erase(key->path);
        return ERROR_SUCCESS;
    });
}
