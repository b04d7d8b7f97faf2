#pragma once
// The base of the commands that build one entity from points given one after another (CIRCLE,
// RECT...). The entity is made in the block when the run starts and reshaped toward the cursor for
// the preview without the host hearing of it; a completed run makes it part of the drawing (one
// AddEntity event, one undo step), any other end takes it out again.
#include "commands/command_guards.h"
#include "commands/point_input_command.h"

namespace kx {

class KxCmdPointSequence : public KxCmdPointInput {
public:
    KxCmdPointSequence(std::u16string_view name, int commandId, KxWindow& window);

    // Keeps the entity when the run completed, otherwise removes it; the window takes the focus back.
    void Finish() override;
    // The step's cursor prompt, then the command's own preview.
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

protected:
    // The step a command picks its first point at once its dialog is answered.
    static constexpr int kFirstPickStep = 1;

    // The entity of the run, made in the block with its class defaults.
    virtual KxDbEntity* NewShape(KxDbBlock& block) = 0;
    // The cursor prompt key of the current step.
    virtual const char16_t* StepPrompt() const = 0;
    virtual void PreviewStep(platform::Canvas& dc, const CGePoint& cursor) = 0;
    // After the entity became part of the drawing.
    virtual void Kept(KxDbEntity&) {}

    // Makes the run's entity unless the previous Start of this run already did; false without a block.
    bool StartShape();
    KxDbEntity* Shape() const { return shape_; }
    // Changes the entity's geometry without telling the host or marking the drawing modified.
    template <class Change>
    void Reshape(Change change)
    {
        TrialChange trial(GetDrawing());
        change();
    }
    // The entity is kept and the run ends.
    void Complete();
    // After the dialog that filled the entity: false, the run over, when it was cancelled (the entity
    // then goes) or left nothing to give on screen (the entity is kept); otherwise kFirstPickStep with
    // its prompt, the rubber band from the base when one is given, and true.
    bool PickAfterDialog(bool confirmed, bool anyPending, const CGePoint* rubberBase);
    // The entity becomes part of the drawing at once and the run goes on; Start makes the next one.
    void KeepShape();
    // The entity as it is now, painted in the preview colour.
    void DrawShape(platform::Canvas& dc);

private:
    KxDbEntity* shape_ = nullptr;
    bool completed_ = false;
};

} // namespace kx
