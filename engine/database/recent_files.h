#pragma once
// The process-wide list of drawing files recently opened or saved, most recent first, kept in the
// engine's recent-files file (the application name with the extension mru, in the Config folder).
//
// File layout (binary record stream, no signature, no labels): an Int2 count, then that many Texts.
#include <cstddef>
#include <string>
#include <string_view>

namespace kx {

inline constexpr size_t kMaxRecentFiles = 100;
// Longest name and list-file path kept.
inline constexpr size_t kMaxRecentFileName = 255;

// Empties the list, keeps the path and reads the file: names whose files are gone, and names already
// listed (without regard to case), are skipped; a bare name is taken in the current folder. At most
// kMaxRecentFiles names are kept. False when the file cannot be opened or a field fails to read.
bool LoadRecentFiles(std::u16string_view listFilePath);
// Writes the list to the path LoadRecentFiles kept; the previous file is replaced only once the new
// one is complete. True when nothing failed.
bool SaveRecentFiles();
// Puts the name at the front: a listed name moves there, a new one pushes the others down (the
// oldest drops out of a full list). The cursor goes back to 0.
bool AddRecentFile(std::u16string_view name);

size_t RecentFileCount();
const std::u16string& RecentFileAt(size_t index);
// The entry the recent-files dialog works on; an index beyond the list is ignored.
void SetRecentFileCursor(size_t index);
size_t RecentFileCursor();
// The entry at the cursor; false, with an empty output, when the list is empty.
bool GetRecentFile(std::u16string& path);
// The part of the cursor's entry after its last folder separator; false when the list is empty or
// the entry has no separator.
bool GetRecentFileTitle(std::u16string& title);

} // namespace kx
