/*
 * Runs a dialog that edits the multiline styles of a drawing in place, with snapshots to go back
 * to. MlineStylesDialog takes the snapshots, passes messages to a MlineStylesRun and, on OK,
 * writes scale and justification to the drawing; other ways out restore the styles. In the run,
 * shown_ is the style on the right side, which may differ from the drawing's current one.
 * FillStyles fills the list, FillRight the fields and the preview, and Command carries input to
 * the style. Commands are dropped while filling_ is held, so that filling controls does not count
 * as input.
 */
#include "dialogs/mline_styles_dialog.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "dialogs/colour_dialog.h"
#include "dialogs/colour_item.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/input_value_dialog.h"
#include "dialogs/kept_dialog_position.h"
#include "dialogs/scratch_preview.h"
#include "dialogs/select_linetype_dialog.h"
#include "entities/entity_creation.h"
#include "entities/mline.h"
#include "foundation/engine_context.h"
#include "foundation/host_events.h"
#include "foundation/number_format.h"
#include "foundation/plain_number.h"
#include "foundation/printf_text.h"
#include "platform/core/utf.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <cstdlib>

namespace kx {

namespace mline_styles_dialog_detail {

namespace id = mline_styles_id;

constexpr int kHelpTopic = 37;
// Longer text from the name box is cut to this length before the rename.
constexpr size_t kMaxName = 159;
constexpr int kMaxScaleChars = 9;
constexpr size_t kMaxOffsetText = 30;
// Where the parts of an element row start, from the list's left edge.
constexpr int kOffsetLeft = 3, kColourLeft = 53, kLinetypeLeft = 133;

// Kept while the engine is loaded.
struct MlineStylesMemory {
    DialogScreenPosition position;
    // The element row of the latest click, -1 before the first; ElementClicked compares the next
    // click with it.
    int lastElementRow = -1;
};

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Multiline styles";
    t.width = 360;
    t.height = 250;
    // DrawItem paints the rows of both lists itself, yet the strings are kept as well, because it
    // reads the style names back with ListGetText.
    const std::uint32_t list = style::TabStop | style::Border | style::VScroll | list_box_style::Notify |
        list_box_style::OwnerDrawFixed | list_box_style::HasStrings;
    // Such a box switches its own mark on a click, so SwitchFlag only has to read the state it
    // finds.
    const std::uint32_t box = style::TabStop | button_style::AutoCheckBox;
    t.controls = {
        {control_class::Static, u"", id::CurrentLine, 7, 7, 200, 10, 0},
        {control_class::Static, u"", id::ScaleLabel, 7, 22, 60, 10, 0},
        {control_class::Edit, u"", id::Scale, 70, 20, 50, 12, style::TabStop | style::Border},
        {control_class::Static, u"", id::JustificationLabel, 130, 22, 80, 10, 0},
        {control_class::ComboBox, u"", id::Justification, 212, 20, 60, 60, style::TabStop | combo_style::DropDownList},
        {control_class::Button, u"New", id::New, 7, 38, 40, 14, style::TabStop},
        {control_class::Button, u"Delete", id::Delete, 50, 38, 40, 14, style::TabStop},
        {control_class::Button, u"Current", id::SetCurrent, 93, 38, 40, 14, style::TabStop},
        {control_class::ListBox, u"", id::Styles, 7, 56, 126, 160, list},
        {control_class::Static, u"", id::NameLabel, 140, 40, 30, 10, 0},
        {control_class::Edit, u"", id::Name, 172, 38, 100, 12, style::TabStop | style::Border},
        {control_class::Button, u"", id::Joints, 140, 56, 100, 10, box},
        {control_class::Button, u"", id::Caps, 140, 70, 100, 44, button_style::GroupBox},
        {control_class::Static, u"", id::StartHead, 190, 80, 20, 10, 0},
        {control_class::Static, u"", id::EndHead, 215, 80, 20, 10, 0},
        {control_class::Static, u"", id::LineHead, 146, 90, 40, 10, 0},
        {control_class::Static, u"", id::ArcHead, 146, 101, 40, 10, 0},
        {control_class::Button, u"", id::StartLine, 192, 90, 10, 10, box},
        {control_class::Button, u"", id::StartArc, 192, 101, 10, 10, box},
        {control_class::Button, u"", id::EndLine, 217, 90, 10, 10, box},
        {control_class::Button, u"", id::EndArc, 217, 101, 10, 10, box},
        {control_class::Static, u"", id::PreviewLabel, 250, 56, 100, 10, 0},
        {control_class::Static, u"", id::Preview, 250, 68, 102, 46, static_style::OwnerDraw | static_style::Sunken},
        {control_class::Button, u"", id::Elements, 140, 118, 212, 100, button_style::GroupBox},
        {control_class::Static, u"", id::OffsetHead, 147, 128, 30, 10, 0},
        {control_class::Static, u"", id::ColourHead, 180, 128, 40, 10, 0},
        {control_class::Static, u"", id::LinetypeHead, 230, 128, 50, 10, 0},
        {control_class::ListBox, u"", id::Lines, 146, 139, 200, 58, list},
        {control_class::Button, u"", id::AddLine, 146, 200, 50, 14, style::TabStop},
        {control_class::Button, u"", id::DeleteLine, 200, 200, 50, 14, style::TabStop},
        {control_class::Button, u"OK", kIdOk, 190, 228, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 246, 228, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 302, 228, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kMlineStylesTemplate, t);
}

std::u16string OffsetText(double offset)
{
    return FormatReal(offset, kFieldDecimals);
}

// The state of one opening of the dialog. Scale and justification are copies that reach the
// drawing only after OK, whereas changes to styles go straight into the drawing's own records.
class MlineStylesRun {
public:
    explicit MlineStylesRun(KxDbDrawing* drawing)
        : drawing_(drawing),
          memory_(EngineArea<MlineStylesMemory>()),
          scale_(drawing->units.cmlscale),
          justification_(drawing->units.cmljust),
          preview_(drawing, 0.95),
          mline_(NewMline(*preview_.Scratch().ModelSpace())),
          shown_(Current())
    {
        // The sample multiline for the preview. Its three vertices are made once, at the origin;
        // RebuildPreview only moves them and counts on there being three.
        mline_->SetFitType(0);
        mline_->SetClosed(false);
        for (int vertex = 0; vertex < 3; ++vertex)
            mline_->AddVertex(CGePoint(0, 0), 0);
    }

