#include "Registry/RegistryAccess.h"

#include <gp/MakerName.h>
#include <gp/TextConversion.h>

namespace KV::GP::DETAIL {

std::recursive_mutex registryMutex;

std::string makerKeyPath(const char* parent, const std::string& subKey)
{
    return std::string(parent) + '\\' + makerName + '\\' + subKey;
}

HKEY openKey(HKEY parent, const std::string& path, REGSAM access)
{
    HKEY key = nullptr;
    return RegOpenKeyExA(parent, path.c_str(), 0, access, &key) == ERROR_SUCCESS ? key : nullptr;
}

HKEY createKey(HKEY parent, const std::string& path, REGSAM view)
{
    HKEY key = nullptr;
    const LSTATUS status =
        RegCreateKeyExA(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr);
    return status == ERROR_SUCCESS ? key : nullptr;
}

bool isStringType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

bool queryString(HKEY key, const std::string& name, std::string& out)
{
    const WideString wideName = utf8ToWide(name);
    WideString text;
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = ERROR_MORE_DATA;
    // More than twice round when another process lengthens the value between two queries.
    while (status == ERROR_MORE_DATA) {
        text.assign(size / sizeof(WCHAR) + 1, u'\0');
        status = RegQueryValueExW(key, wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    }
    if (status != ERROR_SUCCESS || !isStringType(type))
        return false;
    text.resize(size / sizeof(WCHAR));
    out = utf16ToUTF8(text.c_str());
    return true;
}

bool storeDword(HKEY key, const std::string& name, DWORD value)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    return RegSetValueExA(key, name.c_str(), 0, REG_DWORD, bytes, sizeof value) == ERROR_SUCCESS;
}

bool storeString(HKEY key, const std::string& name, const std::string& value)
{
    const WideString text = utf8ToWide(value);
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));
    return RegSetValueExW(key, utf8ToWide(name).c_str(), 0, REG_SZ, bytes, size) == ERROR_SUCCESS;
}

} // namespace KV::GP::DETAIL
