#pragma once
// Writing a file, together with any companion files its writer puts beside it, without putting the
// files already there at risk: the writer writes under the real names into a fresh hidden folder
// beside the target (on the same file system, so that moving out is a rename), and what it wrote
// takes its place only once it is done, forced to the disk first. An abandoned write removes the
// folder with all it holds and leaves the target's folder as it was. A target that is a link is
// followed, as a save follows it: the files are written beside the file it leads to. The renames
// are one a file: a process killed among them leaves each file whole, some new, some earlier.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class StagingFolder {
public:
    explicit StagingFolder(std::u16string_view target);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // Where the writer writes the target: its own name, in the staging folder. When that folder
    // could not be made, no file can be written there.
    const std::u16string& TargetPath() const { return targetPath_; }
    // Where the target lies once the write is done: the target, or the file its link leads to.
    const std::u16string& Target() const { return target_; }
    // Moves everything written into the target's folder, replacing what has the same names. False,
    // with nothing moved, when there is nothing to move or a folder stands under one of the names.
    bool Commit();

private:
    std::filesystem::path targetFolder_;
    std::filesystem::path staging_;
    std::u16string target_;
    std::u16string targetPath_;
};

} // namespace platform
