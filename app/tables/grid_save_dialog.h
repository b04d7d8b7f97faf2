#pragma once
// A window's grid saved through the save dialog: the entry the user chooses names the grid export
// that writes it and the extension of the file.
#include "platform/forms/string_grid.h"
#include "platform/forms/string_grid_export.h"
#include "platform/ui/message.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct GridSaveEntry {
    const char16_t* extension;
    // None: the window writes the entry's files itself (GridSaveRequest::writeOwn).
    std::optional<platform::forms::GridFileFormat> format;
};

struct GridSaveRequest {
    platform::Window* owner = nullptr;
    std::u16string title;
    std::u16string filter;
    // Where the dialog starts; empty: where it last went.
    std::u16string folder;
    // The dialog's entries from 1, in the filter's order; an entry past them writes nothing.
    std::span<const GridSaveEntry> entries;
    // The HTML page's title; the other formats get none (a workbook's sheet keeps the default name).
    std::u16string htmlTitle;
    // For the entries without a grid format: the files the entry writes for a path (the first one
    // named by the path), and their writer, which tells the user how it went.
    std::function<std::vector<std::u16string>(int entry, const std::u16string& path)> ownFiles;
    std::function<void(int entry, const std::u16string& path)> writeOwn;
};

enum class GridSaveOutcome { NotSaved, Saved, Failed, WrittenByOwner };

struct GridSaveResult {
    GridSaveOutcome outcome = GridSaveOutcome::NotSaved;
    // The file written, or that could not be.
    std::u16string path;
};

// Runs the dialog and writes the grid under the name typed with the entry's extension, in lower case,
// in place of any other (an extension typed as the entry's in another case stays as typed). The dialog asks about that name only: other files an entry's own
// writer makes beside it are replaced only when the user agrees (a set of files the dialog asked
// about is replaced whole).
GridSaveResult SaveGridThroughDialog(const platform::forms::StringGrid& grid, const GridSaveRequest& request);

// What the user is told of a save by a grid export: where it wrote ("Fichier … enregistré", as the
// GIS exports say) or that it could not; nothing when nothing was saved or the owner told already.
std::u16string GridSaveMessage(const GridSaveResult& saved);
