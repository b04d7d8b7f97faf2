/*
 * Answers questions about files, lists folders by wildcard, creates folders and copies files,
 * reporting failure by return value through error codes. Describe turns a path into an entry with
 * Windows-style attributes, and both the existence tests and FindFiles rely on it. Nothing is
 * cached, so an answer can be outdated as soon as it is given.
 */
#include "platform/core/file_system.h"

#include "platform/core/ascii_case.h"
#include "platform/core/native_path.h"

#include <algorithm>
#include <filesystem>

namespace platform {

namespace file_system_detail {

namespace fs = std::filesystem;

std::chrono::system_clock::time_point ToSystemTime(fs::file_time_type time)
{
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(time));
}

std::optional<FileEntry> Describe(const fs::path& path, std::u16string name)
{
    std::error_code error;
    // Follows links: an entry takes the kind, size and time of the file a link leads to, and a
    // dangling link counts as absent.
    fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status))
        return std::nullopt;
    FileEntry entry;
    entry.name = std::move(name);
    if (fs::is_directory(status))
        entry.attributes = kAttributeDirectory;
    else if (fs::is_regular_file(status))
        entry.attributes = kAttributeArchive;
    else
        entry.attributes = kAttributeSystem;
    // Looks at the owner's write bit alone, not at whether this process may write.
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
        entry.attributes |= kAttributeReadOnly;
    if (!entry.name.empty() && entry.name[0] == u'.')
        entry.attributes |= kAttributeHidden;
    if (fs::is_regular_file(status)) {
        auto size = fs::file_size(path, error);
        // A file whose size cannot be read is still reported, with size 0.
        entry.size = error ? 0 : size;
    }
    auto time = fs::last_write_time(path, error);
    if (!error)
        entry.lastWriteTime = ToSystemTime(time);
    return entry;
}

// Matches the whole name against '*' and '?', ignoring ASCII case. With name "abcb" and pattern
// "a*b", the star first takes nothing and 'b' matches too early; the pattern is used up with "cb"
// left, so the star takes one unit more, then another, until the last 'b' fits.
bool MatchesFrom(std::u16string_view name, std::u16string_view pattern)
{
    // Greedy match with one backtrack point: the last star seen.
    size_t n = 0, p = 0, starAt = std::u16string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++n;
            ++p;
        } else if (starAt != std::u16string_view::npos) {
            // Lets the last star swallow one more unit and retries what follows it. Earlier stars
            // need no retry: whatever they could take as well, the last one can.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace file_system_detail

std::optional<FileEntry> FileInfo(std::u16string_view path)
{
    auto native = NativePath(path);
    return file_system_detail::Describe(native, PathText(native.filename()));
}

bool FileExists(std::u16string_view path)
{
    // Anything present that is not a folder counts here, devices and pipes included;
    // OrdinaryFileExists accepts regular files only.
    auto info = FileInfo(path);
    return info && !(info->attributes & kAttributeDirectory);
}

bool OrdinaryFileExists(std::u16string_view path)
{
    auto info = FileInfo(path);
    return info && (info->attributes & kAttributeArchive);
}

bool FolderExists(std::u16string_view path)
{
    auto info = FileInfo(path);
    return info && (info->attributes & kAttributeDirectory);
}

bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern)
{
    if (file_system_detail::MatchesFrom(name, pattern))
        return true;
    // A final ".*" also accepts names without a dot, as on Windows: "readme" fails against "*.*"
    // but passes against the "*" left after the cut.
    bool endsInDotStar = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == u".*";
    return endsInDotStar && name.find(u'.') == std::u16string_view::npos &&
        file_system_detail::MatchesFrom(name, pattern.substr(0, pattern.size() - 2));
}

std::vector<FileEntry> FindFiles(std::u16string_view folderAndPattern)
{
    namespace fs = std::filesystem;
    size_t cut = folderAndPattern.find_last_of(u"\\/");
    std::u16string_view pattern =
        cut == std::u16string_view::npos ? folderAndPattern : folderAndPattern.substr(cut + 1);
    fs::path folder =
        cut == std::u16string_view::npos ? fs::path(".") : NativePath(folderAndPattern.substr(0, cut + 1));
    std::vector<FileEntry> found;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // A folder that cannot be opened gives an empty list; an error part way ends the listing with
    // what was found so far.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::u16string name = PathText(it->path().filename());
        if (!MatchesWildcard(name, pattern))
            continue;
        // A file removed since it was listed, or a dangling link, is left out.
        if (auto entry = file_system_detail::Describe(it->path(), std::move(name)))
            found.push_back(std::move(*entry));
    }
    // The directory's own order is unspecified. This one compares code units, so "Z" comes before
    // "a".
    std::sort(found.begin(), found.end(), [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
    return found;
}

bool CreateFolder(std::u16string_view path)
{
    std::error_code error;
    // False as well when the folder already exists; missing parents are not created.
    return std::filesystem::create_directory(NativePath(path), error) && !error;
}

bool CopyFile(std::u16string_view from, std::u16string_view to, bool overwrite)
{
    namespace fs = std::filesystem;
    fs::path source = NativePath(from);
    fs::path target = NativePath(to);
    std::error_code error;
    if (!fs::is_regular_file(source, error) || fs::is_directory(target, error))
        return false;
    // Compares the files themselves, so another spelling of the path or a hard link is caught too.
    // The existence test comes first because a missing target is a normal case.
    if (fs::exists(target, error) && fs::equivalent(source, target, error))
        return false; // copying a file onto itself would empty it
    // With no option set, copy_file reports an existing target as an error and leaves it
    // untouched.
    auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    return fs::copy_file(source, target, options, error) && !error;
}

} // namespace platform
