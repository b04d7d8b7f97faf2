// The user-directories file (user-dirs.dirs) from outside: any bytes looked up for the documents
// folder. A folder found is absolute, below the home folder when given by $HOME, and ends without a
// separator; its text reaches the program's folders as UTF-16.
#include "platform/core/user_folders.h"
#include "platform/core/utf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string home = "/home/someone";
    const std::string folder = platform::UserDirFromText(text, "XDG_DOCUMENTS_DIR", home);
    if (folder.empty())
        return 0;
    if (folder[0] != '/' || (folder.size() > 1 && folder.back() == '/'))
        std::abort();
    platform::Utf8ToUtf16(folder);
    return 0;
}
