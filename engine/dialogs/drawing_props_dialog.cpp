/*
 * Shows a drawing's properties as rows of a two-column grid in a modal dialog and writes edits
 * straight into the drawing. ShowDrawingPropsDialog registers the template, ties a DrawingPropsRun
 * to the shared grid and the drawing, and blocks until the dialog closes. The run fills the grid
 * with one CPropRow per property id; painting and the edit box ask the row for its value, and
 * EditCell or the colour chooser stores a new one. Nothing waits for confirmation, so the closing
 * button decides only the returned result. Finish must follow the dialog, because the grid
 * outlives the run.
 */
#include "dialogs/drawing_props_dialog.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "database/image_table.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "dialogs/colour_item.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "foundation/color_text.h"
#include "foundation/colour_choice.h"
#include "foundation/engine_context.h"
#include "foundation/number_format.h"
#include "foundation/path_text.h"
#include "foundation/printf_text.h"
#include "platform/core/number_text.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>

namespace kx {

namespace drawing_props_dialog_detail {

namespace id = drawing_props_id;

constexpr int kHelpTopic = 35;
constexpr platform::Size kMinimumSize{399, 199};
constexpr int32_t kCaptionColumn = 0, kValueColumn = 1;

// The rows without a drawing property of their own.
enum : int32_t {
    // These ids run from 1 to 11, well below the property ids from 401 up, so both kinds can share
    // propertyId and the one switch in ValueText.
    kFileName = 1,
    kPath,
    kEntities,
    kBlocks,
    kModelViews,
    kPaperViews,
    kLayers,
    kLinetypes,
    kTextStyles,
    kDimStyles,
    kImages
};
// The description and the three user blocks must stay adjacent: with ten fields each they cover
// 559, 560 to 569, 570 to 579 and 580 to 589. IsEditable tests them as one span that stops just
// before kExtraDataSize, 590.
constexpr int32_t kGuid = 401, kDescription = 559, kUserInt = 560, kUserReal = 570, kUserText = 580,
                  kExtraDataSize = 590;
constexpr int kUserCount = KxDbDrawing::kUserValueCount;

struct CaptionedRow {
    int32_t id;
    const char16_t* key;
};
// The rows before the user fields, in display order; the colours follow the drawing's colour fields.
constexpr CaptionedRow kLeadingRows[] = {
    {kFileName, u"DG_DPR_FILENAME"},
    {kPath, u"DG_DPR_PATH"},
    {kGuid, u"DG_DPR_GUID"},
    {kDescription, u"DG_DPR_DESCR"},
    {kEntities, u"DG_DPR_ENTS"},
    {kBlocks, u"DG_DPR_BLOCKS"},
    {kModelViews, u"DG_DPR_MVIEWS"},
    {kPaperViews, u"DG_DPR_PVIEWS"},
    {kLayers, u"DG_DPR_LAYERS"},
    {kLinetypes, u"DG_DPR_LINETYPES"},
    {kTextStyles, u"DG_DPR_TEXTSTYLES"},
    {kDimStyles, u"DG_DPR_DIMSTYLES"},
    {kImages, u"DG_DPR_IMAGES"},
    {418, u"DG_DPR_COLORCURSORM"},
    {416, u"DG_DPR_COLORFOREM"},
    {414, u"DG_DPR_COLORBACKM"},
    {419, u"DG_DPR_COLORCURSORP"},
    {417, u"DG_DPR_COLORFOREP"},
    {420, u"DG_DPR_COLORPAPER"},
    {421, u"DG_DPR_COLORPAPER2"},
    {415, u"DG_DPR_COLORBACKP"},
};
// Index of the first colour row in kLeadingRows. From here on a row's position, not its id,
// selects the entry of viewColors, so these rows must stay last and in the order of that array.
constexpr int kFirstColourRow = 13;
// 13 plain rows and 8 colour rows make the 21 leading rows; a row added before the colours without
// moving kFirstColourRow stops the build here.
static_assert(std::size(kLeadingRows) == kFirstColourRow + kViewColorCount);
// 21 leading rows, 3 blocks of 10 user fields and the extra data size give the 52 rows that Fill
// adds.
static_assert(std::size(kLeadingRows) + 3 * KxDbDrawing::kUserValueCount + 1 == kDrawingPropsRowCount);

// The range is half open: for kUserReal it accepts 570 to 579 and rejects 580, which already
// belongs to the text fields.
bool InUserRange(int32_t id, int32_t first)
{
    return id >= first && id < first + kUserCount;
}

// Sums the entities block by block and leaves out temporary blocks, as PermanentBlocks does, so
// the two rows describe the same set of blocks.
int LiveEntities(const KxDbDrawing& drawing)
{
    int count = 0;
    for (const KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
        count += block->IsTemporary() ? 0 : block->CountEnts();
    return count;
}

int PermanentBlocks(const KxDbDrawing& drawing)
{
    int count = 0;
    for (const KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
        count += block->IsTemporary() ? 0 : 1;
    return count;
}

// A view with no block, or in a block of any type but paper space, counts as a model view. The two
// calls with true and false therefore add up to the whole view list.
int ViewsOnPaper(const KxDbDrawing& drawing, bool paper)
{
    int count = 0;
    for (const KxDbView* view = drawing.Views().FirstView(); view; view = view->NextView()) {
        const bool onPaper = view->Block() && view->Block()->Type() == kBlockPaperSpace;
        count += onPaper == paper ? 1 : 0;
    }
    return count;
}

std::u16string Decimal(long long value)
{
    return platform::FormatInteger(value);
}

// A typed number as far as it reads; nothing readable, or no finite number, is 0.
double LeadingReal(std::u16string_view text)
{
    size_t consumed = 0;
    const double value = platform::ParseDouble(text, &consumed);
    return consumed > 0 && std::isfinite(value) ? value : 0;
}

int32_t LeadingInt(std::u16string_view text)
{
    size_t consumed = 0;
    const long long value = platform::ParseInteger(text, &consumed, 10);
    // The value is clamped before it is narrowed, so 3000000000 is stored as 2147483647 instead of
    // wrapping to a negative number. Text with nothing readable gives 0.
    return consumed > 0 ? int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX)) : 0;
}

// The dialog's grid, one for the whole run.
struct DrawingPropsMemory {
    std::unique_ptr<CVyCtrlGrid> grid = std::make_unique<CVyCtrlGrid>();
};

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Drawing's Info";
    t.width = 300;
    t.height = 220;
    t.style = style::SizeFrame;
    // The OK button carries id::Confirm rather than kIdOk, which leaves kIdOk free for the Enter
    // key; Command relies on that. The grid is no template control, Start creates it.
    t.controls = {
        {control_class::Button, u"OK", id::Confirm, 133, 200, 50, 14, style::TabStop},
        {control_class::Button, u"Cancel", kIdCancel, 188, 200, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 243, 200, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kDrawingPropsTemplate, t);
}

// Serves one opening of the dialog: Handle receives the messages, Start builds the grid on
// InitDialog, and Finish cleans up once the dialog has closed. The grid's click handler holds a
// pointer to this object, so it must live as long as the dialog is open.
class DrawingPropsRun {
public:
    DrawingPropsRun(CVyCtrlGrid& grid, KxDbDrawing& drawing) : grid_(grid), drawing_(drawing), place_("DGDPR") {}

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        // The placement helper sees each message first, and an answer from it ends the handling.
        // It calls Layout through the lambda, possibly before Start has run, which Layout allows
        // for.
        if (const auto answer = place_.AnswerResizing(dialog, kind, w, l, kMinimumSize, [this] { Layout(); }))
            return *answer;
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::Close:
            platform::EndDialog(dialog, 0);
            return 1;
        case platform::Message::Command:
            Command(dialog, platform::CommandId(w));
            return 1;
        default:
            return 0;
        }
    }

