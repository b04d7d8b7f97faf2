/*
 * Shows the platform's open dialog with a picture panel added, and carries folder, filter and
 * position over to the next call. ChooseDrawingOpenFile builds the request with the last used
 * filter in front; its hook adds the panel at the start, notes the selected path, has the picture
 * repainted and records the position. The hook refers to local variables of that function, so it
 * is valid only while the dialog runs. The folder is kept in the engine settings, the filter and
 * position in OpenDialogMemory.
 */
#include "dialogs/drawing_open_dialog.h"

#include "dialogs/dialog_conventions.h"
#include "dialogs/drawing_preview.h"
#include "foundation/engine_context.h"
#include "foundation/engine_settings.h"
#include "foundation/file_filters.h"
#include "foundation/path_text.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/ui/controls.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kx {

namespace drawing_open_dialog_detail {

namespace id = drawing_open_id;

// Kept while the engine is loaded.
struct OpenDialogMemory {
    // An index into the table itself, not a position in the reordered list that the dialog shows.
    size_t filter = 0; // the open-table entry used last
    std::optional<platform::Point> place;
};

int TextHeight()
{
    platform::Canvas canvas;
    canvas.SelectFont(platform::Font::DefaultGui());
    return canvas.GetTextMetrics().height + 3;
}

platform::Rect ClientRectOf(platform::Window* dialog, platform::Window* control)
{
    const platform::Rect screen = platform::GetWindowRect(control);
    // Only the corner needs converting; width and height are the same in screen and client
    // coordinates.
    const platform::Point corner = platform::ScreenToClient(dialog, {screen.left, screen.top});
    return {corner.x, corner.y, corner.x + screen.Width(), corner.y + screen.Height()};
}

platform::Window* AddControl(platform::Window* dialog, int controlId, std::u16string_view text, std::uint32_t style,
                             const platform::Rect& place)
{
    platform::WindowSpec spec;
    spec.className = platform::control_class::Static;
    spec.text = text;
    spec.style = platform::style::Child | platform::style::Visible | style;
    spec.x = place.left;
    spec.y = place.top;
    spec.width = place.Width();
    spec.height = place.Height();
    spec.parent = dialog;
    spec.id = controlId;
    return platform::CreateWindow(spec);
}

// A square panel as high as the file list, 8 pixels to its right, holding the picture below its
// caption, inset by a third of the text height; the dialog
// widened to end 14 pixels after it and put where it was last left.
void AddPreviewPanel(platform::Window* dialog, const OpenDialogMemory& memory)
{
    const platform::Rect list =
        ClientRectOf(dialog, platform::GetDialogItem(dialog, platform::file_dialog_id::Entries));
    const int side = list.Height();
    // The list's height serves as the width too: a list from x 10 to 310 and y 40 to 240 gives a
    // panel from x 318 to 518.
    const platform::Rect panel{list.right + 8, list.top, list.right + 8 + side, list.bottom};
    AddControl(dialog, id::PreviewFrame, DialogText(u"DG_OF_PREVIEW"),
               platform::static_style::Sunken | platform::static_style::Center, panel);
    // With a text height of 18 the inset is 6: the picture keeps 6 pixels free at the sides, 18 at
    // the top for the caption and 12 at the bottom.
    const int inset = TextHeight() / 3;
    AddControl(dialog, id::Preview, u"", platform::static_style::OwnerDraw,
               {panel.left + inset, panel.top + inset * 3, panel.right - inset, panel.bottom - inset * 2});
    const platform::Rect window = platform::GetWindowRect(dialog);
    // The panel's edge is in client coordinates, while the window is sized with its borders, so
    // the difference between window and client width is added.
    const int width = panel.right + 14 + window.Width() - platform::GetClientRect(dialog).Width();
    const platform::Point corner = memory.place.value_or(platform::Point{window.left, window.top});
    platform::MoveWindow(dialog, corner.x, corner.y, width, window.Height());
    // Centring comes after the move so that it works with the widened dialog.
    if (!memory.place)
        CentreDialogOnScreen(dialog);
}

} // namespace drawing_open_dialog_detail

bool ChooseDrawingOpenFile(platform::Window* owner, std::u16string& fileName)
{
    using namespace drawing_open_dialog_detail;
    const std::vector<FileFilter>& table = DrawingFileFilters().open;
    // Leaving early also protects the next step, where size() - 1 would wrap around for an empty
    // table.
    if (table.empty())
        return false;
    OpenDialogMemory& memory = EngineArea<OpenDialogMemory>();
    // The table may be shorter than when the index was stored, so the index is limited to the last
    // entry.
    const size_t remembered = std::min(memory.filter, table.size() - 1);
    // Maps positions in the dialog to table entries: with three entries and entry 2 remembered,
    // the order is 2, 0, 1.
    std::vector<size_t> order = {remembered};
    for (size_t entry = 0; entry < table.size(); ++entry)
        if (entry != remembered)
            order.push_back(entry);

    platform::FileDialogRequest request;
    request.owner = owner;
    request.title = DialogText(u"DG_OPENFILE");
    for (size_t entry : order)
        request.filter += table[entry].filter;
    request.defaultExtension = table[remembered].extension;
    request.folder = CurrentSettings().lastFolder;
    DrawingPreview preview;
    std::u16string selected;
    request.hook = [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w,
                       std::intptr_t l) -> std::intptr_t {
        if (kind == platform::Message::InitDialog) {
            AddPreviewPanel(dialog, memory);
            return 0;
        }
        if (kind == platform::Message::DrawItem && int(w) == id::Preview) {
            const auto* item = reinterpret_cast<const platform::DrawItemInfo*>(l);
            preview.Paint(*item->canvas, item->rect, selected);
            return 1;
        }
        if (kind != platform::Message::Notify)
            return 0;
        const auto* change = reinterpret_cast<const platform::FileDialogNotify*>(l);
        if (change->header.code == platform::file_dialog_notify::SelectionChange) {
            // The path is stored before the panel is invalidated, because the repaint that follows
            // reads it.
            selected = change->path;
            platform::InvalidateRect(platform::GetDialogItem(dialog, id::Preview), nullptr, true);
        } else if (change->header.code == platform::file_dialog_notify::FolderChange) {
            const platform::Rect window = platform::GetWindowRect(dialog);
            memory.place = platform::Point{window.left, window.top};
        }
        return 0;
    };
    const std::optional<platform::FileDialogResult> chosen = platform::ShowOpenFileDialog(request);
    if (!chosen)
        return false;
    fileName = chosen->path;
    CurrentSettings().lastFolder = GetFileDir(chosen->path, true);
    // The dialog counts filters from 1. With the order 2, 0, 1, a choice of 3 gives order[2],
    // which is table entry 1. The clamp keeps an index outside the list from reaching past the
    // order.
    memory.filter = order[size_t(std::clamp(chosen->filterIndex, 1, int(order.size()))) - 1];
    return true;
}

} // namespace kx
