#pragma once
// A window's grid saved through the save dialog: the entry the user chooses names both the
// extension the file gets and the grid export that writes it.
#include "platform/forms/string_grid.h"
#include "platform/forms/string_grid_export.h"
#include "platform/ui/message.h"

#include <span>
#include <string>

struct GridSaveEntry {
    const char16_t* extension;
    platform::forms::GridFileFormat format;
};

struct GridSaveRequest {
    platform::Window* owner = nullptr;
    std::u16string title;
    std::u16string filter;
    // The dialog's entries from 1, in the filter's order; an entry past them writes nothing.
    std::span<const GridSaveEntry> entries;
    // The HTML page's title; the other formats get none (a workbook's sheet keeps the default name).
    std::u16string htmlTitle;
};

enum class GridSaveOutcome { NotSaved, Saved, Failed };

struct GridSaveResult {
    GridSaveOutcome outcome = GridSaveOutcome::NotSaved;
    // The file written, or that could not be.
    std::u16string path;
};

// Runs the dialog and writes the grid under the chosen name with its entry's extension. The dialog
// asks about the name typed only: a file that the new extension names is replaced only when the user
// agrees.
GridSaveResult SaveGridThroughDialog(const platform::forms::StringGrid& grid, const GridSaveRequest& request);
