#pragma once
// Where the file dialogs of a drawing's work start: in the folder of the drawing's file, as the user
// looks for the files that go with it; a drawing never saved leaves the dialog where it last went
// (else the documents folder).
#include "engine/api/Kadrix.h"
#include "platform/ui/file_dialog.h"

// The request starting in the drawing's folder (none: as the dialog remembers).
platform::FileDialogRequest InDrawingFolder(platform::FileDialogRequest request, KxHandle drawing);
