// The Geometry page of the dimension style sheet: colours and lineweights of the dimension and
// extension lines, the extension lengths, the centre mark and the arrowheads.
#include "database/dim_style.h"
#include "database/drawing.h"
#include "dialogs/dim_style_dialog.h"
#include "dialogs/dim_style_pages.h"
#include "dialogs/lineweight_item.h"
#include "dialogs/lineweight_list_item.h"
#include "dialogs/lineweight_text.h"
#include "entities/dim_display.h"
#include "foundation/printf_text.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kx {

namespace dim_style_geometry_page_detail {

namespace id = dim_geometry_id;

// Side in pixels of the square an arrowhead picture is fitted into; DrawItem builds the box from
// it.
constexpr int kArrowPicture = 11;
// The values double as row numbers of the mark type list, so their order has to match the order in
// which Start adds the three texts.
enum MarkType { kMarkNone, kMarkMark, kMarkLine };

// Adds this page's controls to the common page template and registers the result under the page's
// name. The captions are left empty here; Start puts the texts in by control id.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t = DimStylePageTemplate(160, 112, 130, 80);
    // Rows of these lists are painted by the program, not by the control. DrawItem below paints
    // the lineweight and arrowhead rows and returns false for the colour lists; the mark type list
    // is plain text and takes the style without owner drawing.
    const std::uint32_t drawn =
        style::TabStop | style::VScroll | combo_style::DropDownList | combo_style::OwnerDrawFixed;
    const std::uint32_t plain = style::TabStop | style::VScroll | combo_style::DropDownList;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    const std::vector<ControlSpec> controls = {
        {control_class::Button, u"", id::LineGroup, 6, 4, 146, 46, button_style::GroupBox},
        {control_class::Static, u"", id::LineColourLabel, 12, 17, 50, 10, 0},
        {control_class::ComboBox, u"", id::LineColour, 64, 15, 82, 120, drawn},
        {control_class::Static, u"", id::LineWeightLabel, 12, 33, 50, 10, 0},
        {control_class::ComboBox, u"", id::LineWeight, 64, 31, 82, 120, drawn},
        {control_class::Button, u"", id::ExtGroup, 6, 54, 146, 78, button_style::GroupBox},
        {control_class::Static, u"", id::ExtColourLabel, 12, 67, 50, 10, 0},
        {control_class::ComboBox, u"", id::ExtColour, 64, 65, 82, 120, drawn},
        {control_class::Static, u"", id::ExtWeightLabel, 12, 83, 50, 10, 0},
        {control_class::ComboBox, u"", id::ExtWeight, 64, 81, 82, 120, drawn},
        {control_class::Static, u"", id::BeyondLabel, 12, 99, 80, 10, 0},
        {control_class::Edit, u"", id::Beyond, 96, 97, 50, 12, edit},
        {control_class::Static, u"", id::OffsetLabel, 12, 115, 80, 10, 0},
        {control_class::Edit, u"", id::Offset, 96, 113, 50, 12, edit},
        {control_class::Button, u"", id::MarkGroup, 6, 136, 146, 46, button_style::GroupBox},
        {control_class::Static, u"", id::MarkTypeLabel, 12, 149, 50, 10, 0},
        {control_class::ComboBox, u"", id::MarkType, 64, 147, 82, 60, plain},
        {control_class::Static, u"", id::MarkSizeLabel, 12, 165, 50, 10, 0},
        {control_class::Edit, u"", id::MarkSize, 96, 163, 50, 12, edit},
        {control_class::Button, u"", id::ArrowGroup, 158, 4, 136, 102, button_style::GroupBox},
        {control_class::Static, u"", id::Arrow1Label, 164, 17, 40, 10, 0},
        {control_class::ComboBox, u"", id::Arrow1, 206, 15, 82, 120, drawn},
        {control_class::Static, u"", id::Arrow2Label, 164, 35, 40, 10, 0},
        {control_class::ComboBox, u"", id::Arrow2, 206, 33, 82, 120, drawn},
        {control_class::Static, u"", id::LeaderArrowLabel, 164, 53, 40, 10, 0},
        {control_class::ComboBox, u"", id::LeaderArrow, 206, 51, 82, 120, drawn},
        {control_class::Static, u"", id::ArrowSizeLabel, 164, 71, 60, 10, 0},
        {control_class::Edit, u"", id::ArrowSize, 226, 69, 62, 12, edit},
    };
    t.controls.insert(t.controls.end(), controls.begin(), controls.end());
    RegisterDialogTemplate(kDimStyleGeometryTemplate, t);
}

