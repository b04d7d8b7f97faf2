#pragma once
// Splitting file paths into folder, title and extension. Both '\' and '/' separate folders, so
// paths written on Windows and on Linux are read alike.
#include <string>
#include <string_view>

namespace kx {

bool IsPathSeparator(char16_t c);
bool HasPathSeparator(std::u16string_view path);

// The up to five characters after the file name's last dot, ASCII letters lower-cased; empty when
// the name has no dot or the path is two characters or shorter ("Plan.KXD" gives "kxd",
// "archive.backup7" gives "backu").
std::u16string GetFileExt(std::u16string_view path);

// The folder part of the path: up to its last separator, which stays when keepSeparator is set.
// Empty for a bare name.
std::u16string GetFileDir(std::u16string_view path, bool keepSeparator);

// The file-name part of the path. Without keepExtension a name after a separator is cut at its last
// dot, while a bare name is cut only at a dot among its last five characters (so "plan.backup"
// stays whole).
std::u16string GetFileTitle(std::u16string_view path, bool keepExtension);

// The name joined to the folder with '/', unless the name already holds a separator (then it is a
// path of its own and is used as it is).
std::u16string JoinFolderAndName(std::u16string_view folder, std::u16string_view name);

} // namespace kx
