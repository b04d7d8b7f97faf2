#pragma once
// Opening a file with the desktop's default program for its kind (the Windows shell's "open" verb).
// Without an installed opener the file goes to xdg-open, which runs on its own (an xdg-open that
// cannot be started is told in a message box); tests install an opener that records the files instead.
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

} // namespace platform
