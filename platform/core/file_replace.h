#pragma once
// Saving over a file without putting it at risk: the new content is written to a hidden file beside
// the target (".~name"), which takes the target's place only once it is complete and on the disk. A
// failed or abandoned write removes the side file and leaves the target as it was; one left by a
// process killed part way is removed at the next save or open. A write holds a lock on its side file
// while it lasts, so that another process opening or saving the same file leaves it alone. A target
// that is a link is not replaced: the file it leads to is, unless the target is the program's own
// file (a backup), whose name a link found there does not take elsewhere.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// What a link at the target's name is: the way to the file the user means (a drawing opened through
// a link), or a name the program takes back for its own file (a backup), the link itself replaced.
enum class TargetLink { followed, replaced };

class ReplacingFileWrite {
public:
    // Removes a side file left over from an earlier write and makes this write's own. A target that
    // may not be written (read-only), or whose side file another write holds, is refused: Ready()
    // says so and FailureReason() why.
    explicit ReplacingFileWrite(std::u16string_view target, TargetLink link = TargetLink::followed);
    ~ReplacingFileWrite();
    ReplacingFileWrite(const ReplacingFileWrite&) = delete;
    ReplacingFileWrite& operator=(const ReplacingFileWrite&) = delete;

    // The side file is this write's own: the new content may be written to it.
    bool Ready() const { return sideFile_ >= 0; }
    // Where the new content is written.
    const std::u16string& SidePath() const { return sidePath_; }
    // The file replaced: the target, or the file it leads to when it is a link followed.
    const std::u16string& Target() const { return target_; }
    // Puts the complete side file, forced to the disk first, in the target's place; false (side file
    // removed) when it cannot, with the reason in FailureReason().
    bool Commit();
    // Why the write was refused or failed, in French ("disque plein"); empty when it did not.
    const std::u16string& FailureReason() const { return failure_; }

    // The hidden side file of a target.
    static std::u16string SidePathOf(std::u16string_view target);
    // Removes the side file a killed write left beside the target, if any; one a live write holds
    // stays.
    static void RemoveStaleSideFile(std::u16string_view target);

private:
    static void RemoveStaleSideFileBeside(std::u16string_view target);
    void MakeSideFile();
    void Fail(std::u16string reason);

    std::u16string target_;
    std::u16string sidePath_;
    int sideFile_ = -1; // open and locked while the write lasts
    bool committed_ = false;
    std::u16string failure_;
};

// The file a chain of links leads to (a link that leads nowhere yet names the file to make); the path
// itself when it is no link.
std::u16string LinkedFile(std::u16string_view path);

// Forces a folder's entries (a rename) to the disk.
void SyncFolder(const std::filesystem::path& folder);

// The whole file written beside the target and put in its place; false, the target unchanged, when
// it cannot be.
bool WriteFileReplacing(std::u16string_view target, std::string_view bytes);

} // namespace platform
