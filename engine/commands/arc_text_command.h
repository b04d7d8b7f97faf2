#pragma once
// ATEXT places a text along a circular arc: the new arc text is filled in its dialog, then the
// centre, the radius with the position angle (one click when both are asked), and the height the
// user chose to give on screen are taken by clicks or typed values, in that order, with the text
// drawn under the cursor once it has a centre. A right click reopens the dialog. The next run of the
// same window starts from the last confirmed arc text.
#include "commands/point_sequence_command.h"
#include "commands/text_dialog_hook.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kx {

class KxDbArcText;

class KxCmd_ATEXT : public KxCmdPointSequence {
public:
    static constexpr int kId = 213;
    KxCmd_ATEXT(std::u16string_view name, KxWindow& window) : KxCmdPointSequence(name, kId, window) {}

    bool Start(int param) override;
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;

    // What the last confirmed dialog left, given to the next run's arc text; none before the first.
    struct Remembered {
        std::u16string string;
        double radius = 0;
        double angle = 0;
        double height = 0;
        int alignment = 0;
        double widthFactor = 0;
        uint8_t direction = 1;
        KxArcTextOnScreen onScreen;
    };
    std::optional<Remembered> remembered;

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;
    KxDbArcText& Placed() const;
    static KxArcTextOnScreen& Choices();
    // Opens the dialog on the arc text; true when on-screen picking follows, false when the run is
    // over (the arc text kept when confirmed, removed when cancelled).
    bool RunDialog();
    void Remember();
    void Recall();
    // After a radius or an angle: the height is measured from the anchor point.
    void AfterRadiusOrAngle();
    // The next pending item's prompt, or the end of the run when nothing is pending.
    void NextItem();

    KxArcTextOnScreen pending_;
};

} // namespace kx
