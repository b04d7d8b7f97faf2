#pragma once
// GIS files brought into a drawing from the main menu: each .MIF or .SHP chosen becomes a layer with
// its attribute table, whose window opens at once.
#include "app/layer_panel/layer_tables.h"
#include "app/view/bulk_work.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TTFLayer;

namespace platform {
class Window;
}

// Imports each file by its extension (any other is skipped), asking before a layer of the same name
// is replaced and telling the user what could not be read; each layer's table window opens at once,
// owned with the drawing's other table windows (a layer imported again gets a new one). Each file is
// bulk work announced in running, its progress shown over owner: a file cancelled leaves the drawing as it was and the
// files after it unread. The layer panel (when there is one) and the view are refreshed once at the end. The MIF
// coordinate systems are those of the user's general folder (MifSystemTablePath). Answers the last
// layer imported, none when nothing was.
KxHandle ImportExternalBases(RunningBulkWork& running, platform::Window* owner, CommandView& view, KxHandle drawing,
                             const std::vector<std::filesystem::path>& paths, LayerTableWindows& windows,
                             TTFLayer* panel, const std::u16string& generalFolder);

// Asks for .MIF and .SHP files, several at once, and imports each; none when the dialog is cancelled.
KxHandle OpenExternalBase(RunningBulkWork& running, platform::Window* owner, CommandView& view, KxHandle drawing,
                          LayerTableWindows& windows, TTFLayer* panel, const std::u16string& generalFolder);