    double Scale() const { return scale_; }
    int Justification() const { return justification_; }

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::Move:
            place_.Track(dialog, kind);
            return 0;
        case platform::Message::DrawItem:
            return DrawItem(*reinterpret_cast<const platform::DrawItemInfo*>(l));
        case platform::Message::Command:
            // Filling controls can raise the same notifications as the user does. Without this
            // test, putting a style's name into the name box could run Rename.
            if (!filling_.IsSet())
                Command(dialog, platform::CommandId(w), platform::CommandCode(w));
            return 1;
        case platform::Message::Close:
            platform::EndDialog(dialog, kClosedResult);
            return 1;
        default:
            return 0;
        }
    }

private:
    KxDbMlineStyleTable& Styles() const { return drawing_->MlineStyles(); }
    KxDbMlineStyle* Current() const { return static_cast<KxDbMlineStyle*>(Styles().Active()); }
    bool ReadOnly() const { return drawing_->readOnly; }
    platform::Window* Item(int control) const { return platform::GetDialogItem(dialog_, control); }

    void Start(platform::Window* dialog)
    {
        dialog_ = dialog;
        // Held to the end of Start, because the combo box and the texts are filled after
        // FillStyles and FillRight have released their own holds.
        DialogUpdateGuard::Hold hold(filling_);
        place_.Place(dialog);
        SetDialogIcons(dialog);
        FillStyles();
        FillRight();
        // The order is fixed: the index in the combo box is used directly as the value of cmljust,
        // so top is 0, centre 1 and bottom 2.
        for (const char16_t* key : {u"DG_MLS_TOP", u"DG_MLS_CENTER", u"DG_MLS_BOTTOM"})
            platform::ComboAddString(Item(id::Justification), DialogText(key));
        platform::ComboSetCurSel(Item(id::Justification), justification_);
        SetDialogTexts(dialog, u"DG_MLSTYLES",
                       {{id::ScaleLabel, u"DG_MLS_CSCALE"},
                        {id::JustificationLabel, u"DG_MLS_CJUST"},
                        {id::New, u"DG_MLS_ADD"},
                        {id::Delete, u"DG_MLS_DELETE"},
                        {id::SetCurrent, u"DG_MLS_BTNCUR"},
                        {id::NameLabel, u"DG_MLS_NAME"},
                        {id::Joints, u"DG_MLS_JOINTS"},
                        {id::Caps, u"DG_MLS_CAPS"},
                        {id::StartHead, u"DG_MLS_START"},
                        {id::EndHead, u"DG_MLS_END"},
                        {id::LineHead, u"DG_MLS_LINE"},
                        {id::ArcHead, u"DG_MLS_OUTARC"},
                        {id::PreviewLabel, u"DG_MLS_PREVIEW"},
                        {id::Elements, u"DG_MLS_ELEMENTS"},
                        {id::OffsetHead, u"DG_MLS_OFFSET"},
                        {id::ColourHead, u"DG_MLS_COLOR"},
                        {id::LinetypeHead, u"DG_MLS_LINETYPE"},
                        {id::AddLine, u"DG_MLS_ADDLINE"},
                        {id::DeleteLine, u"DG_MLS_DELLINE"},
                        {platform::kIdOk, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Help, u"DG_HELP"}});
    }

