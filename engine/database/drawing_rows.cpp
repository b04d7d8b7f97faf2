// The property window's rows when nothing is selected: the drawing's active settings, the current
// view, and the layout of a paper-space view, with their texts and the edits typed into them.
#include "database/block.h"
#include "database/block_table.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/measure_text.h"
#include "database/mline_style_table.h"
#include "database/paper_size.h"
#include "database/prop_desc.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "platform/core/number_text.h"
#include "platform/gfx/device_caps.h"

#include <algorithm>

namespace kx {

namespace drawing_rows_detail {

// Feeds a property window with rows: RowCount gives their number, ListRowProps describes one by
// its place, and GetRowText and SetRowText carry its value as text under its identifier. A choice
// row's text is a number, such as a record's serial, a code or a colour's place in the list.
// Reading and writing both try the active records and the drawing's settings first, then the
// current view, then that view's block, so the later rows fail without a view or block. The
// identifiers from kRowLayer to kRowMlineStyle must equal the typed property numbers, because
// ActiveRecordTable is asked with them.
enum : int {
    kRowViewName = 31,
    kRowViewBlock = 32,
    kRowViewCenterX = 33,
    kRowViewCenterY = 34,
    kRowViewHeight = 37,
    kRowPaperSize = 82,
    kRowPaperOrientation = 83,
    kRowPaperWidth = 84,
    kRowPaperHeight = 85,
    kRowPaperOriginX = 86,
    kRowPaperOriginY = 87,
    kRowBaseX = 404,
    kRowBaseY = 405,
    kRowBaseZ = 406,
    kRowUnits = 424,
    kRowLinetypeScale = 431,
    kRowLineweight = 432,
    kRowColor = 501,
    kRowLayer = 511,
    kRowLinetype = 512,
    kRowTextStyle = 514,
    kRowDimStyle = 515,
    kRowMlineStyle = 516,
    kRowView = 517,
};

// Model space shows the first 19 entries of kRows: 13 general ones and 6 of the view, headers
// included. Paper space adds the 7 of the layout. The layout entries must therefore stay last, and
// an entry added above them raises both counts.
constexpr int kModelRowCount = 19;
constexpr int kPaperRowCount = 26;

// An entry's index is the row number that ListRowProps takes, so this order is the order in the
// window. Headers have identifier 0, for which there is no text to read or set.
constexpr KxPropRow kRows[kPaperRowCount] = {
    {0, kPropKindHeader, 0, u"PROP_GENERAL"},
    {kRowColor, kPropKindChoice, 0, u"PROP_DWG_COLOR"},
    {kRowLayer, kPropKindChoice, 0, u"PROP_DWG_LAYER"},
    {kRowLinetype, kPropKindChoice, 0, u"PROP_DWG_LINETYPE"},
    {kRowLinetypeScale, kPropKindText, 0, u"PROP_DWG_LTSCALE"},
    {kRowLineweight, kPropKindChoice, 0, u"PROP_DWG_LWEIGHT"},
    {kRowTextStyle, kPropKindChoice, 0, u"PROP_DWG_TEXTSTYLE"},
    {kRowDimStyle, kPropKindChoice, 0, u"PROP_DWG_DIMSTYLE"},
    {kRowMlineStyle, kPropKindChoice, 0, u"PROP_DWG_MLSTYLE"},
    {kRowUnits, kPropKindChoice, 0, u"PROP_DWG_UNITS"},
    {kRowBaseX, kPropKindText, 0, u"PROP_DWG_BLOCKX"},
    {kRowBaseY, kPropKindText, 0, u"PROP_DWG_BLOCKY"},
    {kRowBaseZ, kPropKindText, 0, u"PROP_DWG_BLOCKZ"},
    {0, kPropKindHeader, 0, u"PROP_VIEW"},
    {kRowViewName, kPropKindText, 0, u"PROP_VIEW_NAME"},
    {kRowViewBlock, kPropKindText, kPropReadOnly, u"PROP_VIEW_BLOCK"},
    {kRowViewCenterX, kPropKindText, 0, u"PROP_VIEW_XCEN"},
    {kRowViewCenterY, kPropKindText, 0, u"PROP_VIEW_YCEN"},
    {kRowViewHeight, kPropKindText, 0, u"PROP_VIEW_HEIGHT"},
    {0, kPropKindHeader, 0, u"PROP_LAYOUT"},
    {kRowPaperSize, kPropKindChoice, 0, u"PROP_LO_PAPERSIZE"},
    {kRowPaperOrientation, kPropKindSwitch, 0, u"PROP_LO_PAPERDIR"},
    {kRowPaperWidth, kPropKindText, 0, u"PROP_LO_PAPERW"},
    {kRowPaperHeight, kPropKindText, 0, u"PROP_LO_PAPERH"},
    {kRowPaperOriginX, kPropKindText, 0, u"PROP_LO_PAPERX0"},
    {kRowPaperOriginY, kPropKindText, 0, u"PROP_LO_PAPERY0"},
};

// Null when no view is active. The cast relies on the view table holding nothing but views.
KxDbView* CurrentView(const KxDbDrawing& drawing)
{
    return static_cast<KxDbView*>(drawing.Views().Active());
}

// No view, or a view without a block, counts as not being paper space, so the shorter list is
// shown.
bool ShowsPaperSpace(const KxDbView* view)
{
    return view && view->Block() && view->Block()->Type() == kBlockPaperSpace;
}

// The table whose active record a row chooses, or null; the active view has no row.
KxDbSymbolTable* ChoiceTableOf(const KxDbDrawing& drawing, int id)
{
    // ActiveRecordTable does know the active view, so without this test GetRowText and SetRowText
    // would read and switch the view by serial under this identifier.
    return id == kRowView ? nullptr : drawing.ActiveRecordTable(id);
}

// With the layer filter applied to the lists, the layers it shows and the active layer, sorted by
// name; otherwise every layer in the table's sorted order.
void AddLayerChoices(KxDbDrawing& drawing, KxPropDesc& row)
{
    KxDbLayerTable& layers = drawing.Layers();
    if (layers.applyToLayersToolbar) {
        row.AddFilteredLayerChoices(drawing, nullptr);
        row.SortChoices(drawing);
        return;
    }
    // Sorting comes first because the loop reads the layers by their place in the index.
    layers.Sort();
    for (int i = 0; i < layers.IndexCount(); ++i)
        row.AddChoice(layers.IndexAt(i)->Serial());
}

// What is added here must be what SetRowText reads back: serials for records, codes for units and
// paper sizes. Text and switch rows reach the default case, have no table and so get no choices.
void AddChoices(KxDbDrawing& drawing, KxPropDesc& row)
{
    switch (row.id) {
    case kRowColor:
        row.AddColorListChoices(&drawing, kChoicePickDrawingColor);
        return;
    case kRowLayer:
        AddLayerChoices(drawing, row);
        return;
    case kRowLineweight:
        row.AddLineweightChoices();
        return;
    case kRowUnits:
        // The largest code is included, the same limit that SetBlockRow applies to model space.
        for (int code = 0; code <= kMaxUnitsCode; ++code)
            row.AddChoice(code);
        return;
    case kRowPaperSize:
        for (int32_t code : PaperSizeCodes())
            row.AddChoice(code);
        // This is the code with which ListRowProps leaves the paper's width and height open to
        // typing.
        row.AddChoice(kPaperUserDefined);
        return;
    default:
        if (const KxDbSymbolTable* table = ChoiceTableOf(drawing, row.id)) {
            for (KxDbTableRecord* record = table->First(); record; record = record->NextRecord())
                row.AddChoice(record->Serial());
            row.SortChoices(drawing);
        }
        return;
    }
}

// Paper lengths are kept in millimetres and shown in the layout's units.
double PaperUnitsPerMillimetre(const KxLayoutSettings& layout)
{
    // Reading multiplies by this factor and SetLayoutRow divides by it. On a layout in inches a
    // stored 210 mm shows as 210 / 25.4, about 8.27, and a typed 8.5 is kept as 215.9 mm.
    return layout.units == kLayoutInches ? 1 / platform::kMillimetresPerInch : 1;
}

std::u16string Whole(long long value)
{
    return platform::FormatInteger(value);
}

} // namespace drawing_rows_detail

// The count follows the current view, so a row number that was valid in paper space can be refused
// after a switch to model space.
int KxDbDrawing::RowCount() const
{
    using namespace drawing_rows_detail;
    return ShowsPaperSpace(CurrentView(*this)) ? kPaperRowCount : kModelRowCount;
}

bool KxDbDrawing::ListRowProps(int row, KxPropDesc& descriptor)
{
    using namespace drawing_rows_detail;
    if (row < 0 || row >= RowCount())
        return false;
    const KxPropRow& entry = kRows[row];
    int switches = entry.switches;
    const KxDbView* view = CurrentView(*this);
    // A listed paper size fixes its own width and height, so they can be typed only for a
    // user-defined one. This depends on the layout at the moment of the call, so it is added to a
    // copy of the entry's switches.
    if ((entry.propertyId == kRowPaperWidth || entry.propertyId == kRowPaperHeight) && view &&
        view->Layout().paper.code != kPaperUserDefined)
        switches |= kPropReadOnly;
    // The descriptor must be filled before AddChoices, which picks the list by the descriptor's
    // identifier.
    FillPropRow(entry, switches, descriptor);
    if (entry.kind == kPropKindHeader)
        return true;
    if (entry.propertyId == kRowPaperOrientation)
        descriptor.SetChoices(GetLangText(u"PROP_BOOK"), GetLangText(u"PROP_ALBUM"), {});
    AddChoices(*this, descriptor);
    return true;
}

// Text is assigned only on the paths that answer true; on false the caller's string is as it was.
bool KxDbDrawing::GetRowText(int propertyId, std::u16string& text) const
{
    using namespace drawing_rows_detail;
    const KxDbView* view = CurrentView(*this);
    const KxDbBlock* block = view ? view->Block() : nullptr;
    if (const KxDbSymbolTable* table = ChoiceTableOf(*this, propertyId)) {
        if (!table->Active())
            return false;
        // The serial is what AddChoices lists for each record, so the text matches one of the
        // choices.
        text = Whole(table->Active()->Serial());
        return true;
    }
    switch (propertyId) {
    case kRowLinetypeScale:
        text = FormatDistance(linetypeScale_, this);
        return true;
    case kRowLineweight:
        text = Whole(lineweight_);
        return true;
    case kRowColor:
        // The text is the colour's place in the colour list and not its value; SetSettingRow turns
        // such a place back with ColorAtListPosition.
        text = Whole(ColorListPosition(this, color_));
        return true;
    default:
        break;
    }
    if (!view)
        return false;
    const KxLayoutSettings& layout = view->Layout();
    const CGeRect& window = view->State().visibleWindow;
    switch (propertyId) {
    case kRowViewName:
        text = view->GetDisplayName();
        return true;
    case kRowViewBlock:
        // A view without a block still answers true here, with an empty text, which is why this
        // case stands before the test for a missing block.
        text = block ? block->Name() : std::u16string();
        return true;
    case kRowViewCenterX:
        // The centre is the midpoint of the visible window: edges at 10 and 30 show 20.
        text = FormatReal((window.x1 + window.x2) / 2, 5);
        return true;
    case kRowViewCenterY:
        text = FormatReal((window.y1 + window.y2) / 2, 5);
        return true;
    case kRowViewHeight:
        text = FormatReal(window.Height(), 5);
        return true;
    case kRowPaperSize:
        text = Whole(layout.paper.code);
        return true;
    case kRowPaperOrientation:
        text = Whole(layout.paper.orientation);
        return true;
    case kRowPaperWidth:
        text = FormatReal(layout.paper.width * PaperUnitsPerMillimetre(layout), 2);
        return true;
    case kRowPaperHeight:
        text = FormatReal(layout.paper.height * PaperUnitsPerMillimetre(layout), 2);
        return true;
    case kRowPaperOriginX:
        // The origin is shown as it is stored, without the millimetre conversion that the paper's
        // size gets, and SetLayoutRow stores a typed origin the same way.
        text = FormatReal(layout.originX, 2);
        return true;
    case kRowPaperOriginY:
        text = FormatReal(layout.originY, 2);
        return true;
    default:
        break;
    }
    if (!block)
        return false;
    switch (propertyId) {
    case kRowBaseX:
        text = FormatDistance(block->BaseX(), this);
        return true;
    case kRowBaseY:
        text = FormatDistance(block->BaseY(), this);
        return true;
    case kRowBaseZ:
        text = FormatDistance(block->BaseZ(), this);
        return true;
    case kRowUnits:
        text = Whole(block->GetUnits());
        return true;
    default:
        return false;
    }
}

namespace drawing_rows_detail {

// A typed row's text read both ways: as a plain number and as a whole one.
struct TypedNumbers {
    // Each is empty when its own parser refuses the text. A row tests the one it needs and refuses
    // the edit when that one is missing.
    std::optional<double> number;
    std::optional<int32_t> integer;
};

// The drawing's own settings; none for a row of the view or of its block.
std::optional<bool> SetSettingRow(KxDbDrawing& drawing, int propertyId, const TypedNumbers& typed)
{
    // The answer has three states: no value means that the row belongs to someone else and the
    // search goes on, false means that the row is handled here but the text was refused, and true
    // means that it was taken.
    switch (propertyId) {
    case kRowLinetypeScale:
        if (!typed.number)
            return false;
        drawing.SetLinetypeScale(*typed.number);
        return true;
    case kRowLineweight:
        if (!typed.integer)
            return false;
        drawing.SetLineweight(*typed.integer);
        return true;
    case kRowColor: {
        uint32_t color = 0;
        // The typed number is a place in the colour list, so it has to be turned into a colour
        // first; a place without one is refused before the drawing is touched.
        if (!typed.integer || !ColorAtListPosition(&drawing, *typed.integer, color))
            return false;
        drawing.SetColor(color);
        return true;
    }
    default:
        return std::nullopt;
    }
}

// The shown view's name and its page; none for a row of the block.
std::optional<bool> SetLayoutRow(KxDbDrawing& drawing, KxDbView& view, int propertyId, std::u16string_view text,
                                 const TypedNumbers& typed)
{
    KxLayoutSettings& layout = view.Layout();
    // Paper edits are made on this copy and handed over whole through SetPaper, so a refused text
    // leaves the layout's paper unchanged.
    KxPaperSize paper = layout.paper;
    switch (propertyId) {
    case kRowViewName:
        return drawing.Views().Rename(&view, text);
    case kRowPaperSize: {
        const std::vector<int32_t> codes = PaperSizeCodes();
        if (!typed.integer || std::find(codes.begin(), codes.end(), *typed.integer) == codes.end())
            return false;
        GetPaperSize(paper, *typed.integer);
        // The direction is taken from the layout and set after GetPaperSize has written to the
        // copy, so choosing another size keeps the sheet upright or lying as it was.
        paper.orientation = layout.paper.orientation != 0 ? kPaperLandscape : kPaperPortrait;
        view.SetPaper(paper);
        return true;
    }
    case kRowPaperOrientation:
        if (!typed.integer)
            return false;
        paper.orientation = *typed.integer != 0 ? kPaperLandscape : kPaperPortrait;
        view.SetPaper(paper);
        return true;
    case kRowPaperWidth:
    case kRowPaperHeight: {
        if (!typed.number)
            return false;
        const double millimetres = *typed.number / PaperUnitsPerMillimetre(layout);
        const bool width = propertyId == kRowPaperWidth;
        // Only the edited side changes and the other is passed on from the copy: a width of 300 mm
        // typed for a sheet of 210 by 297 gives 300 and 297.
        SetPaperDims(width ? millimetres : paper.width, width ? paper.height : millimetres, paper);
        view.SetPaper(paper);
        return true;
    }
    case kRowPaperOriginX:
    case kRowPaperOriginY:
        if (!typed.number)
            return false;
        (propertyId == kRowPaperOriginX ? layout.originX : layout.originY) = *typed.number;
        return true;
    default:
        return std::nullopt;
    }
}

// The shown block's base point and units.
bool SetBlockRow(KxDbDrawing& drawing, KxDbView& view, KxDbBlock& block, int propertyId, const TypedNumbers& typed)
{
    switch (propertyId) {
    case kRowBaseX:
    case kRowBaseY:
    case kRowBaseZ:
        if (!typed.number)
            return false;
        // The base point is set as a whole, so the two coordinates that were not typed are passed
        // back with their present values.
        block.SetBasePoint(propertyId == kRowBaseX ? *typed.number : block.BaseX(),
                           propertyId == kRowBaseY ? *typed.number : block.BaseY(),
                           propertyId == kRowBaseZ ? *typed.number : block.BaseZ());
        // This has to follow SetBasePoint, so that the view works from the block's new point.
        view.TakeBlockBasePoint();
        return true;
    case kRowUnits:
        if (!typed.integer)
            return false;
        // Model space takes its units from the drawing's insunits setting, while another block
        // keeps its own. For model space a code outside 0 to kMaxUnitsCode is ignored, and the
        // edit still answers true.
        if (block.IsModelSpace()) {
            if (*typed.integer >= 0 && *typed.integer <= kMaxUnitsCode)
                drawing.units.insunits = *typed.integer;
        } else {
            block.SetUnits(*typed.integer);
        }
        return true;
    default:
        // The view's centre and height are shown, not edited.
        return false;
    }
}

} // namespace drawing_rows_detail

bool KxDbDrawing::SetRowText(int propertyId, std::u16string_view text)
{
    using namespace drawing_rows_detail;
    const TypedNumbers typed{ParseBoxNumber(text), ParsePlainInteger(text)};
    if (KxDbSymbolTable* table = ChoiceTableOf(*this, propertyId)) {
        // The serial is looked up only in the table that the row stands for, so a number that is
        // no record's serial there is refused and the active record stays.
        KxDbTableRecord* record = typed.integer ? table->FindBySerial(*typed.integer) : nullptr;
        if (!record)
            return false;
        table->SetActiveRecord(record);
        return true;
    }
    // The condition asks whether there is an answer, not whether it is true: a refused linetype
    // scale gives an optional holding false, which ends the search here with false. Only an empty
    // one goes on to the view's rows.
    if (const std::optional<bool> taken = SetSettingRow(*this, propertyId, typed))
        return *taken;
    KxDbView* view = CurrentView(*this);
    if (!view)
        return false;
    if (const std::optional<bool> taken = SetLayoutRow(*this, *view, propertyId, text, typed))
        return *taken;
    KxDbBlock* block = view->Block();
    return block && SetBlockRow(*this, *view, *block, propertyId, typed);
}

} // namespace kx
