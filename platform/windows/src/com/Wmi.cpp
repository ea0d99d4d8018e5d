#include <windows/Wmi.h>

#include "Text.h"
#include "com/Classes.h"
#include "system/SystemFiles.h"

#include <windows/Bstr.h>
#include <windows/ComObject.h>
#include <windows/SystemFacts.h>

#include <algorithm>
#include <deque>
#include <variant>

namespace windows {
namespace {

using std::filesystem::path;

struct Property {
    WideStringView name;
    std::variant<std::string, LONG> value; ///< An empty text is null.
};

using Instance = std::vector<Property>;

/// A small virtual machine has no firmware tables, but its hypervisor still gives its name.
std::deque<Instance> virtualMachines()
{
    if (fieldOf(readText(systemPath("proc/cpuinfo")), "flags", ':').find("hypervisor") == std::string::npos)
        return {};
    constexpr int hypervisorLeaf = 0x40000000;
    int registers[5] = {}; // The fifth ends the name, which fills the second to the fourth.
    __cpuid(registers, hypervisorLeaf);
    const std::string vendor(trimmed(reinterpret_cast<const char*>(&registers[1])));
    return {Instance{{u"Vendor", vendor}, {u"Name", "Virtual Machine"}, {u"UUID", ""}}};
}

std::deque<Instance> computerSystemProducts()
{
    const path firmware = systemPath("sys/class/dmi/id");
    if (entriesOf(firmware).empty())
        return virtualMachines();
    std::string uuid = readText(firmware / "product_uuid");
    for (char& digit : uuid)
        digit = digit >= 'a' && digit <= 'f' ? static_cast<char>(digit - 'a' + 'A') : digit;
    return {Instance{{u"Vendor", readText(firmware / "sys_vendor")},
                     {u"Name", readText(firmware / "product_name")},
                     {u"UUID", uuid}}};
}

std::string serialNumberOf(const path& disk)
{
    for (const char* file : {"device/serial", "serial"}) {
        if (std::string serial = readText(disk / file); !serial.empty())
            return serial;
    }
    // A SCSI or SATA disk has it in a page of its product data, behind four bytes of header.
    constexpr std::size_t headerSize = 4;
    const std::string page = readText(disk / "device/vpd_pg80");
    return page.size() > headerSize ? page.substr(headerSize) : std::string();
}

std::deque<Instance> diskDrives()
{
    std::deque<Instance> disks;
    for (const path& disk : entriesOf(systemPath("sys/block"))) {
        // Loop, RAM and mapped devices have no hardware behind them.
        if (!entriesOf(disk / "device").empty() && !disk.filename().native().starts_with("sr"))
            disks.push_back({{u"Index", static_cast<LONG>(disks.size())}, {u"SerialNumber", serialNumberOf(disk)}});
    }
    return disks;
}

class ClassObject : public ComObject<IWbemClassObject, IID_IUnknown> {
public:
    explicit ClassObject(Instance properties) : properties(std::move(properties)) {}

    HRESULT Get(LPCWSTR name, LONG, VARIANT* value, LONG*, LONG*) override
    {
        const auto found = std::ranges::find_if(
            properties, [&](const Property& property) { return equalIgnoringCase(property.name, viewOf(name)); });
        if (found == properties.end())
            return WBEM_E_NOT_FOUND;
        if (const LONG* number = std::get_if<LONG>(&found->value)) {
            value->vt = VT_I4;
            value->lVal = *number;
            return S_OK;
        }
        const WideString text = toWide(std::get<std::string>(found->value));
        value->vt = text.empty() ? VT_NULL : VT_BSTR;
        value->bstrVal = text.empty() ? nullptr : SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return S_OK;
    }

private:
    Instance properties;
};

class Enumerator : public ComObject<IEnumWbemClassObject, IID_IUnknown> {
public:
    explicit Enumerator(std::deque<Instance> instances) : left(std::move(instances)) {}

    HRESULT Next(LONG, ULONG count, IWbemClassObject** objects, ULONG* returned) override
    {
        for (*returned = 0; *returned < count && !left.empty(); left.pop_front())
            objects[(*returned)++] = new ClassObject(std::move(left.front()));
        return *returned == count ? S_OK : S_FALSE;
    }

private:
    std::deque<Instance> left;
};

class Services : public ComObject<IWbemServices, IID_IUnknown> {
public:
    HRESULT CreateInstanceEnum(BSTR className, LONG, void*, IEnumWbemClassObject** result) override
    {
        return enumerate(textOf(className), result);
    }

    HRESULT ExecQuery(BSTR language, BSTR query, LONG, void*, IEnumWbemClassObject** result) override
    {
        constexpr WideStringView selectAll = u"SELECT * FROM ";
        *result = nullptr;
        if (!equalIgnoringCase(textOf(language), u"WQL") ||
            !equalIgnoringCase(textOf(query).substr(0, selectAll.size()), selectAll))
            return WBEM_E_INVALID_QUERY;
        return enumerate(textOf(query).substr(selectAll.size()), result);
    }

private:
    static HRESULT enumerate(WideStringView className, IEnumWbemClassObject** result)
    {
        *result = nullptr;
        if (equalIgnoringCase(className, u"Win32_ComputerSystemProduct"))
            *result = new Enumerator(computerSystemProducts());
        else if (equalIgnoringCase(className, u"Win32_DiskDrive"))
            *result = new Enumerator(diskDrives());
        return *result ? S_OK : WBEM_E_INVALID_CLASS;
    }
};

class Locator : public ComObject<IWbemLocator, IID_IWbemLocator> {
public:
    HRESULT ConnectServer(BSTR namespacePath, BSTR, BSTR, BSTR, LONG, BSTR, void*, IWbemServices** services) override
    {
        *services = equalIgnoringCase(textOf(namespacePath), u"ROOT\\CIMV2") ? new Services : nullptr;
        return *services ? S_OK : WBEM_E_INVALID_NAMESPACE;
    }
};

} // namespace

HRESULT createWbemLocator(REFIID id, void** object)
{
    return createComObject<Locator>(id, object);
}

} // namespace windows