    void Finish()
    {
        KeepGridColumnWidths(place_, grid_);
        // The rows name the drawing, which may go before the next opening.
        grid_.DeleteAllRows();
    }

private:
    // The columns are set before Fill, because Fill's Rebuild copies them into the list. Layout
    // comes last, when the grid and the buttons exist.
    void Start(platform::Window* dialog)
    {
        dialog_ = dialog;
        place_.Restore(dialog);
        SetDialogIcons(dialog);
        // The grid still has its columns from an earlier opening. Without the reset, AddColumn
        // would append the same two again behind them.
        grid_.columnCount = 0;
        grid_.AddColumn(grid_kind::Left, kCaptionColumn, DialogText(u"DG_DPR_H_NAME"), place_.ColumnWidth(0, 150),
                        false);
        grid_.AddColumn(grid_kind::OwnerPainted, kValueColumn, DialogText(u"DG_DPR_H_VALUE"),
                        place_.ColumnWidth(1, 300), false);
        grid_.OnCellPaint = [](platform::Canvas& canvas, const platform::Rect& cell, CVyCtrlGrid&, CVyTRow* row,
                               int32_t column) { PaintValue(canvas, cell, row, column); };
        // The handler captures this run, so each opening has to replace the one left in the shared
        // grid by the run before.
        grid_.OnCellClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t column, bool& startEdit) {
            Click(row, column, startEdit);
        };
        grid_.OnDoubleClick = nullptr;
        grid_.OnRightClick = nullptr;
        grid_.OnCurrentRowChanged = nullptr;
        // The 100 by 100 size is provisional, as Layout below sets the real one. If the grid can't
        // be created the rows are not filled, since Rebuild needs the list window.
        if (grid_.Create(6, 6, 100, 100, dialog, id::Grid))
            Fill();
        SetDialogTexts(dialog, u"DG_DRWPROPS",
                       {{id::Confirm, u"DG_OK"}, {platform::kIdCancel, u"DG_CANCEL"}, {id::Help, u"DG_HELP"}});
        Layout();
    }

    void Fill()
    {
        grid_.DeleteAllRows();
        // Emplace works directly on the row list and does not touch rowCount, so the count is
        // raised by hand. SelectRow searches only that many lines.
        auto add = [this](int32_t propertyId) {
            grid_.rows.Emplace<CPropRow>(drawing_, propertyId);
            ++grid_.rowCount;
        };
        for (const CaptionedRow& row : kLeadingRows)
            add(row.id);
        for (int32_t first : {kUserInt, kUserReal, kUserText})
            for (int n = 0; n < kUserCount; ++n)
                add(first + n);
        add(kExtraDataSize);
        // Until this call the new rows exist only in the grid's row list; Rebuild makes a list
        // item for each.
        grid_.Rebuild();
    }

    static void PaintValue(platform::Canvas& canvas, const platform::Rect& cell, CVyTRow* row, int32_t column)
    {
        if (column != kValueColumn || !row)
            return;
        // The cast holds because Fill puts nothing but CPropRow objects in this grid.
        const auto& prop = *static_cast<CPropRow*>(row);
        // Both branches read the drawing at paint time, so an edit or a changed count shows at the
        // next repaint without refilling the rows. The mask keeps the low 24 bits of the colour
        // for display and leaves the stored value alone.
        if (const uint32_t* colour = prop.ColourField())
            DrawColorItem(*colour & 0xFFFFFFu, canvas, cell);
        else
            canvas.TextOut({cell.left + 1, cell.top + 1}, prop.ValueText());
    }

    // The editable rows open the edit box; a colour row opens the colour chooser on its colour.
    void Click(CVyTRow* row, int32_t column, bool& startEdit)
    {
        if (column != kValueColumn || !row)
            return;
        const auto& prop = *static_cast<CPropRow*>(row);
        // The edit box opens even for a read-only drawing, because EditCell is where the change is
        // refused. A colour has no such later check, so the read-only test must come before the
        // chooser.
        if (prop.IsEditable()) {
            startEdit = true;
        } else if (uint32_t* colour = prop.ColourField(); colour && !drawing_.readOnly) {
            // PickColor gets a reference to the drawing's own field, so the old value is saved
            // first; comparing the two is how a real change is told from a chooser closed without
            // one.
            const uint32_t before = *colour;
            PickColor(grid_.hwnd, *colour);
            // The view colours are saved with the drawing.
            if (*colour != before)
                drawing_.MarkModified();
        }
    }

    void Command(platform::Window* dialog, int control)
    {
        // Handled first so that Enter in the grid starts an edit instead of closing the dialog.
        if (control == platform::kIdOk)
            grid_.EditCurrent(); // Enter edits the current cell; confirming has its own button
        else if (control == id::Confirm)
            platform::EndDialog(dialog, id::Confirm);
        else
            HandleCancelAndHelp(dialog, control, 0, &drawing_, kHelpTopic);
    }

    // The buttons at the bottom right, the grid above them with 6-pixel margins.
    void Layout()
    {
        // Resizing can ask for a layout before Start has set dialog_, or after the grid failed to
        // be created; there is nothing to place then.
        if (!dialog_ || !grid_.hwnd)
            return;
        const platform::Rect client = platform::GetClientRect(dialog_);
        const int y = LayOutBottomRow(dialog_, {id::Help, platform::kIdCancel, id::Confirm});
        // A client area 400 wide gives a grid of 388, 6 pixels clear on either side. The height
        // stops at 0 when the window is too low for y - 14 to be positive.
        PlaceGrid(grid_, 6, 6, client.Width() - 12, std::max(0, y - 14));
        platform::InvalidateRect(dialog_, nullptr, true);
    }

    CVyCtrlGrid& grid_;
    KxDbDrawing& drawing_;
    DialogPlace place_;
    platform::Window* dialog_ = nullptr;
};

} // namespace drawing_props_dialog_detail