    // The styles that are not deleted, in the engine's record order; the current one selected and
    // shown on the right.
    void FillStyles()
    {
        DialogUpdateGuard::Hold hold(filling_);
        platform::Window* list = Item(id::Styles);
        platform::ListResetContent(list);
        Styles().Sort();
        // The position counts sorted records, the index below counts rows of the list, and the two
        // part once a temporary record is skipped. With a temporary record in the middle of three,
        // the last has position 2 but index 1.
        for (int position = 0; position < Styles().IndexCount(); ++position) {
            KxDbTableRecord* style = Styles().IndexAt(position);
            if (style->IsTemporary())
                continue;
            const int index = platform::ListAddString(list, style->GetDisplayName());
            // Rows carry the serial and not a pointer, so that ShowSelectedStyle can look the
            // style up again and report one that is no longer found.
            platform::ListSetItemData(list, index, std::uintptr_t(style->Serial()));
            if (style == Current())
                platform::ListSetCurSel(list, index);
        }
        shown_ = Current();
    }

    void FillRight()
    {
        DialogUpdateGuard::Hold hold(filling_);
        KxDbMlineStyle* current = Current();
        platform::SetDialogItemText(
            dialog_, id::CurrentLine,
            FormatPrintf(DialogText(u"DG_MLS_CURRENT"), {current ? current->GetDisplayName() : std::u16string()}));
        platform::SetDialogItemText(dialog_, id::Scale, OffsetText(scale_));
        // Without a shown style only the line naming the current style and the scale are filled;
        // the other controls keep their content.
        if (!shown_)
            return;
        platform::SetDialogItemText(dialog_, id::Name, shown_->GetDisplayName());
        const struct {
            int control;
            uint32_t flag;
        } boxes[] = {{id::Joints, kMlineJoints},
                     {id::StartLine, kMlineStartLine},
                     {id::StartArc, kMlineStartArc},
                     {id::EndLine, kMlineEndLine},
                     {id::EndArc, kMlineEndArc}};
        for (const auto& box : boxes)
            platform::CheckDialogButton(dialog_, box.control, (shown_->Flags() & box.flag) ? 1 : 0);
        // Sorted before the rows are added, because a row number then serves as the line number:
        // DrawItem, DeleteLine and ElementClicked pass it on to the style unchanged.
        shown_->SortLines();
        platform::Window* lines = Item(id::Lines);
        platform::ListResetContent(lines);
        for (int line = 0; line < shown_->LineCount(); ++line)
            platform::ListAddString(lines, OffsetText(shown_->GetLineOffset(uint32_t(line))));
        // Refilling leaves no row selected, so there is nothing to delete; the button stays off
        // until a row is clicked or a line is added.
        platform::ListSetCurSel(lines, -1);
        platform::EnableWindow(Item(id::DeleteLine), false);
        platform::EnableWindow(Item(id::Name), !shown_->IsStandard());
        platform::EnableWindow(Item(id::Delete), !shown_->IsStandard());
        RebuildPreview();
    }

    // Three vertices across three times the width of the style's lines.
    void RebuildPreview()
    {
        if (!shown_)
            return;
        // For offsets 0.5 and -0.5 the width is 1 and w is 3, which puts the vertices at x = -3, 0
        // and 3. The length follows the style's width, so narrow and wide styles appear in the
        // same proportions, and the middle vertex gives joints a place to show.
        const double w = 3 * (shown_->MaxOffset() - shown_->MinOffset());
        mline_->SetStyle(shown_);
        for (int vertex = 0; vertex < 3; ++vertex)
            mline_->VertexAt(vertex)->SetPoint((vertex - 1) * w, 0);
        // The geometry is computed after both the style and the points are set, and handed to the
        // preview before the repaint is asked for.
        mline_->UpdateGeometry();
        preview_.Show(*mline_);
        platform::InvalidateRect(Item(id::Preview), nullptr, true);
    }

