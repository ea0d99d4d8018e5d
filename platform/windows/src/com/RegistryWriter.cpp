#include <windows/RegistryWriter.h>

#include "com/Classes.h"
#include "registry/HiveFile.h"

#include <windows/Bstr.h>
#include <windows/ComObject.h>

#include <cstring>
#include <mutex>

namespace windows {
namespace {

class RegistryWriter : public ComObject<IRegistryWriter, IID_IRegistryWriter> {
public:
    HRESULT setBasePath(BSTR path) override { return assign(basePath, path); }
    HRESULT setKeyName(BSTR name) override { return assign(keyName, name); }
    HRESULT writeString(BSTR name, BSTR text) override
    {
        return write(RegistryValue::ofText(textOf(name), textOf(text)));
    }

    HRESULT writeDWORD(BSTR name, DWORD value) override
    {
        const auto* bytes = reinterpret_cast<const BYTE*>(&value);
        return write({WideString(textOf(name)), REG_DWORD, {bytes, bytes + sizeof value}});
    }

    HRESULT readString(BSTR name, BSTR* text) override
    {
        RegistryValue value;
        if (const HRESULT result = read(name, value); FAILED(result))
            return result;
        if (value.type != REG_SZ && value.type != REG_EXPAND_SZ && value.type != REG_MULTI_SZ)
            return E_FAIL;
        Bstr found(value.asText().c_str());
        std::swap(*text, *found.inOut());
        return S_OK;
    }

    HRESULT readDWORD(BSTR name, DWORD* number) override
    {
        RegistryValue value;
        if (const HRESULT result = read(name, value); FAILED(result))
            return result;
        if (value.type != REG_DWORD || value.data.size() != sizeof *number)
            return E_FAIL;
        std::memcpy(number, value.data.data(), sizeof *number);
        return S_OK;
    }

private:
    HRESULT assign(WideString& part, BSTR text)
    {
        const std::lock_guard lock(mutex);
        part = textOf(text);
        return S_OK;
    }

    WideString keyPath()
    {
        const std::lock_guard lock(mutex);
        return joinedPath(joinedPath({}, basePath), keyName);
    }

    HRESULT write(RegistryValue value)
    {
        const WideString path = keyPath();
        if (!isValidKeyPath(path))
            return E_INVALIDARG;
        return HRESULT_FROM_WIN32(HiveFile::ofMachine().modify([&](Hive& hive) {
            hive.create(path).set(std::move(value));
            return ERROR_SUCCESS;
        }));
    }

    HRESULT read(BSTR name, RegistryValue& value)
    {
        ParsedHive parsed;
        if (const LSTATUS status = HiveFile::ofMachine().load(parsed))
            return HRESULT_FROM_WIN32(status);
        const Hive::Key* key = parsed.hive.find(keyPath());
        const RegistryValue* found = key ? key->find(textOf(name)) : nullptr;
        if (!found)
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        value = *found;
        return S_OK;
    }

    std::mutex mutex;
    WideString basePath = u"SOFTWARE\\Korvo";
    WideString keyName;
};

} // namespace

HRESULT createRegistryWriter(REFIID id, void** object)
{
    return createComObject<RegistryWriter>(id, object);
}

} // namespace windows
