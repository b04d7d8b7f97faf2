/*
 * Shows the engine-wide options as a tree of groups beside a two-column grid and writes each edit
 * straight into CurrentOptions(). The table kRows ties a row id to a label, a kind and a member of
 * EngineOptions; a COptRow holds just the id and looks its entry up again whenever the grid asks
 * for text, a click or an edit. OptionsRun handles the dialog's messages: selecting a group in the
 * tree refills the grid, and the buttons load, save or reset all options. OptionsDialog copies the
 * options before the dialog opens and puts that copy back unless the dialog ends with OK.
 */
#include "dialogs/options_dialog.h"

#include "database/drawing.h"
#include "dialogs/colour_item.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/tree_splitter.h"
#include "foundation/app_name.h"
#include "foundation/color_text.h"
#include "foundation/colour_choice.h"
#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "foundation/engine_options.h"
#include "foundation/engine_settings.h"
#include "foundation/file_choice.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/option_profile.h"
#include "foundation/printf_text.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

namespace kx {

namespace options_dialog_detail {

namespace id = options_id;

constexpr int kHelpTopic = 6;
constexpr platform::Size kMinimumSize{519, 199};
// These column numbers are also the indexes into grid_.columns, so they must follow the order in
// which Start defines the columns.
constexpr int32_t kNameColumn = 0, kValueColumn = 1;
constexpr int kNameColumnWidth = 150, kValueColumnWidth = 120;
// A cell's text stands 2 pixels in from its left edge and is cut 1 pixel before its right edge.
constexpr int kCellPadding = 4;
// Left and right of the grid (see Layout), and the edges of the grid's window and its list.
constexpr int kGridMargins = 15, kGridEdges = 4;
// A click switches a pen style between these two values. Any stored value other than 0 is shown as
// dotted, and a click turns it into 0.
constexpr int32_t kStyleSolid = 0, kStyleDotted = 2;

// The kind decides how a value is shown, what a click does and which type the row's field must
// have: bool for Bool and InvertedBool, int32_t for PromptBool, Style and Integer, uint32_t for
// Colour, double for Real.
enum class Kind { Bool, InvertedBool, PromptBool, Colour, Style, Integer, Real };

using Field =
    std::variant<bool EngineOptions::*, int32_t EngineOptions::*, uint32_t EngineOptions::*, double EngineOptions::*>;

// One line of the grid. The field is a pointer to a member, not to a value, so the constant table
// can describe whichever options are current when Value is called.
struct OptionRow {
    int32_t id;
    const char16_t* key;
    Kind kind;
    Field field;
};

using O = EngineOptions;
// The rows of each group in the order they are shown; the group is the row id's thousands.
const OptionRow kRows[] = {
    {1001, u"DG_OPT_CUR_SHOWARROW", Kind::Bool, &O::cursorArrow},
    {1002, u"DG_OPT_CUR_SHOWCROSS", Kind::Bool, &O::cursorCross},
    {1003, u"DG_OPT_CUR_SIZECROSS", Kind::Integer, &O::crossSize},
    {1004, u"DG_OPT_CUR_SHOWPROMPT", Kind::PromptBool, &O::cursorPrompt},
    {2001, u"DG_OPT_SEL_PBOXSIZE", Kind::Integer, &O::pickBox},
    {2002, u"DG_OPT_SEL_PENCOLOR", Kind::Colour, &O::selectPenColor},
    {2004, u"DG_OPT_SEL_PENSTYLE", Kind::Style, &O::selectPenStyle},
    {2003, u"DG_OPT_SEL_PENSIZE", Kind::Integer, &O::selectPenSize},
    {2005, u"DG_OPT_SEL_DRAGCOLOR", Kind::Colour, &O::dragPenColor},
    {2007, u"DG_OPT_SEL_DRAGSTYLE", Kind::Style, &O::dragPenStyle},
    {2006, u"DG_OPT_SEL_DRAGSIZE", Kind::Integer, &O::dragPenSize},
    {3001, u"DG_OPT_SEL_PICKFIRST", Kind::InvertedBool, &O::pickFirst},
    {3005, u"DG_OPT_SEL_UNSELAFTER", Kind::Bool, &O::unselectAfter},
    {3002, u"DG_OPT_SEL_IMPWIN", Kind::Bool, &O::pickAuto},
    {3003, u"DG_OPT_SEL_PDRAG", Kind::Bool, &O::pickDrag},
    {3004, u"DG_OPT_SEL_SHIFTADD", Kind::InvertedBool, &O::pickAdd},
    {3006, u"DG_OPT_SEL_PGONIP", Kind::Bool, &O::selectInsidePolygons},
    {3009, u"DG_OPT_SEL_CURLAYER", Kind::Bool, &O::selectByLayer},
    {4001, u"DG_OPT_GRIP_SIZE", Kind::Integer, &O::gripSize},
    {4002, u"DG_OPT_GRIP_ON", Kind::Bool, &O::grips},
    {4003, u"DG_OPT_GRIP_COLOR", Kind::Colour, &O::gripColor},
    {4004, u"DG_OPT_GRIP_LIMIT", Kind::Integer, &O::gripObjectLimit},
    {4005, u"DG_OPT_GRIP_VERTEX", Kind::Bool, &O::markPolylineVertices},
    {5001, u"DG_OPT_OS_MARKER", Kind::Bool, &O::snapMarker},
    {5002, u"DG_OPT_OS_APERBOX", Kind::Bool, &O::snapApertureBox},
    {5003, u"DG_OPT_OS_MAGNET", Kind::Bool, &O::snapMagnet},
    {5004, u"DG_OPT_OS_MBMENU", Kind::Bool, &O::snapMiddleButtonMenu},
    {5005, u"DG_OPT_OS_COLOR", Kind::Colour, &O::snapMarkerColor},
    {5006, u"DG_OPT_OS_APERSIZE", Kind::Integer, &O::snapApertureSize},
    {5007, u"DG_OPT_OS_MARKSIZE", Kind::Integer, &O::snapMarkerSize},
    {6001, u"DG_OPT_RES_CURVE", Kind::Integer, &O::splineSegments},
    {6003, u"DG_OPT_RES_PIXENT", Kind::Bool, &O::pixelEntities},
    {6004, u"DG_OPT_RES_CHARBOXSIZE", Kind::Real, &O::charBoxSize},
    {6005, u"DG_OPT_RES_CHARFILLSIZE", Kind::Real, &O::charFillSize},
    {6006, u"DG_OPT_RES_CHARQUALITY", Kind::Integer, &O::charQuality},
    {6007, u"DG_OPT_RES_ZOOMSTEP", Kind::Real, &O::zoomStep},
    {6008, u"DG_OPT_RES_PANHSTEP", Kind::Real, &O::panHorizontalStep},
    {6009, u"DG_OPT_RES_PANVSTER", Kind::Real, &O::panVerticalStep},
    {6010, u"DG_OPT_RES_RTSCROLLB", Kind::Bool, &O::realTimeScrollBars},
    {7001, u"DG_OPT_PAN_STEP", Kind::Integer, &O::panStep},
    {7002, u"DG_OPT_PAN_FILLING", Kind::Bool, &O::panFilling},
    {7003, u"DG_OPT_PAN_HATCH", Kind::Bool, &O::panHatch},
    {7004, u"DG_OPT_PAN_PLINEWIDTH", Kind::Bool, &O::panPolylineWidth},
    {7005, u"DG_OPT_PAN_LWEIGHT", Kind::Bool, &O::panLineweight},
    {7006, u"DG_OPT_PAN_LTYPE", Kind::Bool, &O::panLinetype},
    {7007, u"DG_OPT_PAN_FILLCHAR", Kind::Bool, &O::panFillChar},
    {7008, u"DG_OPT_PAN_RECTCHAR", Kind::Integer, &O::panRectChar},
    {7009, u"DG_OPT_PAN_LOWRES", Kind::Bool, &O::panLowResolution},
    {8001, u"DG_OPT_MEAS_POINTCOLOR", Kind::Colour, &O::measurePointColor},
    {8002, u"DG_OPT_MEAS_LINECOLOR", Kind::Colour, &O::measureLineColor},
    {8003, u"DG_OPT_MEAS_LINESIZE", Kind::Integer, &O::measureLineSize},
    {8004, u"DG_OPT_MEAS_AREAFILL", Kind::Bool, &O::measureFillArea},
    {9001, u"DG_OPT_OTH_EXPLARC", Kind::Bool, &O::explodeArcs},
};

struct OptionGroup {
    int32_t id;
    const char16_t* key;
};
// The tree is built from this list and the grid shows a row only under its own group, so a row in
// kRows with new thousands also needs an entry here to be reachable.
constexpr OptionGroup kGroups[] = {
    {1000, u"DG_OPT_CURSOR"}, {2000, u"DG_OPT_SELECTION"}, {3000, u"DG_OPT_SELMODE"},
    {4000, u"DG_OPT_GRIPS"},  {5000, u"DG_OPT_OSNAP"},     {6000, u"DG_OPT_RESOLUTION"},
    {7000, u"DG_OPT_PANRT"},  {8000, u"DG_OPT_MEASURE"},   {9000, u"DG_OPT_OTHERS"},
};

// Searches the table from the start and returns null for an unknown id. The ids must stay unique,
// since the first match wins; their order doesn't matter, and 2004 does stand before 2003.
const OptionRow* FindRow(int32_t id)
{
    const auto found =
        std::find_if(std::begin(kRows), std::end(kRows), [id](const OptionRow& r) { return r.id == id; });
    return found == std::end(kRows) ? nullptr : found;
}

// Returns a reference into the live options, so assigning to it changes the engine's setting at
// once. T must be the type the row's field holds, otherwise std::get throws
// std::bad_variant_access; callers choose T by the row's kind.
template <class T>
T& Value(const OptionRow& row)
{
    return CurrentOptions().*std::get<T EngineOptions::*>(row.field);
}

std::u16string YesNo(bool yes)
{
    return std::u16string(GetLangText(yes ? u"PROP_YES" : u"PROP_NO"));
}

// Kept while the engine is loaded: the grid, the group shown last and the folder of profiles.
struct OptionsMemory {
    // The grid object outlives a single dialog, so Start sets its columns and handlers anew at
    // each opening and Finish empties its rows.
    std::unique_ptr<CVyCtrlGrid> grid = std::make_unique<CVyCtrlGrid>();
    int32_t group = kGroups[0].id;
    std::u16string profileFolder;
};

// Registers the starting layout and must run before DialogBox asks for the template. The grid is
// not among these controls because Start creates it, and Layout then moves the tree and the
// buttons to fit the real window size.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Global Parameters";
    t.width = 360;
    t.height = 240;
    t.style = style::SizeFrame;
    const std::uint32_t button = style::TabStop;
    t.controls = {
        {control_class::TreeView, u"", id::Tree, 4, 4, 110, 210,
         style::TabStop | style::Border | tree_view_style::ShowSelectionAlways},
        {control_class::Button, u"OK", id::Ok, 30, 220, 50, 14, button},
        {control_class::Button, u"Cancel", kIdCancel, 84, 220, 50, 14, button},
        {control_class::Button, u"Load", id::Load, 138, 220, 50, 14, button},
        {control_class::Button, u"Save", id::Save, 192, 220, 50, 14, button},
        {control_class::Button, u"Default", id::Default, 246, 220, 50, 14, button},
        {control_class::Button, u"Help", id::Help, 300, 220, 50, 14, button},
    };
    RegisterDialogTemplate(kOptionsTemplate, t);
}

// The state of one opening of the dialog. What has to last until the next opening is held by
// reference in OptionsMemory or in the dialog values behind place_ and TreeWidth().
class OptionsRun {
public:
    OptionsRun(OptionsMemory& memory, KxDbDrawing& drawing)
        : memory_(memory),
          grid_(*memory.grid),
          drawing_(drawing),
          place_("DGOPT")
    {
    }

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        // The placement helper sees each message first and answers the ones that concern resizing;
        // only messages it leaves without an answer reach the switch below.
        if (const auto answer = place_.AnswerResizing(dialog, kind, w, l, kMinimumSize, [this] { Layout(); }))
            return *answer;
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::Notify:
            return TreeNotify(*reinterpret_cast<const platform::TreeViewNotify*>(l));
        case platform::Message::Command:
            Command(platform::CommandId(w));
            return 1;
        // Closing the window ends the dialog with 0, which is not id::Ok, so OptionsDialog treats
        // it like a cancel and restores the options.
        case platform::Message::Close:
            platform::EndDialog(dialog, 0);
            return 1;
        // Mouse messages go to the splitter between tree and grid, together with the current tree
        // width and Layout as the callback that rearranges the controls.
        case platform::Message::MouseMove:
        case platform::Message::LButtonDown:
        case platform::Message::LButtonUp:
            splitter_.Handle(dialog, Tree(), kind, l, TreeWidth(), [this] { Layout(); });
            return 0;
        default:
            return 0;
        }
    }

    // Runs after the dialog has ended, whether by OK or not, so column widths are kept even when
    // the option edits are undone.
    void Finish()
    {
        KeepGridColumnWidths(place_, grid_);
        grid_.DeleteAllRows();
    }

