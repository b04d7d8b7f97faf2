/*
 * Lets the user choose a template drawing, or none, from the engine's template folders and a
 * folder of their own. TemplateDialog runs the dialog with a TemplateDialogRun, whose Handle
 * passes messages on: Start builds the grid and fills it through FindTemplates, Choose records the
 * picked row, and End closes with the id that decides the answer. TemplateDialogMemory carries the
 * window place, column widths and grid from one opening to the next. The window can be resized,
 * and Layout recomputes the positions of its controls from the client area.
 */
#include "dialogs/template_dialog.h"

#include "database/drawing_file_identity.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/grid_control.h"
#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "foundation/engine_options.h"
#include "foundation/file_choice.h"
#include "foundation/path_text.h"
#include "platform/core/file_system.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/window.h"

#include <memory>
#include <vector>

namespace kx {

namespace template_dialog_detail {

namespace id = template_id;

constexpr size_t kDescriptionLimit = 255;
// Applied by LimitSizingRect while the user drags a window edge.
constexpr platform::Size kMinimumSize{399, 199};

constexpr int32_t kFileColumn = 0, kDescriptionColumn = 1;

// Kept while the engine is loaded, not saved.
struct TemplateDialogMemory {
    // From -1 to 499 and from -1 to 399, so the first size is 500 by 400 pixels.
    platform::Rect place{-1, -1, 499, 399}; // a negative corner: centred on the screen
    // Zero means not measured yet: Start then uses 150 and 300. End stores the widths on closing.
    int columnWidths[2] = {0, 0};
    std::unique_ptr<CVyCtrlGrid> grid = std::make_unique<CVyCtrlGrid>();
};

// A template drawing: its file name and description; the rows keep the order they were found in.
class CTplRow : public CVyTRow {
public:
    CTplRow(std::u16string name, std::u16string text) : storedName(std::move(name)), description(std::move(text)) {}

    std::u16string GetCellText(CVyCtrlGrid&, int32_t column) override
    {
        // The cell shows a title made from the stored name, while Choose hands on storedName
        // itself.
        return column == kFileColumn ? GetFileTitle(storedName, true) : description;
    }
    bool EditCell(CVyCtrlGrid&, int32_t, std::u16string_view) override { return false; }
    int Compare(const CVyTRow&, int32_t, bool) const override { return 0; }

    std::u16string storedName;
    std::u16string description;
};

// These positions hold only until Layout runs, which moves all five controls. The grid is missing
// here because Start creates it.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Select Template Drawing";
    t.width = 280;
    t.height = 180;
    t.style = style::SizeFrame;
    t.controls = {
        {control_class::Static, u"", id::ChosenName, 4, 140, 272, 10, 0},
        {control_class::Button, u"OK", kIdOk, 60, 160, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 114, 160, 50, 14, style::TabStop},
        {control_class::Button, u"Dir...", id::Folder, 168, 160, 50, 14, style::TabStop},
        {control_class::Button, u"No Template", id::NoTemplate, 222, 160, 54, 14, style::TabStop},
    };
    RegisterDialogTemplate(kTemplateDialogTemplate, t);
}

// The drawings of the folder whose information reads, stored as prefix + file name, or as full
// paths without a prefix.
void AddRows(CVyCtrlGrid& grid, std::u16string_view folder, std::u16string_view prefix)
{
    for (const platform::FileEntry& file : platform::FindFiles(JoinFolderAndName(folder, u"*.kxd"))) {
        // The information is read through the full path even when the row stores the shorter
        // prefixed form.
        const std::u16string path = JoinFolderAndName(folder, file.name);
        KxDrawingFileIdentity identity;
        if (!ExtractFileInfo(path, identity))
            continue;
        grid.rows.Emplace<CTplRow>(prefix.empty() ? path : std::u16string(prefix) + file.name,
                                   identity.comment.substr(0, kDescriptionLimit));
        ++grid.rowCount;
    }
}

// Rows appear in search order: the templates folder, its Template subfolder, then the user's
// folder. Duplicates are not filtered, so a folder reached by two of these searches has its
// drawings listed twice.
void FindTemplates(CVyCtrlGrid& grid)
{
    const std::u16string& templates = GetEngineFolders().templates;
    if (!templates.empty()) {
        AddRows(grid, templates, u"\\");
        AddRows(grid, JoinFolderAndName(templates, u"Template"), u"\\Template\\");
    }
    // The user's folder as it was set, without a trailing separator.
    std::u16string_view userFolder = CurrentOptions().templateFolder;
    // Several trailing separators are removed in turn, but the last remaining character stays, so
    // a path that is a single separator does not become empty.
    while (userFolder.size() > 1 && IsPathSeparator(userFolder.back()))
        userFolder.remove_suffix(1);
    if (!userFolder.empty())
        AddRows(grid, userFolder, u"");
}

// The state of one opening of the dialog. It keeps a reference to the memory, which must outlive
// it, and its chosen name is read after the dialog has closed.
class TemplateDialogRun {
public:
    TemplateDialogRun(TemplateDialogMemory& memory) : memory_(memory) {}

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::Size:
            // Size messages can arrive before Start has finished: Layout returns while there is no
            // grid, and KeepPlace stores nothing until placed_ is set.
            Layout(dialog);
            KeepPlace(dialog);
            return 0;
        case platform::Message::Move:
            KeepPlace(dialog);
            return 0;
        case platform::Message::Sizing:
            // l points to the proposed window rectangle, which is corrected in place; returning 1
            // reports the message as processed.
            LimitSizingRect(*reinterpret_cast<platform::Rect*>(l), platform::SizingEdge(w), kMinimumSize);
            return 1;
        case platform::Message::Command:
            return Command(dialog, platform::CommandId(w));
        default:
            return 0;
        }
    }

    const std::u16string& Chosen() const { return chosen_; }