// Finds the row's position among the colour rows and uses it as the index into viewColors. Id 419
// stands at row 16, so it yields index 16 - 13 = 3. The pointer goes into the drawing itself, so
// writing through it changes the drawing without marking it modified; Click does that.
uint32_t* CPropRow::ColourField() const
{
    using namespace drawing_props_dialog_detail;
    for (int index = 0; index < kViewColorCount; ++index)
        if (kLeadingRows[kFirstColourRow + index].id == propertyId)
            return &drawing_.viewColors[size_t(index)];
    return nullptr;
}

// File name, path and GUID also open the edit box, although EditCell answers false for them and
// their values stay. The span from kDescription takes in 559 to 589 and leaves out the extra data
// size.
bool CPropRow::IsEditable() const
{
    using namespace drawing_props_dialog_detail;
    return propertyId == kFileName || propertyId == kPath || propertyId == kGuid ||
        (propertyId >= kDescription && propertyId < kUserText + kUserCount);
}

// Works the value out afresh on each call; the entity, block and view counts walk the drawing's
// lists every time. Colours and user ranges are tested first because they cover many ids, and the
// switch takes the single ones. An unknown id gives empty text.
std::u16string CPropRow::ValueText() const
{
    using namespace drawing_props_dialog_detail;
    KxDbDrawing& d = drawing_;
    if (const uint32_t* colour = ColourField())
        return ColorToDisplayText(*colour & 0xFFFFFFu);
    if (InUserRange(propertyId, kUserInt))
        return Decimal(d.userInts[size_t(propertyId - kUserInt)]);
    if (InUserRange(propertyId, kUserReal))
        return FormatReal(d.userReals[size_t(propertyId - kUserReal)], 5);
    if (InUserRange(propertyId, kUserText))
        return d.UserString(propertyId - kUserText);
    switch (propertyId) {
    case kFileName:
        return GetFileTitle(d.FileName(), true);
    case kPath:
        return d.FileName();
    case kGuid:
        return d.GuidToText();
    case kDescription:
        return d.Comment();
    case kEntities:
        return Decimal(LiveEntities(d));
    case kBlocks:
        return Decimal(PermanentBlocks(d));
    case kModelViews:
        return Decimal(ViewsOnPaper(d, false));
    case kPaperViews:
        return Decimal(ViewsOnPaper(d, true));
    case kLayers:
        return Decimal(d.Layers().Count());
    case kLinetypes:
        return Decimal(d.Linetypes().Count());
    case kTextStyles:
        return Decimal(d.TextStyles().Count());
    case kDimStyles:
        return Decimal(d.DimStyles().Count());
    case kImages:
        return Decimal(d.Images().Count());
    case kExtraDataSize:
        return Decimal(d.ExtraDataSize());
    default:
        return {};
    }
}

