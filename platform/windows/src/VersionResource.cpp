#include <windows/VersionResource.h>

#include "Descriptor.h"
#include "Failure.h"
#include "Text.h"

#include <elf.h>
#include <fcntl.h>

#include <cstring>
#include <optional>

using namespace windows;

namespace {

constexpr char sectionName[] = ".version_resource";
constexpr std::size_t largestResource = 0x10000;

bool readAt(int file, std::uint64_t offset, void* destination, std::size_t size)
{
    return pread(file, destination, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

std::optional<Elf64_Shdr> findSection(int file)
{
    Elf64_Ehdr header{};
    if (!readAt(file, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    const auto readSection = [&](std::size_t index, Elf64_Shdr& section) {
        return readAt(file, header.e_shoff + index * sizeof section, &section, sizeof section);
    };
    Elf64_Shdr names{};
    Elf64_Shdr section{};
    if (!readSection(header.e_shstrndx, names))
        return std::nullopt;
    for (std::size_t i = 0; i < header.e_shnum && readSection(i, section); ++i) {
        char name[sizeof sectionName];
        if (readAt(file, names.sh_offset + section.sh_name, name, sizeof name) &&
            std::memcmp(name, sectionName, sizeof name) == 0)
            return section;
    }
    return std::nullopt;
}

/// Empty, with the last error set, when the file has none.
WideString readResource(LPCWSTR path)
{
    const Descriptor file(open(fromWidePath(viewOf(path)).c_str(), O_RDONLY | O_CLOEXEC));
    if (!file)
        return failWith<WideString>(errorFromErrno(errno));
    const std::optional<Elf64_Shdr> section = findSection(file.get());
    if (!section || section->sh_size > largestResource)
        return failWith<WideString>(ERROR_RESOURCE_TYPE_NOT_FOUND);
    // However the section ends, these close its last path, that path's value and the list.
    constexpr std::size_t terminators = 3;
    WideString resource(section->sh_size / sizeof(WCHAR) + terminators, u'\0');
    if (!readAt(file.get(), section->sh_offset, resource.data(), (resource.size() - terminators) * sizeof(WCHAR)))
        return failWith<WideString>(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return resource;
}

} // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR file, DWORD* ignored)
{
    if (ignored)
        *ignored = 0;
    return static_cast<DWORD>(readResource(file).size() * sizeof(WCHAR));
}

BOOL GetFileVersionInfoW(LPCWSTR file, DWORD, DWORD size, void* block)
{
    const WideString resource = readResource(file);
    if (resource.empty())
        return FALSE;
    if (size < resource.size() * sizeof(WCHAR))
        return failWith(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(block, resource.data(), resource.size() * sizeof(WCHAR));
    return TRUE;
}

BOOL VerQueryValueW(const void* block, LPCWSTR path, void** value, UINT* length)
{
    for (auto at = static_cast<LPCWSTR>(block); *at != 0;) {
        const WideStringView name = at;
        const WideStringView text = at + name.size() + 1;
        if (equalIgnoringCase(name, viewOf(path))) {
            *value = const_cast<LPWSTR>(text.data());
            *length = static_cast<UINT>(text.size() + 1);
            return TRUE;
        }
        at = text.data() + text.size() + 1;
    }
    return failWith(ERROR_RESOURCE_TYPE_NOT_FOUND);
}
