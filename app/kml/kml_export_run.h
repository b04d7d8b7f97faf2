#pragma once
// The KML export run: the objects of the settings window's transferred rows become one KML file,
// optionally packed as a KMZ archive, which the user may then open or publish into the shared cloud
// folder. The styles of the checked rows come first, then one folder per transferred row with one
// placemark per polyline, block reference, point or single-line text. A point that does not convert
// to WGS84 stops the run before anything is written.
#include "app/kml/kml_export_source.h"

// selectionOnly ("Transfert sélection"): only the objects selected when the window was shown, each
// transferred row still getting its folder. True when the file asked for (KML or KMZ) was written.
bool RunKmlExport(KmlExportSource& source, bool selectionOnly);
