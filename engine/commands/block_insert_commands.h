#pragma once
// INSERT places a block reference in the shown block: the "Insert Block" dialog sets it up (or,
// started with 2, the last insertion's values are taken without it), then the insertion point, the
// size and the rotation are asked on screen as the dialog's options say. A right click or Escape
// takes the reference back.
#include "commands/point_sequence_command.h"

namespace kx {

class KxDbBlockRef;

// The on-screen steps, the preview and the measuring of the block shared by the insertion commands.
class KxCmdBlockPlacement : public KxCmdPointSequence {
public:
    using KxCmdPointSequence::KxCmdPointSequence;

    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint&) override { Cancel(); }

    // The placement of the command's last completed insertion, the next one's start.
    CGePoint position;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;

protected:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;

    KxDbBlockRef* Reference() const;
    // The "Insert Block" dialog on the reference; false when cancelled.
    bool AskInsertDialog();
    // The reference bound to the table's current block; when nothing is asked on screen the run is
    // complete (false), otherwise the block is measured and the first on-screen item asked (true).
    // A block that would insert the block being edited is refused with a message (false).
    bool BeginOnScreen();
    // The reference's placement becomes the command's.
    void KeepPlacement(const KxDbBlockRef& reference);

private:
    // The block's largest absolute coordinate, inserted at the origin at scale 1, in the view.
    double MeasureBlock();
    // At the scale step the point's distance sets the scale, at the rotation step its direction the
    // rotation.
    void TurnToward(KxDbBlockRef& reference, const CGePoint& point);
    // After the step: the next item asked, or the run complete.
    void NextStep(int after);
    bool Apart(const CGePoint& a, const CGePoint& b) const { return !EqualPoints(a, b, 1); }

    double blockSize_ = 1;
};

class KxCmd_INSERT : public KxCmdBlockPlacement {
public:
    static constexpr int kId = 214;
    KxCmd_INSERT(std::u16string_view name, KxWindow& window) : KxCmdBlockPlacement(name, kId, window) {}

    // 1: with the dialog; 2: without it, again with the last insertion's block and values.
    bool Start(int param) override;
    void Finish() override;

    int mode = 0; // 0 with the dialog, 1 without; lasts between runs

protected:
    // The last insertion's values, and the reference exploded when the dialog asked for it.
    void Kept(KxDbEntity& entity) override;
};

// BLOCKS opens the blocks manager: its "Insert" places the chosen block as INSERT does (but with
// this command's own last values), its "Edit" opens the block for editing; closed while a block is
// edited, the window goes back to the drawing.
class KxCmd_BLOCKS : public KxCmdBlockPlacement {
public:
    static constexpr int kId = 509;
    KxCmd_BLOCKS(std::u16string_view name, KxWindow& window) : KxCmdBlockPlacement(name, kId, window) {}

    bool Start(int param) override;

protected:
    void Kept(KxDbEntity& entity) override;
};

} // namespace kx
