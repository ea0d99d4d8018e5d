/*
 * Turns version numbers into ASCII text and back, and frames them as a record: a u32 record
 * version, then the four-part text in UTF-16.
 */
#include <kv-sound/VersionField.h>

#include "Streams.h"

#include <gp/TextUtilities.h>

#include <stdexcept>

namespace KV::SOUND {

std::string versionText(const GP::VersionNumber& version)
{
    return GP::asciiOnly(GP::VersionNumber::toString(version, 3));
}

std::string fullVersionText(const GP::VersionNumber& version)
{
    return GP::asciiOnly(GP::VersionNumber::toString(version, 4));
}

GP::VersionNumber parseVersionText(const std::string& text)
{
    // The parser backtracks, so its time grows much faster than the text.
    constexpr std::size_t longestText = 128;
    if (text.size() > longestText)
        throw std::length_error("the version text is too long");
    return GP::VersionNumber::parse(text);
}

bool writeVersionField(GP::Stream& stream, const GP::VersionNumber& version)
{
    stream.writeUInt32(recordVersion);
    stream.writeUTF16String(fullVersionText(version));
    return isUsable(stream);
}

// A record version other than ours fails before the text is read. Text that is cut short, too long
// or refused by the parser gives false as well, and `version` then keeps its old value.
bool readVersionField(GP::Stream& stream, GP::VersionNumber& version)
{
    return stream.readUInt32() == recordVersion && succeeds([&] {
               version = parseVersionText(readText(stream));
               return true;
           });
}

} // namespace KV::SOUND
