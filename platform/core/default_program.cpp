#include "platform/core/default_program.h"

#include "platform/core/service_slot.h"
#include "platform/core/utf.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace default_program_detail {

class DesktopOpener : public FileOpener {
public:
    void Open(const std::u16string& file) override
    {
        std::string path = Utf16ToUtf8(file);
        std::string opener = "xdg-open";
        char* argv[] = {opener.data(), path.data(), nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) == 0)
            waitpid(child, nullptr, WNOHANG);
    }
};

DesktopOpener desktop;
ServiceSlot<FileOpener> slot(desktop);

} // namespace default_program_detail

FileOpener* InstallService(FileOpener* opener)
{
    return default_program_detail::slot.Install(opener);
}

void OpenWithDefaultProgram(const std::u16string& file)
{
    default_program_detail::slot.Current().Open(file);
}

} // namespace platform
