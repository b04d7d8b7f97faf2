/*
 * Runs a dialog that lists the definitions of the linetype file named in the engine settings and
 * puts the marked ones into a drawing. LoadLinetypesDialog first sees to it that a file is set,
 * then hands the dialog's messages to a LoadLinetypesRun. Its Start sets up the grid and ReadFile
 * fills it with rows, which another choice of file replaces. OK makes Apply add or reload the
 * marked rows, and the results wait in the run until the dialog has ended. The grid is kept in
 * engine memory and shared by successive runs.
 */
#include "dialogs/load_linetypes_dialog.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "database/linetype_file.h"
#include "database/linetype_table.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/grid_control.h"
#include "dialogs/yes_no_all_dialog.h"
#include "foundation/engine_context.h"
#include "foundation/engine_settings.h"
#include "foundation/file_choice.h"
#include "foundation/path_text.h"
#include "foundation/printf_text.h"
#include "platform/core/file_system.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

#include <memory>

namespace kx {

namespace load_linetypes_dialog_detail {

namespace id = load_linetypes_id;

constexpr int kHelpTopic = 15;
constexpr platform::Size kMinimumSize{399, 199};
// A longer path counts as no choice: ChooseLinetypeFile returns false and the setting keeps its
// former file.
constexpr size_t kMaxPath = 255;
constexpr int32_t kNameColumn = 0, kDescriptionColumn = 1, kFormatColumn = 2;

// One grid object serves successive openings of the dialog, so what a run sets on it is still
// there at the next. Start therefore resets columns and handlers.
struct LoadLinetypesMemory {
    std::unique_ptr<CVyCtrlGrid> grid = std::make_unique<CVyCtrlGrid>();
};

// One definition of the file, cut to fixed lengths: a name of 70 characters becomes its first 63,
// and that shortened name is the one Apply looks up and adds.
class CLoadLtRow : public CVyTRow {
public:
    explicit CLoadLtRow(LinetypeFileListing listed)
        : name(listed.name.substr(0, 63)),
          description(listed.description.substr(0, 255)),
          definition(listed.definition.substr(0, 1023))
    {
    }

    std::u16string GetCellText(CVyCtrlGrid&, int32_t column) override
    {
        return column == kNameColumn ? name : column == kDescriptionColumn ? description : definition;
    }
    bool EditCell(CVyCtrlGrid&, int32_t, std::u16string_view) override { return false; }
    // Sorts by name alone; in the other columns rows count as equal. Names compare by code unit,
    // so "Z" comes before "a". For "B" against "A" the sign is 1, returned as 1 when ascending and
    // -1 when descending. The cast needs the grid to hold CLoadLtRow rows and no others.
    int Compare(const CVyTRow& other, int32_t column, bool ascending) const override
    {
        if (column != kNameColumn)
            return 0;
        const int order = name.compare(static_cast<const CLoadLtRow&>(other).name);
        const int sign = (order > 0) - (order < 0);
        return ascending ? sign : -sign;
    }