private:
    // Prepares the dialog in a fixed order: dialog_ first because Tree() needs it, the columns
    // before the width that is computed from them, and the grid window before FillTree and Layout,
    // which use it.
    void Start(platform::Window* dialog)
    {
        dialog_ = dialog;
        // The value column is painted by PaintValue because it mixes colour swatches with text;
        // the name column is drawn from GetCellText.
        DefineGridColumns(grid_, place_,
                          {{grid_kind::Left, u"DG_OPT_H_NAME", WidestOptionName()},
                           {grid_kind::OwnerPainted, u"DG_OPT_H_VALUE", kValueColumnWidth}},
                          false);
        grid_.OnCellPaint = [](platform::Canvas& canvas, const platform::Rect& cell, CVyCtrlGrid&, CVyTRow* row,
                               int32_t column) { PaintValue(canvas, cell, row, column); };
        // Only a click on the value column reaches the row. Click changes yes/no, style and colour
        // values itself and returns true just for numbers, which makes the grid open its editor.
        grid_.OnCellClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t column, bool& startEdit) {
            if (row && column == kValueColumn)
                startEdit = static_cast<COptRow*>(row)->Click(grid_.hwnd);
        };
        // The grid is reused between openings, so the events this dialog doesn't use are cleared
        // explicitly.
        grid_.OnDoubleClick = nullptr;
        grid_.OnRightClick = nullptr;
        grid_.OnCurrentRowChanged = nullptr;
        SetDialogTexts(dialog, u"DG_OPTIONS",
                       {{id::Ok, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Help, u"DG_HELP"},
                        {id::Load, u"DG_OPT_LOAD"},
                        {id::Save, u"DG_OPT_SAVE"},
                        {id::Default, u"DG_OPT_DEFAULT"}});
        SetDialogIcons(dialog);
        // Wide enough for both columns beside the tree, a scroll bar and the grid's edges.
        const int frame = platform::GetWindowRect(dialog).Width() - platform::GetClientRect(dialog).Width();
        // With the built-in widths the columns take 150 + 120 = 270 pixels; the window frame, the
        // tree, the margins, a scroll bar and the grid's edges are added to that to get the width
        // passed on.
        const int columns = grid_.columns[size_t(kNameColumn)].width + grid_.columns[size_t(kValueColumn)].width;
        place_.Restore(dialog, frame + TreeWidth() + kGridMargins + columns + platform::kScrollBarSize + kGridEdges);
        // The rectangle is only a starting value, as Layout places the grid at the end of this
        // method.
        grid_.Create(200, 6, 100, 100, dialog, id::Grid);
        FillTree();
        Layout();
    }

    platform::Window* Tree() const { return platform::GetDialogItem(dialog_, id::Tree); }

    // The name column while the user has set none: the longest option name whole, at least the
    // built-in width.
    static int WidestOptionName()
    {
        // The labels are measured in the default GUI font, and each gets the 4 pixels of cell
        // padding. A label 180 pixels wide therefore asks for 184, while one of 100 leaves the
        // built-in 150 in force.
        platform::Canvas canvas;
        canvas.SelectFont(platform::Font::DefaultGui());
        int widest = kNameColumnWidth;
        for (const OptionRow& row : kRows)
            widest = std::max(widest, canvas.TextExtent(DialogText(row.key)).width + kCellPadding);
        return widest;
    }

    // The nine groups; the remembered one is selected, which fills the grid.
    void FillTree()
    {
        platform::Window* tree = Tree();
        platform::TreeDeleteAll(tree);
        platform::TreeItem* remembered = nullptr;
        for (const OptionGroup& group : kGroups) {
            platform::TreeItem* item =
                platform::TreeInsertItem(tree, nullptr, platform::TreeInsert::Last, DialogText(group.key));
            // The group id travels with the tree item, so TreeNotify can fill the grid without
            // knowing the item's position or text.
            platform::TreeSetItemData(tree, item, std::uintptr_t(group.id));
            if (group.id == memory_.group)
                remembered = item;
        }
        // If the remembered id matches no group, the first item of the tree is taken instead.
        if (!remembered)
            remembered = platform::TreeGetRoot(tree);
        // Selecting an item that is already selected brings no selection change, and the grid
        // would keep its old rows. In that case it is filled directly; otherwise the change
        // arrives in TreeNotify, which calls FillGrid.
        if (platform::TreeGetSelection(tree) == remembered)
            FillGrid(memory_.group);
        else
            platform::TreeSelectItem(tree, remembered);
    }

    // Remembers the group and rebuilds the rows in table order. A row belongs to the group when
    // its id rounded down to thousands matches: 3009 / 1000 * 1000 gives 3000. The row count is
    // kept in step with the added rows by hand, and Rebuild comes once all of them are in place.
    void FillGrid(int32_t group)
    {
        memory_.group = group;
        grid_.DeleteAllRows();
        for (const OptionRow& row : kRows)
            if (row.id / 1000 * 1000 == group) {
                grid_.rows.Emplace<COptRow>(row.id);
                ++grid_.rowCount;
            }
        grid_.Rebuild();
    }

    std::intptr_t TreeNotify(const platform::TreeViewNotify& note)
    {
        if (note.header.id != id::Tree)
            return 0;
        // A selection change that carries no item is ignored, so the remembered group stays as it
        // was. F1 pressed in the tree takes the same route as the Help button.
        if (note.header.code == platform::tree_view_notify::SelChanged && note.item)
            FillGrid(int32_t(platform::TreeGetItemData(Tree(), note.item)));
        else if (note.header.code == platform::tree_view_notify::KeyDown && note.virtualKey == platform::key::F1)
            HandleCancelAndHelp(dialog_, id::Help, 0, &drawing_, kHelpTopic);
        return 0;
    }

    static void PaintValue(platform::Canvas& canvas, const platform::Rect& cell, CVyTRow* row, int32_t column)
    {
        if (column != kValueColumn || !row)
            return;
        // The cast relies on FillGrid, which puts only COptRow objects into this grid; a row of
        // another type would need a check here.
        const auto& option = *static_cast<COptRow*>(row);
        if (const uint32_t* colour = option.Colour())
            DrawColorItem(*colour, canvas, cell);
        else
            canvas.TextOut({cell.left + 1, cell.top + 1}, option.ValueText());
    }

    void Command(int control)
    {
        switch (control) {
        case id::Ok:
            // The result must be id::Ok, because OptionsDialog compares with exactly that value to
            // decide whether the edits stay.
            platform::EndDialog(dialog_, id::Ok);
            break;
        case id::Load:
            LoadProfile();
            break;
        case id::Save:
            SaveProfile();
            break;
        case id::Default:
            // The reset takes effect as soon as the question is answered with Yes, and FillTree
            // then shows the new values. Cancel can still undo it, since the copy in OptionsDialog
            // was made before the dialog opened.
            if (AskYesNo(DialogText(u"DG_OPT_ASKDEFAULT"))) {
                SetDefaultOptions();
                FillTree();
            }
            break;
        default:
            HandleCancelAndHelp(dialog_, control, 0, &drawing_, kHelpTopic);
            break;
        }
    }

    // Starts out as the engine's configuration folder when nothing is remembered. Loading and
    // saving both pass this same stored string to their file chooser.
    std::u16string& ProfileFolder()
    {
        if (memory_.profileFolder.empty())
            memory_.profileFolder = GetEngineFolders().config;
        return memory_.profileFolder;
    }

    // Leaving the file chooser changes nothing, and a profile that can't be read ends in an error
    // message without refilling the grid.
    void LoadProfile()
    {
        std::u16string path;
        int filterIndex = 1;
        if (!ChooseOpenFile(ProfileFolder(), dialog_, DialogText(u"DG_OPT_FILTER"), u"kxp", path, filterIndex))
            return;
        std::vector<std::u16string> ignored;
        if (!ReadOptionsProfile(path, ignored)) {
            ShowError(FormatPrintf(DialogText(u"DG_OPT_ERR_LOAD"), {path}));
            return;
        }
        // The grid is refreshed before the warning, so the loaded values are already in place
        // while the message about ignored lines is open.
        FillTree();
        if (!ignored.empty())
            ShowError(IgnoredLinesText(path, ignored), platform::MessageIcon::Warning);
    }

    void SaveProfile()
    {
        std::u16string path;
        int filterIndex = 1;
        // The order of the two conditions matters: the profile is written only after a file was
        // chosen, and the error appears only when that writing fails.
        if (ChooseSaveFile(DialogText(u"DG_OPT_FILTER"), ProfileFolder(), dialog_, u"kxp", path, filterIndex) &&
            !WriteOptionsProfile(path))
            ShowError(FormatPrintf(DialogText(u"DG_OPT_ERR_SAVE"), {path}));
    }

    void ShowError(std::u16string_view text, platform::MessageIcon icon = platform::MessageIcon::Error) const
    {
        platform::MessageBoxRequest request;
        request.owner = dialog_;
        request.text = std::u16string(text);
        request.caption = GetAppNames().appName;
        request.icon = icon;
        platform::ShowMessageBox(request);
    }

    bool AskYesNo(std::u16string_view text) const
    {
        platform::MessageBoxRequest request;
        request.owner = dialog_;
        request.text = std::u16string(text);
        request.caption = DialogText(u"DG_OPTIONS");
        request.icon = platform::MessageIcon::Question;
        request.buttons = platform::MessageButtons::YesNo;
        // Any answer other than Yes counts as a refusal.
        return platform::ShowMessageBox(request) == platform::MessageAnswer::Yes;
    }

    // Returns a reference to a named value held outside this object, so Start, Layout and the
    // splitter all work with the same width.
    int32_t& TreeWidth() const { return *FindDialogValue("DGOPT_FW"); }

    // The six buttons right-aligned in one row, 3 pixels apart; the tree on the left, the grid beside it.
    void Layout()
    {
        // Layout can be called from the resize handling before Start has finished, so it does
        // nothing until both the dialog and the grid window are known.
        if (!dialog_ || !grid_.hwnd)
            return;
        const platform::Rect client = platform::GetClientRect(dialog_);
        const int y =
            LayOutBottomRow(dialog_, {id::Help, id::Default, id::Save, id::Load, platform::kIdCancel, id::Ok}, 3);
        const int width = TreeWidth();
        // The tree and grid start at 6 and are y - 14 high, so they end 8 pixels above y: for y =
        // 300 the height is 286 and the bottom edge 292. A very low window gives 0 instead of a
        // negative height.
        const int height = std::max(0, y - 14);
        platform::MoveWindow(Tree(), 6, 6, width, height);
        // The grid begins 9 pixels after the tree's width and ends 6 before the client's right
        // edge, which together make kGridMargins. With a client width of 500 and a tree of 120 it
        // starts at 129, is 365 wide and ends at 494.
        PlaceGrid(grid_, width + 9, 6, std::max(0, client.Width() - width - 15), height);
    }

    OptionsMemory& memory_;
    CVyCtrlGrid& grid_;
    KxDbDrawing& drawing_;
    DialogPlace place_;
    platform::Window* dialog_ = nullptr;
    TreeSplitter splitter_;
};

} // namespace options_dialog_detail

