#include "Identity.h"

#include "Json.h"
#include "StoredValues.h"
#include "WmiQuery.h"

#include <uret/ServiceSettings.h>

#include <gp/Digest.h>
#include <gp/KnownFolders.h>
#include <gp/SystemInfo.h>
#include <gp/Uuid.h>

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/trim.hpp>

namespace kv::uret {

namespace {

namespace GP = KV::GP;

constexpr const char* wmiNamespace = "ROOT\\CIMV2";
constexpr std::string_view unsetUuid = "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF";

std::string randomUuidText()
{
    return GP::uuidToString(kv::commons::fastRandomUuid());
}

std::string storedText(const std::string& keyName, const std::string& valueName)
{
    return readStoredString(keyName, valueName).value_or("");
}

DistinctId hashed(const char* source, const std::string& id)
{
    const std::string lowerCase = boost::to_lower_copy(id, std::locale::classic());
    return {source, "UID" + GP::hashString(distinctIdSalt() + lowerCase, GP::DigestKind::Sha256)};
}

} // namespace

DistinctId computeDistinctId()
{
    std::string userName = storedText("Halcyon", "LastLoggedInUsername");
    if (userName.empty())
        userName = storedText("Tidewell", "Username");
    if (!userName.empty())
        return hashed("user", userName);

    const std::string storedId = getPersistentId("uret-distinct-id");
    return storedId.empty() ? hashed("random", randomUuidText()) : hashed("machine", storedId);
}

std::string distinctIdSalt()
{
    return ServiceSettings::read().salt;
}

std::string getPersistentId(const std::string& valueName)
{
    std::string id = storedText(sharedKeyName, valueName);
    if (!id.empty())
        return id;
    id = storedText(productKeyName(), valueName);
    if (id.empty())
        id = valueName == machineIdValue ? computeMachineId() : randomUuidText();
    return storeString(sharedKeyName, valueName, id) ? id : std::string();
}

std::string computeMachineId()
{
    return getSystemProductUuid();
}

std::string getSystemProductUuid()
{
    const std::string uuid = queryWmi(GP::WMIConnection(wmiNamespace), "uuid", "Win32_ComputerSystemProduct", hasValue);
    return uuid.size() == unsetUuid.size() && uuid != unsetUuid ? uuid : hashMachineFacts();
}

std::string hashMachineFacts()
{
    const std::string facts = GP::SystemInfo::instance().modelIdentifier + "; HD:" + getDiskSerialNumber();
    std::string digest = GP::hashString(facts, GP::DigestKind::Md5);
    for (const std::size_t hyphen : {8, 13, 18, 23}) {
        // There is no digest on a system that forbids MD5.
        if (hyphen < digest.size())
            digest.insert(hyphen, 1, '-');
    }
    return digest;
}

std::string getDiskSerialNumber()
{
    const std::string serial = queryWmi(GP::WMIConnection(wmiNamespace), "SerialNumber", "index", "Win32_DiskDrive");
    return boost::trim_copy(serial, std::locale::classic());
}

std::string getOrvaneId()
{
    constexpr const char* member = "orvane-id";
    std::error_code error;
    const Json content = Json::parse(readOrvaneIdFile(), error);
    return !error && content.has_string_field(member) ? content.at(member).as_string() : std::string();
}

std::string readOrvaneIdFile()
{
    try {
        return readWholeFile(GP::getSharedDocumentsFolder() / "tracking.json");
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace kv::uret
