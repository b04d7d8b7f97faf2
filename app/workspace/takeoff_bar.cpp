// The take-off bar tbMetre: its button opens the take-off window on the current drawing's model space.
#include "app/view/open_drawings.h"
#include "app/workspace/workspace_form.h"

void TFormG::BuildTakeoffBar()
{
    platform::forms::Action& metre = takeoffActions_.Add({.name = u"aMetre", .caption = u"Métré"});
    metre.OnExecute = [this](platform::forms::Action&) { ShowTakeoffWindow(); };
    tbMetre.AddButton(metre);
}

void TFormG::ShowTakeoffWindow()
{
    if (!view_)
        return;
    const KxHandle modelSpace = view_->GetFirstBlock();
    std::unique_ptr<cMetre>& takeoff = takeoff_.takeoff;
    if (!takeoff || takeoff->GetMeasuredBlock() != modelSpace) {
        // A take-off of another drawing goes, and its window with it.
        takeoff.reset();
        takeoff = std::make_unique<cMetre>(modelSpace);
        takeoff->decimalSeparator = program_.decimalSeparator;
        takeoff->Compute(modelSpace, nullptr);
    }
    takeoff->ShowForm(workingView_, MainWindowHandle(view_.get()), takeoffWindow_, longWorks_);
}
