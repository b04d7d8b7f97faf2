/*
 * Keeps the recent-files list in one shared state: names in order, a cursor into them and the path
 * of the list file. Loading resets that state and remembers the path, which saving then uses, so a
 * save before a load has given it a path fails. Adding and moving the cursor change only memory
 * until the next save.
 */
#include "database/recent_files.h"

#include "foundation/engine_context.h"
#include "foundation/path_text.h"
#include "foundation/vy_stream.h"
#include "platform/core/ascii_case.h"
#include "platform/core/file_replace.h"
#include "platform/core/file_system.h"
#include "platform/core/native_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kx {

namespace recent_files_detail {

struct RecentFilesState {
    std::u16string listFilePath;
    std::vector<std::u16string> entries; // entry 0 the most recent
    // Stays 0 for an empty list too, so a reader has to test entries before indexing with it.
    size_t cursor = 0;
};

RecentFilesState& State()
{
    return EngineArea<RecentFilesState>();
}

std::u16string Cut(std::u16string_view text)
{
    return std::u16string(text.substr(0, kMaxRecentFileName));
}

auto FindEntry(std::vector<std::u16string>& entries, std::u16string_view name)
{
    // Only ASCII letters are folded: PLAN.DWG finds plan.dwg, while names differing in the case of
    // an accented letter count as two.
    return std::find_if(entries.begin(), entries.end(),
                        [name](const std::u16string& entry) { return platform::EqualsIgnoringAsciiCase(entry, name); });
}

std::u16string CurrentFolder()
{
    std::error_code error;
    // The error_code form does not throw; when the folder can't be determined it gives an empty
    // path.
    return platform::PathText(std::filesystem::current_path(error));
}

} // namespace recent_files_detail

bool LoadRecentFiles(std::u16string_view listFilePath)
{
    using namespace recent_files_detail;
    RecentFilesState& state = State();
    // Reset before the file is opened, so a failed open leaves an empty list but a known path, and
    // a later save can still write there.
    state = RecentFilesState{};
    state.listFilePath = Cut(listFilePath);

    CVyStream stream;
    stream.Init();
    if (!stream.Open(state.listFilePath, false))
        return false;
    const int count = stream.ReadInt2();
    // A name is read with room for 254 characters, as the list's slots keep them.
    char16_t name[kMaxRecentFileName];
    // The limit counts names kept, not names read: with 120 stored and 30 of them gone, all 120
    // are read and 90 kept. A negative count reads nothing.
    for (int i = 0; i < count && state.entries.size() < kMaxRecentFiles; ++i) {
        // Names read before the failure stay in the list.
        if (!stream.ReadText(name, std::size(name)))
            break;
        std::u16string path = name;
        if (!HasPathSeparator(path))
            path = JoinFolderAndName(CurrentFolder(), path);
        // Checked after the folder is joined on, so a bare name and its full path count as the
        // same entry.
        if (!platform::FileExists(path) || FindEntry(state.entries, path) != state.entries.end())
            continue;
        state.entries.push_back(Cut(path));
    }
    const bool failed = stream.Failed();
    stream.Close();
    return !failed;
}

bool SaveRecentFiles()
{
    const recent_files_detail::RecentFilesState& state = recent_files_detail::State();
    if (state.listFilePath.empty())
        return false;
    // The list is written to a side path and takes the old file's place only in Commit; each
    // earlier return leaves the old list as it was.
    platform::ReplacingFileWrite target(state.listFilePath);
    CVyStream stream;
    stream.Init();
    if (!target.Ready() || !stream.Open(target.SidePath(), true))
        return false;
    stream.WriteInt2(static_cast<int16_t>(state.entries.size()));
    for (const std::u16string& entry : state.entries)
        stream.WriteText(entry);
    // Closed first, so that Failed covers the whole write and Commit works on a finished file.
    stream.Close();
    return !stream.Failed() && target.Commit();
}

bool AddRecentFile(std::u16string_view name)
{
    using namespace recent_files_detail;
    RecentFilesState& state = State();
    auto found = FindEntry(state.entries, name);
    if (found != state.entries.end()) {
        // Moves the found entry to the front and keeps the order of the rest: A B C D with C found
        // becomes C A B D.
        std::rotate(state.entries.begin(), found, found + 1);
        // The newest spelling replaces the stored one, which may differ in case.
        state.entries.front() = Cut(name);
    } else {
        // Dropping the last entry before inserting keeps the size within the limit.
        if (state.entries.size() == kMaxRecentFiles)
            state.entries.pop_back();
        state.entries.insert(state.entries.begin(), Cut(name));
    }
    state.cursor = 0;
    return true;
}

size_t RecentFileCount()
{
    return recent_files_detail::State().entries.size();
}

const std::u16string& RecentFileAt(size_t index)
{
    // An index past the end throws std::out_of_range instead of returning an empty name.
    return recent_files_detail::State().entries.at(index);
}

void SetRecentFileCursor(size_t index)
{
    recent_files_detail::RecentFilesState& state = recent_files_detail::State();
    if (index < state.entries.size())
        state.cursor = index;
}

size_t RecentFileCursor()
{
    return recent_files_detail::State().cursor;
}

bool GetRecentFile(std::u16string& path)
{
    const recent_files_detail::RecentFilesState& state = recent_files_detail::State();
    if (state.entries.empty()) {
        path.clear();
        return false;
    }
    // The cursor is valid here: loading and adding set it to 0, and the setter ignores an index
    // beyond the list.
    path = state.entries[state.cursor];
    return true;
}

bool GetRecentFileTitle(std::u16string& title)
{
    std::u16string path;
    // On failure the title keeps what the caller had in it.
    if (!GetRecentFile(path) || !HasPathSeparator(path))
        return false;
    title = GetFileTitle(path, true);
    return true;
}

} // namespace kx
