#include "registry/HiveText.h"

#include "Text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

namespace windows {
namespace {

constexpr std::string_view heading = "Windows Registry Editor Version 5.00";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// What stands after a backslash between quotes, and what it stands for.
constexpr std::string_view escapes = "\\\"nr";
constexpr std::string_view escaped = "\\\"\n\r";

bool takePrefix(std::string_view& text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    if (found)
        text = trimmed(text.substr(prefix.size()));
    return found;
}

std::optional<WideString> takeQuoted(std::string_view& text)
{
    if (!text.starts_with('"'))
        return std::nullopt;
    std::string content;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '"') {
            text = trimmed(text.substr(i + 1));
            return toWide(content);
        }
        if (text[i] != '\\') {
            content += text[i];
            continue;
        }
        const std::size_t escape = ++i < text.size() ? escapes.find(text[i]) : std::string_view::npos;
        if (escape == std::string_view::npos)
            break;
        content += escaped[escape];
    }
    return std::nullopt;
}

template <typename Number>
bool parseHex(std::string_view text, Number& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    return error == std::errc() && end == text.data() + text.size();
}

/// One of `"text"`, `dword:0000002a`, `hex:01,02` and `hex(7):01,02`.
bool parseData(std::string_view text, RegistryValue& value)
{
    if (const std::optional<WideString> content = takeQuoted(text)) {
        value = RegistryValue::ofText(value.name, *content);
        return text.empty();
    }
    if (DWORD number = 0; takePrefix(text, "dword:")) {
        const bool valid = parseHex(text, number);
        value.type = REG_DWORD;
        value.data.resize(sizeof number);
        std::memcpy(value.data.data(), &number, sizeof number);
        return valid;
    }
    value.type = REG_BINARY;
    const bool typeValid =
        takePrefix(text, "hex(") ? parseHex(takeUntil(text, ')'), value.type) : takePrefix(text, "hex");
    if (!typeValid || !takePrefix(text, ":"))
        return false;
    while (!text.empty()) {
        if (!parseHex(trimmed(takeUntil(text, ',')), value.data.emplace_back()))
            return false;
    }
    return true;
}

bool parseValue(std::string_view line, Hive::Key& key)
{
    const std::optional<WideString> name = takePrefix(line, "@") ? WideString() : takeQuoted(line);
    RegistryValue value{name.value_or(WideString()), 0, {}};
    if (!name || !takePrefix(line, "=") || !parseData(line, value))
        return false;
    key.set(std::move(value));
    return true;
}

Hive::Key* parseKey(std::string_view line, std::string_view rootName, Hive& hive)
{
    if (!line.ends_with(']'))
        return nullptr;
    const WideString fullPath = toWide(line.substr(1, line.size() - 2));
    WideStringView path = fullPath;
    const bool inThisHive = equalIgnoringCase(takeUntil(path, u'\\'), toWide(rootName));
    return inThisHive && isValidKeyPath(path) ? &hive.create(path) : nullptr;
}

/// A list of bytes may go on in the next line, after a comma and a backslash.
std::string takeLine(std::string_view& text)
{
    std::string line(trimmed(takeUntil(text, '\n')));
    while (line.ends_with(",\\") && !line.starts_with(';')) {
        line.pop_back();
        line += trimmed(takeUntil(text, '\n'));
    }
    return line;
}

std::string quote(WideStringView text)
{
    std::string result = "\"";
    for (const char character : toUtf8(text)) {
        if (const std::size_t escape = escaped.find(character); escape != std::string_view::npos)
            result += {'\\', escapes[escape]};
        else
            result += character;
    }
    return result + '"';
}

std::string hex(DWORD number, int digits)
{
    char text[9];
    std::snprintf(text, sizeof text, "%0*x", digits, number);
    return text;
}

std::string formatData(const RegistryValue& value)
{
    if (value.type == REG_SZ) {
        // Only a text that reads back as the same bytes goes between quotes.
        const WideString text = toWide(toUtf8(value.asText().c_str()));
        if (RegistryValue::ofText({}, text).data == value.data)
            return quote(text);
    }
    if (DWORD number = 0; value.type == REG_DWORD && value.data.size() == sizeof number) {
        std::memcpy(&number, value.data.data(), sizeof number);
        return "dword:" + hex(number, 8);
    }
    std::string result = value.type == REG_BINARY ? "hex:" : "hex(" + hex(value.type, 1) + "):";
    for (std::size_t i = 0; i < value.data.size(); ++i)
        result.append(i > 0 ? "," : "").append(hex(value.data[i], 2));
    return result;
}

} // namespace

bool isValidKeyPath(WideStringView path)
{
    constexpr std::ptrdiff_t deepest = 512;
    return std::ranges::count(path, u'\\') < deepest &&
           std::ranges::none_of(path, [](WCHAR unit) { return unit < u' '; });
}

ParsedHive parseHive(std::string_view text, std::string_view rootName)
{
    ParsedHive parsed;
    parsed.damaged = toUtf8(toWide(text)) != text;
    takePrefix(text, byteOrderMark);
    Hive::Key* key = nullptr;
    while (!text.empty()) {
        const std::string line = takeLine(text);
        if (line.empty() || line.starts_with(';') || line == heading)
            continue;
        if (line.starts_with('[')) {
            key = parseKey(line, rootName, parsed.hive);
            parsed.damaged |= !key;
        } else {
            parsed.damaged |= !key || !parseValue(line, *key);
        }
    }
    return parsed;
}

std::string formatHive(const Hive& hive, std::string_view rootName)
{
    std::string text = std::string(heading) + '\n';
    for (const Hive::Key& key : hive.keys()) {
        if (key.values.empty() && (key.path.empty() || !hive.childrenOf(key.path).empty()))
            continue;
        text.append("\n[").append(toUtf8(joinedPath(toWide(rootName), key.path))).append("]\n");
        for (const RegistryValue& value : key.values)
            text.append(value.name.empty() ? "@" : quote(value.name)).append("=").append(formatData(value)) += '\n';
    }
    return text;
}

} // namespace windows
