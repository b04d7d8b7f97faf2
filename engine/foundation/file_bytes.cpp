#include "foundation/file_bytes.h"

#include "platform/core/native_path.h"
#include "platform/core/outside_file.h"

#include <limits>

namespace kx {

std::optional<std::vector<uint8_t>> ReadFileBytes(std::u16string_view path)
{
    // The readers of these files check what they hold: any size an ordinary file has is read.
    std::vector<uint8_t> bytes;
    if (!platform::ReadOutsideFile(platform::NativePath(path), std::numeric_limits<std::size_t>::max() - 1, bytes))
        return std::nullopt;
    return bytes;
}

std::string_view BytesAsText(const std::vector<uint8_t>& bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace kx
