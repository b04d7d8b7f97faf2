#pragma once
// Saving over a file without putting it at risk: the new content is written to a file beside the
// target, which takes the target's place only once it is complete. A failed or abandoned write
// removes the side file and leaves the target as it was.
#include <string>
#include <string_view>

namespace kx {

class ReplacingFileWrite {
public:
    explicit ReplacingFileWrite(std::u16string_view target);
    ~ReplacingFileWrite();
    ReplacingFileWrite(const ReplacingFileWrite&) = delete;
    ReplacingFileWrite& operator=(const ReplacingFileWrite&) = delete;

    // Where the new content is written.
    const std::u16string& SidePath() const { return sidePath_; }
    // Puts the complete side file in the target's place; false (side file removed) when it cannot.
    bool Commit();

private:
    std::u16string target_;
    std::u16string sidePath_;
    bool committed_ = false;
};

// The whole file written beside the target and put in its place; false, the target unchanged, when
// it cannot be.
bool WriteFileReplacing(std::u16string_view target, std::string_view bytes);

} // namespace kx
