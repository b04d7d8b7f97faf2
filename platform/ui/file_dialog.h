#pragma once
// Open and save file dialogs and the folder browser of our own: our stand-in for the common file
// dialogs and the shell's folder browser. Filters are one
// text of "description|patterns|description|patterns..." (patterns separated by ';'); the chosen
// filter comes back as a 1-based index. Saving asks before overwriting a file that exists (through
// the platform's message boxes); opening wants the file to exist.
#include "platform/ui/dialog.h"
#include "platform/ui/message.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr char16_t kOpenFileTemplate[] = u"OpenFile";
inline constexpr char16_t kSaveFileTemplate[] = u"SaveFile";
namespace file_dialog_id {
inline constexpr int Folder = 101, Entries = 102, FileName = 103, Filter = 104;
}

// What the file dialogs tell their hook through Notify (as the system dialog's hook is told): the
// folder shown (path: the folder), the file selected in the list (path: its full name) or the filter
// chosen (filterIndex) changed.
namespace file_dialog_notify {
inline constexpr std::uint32_t FolderChange = 601, SelectionChange = 602, TypeChange = 603;
}
struct FileDialogNotify {
    NotifyHeader header;
    std::u16string path;
    int filterIndex = 1;
};

struct FileDialogRequest {
    Window* owner = nullptr;
    std::u16string title;
    std::u16string filter;
    int filterIndex = 1;
    // Added, in lower case, to a name typed without one ("kxd", no dot) when the type chosen names no
    // single extension; a name typed with an extension is kept exactly as typed.
    std::u16string defaultExtension;
    // Where to start; empty: the folder last chosen in a dialog with the same filter, else the user's
    // documents folder.
    std::u16string folder;
    std::u16string fileName;
    bool overwritePrompt = true; // save
    // Save: the name the file will be written under, from the name typed (its extension added) and the
    // 1-based filter chosen, when the caller writes under another (its type's extension in place of
    // the one typed). The question before overwriting, and the result, are about that name.
    std::function<std::u16string(const std::u16string& typed, int filterIndex)> nameWritten;
    bool fileMustExist = true;   // open
    // Open: several files may be chosen, typed in the name box each between double quotes
    // ("a.shp" "b.shp"); the list then selects several rows (a Control click toggles a file, a Shift
    // click selects a range) and the name box shows the files selected, each between quotes.
    bool allowMultiple = false;
    // Sees every message of the dialog before the dialog's own handling; a non-zero answer ends the
    // message's handling. It gets InitDialog once the dialog's controls are filled (it may add
    // controls and resize the dialog), the messages of the controls it added, and the notifications
    // above.
    DialogProc hook;
};

struct FileDialogResult {
    std::u16string path;               // the first file chosen
    std::vector<std::u16string> paths; // every file chosen, in the order given
    int filterIndex = 1;
};

std::optional<FileDialogResult> ShowOpenFileDialog(const FileDialogRequest& request);
std::optional<FileDialogResult> ShowSaveFileDialog(const FileDialogRequest& request);

inline constexpr char16_t kBrowseFolderTemplate[] = u"BrowseFolder";
// Browses from a folder (empty: the user's documents folder); answers the folder chosen, none when cancelled.
// Uses the ids of the file dialogs: Folder shows where the browser is, Entries lists sub-folders,
// FileName takes a folder typed by hand.
std::optional<std::u16string> BrowseForFolder(Window* owner, std::u16string_view title, std::u16string_view start);

// The name as typed when its file part has an extension; otherwise the name with the extension (given
// with or without its dot) added in lower case.
std::u16string WithAddedExtension(std::u16string_view path, std::u16string_view extension);
// The name with the chosen entry's extension (given with or without its dot), in lower case, in place
// of the one typed or after a name without one. A typed extension that is the entry's or one of those
// kept (given without their dot), compared without regard to case, stays as typed; without an
// extension of the entry's, the name stays as typed.
std::u16string WithEntryExtension(std::u16string_view path, std::u16string_view extension,
                                  std::initializer_list<std::u16string_view> kept = {});

// True when a file name matches a pattern such as "*.kxd" or "plan?.*" (no regard to case).
bool MatchesFilePattern(std::u16string_view name, std::u16string_view pattern);

} // namespace platform
