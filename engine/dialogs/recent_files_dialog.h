#pragma once
// The recent-files dialog: the files of the recent-files list with their size, date and preview;
// the user opens one, asks for another file, starts a new drawing or cancels.
#include <string>

namespace platform {
class Window;
}

namespace kx {

inline constexpr char16_t kRecentFilesTemplate[] = u"27902";
namespace recent_files_id {
inline constexpr int List = 101, Date = 102, Size = 103, ShowAtStart = 104, Browse = 105, New = 106, SizeLabel = 133,
                     DateLabel = 134, FullName = 135, PreviewGroup = 136, Preview = 137;
}
// What the dialog ends with.
namespace recent_files_result {
inline constexpr int EmptyList = 0, Ok = 1, Cancel = 2, Browse = 105, New = 106, Closed = 16;
}

// With an empty list the error box "APP_NORECENT" takes the dialog's place. OK (or a double click)
// opens the file at the list's cursor only when the native reader or an enabled import interface
// takes its extension, and copies its full name into the result. "Show at startup" keeps its state
// whatever the answer.
int RecentFilesDialog(std::u16string& result, platform::Window* owner);

enum class RecentFileChoice { File, NewDrawing, Cancelled };
// The recent-files dialog as the engine's callers use it: its Browse goes on to the open dialog,
// which then gives the file; its New asks for a new drawing; anything else is a cancel.
RecentFileChoice ChooseRecentOrOtherFile(std::u16string& path, platform::Window* owner);

} // namespace kx