// Each row carries its lineweight code as item data, so selecting and reading go by value and the
// order of the rows can change freely.
void FillLineweights(platform::Window* combo)
{
    // Emptied first, so that filling the same list twice does not double its rows.
    platform::ComboResetContent(combo);
    auto add = [combo](int32_t value) {
        // A negative code survives the unsigned item data: -1 is stored with all bits set, and the
        // readers cast it back through intptr_t to -1.
        platform::ComboSetItemData(combo, platform::ComboAddString(combo, LineweightText(value)),
                                   std::uintptr_t(value));
    };
    // The codes that are not widths come first, ahead of the standard widths.
    for (int32_t code : {kLineweightByLayer, kLineweightByBlock, kLineweightDefault})
        add(code);
    for (int32_t value : kStandardLineweights)
        add(value);
}

// The stored value selected; a value not in the list leaves it without a selection.
void SelectByValue(platform::Window* combo, int64_t value)
{
    // Stays -1 when no row matches, which clears the selection. SelectedLineweight then returns
    // the style's own value, so an unlisted lineweight is not lost when the page is read back.
    int selected = -1;
    for (int item = 0; item < platform::ComboGetCount(combo) && selected < 0; ++item)
        if (int64_t(std::intptr_t(platform::ComboGetItemData(combo, item))) == value)
            selected = item;
    platform::ComboSetCurSel(combo, selected);
}

// The code carried by the selected row, or the value passed in when nothing is selected.
int32_t SelectedLineweight(platform::Window* combo, int32_t otherwise)
{
    const int item = platform::ComboGetCurSel(combo);
    return item < 0 ? otherwise : int32_t(std::intptr_t(platform::ComboGetItemData(combo, item)));
}

// The row number is itself the arrow code, because Start adds the arrowheads in code order from 0.
// No item data is needed, but the lists must stay unsorted and complete.
int64_t SelectedArrow(platform::Window* combo, int64_t otherwise)
{
    const int item = platform::ComboGetCurSel(combo);
    return item < 0 ? otherwise : item;
}

// A code outside 0 to kDimArrowCount - 1 is shown as row 0.
void SelectArrow(platform::Window* combo, int64_t code)
{
    platform::ComboSetCurSel(combo, code >= 0 && code < kDimArrowCount ? int(code) : 0);
}

