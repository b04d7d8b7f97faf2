#pragma once
// ATTDEF places an attribute definition: its tag, prompt, value and text settings come from the
// "Attribute Definition" dialog, then its insertion point from a click or a typed point when the
// user chose to give it on screen. A right click reopens the dialog. Each window's next run starts
// from the height, rotation, alignment, width factor and oblique angle last confirmed.
#include "commands/point_sequence_command.h"
#include "commands/text_dialog_hook.h"

namespace kx {

class KxDbAttrib;

class KxCmd_ATTDEF : public KxCmdPointSequence {
public:
    static constexpr int kId = 217;
    KxCmd_ATTDEF(std::u16string_view name, KxWindow& window);

    bool Start(int param) override;
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;

    // What the next run's definition takes before its dialog opens.
    struct Remembered {
        double height = 3.0;
        double angle = 0;
        int alignment = 0;
        double widthFactor = 1.0;
        double oblique = 0;
        bool pointOnScreen = true;
    };
    Remembered remembered;

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    const char16_t* StepPrompt() const override { return u"ATT_POINT"; }
    void PreviewStep(platform::Canvas&, const CGePoint&) override {}
    KxDbAttrib& Placed() const;
    static bool& Choice();
    // Opens the dialog on the definition; true when the insertion point is picked next, false when
    // the run is over (the definition kept when confirmed, removed when cancelled).
    bool RunDialog();

    bool pointPending_ = false;
};

} // namespace kx