    std::intptr_t DrawItem(const platform::DrawItemInfo& item)
    {
        if (item.controlId == id::Preview) {
            preview_.Paint(item);
            return 1;
        }
        // A negative item number means there is no row to paint. It has to be turned away here,
        // before the number is cast to an unsigned line.
        if ((item.controlId != id::Styles && item.controlId != id::Lines) || item.itemId < 0 || !item.canvas)
            return 0;
        platform::Canvas& dc = *item.canvas;
        const bool selected = (item.state & platform::item_state::Selected) != 0;
        const platform::Color text = selected ? platform::kSelectionText : platform::kText;
        dc.FillRect(item.rect,
                    platform::Brush::SolidColor(selected ? platform::kSelection : platform::kWindowBackground));
        dc.SelectFont(platform::Font::DefaultGui());
        dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
        dc.SetTextColor(text);
        if (item.controlId == id::Styles) {
            dc.TextOut({item.rect.left + 1, item.rect.top + 2}, platform::ListGetText(item.control, item.itemId));
            return 1;
        }
        // Element rows are painted from the style and not from the strings of the list, so a row
        // without a line behind it must stop here.
        if (!shown_ || item.itemId >= shown_->LineCount())
            return 1;
        const auto line = uint32_t(item.itemId);
        dc.TextOut({item.rect.left + 2, item.rect.top + 2}, OffsetText(shown_->GetLineOffset(line)));
        // The colour part is painted from 52 to 131 and the linetype name from 135. ElementClicked
        // sorts clicks by matching limits, so a change to one needs the same change in the other.
        const platform::Rect band{item.rect.left + 52, item.rect.top, item.rect.left + 131, item.rect.bottom};
        DrawColorItemEx(shown_->GetLineColor(line), text, dc, band);
        // Set again so that the linetype name gets the row's own mode and colour, whatever
        // DrawColorItemEx left in the canvas.
        dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
        dc.SetTextColor(text);
        if (const KxDbLinetype* linetype = shown_->GetLineLinetype(line))
            dc.TextOut({item.rect.left + 135, item.rect.top + 2}, linetype->GetDisplayName());
        return 1;
    }

    void Command(platform::Window* dialog, int control, int code)
    {
        switch (control) {
        case id::Styles:
            if (code == platform::notify::ListSelChange || code == platform::notify::ListDoubleClick)
                ShowSelectedStyle(code == platform::notify::ListDoubleClick);
            break;
        case id::SetCurrent:
            if (!ReadOnly() && shown_) {
                // The shown style stays the same; FillRight is needed to renew the line that names
                // the current one.
                Styles().SetActiveRecord(shown_);
                FillRight();
            }
            break;
        case id::New:
            if (!ReadOnly() && Styles().Add(u""))
                FillStyles();
            break;
        // Not filtered by notification code, so the rename is tried at each message from the name
        // box and not just when the user leaves it.
        case id::Name:
            Rename();
            break;
        case id::Joints:
        case id::StartLine:
        case id::StartArc:
        case id::EndLine:
        case id::EndArc:
            SwitchFlag(control);
            break;
        case id::Justification:
            if (code == platform::notify::ComboSelChange)
                justification_ = platform::ComboGetCurSel(Item(id::Justification));
            break;
        case id::Lines:
            if (code == platform::notify::ListSelChange || code == platform::notify::ListDoubleClick)
                ElementClicked();
            break;
        case id::AddLine:
            // FillRight clears the selection and turns the delete button off, so the row is
            // selected and the button set only after it.
            if (!ReadOnly() && shown_ && shown_->AddLineAtZero()) {
                FillRight();
                platform::ListSetCurSel(Item(id::Lines), shown_->LineCount() - 1);
                platform::EnableWindow(Item(id::DeleteLine), shown_->LineCount() > 2);
            }
            break;
        case id::DeleteLine: {
            const int selected = platform::ListGetCurSel(Item(id::Lines));
            // A style keeps at least two lines: with three one may go, with two none. The test for
            // a selection comes before the cast, which would turn -1 into a huge line number.
            if (!ReadOnly() && shown_ && selected >= 0 && shown_->LineCount() > 2 &&
                shown_->DeleteLine(uint32_t(selected)))
                FillRight();
            break;
        }
        case platform::kIdOk:
            // The scale is read only here, while the dialog still exists; the justification has
            // followed its box all along. Whether the number is in range is decided later, in
            // ApplyToDrawing.
            scale_ = ReadDialogNumber(dialog, id::Scale, kMaxScaleChars);
            platform::EndDialog(dialog, platform::kIdOk);
            break;
        case platform::kIdCancel:
            platform::EndDialog(dialog, platform::kIdCancel);
            break;
        case id::Help:
            FireHostEvent<HostEvent::Help>(static_cast<void*>(drawing_), kHelpTopic);
            break;
        default:
            break;
        }
    }

