#pragma once
// Saving over a file without putting it at risk: the new content is written to a hidden file beside
// the target (".~name"), which takes the target's place only once it is complete and on the disk. A
// failed or abandoned write removes the side file and leaves the target as it was; one left by a
// process killed part way is removed at the next save or open.
#include <string>
#include <string_view>

namespace kx {

class ReplacingFileWrite {
public:
    // Removes a side file left over from an earlier write.
    explicit ReplacingFileWrite(std::u16string_view target);
    ~ReplacingFileWrite();
    ReplacingFileWrite(const ReplacingFileWrite&) = delete;
    ReplacingFileWrite& operator=(const ReplacingFileWrite&) = delete;

    // Where the new content is written.
    const std::u16string& SidePath() const { return sidePath_; }
    // Puts the complete side file, forced to the disk first, in the target's place; false (side file
    // removed) when it cannot, with the system's error number in SystemError().
    bool Commit();
    int SystemError() const { return systemError_; }

    // The hidden side file of a target.
    static std::u16string SidePathOf(std::u16string_view target);
    // Removes the side file a killed write left beside the target, if any.
    static void RemoveStaleSideFile(std::u16string_view target);

private:
    std::u16string target_;
    std::u16string sidePath_;
    bool committed_ = false;
    int systemError_ = 0;
};

// The whole file written beside the target and put in its place; false, the target unchanged, when
// it cannot be.
bool WriteFileReplacing(std::u16string_view target, std::string_view bytes);

} // namespace kx
