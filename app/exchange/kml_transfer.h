#pragma once
// The KML transfer of the main window: a take-off of the current drawing's model space, made the
// current one, and the KML export settings window on it.
#include "app/desktop/long_work.h"
#include "app/kml/kml_settings_window.h"
#include "app/takeoff/takeoff.h"

#include <memory>
#include <string>

class LayerTableWindows;
class TFKML;
class TFWImage;
class TFormMetre;
struct ProgramContext;
class WorkingView;

// What the transfer uses of the main window besides the program: its icon picker (none: no icon is
// picked), where the program's one take-off window is kept (while the settings window is shown, it
// is kept in shownWindow), the layers' table windows and how long work shows.
struct KmlTransferParts {
    TFWImage* iconPicker = nullptr;
    TFormMetre*& takeoffWindow;
    TFKML*& shownWindow;
    LayerTableWindows& tables;
    LongWorkStarter longWorks;
};

// What the settings window uses of the program: the view the user works in, its converter, the
// folders and the layers' table windows, the icon picker, the take-off window and how long work shows;
// the style files are kept in the user's general folder.
KmlWindowServices ProgramKmlWindowServices(ProgramContext& program, WorkingView& view, const KmlTransferParts& parts);

// Shows the settings window on the take-off, modal, when model space holds anything; otherwise
// says "Dessin Vide !".
void ShowKmlExport(ProgramContext& program, WorkingView& view, const KmlTransferParts& parts, cMetre& takeoff,
                   platform::Window* owner);

// A new take-off of the current view's model space replaces the earlier one as the program's current; the
// drawing is left as it is (the export reads lines, arcs, circles and rectangles as they are drawn).
// Answers the take-off made; none without a current view.
cMetre* StartKmlTransfer(ProgramContext& program, WorkingView& view, const KmlTransferParts& parts,
                         std::unique_ptr<cMetre>& kept, platform::Window* owner);
