#pragma once
// Opening a file with the desktop's default program for its kind (the Windows shell's "open" verb).
// Without an installed opener the file goes to xdg-open, which runs on its own: an xdg-open that
// cannot be started is told in a message box at once, one that gives up (no program for the file, no
// browser) when the message loop next looks; tests install an opener that records the files instead.
#include <string>

namespace platform {

class FileOpener {
public:
    virtual ~FileOpener() = default;
    virtual void Open(const std::u16string& file) = 0;
};

// Installs an opener (none: back to xdg-open) and returns the one it replaces.
FileOpener* InstallService(FileOpener* opener);

// Hands the file to the current opener; nothing waits for the program it starts.
void OpenWithDefaultProgram(const std::u16string& file);

// True while an xdg-open started here runs: whoever waits for input looks again soon, so that its
// failure is told without the user having to move first.
bool OpeningsUnderWay();
// Tells, in a message box each, the files whose xdg-open has ended in failure since the last call,
// and where they are. The main thread calls it as it waits for input.
void TellFailedOpenings();

} // namespace platform