// The arrowhead's own outline, its tip on the left, fitted into the picture box.
void DrawArrowheadPicture(platform::Canvas& dc, int64_t code, const platform::Rect& box, platform::Color colour)
{
    // A fresh set of values with just the arrow code filled in goes to the dimension arrowhead
    // builder, so the picture has the shape the builder gives and does not vary with the size or
    // other settings of the edited style.
    KxDimStyleValues values;
    values.arrow1 = code;
    KxDimPath outline;
    bool filled = false;
    // A code that yields no outline, or fewer than two points, leaves the picture empty; the text
    // beside it is still written by DrawItem.
    if (!BuildDimArrowhead(values, KxDimArrow::first, CGePoint(0, 0), 0, outline, filled) || outline.size() < 2)
        return;
    // Bounding box of the outline, needed to centre and scale it.
    CGePoint low = outline.front(), high = outline.front();
    for (const CGePoint& p : outline) {
        low.Set(std::min(low.x, p.x), std::min(low.y, p.y));
        high.Set(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    // The larger of width and height decides the scale, so the proportions are kept. The tiny
    // lower bound prevents a division by zero when all points coincide.
    const double span = std::max({high.x - low.x, high.y - low.y, 1e-9});
    // One pixel less than the box, so that both end points fall inside it. With a box 11 wide and
    // an outline 4 long, the scale is 10 / 4 = 2.5 and the ends land at left + 5 - 5 and left + 5
    // + 5, the first and the eleventh pixel.
    const double scale = (box.Width() - 1) / span;
    const double middleX = (low.x + high.x) / 2, middleY = (low.y + high.y) / 2;
    std::vector<platform::Point> points;
    // The vertical offset is subtracted because y grows upwards in the outline and downwards on
    // the canvas.
    for (const CGePoint& p : outline)
        points.push_back({box.left + box.Width() / 2 + int(std::lround((p.x - middleX) * scale)),
                          box.top + box.Height() / 2 - int(std::lround((p.y - middleY) * scale))});
    // The canvas belongs to the caller, so the previous pen is kept and selected again at the end,
    // as is the brush in the filled case.
    const platform::Pen oldPen = dc.SelectPen(platform::Pen{platform::PenStyle::Solid, 1, colour});
    if (filled) {
        const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::SolidColor(colour));
        dc.Polygon(points);
        dc.SelectBrush(oldBrush);
    } else {
        // The last point is doubled instead of the first being added, so an open outline stays
        // open.
        points.push_back(points.back());
        dc.Polyline(points);
    }
    dc.SelectPen(oldPen);
}

// Moves values between the style and the controls: Fill shows them, Read takes them back, and
// Reads names the controls Read is meant for. The first and second arrowhead are left out of Reads
// and Read and go through Act, since changing one can change the other.
class GeometryPage : public DimStyleValuesPage {
public:
    explicit GeometryPage(DimStyleSheet& sheet) : DimStyleValuesPage(sheet, dim_style_page::Geometry) {}

private:
    // Puts in the texts and list rows that do not depend on the style shown. The lists must be
    // filled before Fill can select anything in them.
    void Start() override
    {
        SetDialogItemTexts(page_,
                           {{id::LineGroup, u"DG_DS_DIMLINE"},
                            {id::LineColourLabel, u"DG_DS_DIMCOLOR"},
                            {id::LineWeightLabel, u"DG_DS_DIMLW"},
                            {id::ExtGroup, u"DG_DS_EXT"},
                            {id::ExtColourLabel, u"DG_DS_EXTCOLOR"},
                            {id::ExtWeightLabel, u"DG_DS_EXTLW"},
                            {id::BeyondLabel, u"DG_DS_EXTEXT"},
                            {id::OffsetLabel, u"DG_DS_EXTOFF"},
                            {id::MarkGroup, u"DG_DS_CMARK"},
                            {id::MarkTypeLabel, u"DG_DS_CMARKTYPE"},
                            {id::MarkSizeLabel, u"DG_DS_CMARKSIZE"},
                            {id::ArrowGroup, u"DG_DS_ARROW"},
                            {id::Arrow1Label, u"DG_DS_ARR1"},
                            {id::Arrow2Label, u"DG_DS_ARR2"},
                            {id::LeaderArrowLabel, u"DG_DS_ARRLEADER"},
                            {id::ArrowSizeLabel, u"DG_DS_ARRSIZE"}});
        FillColourList(Item(id::LineColour));
        FillColourList(Item(id::ExtColour));
        FillLineweights(Item(id::LineWeight));
        FillLineweights(Item(id::ExtWeight));
        // Added in the order of the MarkType values, which Fill and Read use as row numbers.
        for (const char16_t* key : {u"DIMS_NONE", u"DIMS_MARK", u"DIMS_LINE"})
            platform::ComboAddString(Item(id::MarkType), DialogText(key));
        // Row number equals arrow code in all three lists; code 3, for example, gets its text from
        // the key DIMS_ARR_3. SelectArrow, SelectedArrow and DrawItem rely on this.
        for (int list : {id::Arrow1, id::Arrow2, id::LeaderArrow})
            for (int code = 0; code < kDimArrowCount; ++code)
                platform::ComboAddString(Item(list), DialogText(FormatPrintf(u"DIMS_ARR_%d", {code})));
    }

    void Fill(const KxDbDimStyle& style) override
    {
        const KxDimStyleValues& v = style.values;
        // The sign of the centre mark holds its type, so the size field shows the absolute value.
        for (auto [control, value] : {std::pair{id::Beyond, v.extensionBeyond},
                                      {id::Offset, v.extensionOffset},
                                      {id::MarkSize, std::fabs(v.centerMark)},
                                      {id::ArrowSize, v.arrowSize}})
            ShowNumber(control, value);
        // Zero means no mark, a positive value a mark, a negative one lines. A stored -2.5 appears
        // as size 2.5 with the line type selected.
        platform::ComboSetCurSel(Item(id::MarkType),
                                 v.centerMark == 0      ? kMarkNone
                                     : v.centerMark > 0 ? kMarkMark
                                                        : kMarkLine);
        SelectColour(Item(id::LineColour), v.dimLineColor);
        SelectColour(Item(id::ExtColour), v.extLineColor);
        SelectByValue(Item(id::LineWeight), v.dimLineWeight);
        SelectByValue(Item(id::ExtWeight), v.extLineWeight);
        SelectArrow(Item(id::Arrow1), v.arrow1);
        SelectArrow(Item(id::Arrow2), v.arrow2);
        SelectArrow(Item(id::LeaderArrow), v.leaderArrow);
    }

    // Arrow1 and Arrow2 are absent because Read does not take them; Act stores them.
    bool Reads(int control) const override
    {
        switch (control) {
        case id::LineColour:
        case id::LineWeight:
        case id::ExtColour:
        case id::ExtWeight:
        case id::Beyond:
        case id::Offset:
        case id::MarkType:
        case id::MarkSize:
        case id::LeaderArrow:
        case id::ArrowSize:
            return true;
        default:
            return false;
        }
    }

    // Takes the controls listed in Reads together, whichever of them changed. The style's present
    // value goes along with each reading as the one to fall back on; for the lists it is kept when
    // nothing is selected.
    void Read(KxDbDimStyle& style) override
    {
        KxDimStyleValues& v = style.values;
        v.extensionBeyond = ReadNumber(id::Beyond, v.extensionBeyond);
        v.extensionOffset = ReadNumber(id::Offset, v.extensionOffset);
        v.arrowSize = ReadNumber(id::ArrowSize, v.arrowSize);
        // The sign is dropped from what was typed, so it cannot alter the type: -3 gives 3 for a
        // mark and -3 for lines. A size of 0 stores zero under either type, which Fill then shows
        // as no mark.
        const double size = std::fabs(ReadNumber(id::MarkSize, std::fabs(v.centerMark)));
        switch (platform::ComboGetCurSel(Item(id::MarkType))) {
        case kMarkNone:
            v.centerMark = 0;
            break;
        case kMarkLine:
            v.centerMark = -size;
            break;
        case kMarkMark:
            v.centerMark = size;
            break;
        // With no type selected the stored centre mark stays as it is.
        default:
            break;
        }
        v.leaderArrow = SelectedArrow(Item(id::LeaderArrow), v.leaderArrow);
        v.dimLineColor = SelectedColour(Item(id::LineColour), v.dimLineColor);
        v.extLineColor = SelectedColour(Item(id::ExtColour), v.extLineColor);
        v.dimLineWeight = SelectedLineweight(Item(id::LineWeight), v.dimLineWeight);
        v.extLineWeight = SelectedLineweight(Item(id::ExtWeight), v.extLineWeight);
    }

    // A second arrowhead that matched the first follows it.
    bool Act(KxDbDimStyle& style, int control, int code) override
    {
        // Just a new selection in a list counts; other notices from the arrow lists change
        // nothing.
        if (code != platform::notify::ComboSelChange)
            return false;
        KxDimStyleValues& v = style.values;
        if (control == id::Arrow1) {
            // Kept before it is overwritten, as the comparison below needs the old code. With both
            // at 3, choosing 5 for the first makes both 5; had the second been 4, it would stay 4.
            const int64_t before = v.arrow1;
            v.arrow1 = SelectedArrow(Item(id::Arrow1), v.arrow1);
            if (v.arrow2 == before) {
                v.arrow2 = v.arrow1;
                // Marks the page as being filled while the second list is moved by code, since its
                // value is already stored in the style.
                DialogUpdateGuard::Hold hold(Filling());
                SelectArrow(Item(id::Arrow2), v.arrow2);
            }
            return true;
        }
        if (control == id::Arrow2) {
            v.arrow2 = SelectedArrow(Item(id::Arrow2), v.arrow2);
            return true;
        }
        return false;
    }

    bool DrawItem(const platform::DrawItemInfo& item) override
    {
        // A negative item number means there is no row to paint, as in a list without a selection.
        if (item.itemId < 0 || !item.canvas)
            return false;
        platform::Canvas& dc = *item.canvas;
        const bool selected = (item.state & platform::item_state::Selected) != 0;
        // The whole row is filled first, which wipes the previous highlight; the text then goes
        // over it with a transparent background.
        dc.FillRect(item.rect,
                    platform::Brush::SolidColor(selected ? platform::kSelection : platform::kWindowBackground));
        dc.SelectFont(platform::Font::DefaultGui());
        dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
        dc.SetTextColor(selected ? platform::kSelectionText : platform::kText);
        switch (item.controlId) {
        case id::LineWeight:
        case id::ExtWeight:
            // The lineweight comes from the item data set by FillLineweights. The drawing's
            // default is passed along for the row that stands for it.
            DrawLineweightItem(item.rect, dc, sheet_.drawing, int32_t(std::intptr_t(item.itemData)),
                               sheet_.drawing.DefaultLineweight());
            return true;
        case id::Arrow1:
        case id::Arrow2:
        case id::LeaderArrow:
            // The item number serves as the arrow code. The box is centred vertically: in a row 16
            // high it runs from (16 - 11) / 2 = 2 to (16 + 11) / 2 = 13, which is 11 high. It
            // spans 7 to 18 across, so the text at 23 clears it by 5 pixels.
            DrawArrowheadPicture(dc, item.itemId,
                                 {item.rect.left + 7, item.rect.top + (item.rect.Height() - kArrowPicture) / 2,
                                  item.rect.left + 7 + kArrowPicture,
                                  item.rect.top + (item.rect.Height() + kArrowPicture) / 2},
                                 selected ? platform::kSelectionText : platform::kText);
            dc.TextOut({item.rect.left + 23, item.rect.top + 2}, platform::ComboGetText(item.control, item.itemId));
            return true;
        default:
            return false;
        }
    }
};

} // namespace dim_style_geometry_page_detail

// The template has to be registered under its name before the page can be created from it. The
// page object is handed over in a shared pointer, and nothing here keeps another reference.
platform::DialogProc DimStyleGeometryPage(DimStyleSheet& sheet)
{
    using namespace dim_style_geometry_page_detail;
    RegisterTemplate();
    return DimStylePageProc(std::make_shared<GeometryPage>(sheet));
}

} // namespace kx
