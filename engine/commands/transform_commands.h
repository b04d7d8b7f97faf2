#pragma once
// ROTATE, SCALE and MIRROR transform the selection of the shown block about a base point or a line,
// optionally leaving the sources and transforming copies. Each edit is one undo step; the selection
// is drawn transformed under the cursor until the last point is given.
#include "commands/command.h"

namespace kx {

class KxViewState;

// What the three share: the picking opening, the copy toggle, the steps' prompts and the menu tail.
class KxCmdSelectionTransform : public KxCommand {
public:
    KxCmdSelectionTransform(std::u16string_view name, int commandId, KxWindow& window);

    bool Start(int param) override;
    void Finish() override { FinishRedraw(); }
    void OnText(std::u16string_view text) override { OnTextAsPoint(text); }
    void OnLButtonUp(const CGePoint&) override {}
    // Ends the picking, else opens the command's menu.
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint&) override {}

    bool withCopy = false; // copies are transformed and the sources stay; kept between runs

protected:
    // The first step after the picking (the base point, MIRROR's first point of the axis); the
    // preview starts after it.
    static constexpr int kFirstStep = 1;

    // The first step with its prompt, once a selection is at hand.
    virtual void BeginSteps();
    virtual void ShowMenu() = 0;
    // The command line's key of the step, and the cursor's (the same unless the command says otherwise).
    virtual const char16_t* StepPrompt() const = 0;
    virtual const char16_t* CursorPrompt() const { return StepPrompt(); }

    void SetStep(int next);
    bool Picking() const;
    // The point becomes the rubber-band base and the back buffer is shown.
    void TakeBase(const CGePoint& point);
    // The redraw and the end of the run after an edit.
    void EndAfterEdit();
    // The step's cursor prompt, then the block and the view's state for a preview after the first step;
    // false while there is nothing to draw.
    bool BeginPreview(KxDbBlock*& block, KxViewState*& view);
    // "With Copy" (id 4) and the input tail appended, the menu tracked, and the copy toggle, the
    // coordinate dialog and the snap overrides carried out; the command's own chosen id, else 0.
    int TrackWithCopyEntry(platform::Menu* menu, const char16_t* copyKey);
};

class KxCmd_ROTATE : public KxCmdSelectionTransform {
public:
    static constexpr int kId = 309;
    enum Mode : int { kCenterAngle = 0, kCenterTwoPoints = 1 };
    // The centre, then the angle, or two points whose directions from the centre give it.
    enum Step : int { kCentreStep = kFirstStep, kAngleStep = 2, kReferenceStart = 3, kReferenceEnd = 4 };

    KxCmd_ROTATE(std::u16string_view name, KxWindow& window) : KxCmdSelectionTransform(name, kId, window) {}

    // 1 centre-angle, 2 centre-two-points, any other keeps the mode.
    bool Start(int param) override;
    // An angle at the angle step, else a point.
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    CGePoint basePoint;
    CGePoint firstPoint;
    int mode = kCenterAngle;  // kept between runs
    std::u16string angleText; // the value dialog's last text

protected:
    void BeginSteps() override;
    void ShowMenu() override;
    const char16_t* StepPrompt() const override;

private:
    void RotateBy(double angle);
    void SwitchMode(int next);
};

class KxCmd_SCALE : public KxCmdSelectionTransform {
public:
    static constexpr int kId = 310;
    // The base point, then the factor or the reference length's first point, then its second.
    enum Step : int { kBaseStep = kFirstStep, kFactorStep = 2, kReferenceEnd = 3 };

    KxCmd_SCALE(std::u16string_view name, KxWindow& window) : KxCmdSelectionTransform(name, kId, window) {}

    // A factor at the factor step, else a point.
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    CGePoint basePoint;
    double referenceLength = 1.0;
    std::u16string factorText; // the value dialog's last text

protected:
    void ShowMenu() override;
    const char16_t* StepPrompt() const override;
    const char16_t* CursorPrompt() const override;

private:
    void ScaleBy(double factor);
};

class KxCmd_MIRROR : public KxCmdSelectionTransform {
public:
    static constexpr int kId = 311;
    enum Step : int { kAxisStart = kFirstStep, kAxisEnd = 2 };

    KxCmd_MIRROR(std::u16string_view name, KxWindow& window) : KxCmdSelectionTransform(name, kId, window) {}

    void OnLButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    CGePoint firstPoint;

protected:
    void ShowMenu() override;
    const char16_t* StepPrompt() const override;
};

} // namespace kx
