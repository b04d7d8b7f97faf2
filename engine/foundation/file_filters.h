#pragma once
// The formats the engine's open and save dialogs offer: its own drawing formats and those of the
// enabled plug-ins, as (extension, filter text) pairs.
#include <string>
#include <vector>

namespace kx {

struct FileFilter {
    std::u16string extension; // without the dot
    std::u16string filter;    // "description|pattern|"
};

struct FileFilterTables {
    std::vector<FileFilter> open;
    std::vector<FileFilter> save;
};

const FileFilterTables& DrawingFileFilters();

// Open: the binary drawing format, then one pair per extension of each enabled import interface,
// described by the interface's format description.
// Save: both drawing formats, then each enabled export interface's extensions. With leaveOutNative the
// engine's own formats are left out. Their texts are those of the loaded language.
void BuildFileFilters(bool leaveOutNative);

} // namespace kx