    void ShowSelectedStyle(bool makeCurrent)
    {
        platform::Window* list = Item(id::Styles);
        const int index = platform::ListGetCurSel(list);
        if (index < 0)
            return;
        auto* style =
            static_cast<KxDbMlineStyle*>(Styles().FindBySerial(int32_t(platform::ListGetItemData(list, index))));
        // The list can be older than the table, so the serial may lead nowhere. The style shown so
        // far then stays.
        if (!style) {
            ShowRecordLostError(dialog_, DialogText(u"DG_MLS_LOST"));
            return;
        }
        shown_ = style;
        // A double click also makes the style current. In a read-only drawing it does no more than
        // a single click and just shows the style.
        if (makeCurrent && !ReadOnly())
            Styles().SetActiveRecord(style);
        FillRight();
    }

    // Taken unless the style is the standard one or another style has the name.
    void Rename()
    {
        if (!shown_ || ReadOnly())
            return;
        const std::u16string name = platform::GetDialogItemText(dialog_, id::Name).substr(0, kMaxName);
        if (Styles().Rename(shown_, name))
            platform::InvalidateRect(Item(id::Styles), nullptr, true);
        DialogUpdateGuard::Hold hold(filling_);
        platform::Window* list = Item(id::Styles);
        for (int index = 0; index < platform::ListGetCount(list); ++index)
            if (int32_t(platform::ListGetItemData(list, index)) == shown_->Serial()) {
                // The list holds its own copy of the name, which DrawItem paints, so the row has
                // to be replaced. Deleting it loses its serial and its selection, and both are put
                // back. The new row goes in at the same index, so the count and the loop stay
                // right.
                const bool selected = platform::ListGetCurSel(list) == index;
                platform::ListDeleteString(list, index);
                platform::ListInsertString(list, index, shown_->GetDisplayName());
                platform::ListSetItemData(list, index, std::uintptr_t(shown_->Serial()));
                if (selected)
                    platform::ListSetCurSel(list, index);
            }
    }

    void SwitchFlag(int control)
    {
        if (!shown_ || ReadOnly())
            return;
        const bool on = platform::IsDialogButtonChecked(dialog_, control) != 0;
        switch (control) {
        case id::Joints:
            shown_->SetJoints(on);
            break;
        case id::StartLine:
            shown_->SetStartLine(on);
            break;
        case id::StartArc:
            shown_->SetStartArc(on);
            break;
        case id::EndLine:
            shown_->SetEndLine(on);
            break;
        // Command calls this for the five flag boxes only, so what is left here is EndArc.
        default:
            shown_->SetEndArc(on);
            break;
        }
        RebuildPreview();
    }

