#pragma once
// GIS files brought into a drawing from the main menu: each .MIF or .SHP chosen becomes a layer with
// its attribute table, whose window opens at once.
#include "app/tables/table_window.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Window;
}

// The installed table of the MIF coordinate systems ("FormatMIF.dat", beside the program).
std::u16string MifSystemTablePath();

// The windows of the tables opened this way; a layer imported again gets a new window.
using TableWindows = std::vector<std::unique_ptr<TFSig>>;

// Imports each file by its extension (any other is skipped), asking before a layer of the same name
// is replaced and telling the user what could not be read. Answers the last layer imported, none
// when nothing was.
KxHandle ImportExternalBases(CommandView& view, KxHandle drawing, const std::vector<std::u16string>& paths,
                             TableWindows& windows);

// Asks for .MIF and .SHP files, several at once, and imports each; none when the dialog is cancelled.
KxHandle OpenExternalBase(platform::Window* owner, CommandView& view, KxHandle drawing, TableWindows& windows);
