#pragma once

// What the machine is made of, from CPUID, procfs and sysfs. Any thread.

#include <windows/Errors.h>

struct SYSTEM_POWER_CAPABILITIES {
    BOOLEAN LidPresent;
    BOOLEAN SystemBatteriesPresent;
};

WINDOWS_API BOOLEAN GetPwrCapabilities(SYSTEM_POWER_CAPABILITIES* capabilities);

enum LOGICAL_PROCESSOR_RELATIONSHIP { RelationProcessorCore = 0, RelationProcessorPackage = 3 };

struct SYSTEM_LOGICAL_PROCESSOR_INFORMATION {
    ULONG_PTR ProcessorMask;
    LOGICAL_PROCESSOR_RELATIONSHIP Relationship;
    ULONGLONG Reserved[2];
};

/// One entry for each core and each package of the first 64 logical processors. `size` is in bytes, and comes back as
/// the size needed. `GetProcAddress` finds it in "kernel32".
extern "C" WINDOWS_API BOOL GetLogicalProcessorInformation(SYSTEM_LOGICAL_PROCESSOR_INFORMATION* entries, DWORD* size);

using NTSTATUS = LONG;

inline constexpr NTSTATUS STATUS_SUCCESS = 0;
inline constexpr auto STATUS_INVALID_PARAMETER = static_cast<NTSTATUS>(0xC000000D);
inline constexpr auto STATUS_BUFFER_TOO_SMALL = static_cast<NTSTATUS>(0xC0000023);

enum POWER_INFORMATION_LEVEL { ProcessorInformation = 11 };

struct PROCESSOR_POWER_INFORMATION {
    ULONG Number;
    ULONG MaxMhz;
};

/// Writes one record for each logical processor.
WINDOWS_API NTSTATUS CallNtPowerInformation(POWER_INFORMATION_LEVEL level, const void* input, ULONG inputSize,
                                            void* output, ULONG outputSize);

/// EAX, EBX, ECX and EDX of a leaf.
WINDOWS_API void __cpuid(int registers[4], int leaf); // NOLINT(bugprone-reserved-identifier): the intrinsic's name

WINDOWS_API BOOL GetPhysicallyInstalledSystemMemory(ULONGLONG* kilobytes);

struct OSVERSIONINFOEXW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
};

/// The three numbers of the kernel's release.
WINDOWS_API BOOL GetVersionExW(OSVERSIONINFOEXW* version);

using LANGID = WORD;

inline constexpr LANGID LANG_NEUTRAL = 0;
inline constexpr LANGID LANG_GERMAN = 7;
inline constexpr LANGID LANG_ENGLISH = 9;
inline constexpr LANGID LANG_SPANISH = 10;
inline constexpr LANGID LANG_FRENCH = 12;
inline constexpr LANGID LANG_ITALIAN = 16;
inline constexpr LANGID LANG_JAPANESE = 17;

constexpr LANGID PRIMARYLANGID(LANGID language)
{
    return language & 0x3FF;
}

/// From LC_ALL, LC_MESSAGES or LANG. A language that is not listed above is LANG_NEUTRAL.
WINDOWS_API LANGID GetUserDefaultLangID();