// The pointer leads into the live options, not to a copy, so it shows the colour as it is at the
// moment of the call.
uint32_t* COptRow::Colour() const
{
    using namespace options_dialog_detail;
    const OptionRow* row = FindRow(rowId);
    return row && row->kind == Kind::Colour ? &Value<uint32_t>(*row) : nullptr;
}

std::u16string COptRow::ValueText() const
{
    using namespace options_dialog_detail;
    const OptionRow* row = FindRow(rowId);
    if (!row)
        return {};
    switch (row->kind) {
    case Kind::Bool:
        return YesNo(Value<bool>(*row));
    // The stored flag has the opposite sense of the label, so a stored false reads as yes. Only
    // the display is negated; Click flips the stored flag in the same way for both kinds.
    case Kind::InvertedBool:
        return YesNo(!Value<bool>(*row));
    // The option is an integer of which only the sign is shown: 2 reads as yes, 0 and -1 read as
    // no.
    case Kind::PromptBool:
        return YesNo(Value<int32_t>(*row) > 0);
    case Kind::Colour:
        return ColorToDisplayText(Value<uint32_t>(*row));
    case Kind::Style:
        return DialogText(Value<int32_t>(*row) == kStyleSolid ? u"DG_OPT_SEL_SOLID" : u"DG_OPT_SEL_DOT");
    case Kind::Integer:
        return platform::FormatInteger(Value<int32_t>(*row));
    case Kind::Real:
        return FormatNumber(true, false, 'f', Value<double>(*row), 5, u'.');
    }
    return {};
}

