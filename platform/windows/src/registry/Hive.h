#pragma once

#include <windows/Registry.h>

#include <vector>

namespace windows {

struct RegistryValue {
    WideString name;
    DWORD type = 0;
    std::vector<BYTE> data;

    /// A REG_SZ with its terminator.
    static RegistryValue ofText(WideStringView name, WideStringView text);

    /// All of the data, terminators included.
    WideString asText() const;
};

/// The keys and values of one hive, in memory. Paths are relative to the root, with single backslashes between their
/// names; names ignore case, and keep the case in which they were first given. One thread at a time.
class Hive {
public:
    struct Key {
        WideString path;
        std::vector<RegistryValue> values;

        const RegistryValue* find(WideStringView name) const;
        void set(RegistryValue value);
        bool erase(WideStringView name);
    };

    Key* find(WideStringView path);

    /// The key, made with its ancestors if need be. The reference holds until the next key is made or erased.
    Key& create(WideStringView path);
    void erase(WideStringView path);
    std::vector<WideString> childrenOf(WideStringView path) const;

    /// Each after its ancestors.
    const std::vector<Key>& keys() const { return all; }

private:
    std::vector<Key> all{Key{}};
};

/// Joins two paths, and drops needless backslashes from the second.
WideString joinedPath(WideString parent, WideStringView path);

} // namespace windows
