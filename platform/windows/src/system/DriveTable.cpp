/*
 * Assigns drive letters to the file systems in the kernel's mount table and keeps them stable
 * between calls. Each call reads the table afresh, parses its lines, drops kernel file systems and
 * repeats, and then reconciles the result with the letters given so far. Those letters are shared
 * by the whole process and guarded by one mutex.
 */
#include "system/DriveTable.h"

#include "Immortal.h"
#include "Text.h"
#include "system/SystemFiles.h"

#include <algorithm>
#include <mutex>

namespace windows {
namespace {

constexpr std::size_t rootLetter = 'C' - 'A';

// Views into the text of the table, still escaped; they must not outlive that text.
struct Mount {
    std::string_view deviceNumber;
    std::string_view mountPoint;
    std::string_view fileSystem;
    std::string_view source;
};

/// A line like "27 1 254:0 / /mnt rw,relatime shared:1 - ext4 /dev/vda rw".
Mount parseMount(std::string_view line)
{
    // In the example above, fields 2 and 4 are "254:0" and "/mnt". The loop then passes over the
    // options and a varying number of tags up to the lone "-", after which come "ext4" and
    // "/dev/vda".
    std::array<std::string_view, 5> fixed;
    for (std::string_view& field : fixed)
        field = takeUntil(line, ' ');
    while (!line.empty() && takeUntil(line, ' ') != "-") {
    }
    const std::string_view fileSystem = takeUntil(line, ' ');
    return {fixed[2], fixed[4], fileSystem, takeUntil(line, ' ')};
}

/// The table writes blanks and backslashes as a backslash and three octal digits.
std::string unescaped(std::string_view text)
{
    // With "/mnt/my\040disk" the result starts as "/mnt/my", octal 040 adds character 32, a blank,
    // and "disk" follows.
    std::string result(takeUntil(text, '\\'));
    while (text.size() >= 3) {
        result += static_cast<char>(leadingNumber(text.substr(0, 3), 8));
        text.remove_prefix(3);
        result += takeUntil(text, '\\');
    }
    return result;
}

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> choices)
{
    return std::ranges::find(choices, text) != choices.end();
}

// The name of the file system decides first, as a network share has no device folder to ask. That
// folder is a link, which the kernel follows before it applies the "..", and so reaches the disk.
UINT typeOf(const Mount& mount, const std::filesystem::path& deviceFolder)
{
    if (isOneOf(mount.fileSystem, {"nfs", "nfs4", "cifs", "smb3", "ceph", "9p", "fuse.sshfs"}))
        return DRIVE_REMOTE;
    if (isOneOf(mount.fileSystem, {"iso9660", "udf"}))
        return DRIVE_CDROM;
    if (mount.source.starts_with("/dev/ram") || mount.source.starts_with("/dev/zram"))
        return DRIVE_RAMDISK;
    // A partition's folder lies inside its disk's.
    const bool removable =
        readText(deviceFolder / "removable") == "1" || readText(deviceFolder / "../removable") == "1";
    return removable ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

/// Nothing for the kernel's own file systems and for packaged applications.
std::optional<Drive> driveOf(const Mount& mount)
{
    const std::filesystem::path deviceFolder = systemPath("sys/dev/block") / mount.deviceNumber;
    const bool isDisk = mount.source.starts_with("/dev/") && mount.fileSystem != "squashfs";
    Drive drive{unescaped(mount.source), unescaped(mount.mountPoint), deviceFolder, typeOf(mount, deviceFolder)};
    // The root is kept whatever its source, for instance an overlay in a container.
    if (isDisk || drive.type == DRIVE_REMOTE || mount.mountPoint == "/")
        return drive;
    return std::nullopt;
}

/// The root file system first, and each source once however often it is mounted.
std::vector<Drive> mountedDrives()
{
    const std::string table = readText(mountTablePath());
    std::vector<Drive> mounted;
    for (std::string_view lines = table; !lines.empty();) {
        if (std::optional<Drive> drive = driveOf(parseMount(takeUntil(lines, '\n'))))
            mounted.insert(drive->mountPoint == "/" ? mounted.begin() : mounted.end(), std::move(*drive));
    }
    std::vector<Drive> drives;
    for (Drive& drive : mounted) {
        // As roots are inserted at the front, the last one in the table comes first and wins,
        // which is the one that covers the others. For other mount points the first line wins.
        const auto repeats = [&](const Drive& seen) {
            return seen.source == drive.source || seen.mountPoint == drive.mountPoint;
        };
        if (std::ranges::none_of(drives, repeats))
            drives.push_back(std::move(drive));
    }
    return drives;
}

void giveLetter(DriveTable& letters, const Drive& drive)
{
    const bool isFloppy = drive.source.starts_with("/dev/fd");
    // The root starts looking at C, floppies at A, others at D. With D taken, the next disk gets
    // E. When no letter is left from there to Z, the drive goes without.
    const std::size_t first = drive.mountPoint == "/" ? rootLetter : isFloppy ? 0 : rootLetter + 1;
    const auto free = std::find(letters.begin() + first, letters.end(), std::nullopt);
    if (free != letters.end())
        *free = drive;
}

struct GivenLetters {
    std::mutex mutex;
    DriveTable letters;
};

} // namespace

std::filesystem::path mountTablePath()
{
    return systemPath("proc/self/mountinfo");
}

DriveTable currentDrives()
{
    auto& given = immortal<GivenLetters>();
    // Held while the table is read too, so that a thread with an older reading cannot undo a newer
    // one.
    const std::lock_guard lock(given.mutex);
    const std::vector<Drive> drives = mountedDrives();
    // Lapsed letters are freed before new ones are given, so they can be reused in the same call.
    // If D goes while E stays, E keeps its letter. Drives are compared by all their fields, so a
    // changed mount point makes a new drive.
    for (std::optional<Drive>& held : given.letters) {
        if (held && std::ranges::find(drives, *held) == drives.end())
            held.reset();
    }
    for (const Drive& drive : drives) {
        if (std::find(given.letters.begin(), given.letters.end(), drive) == given.letters.end())
            giveLetter(given.letters, drive);
    }
    return given.letters;
}

} // namespace windows
