#pragma once
// The whole content of a file, read at once.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kx {

// None when the path is not an ordinary file or cannot be read.
std::optional<std::vector<uint8_t>> ReadFileBytes(std::u16string_view path);

// The bytes as a text of 8-bit characters, for the readers of text files.
std::string_view BytesAsText(const std::vector<uint8_t>& bytes);

} // namespace kx
