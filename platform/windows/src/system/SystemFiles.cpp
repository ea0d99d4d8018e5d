/*
 * Reads small system files and folders below a root that can be moved, and picks names, fields and
 * numbers out of them. Failures turn into empty results or 0, so callers can chain these functions
 * without checks in between. The root is the only shared state, and a mutex guards it.
 */
#include "system/SystemFiles.h"

#include "Descriptor.h"
#include "Immortal.h"
#include "Text.h"

#include <windows/SystemRoot.h>

#include <fcntl.h>

#include <algorithm>
#include <charconv>
#include <mutex>

using std::filesystem::path;

namespace windows {
namespace {

struct Root {
    std::mutex mutex;
    path folder = "/";
};

void setRoot(const path& folder)
{
    auto& root = immortal<Root>();
    const std::lock_guard lock(root.mutex);
    root.folder = folder;
}

} // namespace

SystemRoot::SystemRoot(const path& folder)
{
    setRoot(folder);
}

// Goes back to "/" and not to an earlier root, so these objects do not nest.
SystemRoot::~SystemRoot()
{
    setRoot("/");
}

// The argument must not start with a slash: joining an absolute path would replace the root.
path systemPath(const path& relative)
{
    auto& root = immortal<Root>();
    const std::lock_guard lock(root.mutex);
    return root.folder / relative;
}

std::string readText(const path& file)
{
    const Descriptor source(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    std::string text;
    return source && readAll(source.get(), text) ? std::string(trimmed(text)) : std::string();
}

std::vector<path> entriesOf(const path& folder)
{
    std::vector<path> entries;
    std::error_code error;
    // An error ends the loop but keeps the entries found until then.
    for (std::filesystem::directory_iterator at(folder, error), end; !error && at != end; at.increment(error))
        entries.push_back(at->path());
    std::ranges::sort(entries);
    return entries;
}

std::vector<path> numberedEntriesOf(const path& folder, std::string_view prefix)
{
    std::vector<path> entries = entriesOf(folder);
    // For "cpu" this keeps "cpu12" and drops "cpu" and "cpufreq".
    std::erase_if(entries, [&](const path& entry) {
        const std::string name = entry.filename();
        return name == prefix || !name.starts_with(prefix) ||
               name.find_first_not_of("0123456789", prefix.size()) != std::string::npos;
    });
    return entries;
}

std::string fieldOf(std::string_view lines, std::string_view name, char separator)
{
    while (!lines.empty()) {
        std::string_view line = takeUntil(lines, '\n');
        if (trimmed(takeUntil(line, separator)) == name)
            return std::string(trimmed(line));
    }
    return {};
}

// Parsing stops at the first character that is no digit of the base. Leading blanks, a "0x" or an
// overflow leave the 0.
std::uint64_t leadingNumber(std::string_view text, int base)
{
    std::uint64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number, base);
    return number;
}

} // namespace windows
