#include "foundation/file_bytes.h"

#include "platform/core/native_path.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kx {

std::optional<std::vector<uint8_t>> ReadFileBytes(std::u16string_view path)
{
    // A folder opens as a stream but throws on its first read.
    const std::filesystem::path native = platform::NativePath(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error))
        return std::nullopt;
    std::ifstream in(native, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::string_view BytesAsText(const std::vector<uint8_t>& bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace kx
