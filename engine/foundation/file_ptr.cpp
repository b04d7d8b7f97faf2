/*
 * Opens C files by UTF-16 path, converted to the platform's form.
 */
#include "foundation/file_ptr.h"

#include "platform/core/native_path.h"

namespace kx {

FilePtr OpenFile(std::u16string_view path, const char* mode)
{
    return FilePtr(std::fopen(platform::NativePath(path).c_str(), mode));
}

} // namespace kx
