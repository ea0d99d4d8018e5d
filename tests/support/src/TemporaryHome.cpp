/*
 * Points TESSARO_HOME at a fresh folder for the life of an object, then puts the old value back
 * and deletes the folder. The variable belongs to the whole process, so nested objects must end in
 * reverse order.
 */
#include <support/TemporaryHome.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace support {
namespace {

constexpr const char* variable = "TESSARO_HOME";

} // namespace

TemporaryHome::TemporaryHome()
{
    std::string pattern = std::filesystem::temp_directory_path() / "tessaro-XXXXXX";
    // mkdtemp replaces the X's in place, so afterwards the pattern is the folder's real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), pattern);
    folder = pattern;
    if (const char* value = std::getenv(variable))
        previous = value;
    setenv(variable, folder.c_str(), 1);
}

TemporaryHome::~TemporaryHome()
{
    if (previous)
        setenv(variable, previous->c_str(), 1);
    else
        unsetenv(variable);
    // A folder that cannot be deleted must not throw out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::filesystem::path home()
{
    const char* value = std::getenv(variable);
    if (value == nullptr)
        throw std::logic_error("TESSARO_HOME is not set");
    return value;
}

} // namespace support