private:
    void Start(platform::Window* dialog)
    {
        SetDialogTexts(dialog, u"DG_TEMPLATE",
                       {{platform::kIdOk, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Folder, u"DG_TPL_DIR"},
                        {id::NoTemplate, u"DG_TPL_NONE"}});
        CVyCtrlGrid& grid = *memory_.grid;
        // The grid is reused between openings, so its column count is reset before the two columns
        // are added again.
        grid.columnCount = 0;
        grid.AddColumn(grid_kind::Left, kFileColumn, DialogText(u"DG_TPL_H_FILE"),
                       memory_.columnWidths[0] > 0 ? memory_.columnWidths[0] : 150, false);
        grid.AddColumn(grid_kind::Left, kDescriptionColumn, DialogText(u"DG_TPL_H_DESCR"),
                       memory_.columnWidths[1] > 0 ? memory_.columnWidths[1] : 300, false);
        // Set at each opening because the handlers hold this run and its dialog window.
        grid.OnCellClick = [this, dialog](CVyCtrlGrid&, CVyTRow* row, int32_t, bool&) { Choose(dialog, row); };
        // Does the work of a click followed by OK.
        grid.OnDoubleClick = [this, dialog](CVyCtrlGrid&, CVyTRow* row, int32_t, bool&) {
            Choose(dialog, row);
            End(dialog, platform::kIdOk);
        };
        const platform::Rect gridPlace = platform::DialogUnitsToPixels({4, 4, 276, 124});
        grid.Create(gridPlace.left, gridPlace.top, gridPlace.Width(), gridPlace.Height(), dialog, id::Grid);
        Fill(dialog);
        // A reference to the remembered place, not a copy. It stays unchanged during the move
        // below because placed_ is still false, so the corner test after it sees the remembered
        // values.
        const platform::Rect& place = memory_.place;
        platform::MoveWindow(dialog, place.left, place.top, place.Width(), place.Height());
        if (place.left < 0 || place.top < 0)
            CentreDialogOnScreen(dialog);
        SetDialogIcons(dialog);
        // Set only after placing and centring, so a dialog the user neither moves nor resizes
        // keeps its negative corner and is centred again next time.
        placed_ = true;
        Layout(dialog);
    }

    // Used on opening and again after the folder changes. With no templates found, the first row
    // is null and Choose empties the chosen name; otherwise the first row becomes the choice
    // without a click.
    void Fill(platform::Window* dialog)
    {
        CVyCtrlGrid& grid = *memory_.grid;
        grid.DeleteAllRows();
        FindTemplates(grid);
        grid.Rebuild();
        auto* first = static_cast<CTplRow*>(grid.rows.Head());
        grid.SelectRow(first);
        Choose(dialog, first);
    }

    // Sets the chosen name and the text shown under the grid together, so OK answers what the user
    // sees there.
    void Choose(platform::Window* dialog, CVyTRow* row)
    {
        chosen_ = row ? static_cast<CTplRow*>(row)->storedName : std::u16string();
        platform::SetDialogItemText(dialog, id::ChosenName, chosen_);
    }

    std::intptr_t Command(platform::Window* dialog, int control)
    {
        if (control == platform::kIdOk || control == platform::kIdCancel || control == id::NoTemplate) {
            // The button's own id becomes the dialog result, by which TemplateDialog tells the
            // three apart.
            End(dialog, control);
        } else if (control == id::Folder) {
            std::u16string folder = GetEngineFolders().templates;
            if (BrowseFolderDialog(folder, dialog, DialogText(u"DG_TPL_DGDIR"))) {
                // Takes effect at once rather than on OK; Fill then searches again and resets the
                // choice to the first row.
                SetTemplateDir(folder);
                Fill(dialog);
            }
        }
        return 1;
    }

    // Both the buttons and the double click close through here. The widths are read before
    // EndDialog, while the list window still exists.
    void End(platform::Window* dialog, int result)
    {
        for (int column = 0; column < 2; ++column)
            memory_.columnWidths[column] = platform::ListViewGetColumnWidth(memory_.grid->list, column);
        platform::EndDialog(dialog, result);
    }

    void KeepPlace(platform::Window* dialog)
    {
        if (placed_)
            memory_.place = platform::GetWindowRect(dialog);
    }

    // No Template at the bottom right, Dir..., Cancel and OK to its left 5 pixels apart; the chosen
    // name 10 pixels above them and the grid down to 24 pixels above the name, 6-pixel margins.
    void Layout(platform::Window* dialog)
    {
        platform::Window* grid = platform::GetDialogItem(dialog, id::Grid);
        if (!grid)
            return;
        const platform::Rect client = platform::GetClientRect(dialog);
        const platform::Rect button = platform::DialogUnitsToPixels({0, 0, 50, 14});
        // With a client area of 400 by 300 and buttons of 75 by 23, y is 271 and x runs 319, 239,
        // 159, 79, a step of 75 + 5. All four get the same size, whatever the template gave them.
        int x = client.right - 6 - button.Width();
        const int y = client.bottom - 6 - button.Height();
        for (int control : {id::NoTemplate, id::Folder, platform::kIdCancel, platform::kIdOk}) {
            platform::MoveWindow(platform::GetDialogItem(dialog, control), x, y, button.Width(), button.Height());
            x -= button.Width() + 5;
        }
        platform::Window* name = platform::GetDialogItem(dialog, id::ChosenName);
        const int nameHeight = platform::GetWindowRect(name).Height();
        const int nameTop = y - 10 - nameHeight;
        platform::MoveWindow(name, 6, nameTop, client.Width() - 12, nameHeight);
        // Continuing that example with a name 16 high: nameTop is 271 - 10 - 16 = 245 and the
        // height 245 - 30 = 215, so the grid spans 6 to 221, 24 above the name.
        const int width = client.Width() - 12, height = nameTop - 24 - 6;
        platform::MoveWindow(grid, 6, 6, width, height);
        // The list is a window of its own inside the grid, so it is resized as well to fill it.
        platform::MoveWindow(memory_.grid->list, 0, 0, width, height);
    }

    TemplateDialogMemory& memory_;
    std::u16string chosen_;
    // False while Start is still positioning the window, which keeps those moves out of the
    // remembered place.
    bool placed_ = false;
};

} // namespace template_dialog_detail

// Answers true for OK, with the chosen name, and for No Template, with kNoTemplate in result. OK
// with nothing listed gives true and an empty name.
bool TemplateDialog(platform::Window* owner, std::u16string& result)
{
    using namespace template_dialog_detail;
    RegisterTemplate();
    TemplateDialogRun run(EngineArea<TemplateDialogMemory>());
    const std::intptr_t answer =
        platform::DialogBox(kTemplateDialogTemplate, owner,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            });
    if (answer == platform::kIdOk) {
        result = run.Chosen();
        return true;
    }
    if (answer == id::NoTemplate) {
        result = kNoTemplate;
        return true;
    }
    // Cancel, or any other result, empties the caller's string rather than leaving it as it was.
    result.clear();
    return false;
}

} // namespace kx
