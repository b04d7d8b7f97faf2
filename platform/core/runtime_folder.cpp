#include "platform/core/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace runtime_folder_detail {

// A folder (not a link to one) owned by this user that nobody else may enter.
bool IsPrivateFolder(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
        (info.st_mode & 077) == 0;
}

} // namespace runtime_folder_detail

std::string RuntimeFolder()
{
    using runtime_folder_detail::IsPrivateFolder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return IsPrivateFolder(runtime) ? std::string(runtime) : std::string();
    const std::string fallback = "/tmp/veldra-" + std::to_string(geteuid());
    mkdir(fallback.c_str(), 0700); // an existing one is checked like any other
    return IsPrivateFolder(fallback) ? fallback : std::string();
}

} // namespace platform
