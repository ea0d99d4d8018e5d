/*
 * Points XDG_RUNTIME_DIR at a temporary private folder if the current one does not qualify, and
 * puts the old value back afterwards.
 */
#include "RuntimeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

constexpr char variable[] = "XDG_RUNTIME_DIR";

// lstat does not follow links, so a symbolic link is refused even if its target qualifies. The
// mode must be exactly 0700.
bool isPrivateFolder(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & ACCESSPERMS) == S_IRWXU;
}

} // namespace

RuntimeFolder::RuntimeFolder()
{
    if (const char* value = std::getenv(variable))
        previous = value;
    if (previous && isPrivateFolder(*previous))
        return;

    std::error_code missing;
    const std::filesystem::path parent = std::filesystem::temp_directory_path(missing);
    std::string pattern = (parent / "tessaro-host-XXXXXX").string();
    // mkdtemp replaces the X's in place and creates the folder with mode 0700.
    if (!missing && mkdtemp(pattern.data()) != nullptr) {
        lent = pattern;
        setenv(variable, lent.c_str(), 1);
    }
}

RuntimeFolder::~RuntimeFolder()
{
    if (lent.empty())
        return;
    // Removes the folder only if it is empty.
    rmdir(lent.c_str());
    // A variable that was unset before must be unset again, not left empty.
    if (previous)
        setenv(variable, previous->c_str(), 1);
    else
        unsetenv(variable);
}

} // namespace host