    // A second click on a row edits the part under the pointer: the offset, the colour or the linetype.
    void ElementClicked()
    {
        if (!shown_)
            return;
        platform::Window* list = Item(id::Lines);
        platform::EnableWindow(Item(id::DeleteLine), shown_->LineCount() > 2);
        const int row = platform::ListGetCurSel(list);
        // The row is recorded at each click, even when nothing is edited. A click on row 2 after
        // one on row 1 only records it; the next click on row 2 goes on to edit.
        const bool again = row >= 0 && row == memory_.lastElementRow;
        memory_.lastElementRow = row;
        if (!again || ReadOnly())
            return;
        // Read once, before a dialog opens: the screen position places the input dialog, and its x
        // within the list picks the part to edit.
        const platform::Point pointer = platform::GetPointerPosition();
        const int x = platform::ScreenToClient(list, pointer).x;
        const auto line = uint32_t(row);
        bool changed = false;
        // From 3 to 51 is the offset, from 53 to 131 the colour, from 133 on the linetype. A click
        // at x = 20 asks for an offset and one at x = 60 for a colour, while 52 and 132 lie
        // between the parts and edit nothing.
        if (x >= kOffsetLeft && x <= 51) {
            std::u16string text = FormatReal(shown_->GetLineOffset(line), 5);
            if (InputValueDialog(pointer.x, pointer.y, dialog_, DialogText(u"MLS_OFF_TITLE"),
                                 DialogText(u"MLS_OFF_PROMPT"), text, kMaxOffsetText + 1)) {
                // strtod reads as much of the text as forms a number and gives 0 when it does not
                // begin with one.
                changed = shown_->SetLineOffset(
                    line, std::strtod(platform::Utf16ToUtf8(DecimalCommaAsPoint(text)).c_str(), nullptr));
            }
        } else if (x >= kColourLeft && x <= 131) {
            uint32_t colour = shown_->GetLineColor(line);
            // There may be no view, in which case the colour dialog is given null for the view
            // state.
            KxDbView* view = drawing_->Views().FirstView();
            if (ColorDialog(colour, dialog_, drawing_, view ? &view->State() : nullptr, true))
                changed = shown_->SetLineColor(line, colour);
        } else if (x >= kLinetypeLeft) {
            KxDbLinetype* linetype = shown_->GetLineLinetype(line);
            if (SelectLinetypeDialog(dialog_, *drawing_, linetype))
                changed = shown_->SetLineLinetype(line, linetype);
        }
        // Set only when a setter reported success. The offset string in the list is left as it
        // was, which does not show, because DrawItem takes offset, colour and linetype from the
        // style; a repaint is enough.
        if (changed) {
            platform::InvalidateRect(list, nullptr, true);
            RebuildPreview();
        }
    }

    // The order of the members matters, as they are initialised in it: memory_ comes before
    // place_, which is built on its position, and preview_ before mline_, which is created in the
    // preview's scratch model space.
    KxDbDrawing* drawing_;
    MlineStylesMemory& memory_;
    double scale_;
    int justification_;
    ScratchPreview preview_;
    KxDbMline* mline_;
    // The style on the right side, a record of the drawing. It is null when the drawing has no
    // current style, hence the tests before its use.
    KxDbMlineStyle* shown_;
    DialogUpdateGuard filling_;
    platform::Window* dialog_ = nullptr;
    KeptDialogPosition place_{memory_.position};
};

void ApplyToDrawing(KxDbDrawing& drawing, double scale, int justification)
{
    // A value out of range leaves the drawing's own in place. Both limits are excluded for the
    // scale, so 0 and 100000 are ignored, while 0, 1 and 2 are accepted for the justification; -1,
    // the index for no selection, is not.
    if (scale > 0 && scale < 100000)
        drawing.units.cmlscale = scale;
    if (justification >= 0 && justification <= 2)
        drawing.units.cmljust = justification;
    // ElementClicked changes offsets without calling SortLines, so lines may be out of order. All
    // styles are gone through, since more than the shown one may have been edited.
    for (KxDbTableRecord* style = drawing.MlineStyles().First(); style; style = style->NextRecord())
        static_cast<KxDbMlineStyle*>(style)->SortLines();
    // Comes after the sorting, so that the views are rebuilt from the final order of the lines.
    drawing.RegenViews(nullptr);
    drawing.MarkModified();
}

} // namespace mline_styles_dialog_detail

bool MlineStylesDialog(KxDbDrawing* drawing, platform::Window* parent)
{
    using namespace mline_styles_dialog_detail;
    if (!drawing)
        return false;
    RegisterTemplate();
    MlineStylesRun run(drawing);
    // Has to come before the dialog starts: from then on commands change the styles in place, and
    // RestoreSnapshot needs the state from before.
    drawing->MlineStyles().SaveSnapshots(true);
    const std::intptr_t answer =
        platform::DialogBox(kMlineStylesTemplate, parent,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            });
    if (answer == platform::kIdOk && !drawing->readOnly) {
        ApplyToDrawing(*drawing, run.Scale(), run.Justification());
        drawing->MlineStyles().SaveSnapshots(false);
        return true;
    }
    // Reached after Cancel, after closing the window and after OK in a read-only drawing. In that
    // last case nothing is applied to the drawing, yet the result is still true.
    for (KxDbTableRecord* style = drawing->MlineStyles().First(); style; style = style->NextRecord())
        static_cast<KxDbMlineStyle*>(style)->RestoreSnapshot();
    return answer == platform::kIdOk;
}

} // namespace kx
