#include <gp/Volume.h>

#include <gp/TextConversion.h>

#include <windows/Volumes.h>

namespace KV::GP {
namespace {

struct Space {
    ULARGE_INTEGER total;
    ULARGE_INTEGER free;
};

Space spaceOf(const std::string& root)
{
    const WideString folder = utf8ToWide(root.ends_with('\\') ? root : root + '\\');
    Space space{};
    return GetDiskFreeSpaceExW(folder.c_str(), nullptr, &space.total, &space.free) ? space : Space{};
}

} // namespace

std::uint64_t Volume::getFreeSpaceKiB() const
{
    if (kind == Kind::Optical || kind == Kind::Remote || kind == Kind::Virtual)
        return 0;
    return spaceOf(root).free.QuadPart >> 10;
}

std::uint64_t Volume::getTotalSpaceKiB() const
{
    return spaceOf(root).total.QuadPart >> 10;
}

} // namespace KV::GP