std::u16string COptRow::GetCellText(CVyCtrlGrid&, int32_t column)
{
    using namespace options_dialog_detail;
    const OptionRow* row = FindRow(rowId);
    if (!row)
        return {};
    if (column == kNameColumn)
        return DialogText(row->key);
    // Only numbers hand text to the grid's editor. The other kinds return an empty string here and
    // still appear on screen, because PaintValue draws ValueText itself.
    const bool typed = row->kind == Kind::Integer || row->kind == Kind::Real;
    return column == kValueColumn && typed ? ValueText() : std::u16string();
}

bool COptRow::EditCell(CVyCtrlGrid&, int32_t column, std::u16string_view text)
{
    using namespace options_dialog_detail;
    const OptionRow* row = FindRow(rowId);
    if (!row || column != kValueColumn || (row->kind != Kind::Integer && row->kind != Kind::Real))
        return false;
    size_t consumed = 0;
    double value = row->kind == Kind::Integer ? double(platform::ParseInteger(text, &consumed, 10))
                                              : platform::ParseDouble(text, &consumed);
    // Unreadable text, an infinity or a NaN becomes 0, which must then pass the range test like a
    // typed 0 and is refused when the range excludes it.
    if (consumed == 0 || !std::isfinite(value))
        value = 0;
    // The ranges are those a profile or the configuration file is read with.
    const OptionRange range =
        row->kind == Kind::Integer ? RangeOf(&Value<int32_t>(*row)) : RangeOf(&Value<double>(*row));
    // The test works on the double before it is narrowed to int32_t, and a refused value leaves
    // the option untouched.
    if (value < range.minimum || value > range.maximum)
        return false;
    if (row->kind == Kind::Integer)
        Value<int32_t>(*row) = int32_t(value);
    else
        Value<double>(*row) = value;
    return true;
}

