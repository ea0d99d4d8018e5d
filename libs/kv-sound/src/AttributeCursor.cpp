/*
 * Splits attribute text into markers and names, and builds such text, doubling literal backslashes
 * so that a single one can only begin a marker.
 */
#include "AttributeCursor.h"

#include <gp/TextUtilities.h>

namespace KV::SOUND {

namespace {

constexpr std::string_view backslash = "\\";
constexpr std::string_view doubledBackslash = "\\\\";

} // namespace

std::string escapeAttribute(std::string text, std::string_view prefix)
{
    GP::replaceAll(text, backslash, doubledBackslash);
    return text.insert(0, prefix);
}

bool AttributeCursor::skip(std::string_view marker)
{
    if (!rest.starts_with(marker))
        return false;
    rest.remove_prefix(marker.size());
    return true;
}

bool AttributeCursor::readToken(std::string& token)
{
    token.clear();
    while (!rest.empty()) {
        // The doubled backslash has to be tested first, because it also starts with a single one.
        if (skip(doubledBackslash)) {
            token += backslash;
        } else if (rest.starts_with(backslash)) {
            // The marker stays unread, for the next skip() to identify.
            return false;
        } else {
            token += rest.front();
            rest.remove_prefix(1);
        }
    }
    return true;
}

} // namespace KV::SOUND
