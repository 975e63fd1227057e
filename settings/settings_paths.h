// Paths of the settings file and of what lies beside it, as the wide file
// functions take them.
#pragma once

#include <windows.h>

#include <string>

// The settings file on disk, inside the settings room only: for every Win32 file of the settings room.
namespace settings_disk {

inline constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The full path of the program's own file, however long; empty if unavailable.
std::wstring ModulePath();

// The settings file's path, in the form the file functions take at any length.
std::wstring SettingsFilePath();

// Whether two paths name the same file, as the file system compares names.
bool SamePath(const std::wstring& a, const std::wstring& b);

// The full path by which the system knows an open file or folder, every link
// on the way resolved; empty if unavailable.
std::wstring FinalPathOf(HANDLE file);

// The folder part of a path, without its last separator.
std::wstring FolderOf(const std::wstring& path);

// Whether the folder holds an entry of the name that ends `path`, whatever it
// is or leads to: a link that leads nowhere counts.
bool NameIsTaken(const std::wstring& path);

}  // namespace settings_disk
