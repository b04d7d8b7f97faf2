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

} // namespace platform