bool COptRow::Click(platform::Window* owner)
{
    using namespace options_dialog_detail;
    const OptionRow* row = FindRow(rowId);
    if (!row)
        return false;
    switch (row->kind) {
    case Kind::Bool:
    case Kind::InvertedBool:
        Value<bool>(*row) = !Value<bool>(*row);
        return false;
    case Kind::PromptBool: {
        int32_t& prompt = Value<int32_t>(*row);
        // A click stores only 0 or 1, so a larger number such as 2 becomes 0 and the next click
        // makes it 1, not 2.
        prompt = prompt <= 0 ? 1 : 0;
        return false;
    }
    case Kind::Style: {
        int32_t& style = Value<int32_t>(*row);
        style = style == kStyleSolid ? kStyleDotted : kStyleSolid;
        return false;
    }
    case Kind::Colour:
        // The chooser receives the live option itself, so no assignment follows here.
        PickColor(owner, Value<uint32_t>(*row));
        return false;
    case Kind::Integer:
    case Kind::Real:
        return true;
    }
    return false;
}

bool OptionsDialog(KxDbDrawing& drawing, platform::Window* parent)
{
    using namespace options_dialog_detail;
    RegisterTemplate();
    // Copies the complete set of options, because loading a profile or resetting can change many
    // of them at once, including ones outside the group on show.
    const EngineOptions before = CurrentOptions();
    OptionsRun run(EngineArea<OptionsMemory>(), drawing);
    const bool confirmed =
        platform::DialogBox(kOptionsTemplate, parent,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            }) == id::Ok;
    // The grid is tidied before the result is looked at, so this happens on both ways out.
    run.Finish();
    if (!confirmed) {
        CurrentOptions() = before;
        return false;
    }
    drawing.RegenViews(nullptr); // binds the text styles' fonts first
    return true;
}

} // namespace kx
