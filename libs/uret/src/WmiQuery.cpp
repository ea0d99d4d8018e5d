#include "WmiQuery.h"

#include <gp/TextConversion.h>

#include <windows/Bstr.h>

#include <functional>
#include <optional>

using KV::GP::utf8ToWide;
using KV::GP::WMIConnection;
using windows::Bstr;

namespace kv::uret {

namespace {

/// One property of an object; empty when it cannot be read.
class Property {
public:
    Property(IWbemClassObject& object, const std::string& name)
    {
        object.Get(utf8ToWide(name).c_str(), 0, &value, nullptr, nullptr);
    }

    ~Property() { VariantClear(&value); }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    std::string text() const { return value.vt == VT_BSTR ? KV::GP::utf16ToUTF8(value.bstrVal) : std::string(); }

    VARIANT value{};
};

using Picker = std::function<std::optional<std::string>(IWbemClassObject&)>;

std::string pickFirst(const WMIConnection& connection, const std::string& className, const Picker& pick)
{
    if (!connection.isConnected())
        return {};
    try {
        const Bstr query(utf8ToWide("SELECT * FROM " + className));
        windows::ComPtr<IEnumWbemClassObject> objects;
        const HRESULT result = connection.getServices()->ExecQuery(
            Bstr(u"WQL").get(), query.get(), WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr,
            objects.put());
        if (FAILED(result) || !objects)
            return {};

        WMIConnection::Object object;
        ULONG returned = 0;
        while (SUCCEEDED(objects->Next(WBEM_INFINITE, 1, object.put(), &returned)) && returned != 0) {
            if (std::optional<std::string> text = pick(*object.get()))
                return *text;
        }
    } catch (const std::system_error&) {
        // The system had no room for the query's text.
    }
    return {};
}

} // namespace

bool hasValue(const VARIANT& value)
{
    return value.vt != VT_EMPTY && value.vt != VT_NULL;
}

std::string queryWmi(const WMIConnection& connection, const std::string& property, const std::string& className,
                     bool (*accepts)(const VARIANT&))
{
    return pickFirst(connection, className, [&](IWbemClassObject& object) {
        const Property found(object, property);
        return accepts(found.value) ? std::optional(found.text()) : std::nullopt;
    });
}

std::string queryWmi(const WMIConnection& connection, const std::string& valueProperty,
                     const std::string& indexProperty, const std::string& className)
{
    return pickFirst(connection, className, [&](IWbemClassObject& object) {
        const Property found(object, valueProperty);
        const Property index(object, indexProperty);
        const bool isFirst = index.value.vt == VT_I4 && index.value.lVal == 0;
        return isFirst && hasValue(found.value) ? std::optional(found.text()) : std::nullopt;
    });
}

} // namespace kv::uret
