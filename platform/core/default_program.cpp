#include "platform/core/default_program.h"

#include "platform/core/message_box.h"
#include "platform/core/service_slot.h"
#include "platform/core/utf.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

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
        if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
            ShowMessageBox({nullptr,
                            u"Le fichier n'a pas pu être ouvert :\n" + file +
                                u"\n\nLe programme xdg-open, qui le confie au programme du bureau fait pour lui, est "
                                u"introuvable (paquet xdg-utils).",
                            u"Ouverture", MessageIcon::Error});
            return;
        }
        // Reaped when it ends, however long the program it starts keeps it.
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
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