std::u16string CPropRow::GetCellText(CVyCtrlGrid&, int32_t column)
{
    using namespace drawing_props_dialog_detail;
    if (column == kCaptionColumn) {
        for (const CaptionedRow& row : kLeadingRows)
            if (row.id == propertyId)
                return DialogText(row.key);
        // User fields are numbered from 0 in their captions: id 573 puts 573 - 570 = 3 into the
        // real-number caption.
        if (InUserRange(propertyId, kUserInt))
            return FormatPrintf(DialogText(u"DG_DWG_USERINT"), {propertyId - kUserInt});
        if (InUserRange(propertyId, kUserReal))
            return FormatPrintf(DialogText(u"DG_DWG_USERREAL"), {propertyId - kUserReal});
        if (InUserRange(propertyId, kUserText))
            return FormatPrintf(DialogText(u"DG_DWG_USERSTR"), {propertyId - kUserText});
        // Of the ids Fill creates, only kExtraDataSize gets this far, so it needs no test; a new
        // kind of row must be handled above or it would take this caption.
        return DialogText(u"DG_DPR_XDATASIZE");
    }
    // Rows without an edit box return empty text here, and their value reaches the screen through
    // PaintValue. Editable text is cut to kMaxCellText characters.
    return column == kValueColumn && IsEditable() ? ValueText().substr(0, CVyCtrlGrid::kMaxCellText) : std::u16string();
}

