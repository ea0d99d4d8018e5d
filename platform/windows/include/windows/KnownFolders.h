#pragma once

// The system's folders. Any thread.
//
//                      normally                      with TESSARO_HOME set, below it
//   Documents          the XDG documents folder      Documents/
//   PublicDocuments    the XDG public folder         Public/
//   LocalAppData       $XDG_DATA_HOME                AppData/
//   ProgramFilesCommon share/, beside the lib/ that holds this library

#include <windows/Com.h>

using KNOWNFOLDERID = GUID;

inline constexpr GUID FOLDERID_Documents{0xFDD39AD0, 0x238F, 0x46AF, {0xAD, 0xB4, 0x6C, 0x85, 0x48, 0x03, 0x69, 0xC7}};
inline constexpr GUID FOLDERID_PublicDocuments{
    0xED4824AF, 0xDCE4, 0x45A8, {0x81, 0xE2, 0xFC, 0x79, 0x65, 0x08, 0x36, 0x34}};
inline constexpr GUID FOLDERID_ProgramFilesCommon{
    0xF7F1ED05, 0x9F6D, 0x47A2, {0xAA, 0xAE, 0x29, 0xD3, 0x17, 0xC6, 0xF0, 0x66}};
inline constexpr GUID FOLDERID_LocalAppData{
    0xF1B32785, 0x6FBA, 0x4FCF, {0x9D, 0x55, 0x7B, 0x8E, 0x7F, 0x15, 0x70, 0x91}};

/// The folder need not exist. The caller frees the path with `CoTaskMemFree`.
WINDOWS_API HRESULT SHGetKnownFolderPath(const KNOWNFOLDERID& id, DWORD flags, HANDLE token, LPWSTR* path);
