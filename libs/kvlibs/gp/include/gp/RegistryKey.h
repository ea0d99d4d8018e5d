#pragma once

#include <windows/Registry.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace KV::GP {

/// One key of the registry, opened for one task. Texts are UTF-8. Every failure is a false result, and a failed read
/// leaves its output alone. Any thread: one mutex serialises all registry access.
class RegistryKey {
public:
    enum OpenFlag {
        openRead = 0x001,
        openReadWrite = 0x002,
        openCreate = 0x004,
        openCurrentUser = 0x008,
        openLocalMachine = 0x010,
        openElevated = 0x020, ///< Reach a machine key through the elevated writer, unless the process is elevated.
        openView32 = 0x040,
        openMerged = 0x080, ///< With `openRead`: the user's key, then the machine's in the 64- and the 32-bit view.
        openSkipCurrentUser = 0x100,

        openUserForReading = openRead | openCurrentUser,
        openUserForWriting = openRead | openReadWrite | openCreate | openCurrentUser
    };

    enum class Location { CurrentUser, LocalMachine, LocalMachine32, Closed };

    struct ValueInfo {
        enum class Kind { Integer = 1, String = 2 };

        std::string name;
        Kind kind;
        Location location;

        bool operator==(const ValueInfo&) const = default;
    };

    RegistryKey() = default;
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    /// A key whose elevated writer could not be reached is not open, but tries again with each read and write.
    bool open(const std::string& keyPath, int flags);
    void close();
    bool isOpen() const;

    bool readInt(const std::string& name, std::int32_t& out) const;
    bool readBool(const std::string& name, bool& out) const;
    bool readString(const std::string& name, std::string& out) const;
    bool readBoolByString(const std::string& name, bool& out) const { return readBool(name, out); }
    bool readStringByString(const std::string& name, std::string& out) const { return readString(name, out); }

    bool writeInt(const std::string& name, std::int32_t value);
    bool writeBool(const std::string& name, bool value);
    bool writeString(const std::string& name, const std::string& value);

    /// Appends the integer and string values, once for each key of a merged view that holds them. Answers whether
    /// `values` holds any afterwards.
    bool readValueNames(std::vector<ValueInfo>& values) const;

private:
    bool openMergedView(bool withUserKey);
    bool openThroughWriter(bool view32);
    bool openSingle(Location where, int flags);
    HKEY firstKey() const;

    std::string path;

    /// By `Location`. Only a merged view has more than one, and an elevated key has none.
    std::array<HKEY, 3> keys{};
    Location location = Location::Closed; ///< Stays `Closed` in a merged view.
    bool elevatedMode = false;
    bool connected = false;
};

/// Opens `subKey` below "Software\Korvo".
bool openMakerRegistryKey(RegistryKey& key, const std::string& subKey, int flags);

} // namespace KV::GP
