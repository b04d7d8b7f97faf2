#pragma once
// What the KML settings window uses of the program around it.
#include "app/desktop/long_work.h"
#include "app/model/decimal_text.h"
#include "engine/api/Kadrix.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class cMetre;
class CommandView;
class KmlExportSource;
class TFWImage;
namespace GeoConversion {
class CConversion;
}
namespace platform {
class Window;
}

// What the window uses of the program around it.
struct KmlWindowServices {
    std::function<KxHandle()> drawing;               // the current view's drawing
    std::function<void()> redraw;                    // the current view
    GeoConversion::CConversion* converter = nullptr; // the current view's own
    std::function<std::u16string()> generalFolder;   // holds the style files
    std::function<void()> loadCloudFolder;           // the shared folder from the settings
    // Shows the layer's attribute-table window when hidden, hides it when shown.
    std::function<void(KxHandle layer)> toggleLayerTable;
    // The distinct values of an attribute column (from 1) of the layer's table.
    std::function<std::vector<std::u16string>(KxHandle layer, int column)> layerColumnValues;
    std::function<void(cMetre&)> showTakeoff; // the take-off window ("Metre")
    // The export run, for every object or for the selection only; false when nothing was written.
    std::function<bool(KmlExportSource&, bool selectionOnly)> runExport;
    CommandView* view = nullptr; // what the export run works in
    std::function<std::u16string()> cloudFolder;
    // The user's choice of another shared folder, which answers the folder then current.
    std::function<std::u16string(platform::Window* owner)> chooseCloudFolder;
    TFWImage* iconPicker = nullptr; // the program's; none: no icon is picked, icons name no folder
    LongWorkStarter longWorks;      // how the export run's work shows; none: it runs unseen
    // The program's: the windows show numbers with it and read typed numbers with it.
    char16_t decimalSeparator = LocaleDecimalSeparator();
};
