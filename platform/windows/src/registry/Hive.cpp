/*
 * Keeps a registry hive in memory as a flat list of keys, each with its full path, instead of a
 * tree. Lookups compare paths from the front of the list, ignoring case. The root has the empty
 * path and must stay first, since creating a key starts there and appends each missing ancestor on
 * the way down, which puts parents before their children.
 */
#include "registry/Hive.h"

#include "Text.h"

#include <algorithm>

namespace windows {
namespace {

auto named(WideStringView name)
{
    return [name](const RegistryValue& value) { return equalIgnoringCase(value.name, name); };
}

auto at(WideStringView path)
{
    return [path](const Hive::Key& key) { return equalIgnoringCase(key.path, path); };
}

} // namespace

RegistryValue RegistryValue::ofText(WideStringView name, WideStringView text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    RegistryValue value{WideString(name), REG_SZ, {bytes, bytes + text.size() * sizeof(WCHAR)}};
    // The added bytes are zero and form the terminator: "ab" takes 4 bytes of text and 2 more.
    value.data.resize(value.data.size() + sizeof(WCHAR));
    return value;
}

WideString RegistryValue::asText() const
{
    // Rounds down, so an odd last byte is dropped: 5 bytes give 2 characters.
    WideString text(data.size() / sizeof(WCHAR), u'\0');
    std::copy_n(data.begin(), text.size() * sizeof(WCHAR), reinterpret_cast<BYTE*>(text.data()));
    return text;
}

const RegistryValue* Hive::Key::find(WideStringView name) const
{
    const auto found = std::ranges::find_if(values, named(name));
    return found != values.end() ? &*found : nullptr;
}

void Hive::Key::set(RegistryValue value)
{
    const auto found = std::ranges::find_if(values, named(value.name));
    if (found == values.end()) {
        values.push_back(std::move(value));
    } else {
        // The stored name is left as it is, so it keeps its first spelling.
        found->type = value.type;
        found->data = std::move(value.data);
    }
}

bool Hive::Key::erase(WideStringView name)
{
    return std::erase_if(values, named(name)) > 0;
}

Hive::Key* Hive::find(WideStringView path)
{
    const auto found = std::ranges::find_if(all, at(path));
    return found != all.end() ? &*found : nullptr;
}

Hive::Key& Hive::create(WideStringView path)
{
    Key* key = &all.front();
    while (!path.empty()) {
        // Builds on the stored path, so existing spelling wins: with `Software` present,
        // `SOFTWARE\X` becomes `Software\X`. An empty name joins to the same path and finds the
        // current key again.
        WideString next = joinedPath(key->path, takeUntil(path, u'\\'));
        key = find(next);
        if (!key)
            key = &all.emplace_back(Key{std::move(next), {}});
    }
    return *key;
}

void Hive::erase(WideStringView path)
{
    // Matches the whole path, so keys below this one stay in the list.
    std::erase_if(all, at(path));
}

std::vector<WideString> Hive::childrenOf(WideStringView path) const
{
    std::vector<WideString> names;
    for (const Key& key : all) {
        // For `A\B` the name starts at 2 and the parent is `A`. For `A`, npos + 1 wraps to 0, so
        // the parent is empty, which is the root.
        const std::size_t nameStart = key.path.rfind(u'\\') + 1;
        const WideStringView parent(key.path.data(), nameStart > 0 ? nameStart - 1 : 0);
        // The root's own parent comes out empty too, so without the first test it would be listed
        // as its own child.
        if (!key.path.empty() && equalIgnoringCase(parent, path))
            names.push_back(key.path.substr(nameStart));
    }
    return names;
}

WideString joinedPath(WideString parent, WideStringView path)
{
    while (!path.empty()) {
        const WideStringView name = takeUntil(path, u'\\');
        if (!name.empty() && !parent.empty())
            parent += u'\\';
        parent += name;
    }
    return parent;
}

} // namespace windows
