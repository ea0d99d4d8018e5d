#pragma once

#include "registry/HiveText.h"

#include <filesystem>
#include <functional>

namespace windows {

/// The file behind a hive. Writers take turns by a lock file and replace the hive's file in one step, so readers need
/// no lock and a crash leaves the old contents. Any thread, any process.
class HiveFile {
public:
    static HiveFile ofUser();
    static HiveFile ofMachine();

    bool isWritable() const;

    /// A missing file is an empty hive, and of a damaged one the sound lines count.
    LSTATUS load(ParsedHive& parsed) const;

    /// Stores the hive as `change` leaves it, unless that answers an error. A damaged file is first kept aside.
    LSTATUS modify(const std::function<LSTATUS(Hive&)>& change) const;

private:
    HiveFile(const std::filesystem::path& location, std::string_view rootName);

    std::filesystem::path beside(const std::string& suffix) const { return file.native() + suffix; }
    LSTATUS keepAside() const;
    LSTATUS replaceWith(std::string_view text) const;

    std::filesystem::path file; ///< Empty for a user without a home.
    std::string_view rootName;
};

} // namespace windows
