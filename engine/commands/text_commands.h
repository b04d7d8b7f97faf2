#pragma once
// TEXT and WTEXT place one line of text: the new text is filled in its dialog, then the insertion
// point, the height and the rotation the user chose to give on screen are taken by clicks or typed
// values, in that order, with the text drawn under the cursor. A right click reopens the dialog.
// The next run of the same window starts from the last confirmed text and settings.
#include "commands/point_sequence_command.h"
#include "commands/text_dialog_hook.h"

#include <optional>
#include <string>

namespace kx {

class KxDbText;
class KxDbTextWin;

// Text is KxDbText or KxDbTextWin, whose setters share their names.
template <class Text>
class KxCmdTextPlacing : public KxCmdPointSequence {
public:
    KxCmdTextPlacing(std::u16string_view name, int commandId, KxWindow& window)
        : KxCmdPointSequence(name, commandId, window)
    {
    }

    bool Start(int param) override;
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;

    // What the last confirmed dialog left, given to the next run's text; no string before the first.
    struct Remembered {
        std::u16string string;
        double height = 0;
        double angle = 0;
        int alignment = 0;
        double widthFactor = 0;
        double oblique = 0; // single-line texts only, with the flags
        bool upsideDown = false;
        bool backward = false;
        KxTextOnScreen onScreen;
    };
    std::optional<Remembered> remembered;

protected:
    // The dialog's choices, shared by the command's windows.
    virtual KxTextOnScreen& Choices() const = 0;
    // False, with a message, when the run may not begin.
    virtual bool MayStart() { return true; }

private:
    const char16_t* StepPrompt() const override;
    void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) override;

    Text& Placed() const { return *static_cast<Text*>(Shape()); }
    // Opens the dialog on the text; true when on-screen picking follows, false when the run is over
    // (the text kept when confirmed, removed when cancelled).
    bool RunDialog();
    void Remember();
    void Recall();
    // The next pending item's prompt, or the end of the run when nothing is pending.
    void NextItem();

    KxTextOnScreen pending_;
};

class KxCmd_TEXT : public KxCmdTextPlacing<KxDbText> {
public:
    static constexpr int kId = 211;
    KxCmd_TEXT(std::u16string_view name, KxWindow& window) : KxCmdTextPlacing(name, kId, window) {}

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    KxTextOnScreen& Choices() const override;
};

// Refuses to start, with a message, while the current text style has no TrueType font.
class KxCmd_WTEXT : public KxCmdTextPlacing<KxDbTextWin> {
public:
    static constexpr int kId = 220;
    KxCmd_WTEXT(std::u16string_view name, KxWindow& window) : KxCmdTextPlacing(name, kId, window) {}

private:
    KxDbEntity* NewShape(KxDbBlock& block) override;
    KxTextOnScreen& Choices() const override;
    bool MayStart() override;
};

} // namespace kx