    std::u16string name, description, definition;
};

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Load Linetypes";
    t.width = 300;
    t.height = 200;
    t.style = style::SizeFrame;
    t.controls = {
        {control_class::Button, u"File...", id::File, 7, 7, 50, 14, style::TabStop},
        {control_class::Edit, u"", id::Path, 62, 8, 231, 12, style::Border | edit_style::ReadOnly},
        {control_class::Static, u"Available Linetypes", id::Available, 7, 26, 200, 10, 0},
        {control_class::Button, u"OK", kIdOk, 133, 178, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 188, 178, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 243, 178, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kLoadLinetypesTemplate, t);
}

// Asks for a linetype file, which becomes the engine's, with the file type of the key; false when
// none is chosen.
bool ChooseLinetypeFile(platform::Window* owner, std::u16string_view filterKey)
{
    // A reference, so the assignment below changes the engine setting itself. Cancelling the
    // dialog afterwards does not take the new file back.
    std::u16string& file = CurrentSettings().linetypeFile;
    std::u16string folder = GetFileDir(file, true);
    std::u16string chosen;
    int filterIndex = 1;
    if (!ChooseOpenFile(folder, owner, DialogText(filterKey), u"lin", chosen, filterIndex) || chosen.size() > kMaxPath)
        return false;
    file = chosen;
    return true;
}

class LoadLinetypesRun {
public:
    LoadLinetypesRun(CVyCtrlGrid& grid, KxDbDrawing& drawing) : grid_(grid), drawing_(drawing), place_("DGLOADLT") {}

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        // The place object sees a message first and gets Layout as its callback; only what it
        // leaves unanswered reaches the switch.
        if (const auto answer = place_.AnswerResizing(dialog, kind, w, l, kMinimumSize, [this] { Layout(); }))
            return *answer;
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::Command:
            if (platform::CommandId(w) == id::File) {
                if (ChooseLinetypeFile(dialog, u"DG_LT_FILTER"))
                    ReadFile();
                return 1;
            }
            // Apply has to run before the dialog ends, because its questions are given the dialog
            // as owner and the rectangle of its window.
            if (platform::CommandId(w) == platform::kIdOk)
                changed_ = Apply();
            return HandleClosingButtons(dialog, platform::CommandId(w), platform::kIdOk, &drawing_, kHelpTopic);
        default:
            return 0;
        }
    }

    bool changed_ = false;
    bool reloaded_ = false;
    // Points at a linetype of the drawing, which the run does not own.
    KxDbLinetype* last_ = nullptr;

    void KeepWidths() const { KeepGridColumnWidths(place_, grid_); }

private:
    // The marked rows, in list order, added or reloaded; true when any was.
    bool Apply()
    {
        int counted = 0;
        int kept = 0; // an answer to all: YesToAll or NoToAll
        for (CVyObject* object = grid_.rows.Head(); object; object = object->Next()) {
            const auto& row = *static_cast<CLoadLtRow*>(object);
            if (!row.marked)
                continue;
            auto* existing = static_cast<KxDbLinetype*>(drawing_.Linetypes().FindByName(row.name));
            if (!existing) {
                if (KxDbLinetype* added = drawing_.Linetypes().Add(row.name, row.definition, row.description)) {
                    ++counted;
                    last_ = added;
                }
                continue;
            }
            // Rows covered by an earlier answer to all skip the question. With three marked rows
            // the drawing already has, Yes to the first and YesToAll to the second set kept, so
            // the third is reloaded unasked and last_ stays at the second. The test against 0
            // relies on neither answer to all having the id 0.
            const bool asking = kept == 0;
            int answer = kept;
            if (asking)
                answer = YesNoAllDialog(
                    dialog_, DialogText(u"DG_LLT_RELOAD"),
                    FormatPrintf(DialogText(u"DG_LLT_LOADED"), {FormatPrintf(u"%c%s%c", {u'"', row.name, u'"'})}),
                    platform::GetWindowRect(dialog_));
            if (answer == yes_no_all_id::YesToAll || answer == yes_no_all_id::NoToAll)
                kept = answer;
            // Other answers leave this linetype as it is, but the loop goes on: after NoToAll,
            // marked rows that are new to the drawing are still added.
            if (answer != yes_no_all_id::Yes && answer != yes_no_all_id::YesToAll)
                continue;
            // Counted only when the definition was accepted, so failed reloads alone make Apply
            // return false.
            if (existing->ParseDefinition(row.definition)) {
                ++counted;
                reloaded_ = true;
                if (asking)
                    last_ = existing;
            }
        }
        return counted > 0;
    }

