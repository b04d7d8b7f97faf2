#pragma once
// The main window: a frame with a navigation bar on the left (it hosts the layer manager's panel)
// and the main menu; everything else the user sees belongs to the drawing workspace, which the main
// form creates and whose parts it takes over.
#include "app/exchange/external_base.h"
#include "app/kml/icon_picker.h"
#include "app/model/program_context.h"
#include "app/object_types/object_types.h"
#include "app/view/kept_takeoffs.h"
#include "app/workspace/workspace_form.h"

#include "platform/forms/control.h"
#include "platform/forms/menus.h"
#include "platform/forms/tool_bar.h"

#include <memory>

class TFKML;

class TMainForm : public platform::forms::Form {
public:
    // The program's context starts as given (the user's folders the program prepared before its
    // windows), the windows and lists the form builds added to it.
    explicit TMainForm(ProgramContext start = {});
    ~TMainForm() override;

    void Quitter1Click() { Close(); }
    // Opens the help file, or says that it is missing.
    void Active1Click();
    // Shows the object-type editor over the user's catalogue, made the first time.
    void ObjectTypesClick();
    // Imports a chosen .MIF or .SHP into the current drawing as a layer with its table window open,
    // then shows the new layers and the whole drawing.
    void OuvrirbaseexterneMIFMIDSHP1Click();
    // The table windows of the layer manager, the imports' among them.
    const TableWindows& TableWindowsOpened() const;
    // A take-off of model space, made the current one, and the KML export settings window on it.
    void ransfertKML1Click();
    TFProto* ObjectTypes() const { return objectTypes_.get(); }
    // The program's icon picker, which the KML windows open.
    TFWImage& IconPicker() { return *iconPicker_; }
    // The KML settings window while it is shown; none otherwise.
    TFKML* ShownKmlWindow() const { return shownKmlWindow_; }
    // The take-off of the last KML transfer; none before one.
    cMetre* KmlTakeoff() const { return kmlTakeoff_.takeoff.get(); }
    ProgramContext& Context() { return context_; }
    TFormG* Workspace() const { return workspace_.get(); }

    platform::forms::Panel navBar;
    platform::forms::Panel npLayer;
    platform::forms::Splitter Splitter1;
    platform::forms::MainMenu MainMenu1;
    platform::forms::Action kmlTransfer;
    platform::forms::ToolBar ToolBar;

private:
    void FormCreate();
    void BuildMenu();

    // Before the parts the form builds, so that they outlive them.
    ProgramContext context_;
    KeptTakeoffs keptTakeoffs_;
    std::unique_ptr<TFormG> workspace_;
    std::unique_ptr<TFProto> objectTypes_;
    std::unique_ptr<TFWImage> iconPicker_;
    TFKML* shownKmlWindow_ = nullptr;
    // The take-off of the last KML transfer (the program's current take-off).
    KeptTakeoff kmlTakeoff_{keptTakeoffs_};
};
