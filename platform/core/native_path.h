#pragma once
// Paths between the system's UTF-16 text and the operating system. Paths written the Windows way
// ("C:" aside) work as they are: a backslash separates folders like a slash.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The UTF-16 path as the operating system takes it: backslashes become slashes, text becomes UTF-8.
std::filesystem::path NativePath(std::u16string_view path);

// An operating-system path as UTF-16 text, with slashes.
std::u16string PathText(const std::filesystem::path& path);

// Where the file's name starts in a UTF-16 path: after its last separator of either kind, 0 without.
std::size_t FileNameStart(std::u16string_view path);

} // namespace platform
