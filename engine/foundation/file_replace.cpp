#include "foundation/file_replace.h"

#include "foundation/path_text.h"
#include "platform/core/native_path.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kx {

ReplacingFileWrite::ReplacingFileWrite(std::u16string_view target)
    : target_(target),
      // Hidden, in the same folder (so that the rename is atomic).
      sidePath_(GetFileDir(target, true) + u".~" + GetFileTitle(target, true))
{
}

ReplacingFileWrite::~ReplacingFileWrite()
{
    if (committed_)
        return;
    std::error_code ignored;
    std::filesystem::remove(platform::NativePath(sidePath_), ignored);
}

bool ReplacingFileWrite::Commit()
{
    std::error_code error;
    std::filesystem::rename(platform::NativePath(sidePath_), platform::NativePath(target_), error);
    committed_ = !error;
    return committed_;
}

bool WriteFileReplacing(std::u16string_view target, std::string_view bytes)
{
    ReplacingFileWrite file(target);
    {
        std::ofstream out(platform::NativePath(file.SidePath()), std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush())
            return false;
    }
    return file.Commit();
}

} // namespace kx
