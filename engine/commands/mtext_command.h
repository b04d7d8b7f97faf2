#pragma once
// MTEXT places a multi-line formatted text in a box given by two corners; the text, with its format
// codes and line breaks, is typed in the multi-line text dialog, which the next run of the same
// window opens on the last text confirmed. A cancelled or empty text leaves nothing.
#include "commands/point_sequence_command.h"

#include <string>

namespace kx {

class KxDbMText;

class KxCmd_MTEXT : public KxCmdPointSequence {
public:
    static constexpr int kId = 212;
    // The two corners of the text's frame.
    enum Step : int { kFirstCorner = 1, kSecondCorner = 2 };
    KxCmd_MTEXT(std::u16string_view name, KxWindow& window) : KxCmdPointSequence(name, kId, window) {}

    bool Start(int param) override;
    void Finish() override;
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint&) override {}

    std::u16string lastText; // the last confirmed text, shown again by the next run's dialog

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;
    KxDbMText& Placed() const;
    // True when a text was confirmed and given to the box; false when cancelled or empty.
    bool EnterText(const CGePoint& opposite);

    CGePoint first_;
};

} // namespace kx