    void Start(platform::Window* dialog)
    {
        dialog_ = dialog;
        // The shared grid may still have the columns of an earlier run; without this reset the
        // three would be added after them.
        grid_.columnCount = 0;
        grid_.AddColumn(grid_kind::Left, kNameColumn, DialogText(u"DG_LLT_H_NAME"), place_.ColumnWidth(0, 100), true);
        grid_.AddColumn(grid_kind::Left, kDescriptionColumn, DialogText(u"DG_LLT_H_DESCR"), place_.ColumnWidth(1, 150),
                        true);
        grid_.AddColumn(grid_kind::Left, kFormatColumn, DialogText(u"DG_LLT_H_FORMAT"), place_.ColumnWidth(2, 150),
                        true);
        // Captures this run, which lives only as long as one opening, so each Start has to set the
        // handler anew.
        grid_.OnDoubleClick = [this](CVyCtrlGrid&, CVyTRow*, int32_t, bool&) {
            platform::EndDialog(dialog_, platform::kIdOk);
        };
        grid_.OnCellClick = nullptr;
        grid_.OnCellPaint = nullptr;
        grid_.OnRightClick = nullptr;
        grid_.OnCurrentRowChanged = nullptr;
        place_.Restore(dialog);
        SetDialogIcons(dialog);
        grid_.Create(6, 60, 100, 100, dialog, id::Grid);
        ReadFile();
        SetDialogTexts(dialog, u"DG_LOADLTYPES",
                       {{id::File, u"DG_LLT_FILE"},
                        {id::Available, u"DG_LLT_AVAILABLE"},
                        {platform::kIdOk, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Help, u"DG_HELP"}});
        Layout();
    }

    // A file that cannot be read leaves the rows as they are.
    void ReadFile()
    {
        const std::u16string& path = CurrentSettings().linetypeFile;
        std::optional<std::vector<LinetypeFileListing>> listed = ListLinetypeFile(path);
        if (!listed)
            return;
        grid_.DeleteAllRows();
        for (LinetypeFileListing& entry : *listed) {
            grid_.rows.Emplace<CLoadLtRow>(std::move(entry));
            // The row count is kept by hand beside the row list. Rebuild comes after the loop,
            // once all rows and the sort order are in place.
            ++grid_.rowCount;
        }
        grid_.sortColumn = kNameColumn;
        grid_.sortAscending = true;
        grid_.Rebuild();
        platform::SetDialogItemText(dialog_, id::Path, path);
    }

    void Layout()
    {
        // Layout is also the resize callback, so it may be called before Start has set the dialog
        // and created the grid.
        if (!dialog_ || !grid_.hwnd)
            return;
        const platform::Rect client = platform::GetClientRect(dialog_);
        const int y = LayOutBottomRow(dialog_, {id::Help, platform::kIdCancel, platform::kIdOk});
        const platform::Rect label = platform::GetWindowRect(platform::GetDialogItem(dialog_, id::Available));
        // The grid fills the space between the label and the button row, 6 from either side. With
        // a client width of 400, a label bottom at 40 and y at 250, top is 44, width 388 and
        // height 250 - 8 - 44 = 198. A very low window gives height 0, not a negative one.
        const int top = platform::ScreenToClient(dialog_, {label.left, label.bottom}).y + 4;
        const int width = client.Width() - 12, height = std::max(0, y - 8 - top);
        PlaceGrid(grid_, 6, top, width, height);
    }

    CVyCtrlGrid& grid_;
    KxDbDrawing& drawing_;
    DialogPlace place_;
    platform::Window* dialog_ = nullptr;
};

} // namespace load_linetypes_dialog_detail

bool LoadLinetypesDialog(platform::Window* parent, KxDbDrawing& drawing, bool& reloaded, KxDbLinetype*& last)
{
    using namespace load_linetypes_dialog_detail;
    if (!platform::FileExists(CurrentSettings().linetypeFile) && !ChooseLinetypeFile(parent, u"DG_LT_FILTER2"))
        return false;
    RegisterTemplate();
    LoadLinetypesRun run(*EngineArea<LoadLinetypesMemory>().grid, drawing);
    const std::intptr_t result =
        platform::DialogBox(kLoadLinetypesTemplate, parent,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            });
    // Done before the result is looked at, so the column widths are kept after Cancel too.
    run.KeepWidths();
    // When false is returned, neither output parameter has been written.
    if (result != platform::kIdOk || !run.changed_)
        return false;
    reloaded = run.reloaded_;
    last = run.last_;
    return true;
}

} // namespace kx
