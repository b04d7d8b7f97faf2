#pragma once
// The plug-ins dialog: every interface of the loaded file-format and image plug-ins, with check
// boxes that enable or disable them at once, the details of the chosen one and its own options
// dialog.
namespace platform {
class Window;
}

namespace kx {

inline constexpr char16_t kPluginsDialogTemplate[] = u"1950";
namespace plugins_id {
inline constexpr int List = 102, DetailsGroup = 110, FileNameLabel = 111, FileName = 112, VersionLabel = 113,
                     Version = 114, TimeLabel = 115, Time = 116, DescriptionLabel = 117, Description = 118,
                     AuthorLabel = 119, Author = 120, CopyrightLabel = 121, Copyright = 122, Toggle = 131,
                     Options = 132;
}

// Shows the dialog until its close box, repaints the parent, then rebuilds the drawing file filters
// with the engine's own formats included; always 1. The chosen interface, its row and the dialog's
// position are kept while the engine is loaded, the column widths in the configuration.
int PluginsDialog(platform::Window* parent);

} // namespace kx
