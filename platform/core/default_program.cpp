#include "platform/core/default_program.h"

#include "platform/core/message_box.h"
#include "platform/core/service_slot.h"
#include "platform/core/utf.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>
#include <vector>

extern char** environ;

namespace platform {

namespace default_program_detail {

// The openings under way and those that failed, shared between the reapers and the main thread.
struct Openings {
    std::mutex lock;
    int running = 0;
    std::vector<std::u16string> failed;
};

Openings& SharedOpenings()
{
    // Never destroyed: a reaper may still end after the process began its exit.
    static Openings* openings = new Openings;
    return *openings;
}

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
        Openings& openings = SharedOpenings();
        std::lock_guard<std::mutex> held(openings.lock);
        ++openings.running;
        // Reaped when it ends, however long the program it starts keeps it (xdg-open waits for
        // a program that stays in the foreground); a failure waits for the main thread to tell it.
        std::thread([child, file] {
            int status = 0;
            const bool ended = waitpid(child, &status, 0) == child;
            Openings& shared = SharedOpenings();
            std::lock_guard<std::mutex> reaped(shared.lock);
            --shared.running;
            if (ended && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
                shared.failed.push_back(file);
        }).detach();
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

bool OpeningsUnderWay()
{
    default_program_detail::Openings& openings = default_program_detail::SharedOpenings();
    std::lock_guard<std::mutex> held(openings.lock);
    return openings.running > 0;
}

void TellFailedOpenings()
{
    std::vector<std::u16string> failed;
    {
        default_program_detail::Openings& openings = default_program_detail::SharedOpenings();
        std::lock_guard<std::mutex> held(openings.lock);
        failed.swap(openings.failed);
    }
    for (const std::u16string& file : failed)
        ShowMessageBox({nullptr,
                        u"Le fichier n'a pas pu être affiché : aucun programme du bureau n'a pu l'ouvrir (pas de "
                        u"navigateur ou de visionneuse pour ce type de fichier ?).\n\nLe fichier se trouve ici :\n" +
                            file,
                        u"Ouverture", MessageIcon::Error});
}

} // namespace platform
