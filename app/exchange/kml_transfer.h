#pragma once
// The KML transfer of the main window: a take-off of the current drawing's model space, made the
// current one, and the KML export settings window on it.
#include "app/kml/kml_settings_window.h"
#include "app/takeoff/takeoff.h"

#include <memory>
#include <string>

class TFKML;
struct ProgramContext;

// What the settings window uses of the program: the current view, its converter, the folders and
// the layers' table windows; the style files are kept in the user's general folder.
KmlWindowServices ProgramKmlWindowServices(ProgramContext& program);

// Shows the settings window on the take-off, modal, when model space holds anything; otherwise
// says "Dessin Vide !".
void ShowKmlExport(ProgramContext& program, cMetre& takeoff, platform::Window* owner);

// A new take-off of the current view's model space replaces the earlier one as the program's current; the
// drawing is left as it is (the export reads lines, arcs, circles and rectangles as they are drawn).
// Answers the take-off made; none without a current view.
cMetre* StartKmlTransfer(ProgramContext& program, std::unique_ptr<cMetre>& kept, platform::Window* owner);

// The settings window while it is shown, for the program's tests; none otherwise.
TFKML* ShownKmlWindow();
