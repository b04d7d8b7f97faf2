#pragma once
// Files and folders. Stands in for GetFileAttributes(Ex), FindFirstFile/FindNextFile,
// CreateDirectory and CopyFile. Paths are UTF-16 with either separator (see native_path.h).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Windows file attribute bits that this system tests.
inline constexpr std::uint32_t kAttributeReadOnly = 1; // the owner may not write it
inline constexpr std::uint32_t kAttributeHidden = 2;   // its name starts with a dot
inline constexpr std::uint32_t kAttributeSystem = 4;   // neither a file nor a folder (device, pipe, socket)
inline constexpr std::uint32_t kAttributeDirectory = 16;
inline constexpr std::uint32_t kAttributeArchive = 32; // an ordinary file

struct FileEntry {
    std::u16string name; // without folder, spelt as the file system spells it
    std::uint32_t attributes = 0;
    std::uint64_t size = 0; // 0 for a folder
    std::chrono::system_clock::time_point lastWriteTime;
};

// What the file system says of one file or folder; none when there is nothing there.
std::optional<FileEntry> FileInfo(std::u16string_view path);
bool FileExists(std::u16string_view path); // a file, not a folder
bool FolderExists(std::u16string_view path);
// A regular file: not a folder, and not a pipe, device or socket, which a reader would wait on.
bool OrdinaryFileExists(std::u16string_view path);

// The entries of one folder whose names match a pattern: "folder/*.kxf", "folder\\name.ini".
// Names compare without regard to ASCII case, as on Windows; "*" stands for any run of characters,
// "?" for one, and a pattern ending in ".*" also takes names without a dot ("*.*" takes all).
// Without a folder part the current folder is searched. Entries come sorted by name; "." and ".."
// are left out. An unreadable or missing folder gives no entry.
std::vector<FileEntry> FindFiles(std::u16string_view folderAndPattern);
bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern);

// Creates one folder whose parent exists; false when it cannot, or when something is there already.
bool CreateFolder(std::u16string_view path);

// Copies a file. Without overwrite an existing target is left as it is and the copy fails.
bool CopyFile(std::u16string_view from, std::u16string_view to, bool overwrite);

} // namespace platform