// True means the row accepts edits, even when the text equals the old value; false means nothing
// was stored.
bool CPropRow::EditCell(CVyCtrlGrid&, int32_t column, std::u16string_view text)
{
    using namespace drawing_props_dialog_detail;
    KxDbDrawing& d = drawing_;
    if (column != kValueColumn || d.readOnly)
        return false;
    if (propertyId == kDescription) {
        // Comparing first keeps an edit box that was opened and closed unchanged from marking the
        // drawing modified.
        if (text != d.Comment()) {
            d.SetComment(text);
            d.MarkModified();
        }
    } else if (InUserRange(propertyId, kUserInt)) {
        // Id 563 writes userInts[3]. Unreadable input does not reject the edit but stores 0, as
        // with the real numbers below.
        d.ChangeSetting(d.userInts[size_t(propertyId - kUserInt)], LeadingInt(text));
    } else if (InUserRange(propertyId, kUserReal)) {
        d.ChangeSetting(d.userReals[size_t(propertyId - kUserReal)], LeadingReal(text));
    } else if (InUserRange(propertyId, kUserText)) {
        const int index = propertyId - kUserText;
        if (text != d.UserString(index)) {
            d.SetUserString(index, text);
            d.MarkModified();
        }
    } else {
        return false;
    }
    return true;
}

// DialogBox returns only after the dialog has closed, so the callback may hold the local run by
// reference. All openings share one grid, which means only one such dialog can be open at a time.
// Finish runs whatever the result was.
int ShowDrawingPropsDialog(KxDbDrawing& drawing, platform::Window* parent)
{
    using namespace drawing_props_dialog_detail;
    RegisterTemplate();
    DrawingPropsRun run(*EngineArea<DrawingPropsMemory>().grid, drawing);
    const std::intptr_t result =
        platform::DialogBox(kDrawingPropsTemplate, parent,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            });
    run.Finish();
    return int(result);
}

} // namespace kx
