/*
 * Runs the property sheet that edits a drawing's dimension styles in place, with a live sample,
 * and undoes the edits unless the user presses OK. DimStyleDialog sets up the DimStyleSheet that
 * the pages share, records the styles, builds the sample and shows the sheet. A page passes its
 * messages to AnswerDimStylePage first, then reads its controls into the edited style and rebuilds
 * the sample. The Apply notification sets the sheet's result, which decides between ApplyToDrawing
 * and StylesAtOpening::PutBack. The helper objects undo their work in destructors, so the order
 * and scope of their declarations matter.
 */
#include "dialogs/dim_style_dialog.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "dialogs/colour_item.h"
#include "dialogs/dim_style_pages.h"
#include "dialogs/dim_style_sample.h"
#include "dialogs/view_preview.h"
#include "foundation/engine_context.h"
#include "foundation/host_events.h"
#include "foundation/number_format.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/window.h"

#include <vector>

namespace kx {

namespace dim_style_dialog_detail {

// The sample's block and view are added to the drawing's own tables under these names, beside the
// user's records, until SampleWhileOpen removes them.
constexpr char16_t kSampleBlockName[] = u"*@# DimStyle Block #@*";
constexpr char16_t kSampleViewName[] = u"*@# DimStyle View #@*";
constexpr double kSampleFill = 0.97;
constexpr int kSheetLeft = 200, kSheetTop = 320;
// Colour 256 and the colours 0 to 255. AnswerDimStylePage also recognises a colour list by this
// count, so filling and drawing must share it.
constexpr int kColourItems = 257;

// The page last shown, kept in the engine's area so that the next opening of the sheet starts
// there.
struct DimStyleMemory {
    int page = dim_style_page::List;
};

// The sample's entities must not reach the host as added entities.
class AddEntityEventHeld {
public:
    AddEntityEventHeld()
        : saved_(reinterpret_cast<HostEventCallback<HostEvent::AddEntity>>(
              HostEvents().slots[size_t(HostEvent::AddEntity)]))
    {
        // The callback was saved in the initialiser list, before this line clears the slot. If the
        // host had none, null is saved and null is put back.
        RegisterHostEvent<HostEvent::AddEntity>(nullptr);
    }
    ~AddEntityEventHeld() { RegisterHostEvent<HostEvent::AddEntity>(saved_); }
    AddEntityEventHeld(const AddEntityEventHeld&) = delete;
    AddEntityEventHeld& operator=(const AddEntityEventHeld&) = delete;

private:
    HostEventCallback<HostEvent::AddEntity> saved_;
};

// The styles as they were at opening, for Cancel to put back.
class StylesAtOpening {
public:
    explicit StylesAtOpening(KxDbDimStyleTable& table) : table_(table), current_(table.Active())
    {
        for (KxDbTableRecord* record = table.First(); record; record = record->NextRecord()) {
            auto* style = static_cast<KxDbDimStyle*>(record);
            // The snapshot has a second use: PutBack takes a style without one as added while the
            // sheet was open.
            style->SaveSnapshot(true);
            kept_.push_back({style, style->values, style->TextStyle()});
        }
    }

    void PutBack()
    {
        // New styles go first, then the old ones get their contents back, and the active style is
        // set last, when the table again holds just the styles from opening. The next record is
        // fetched before Remove, because the removed one can no longer be relied on for it.
        for (KxDbTableRecord* record = table_.First(); record;) {
            KxDbTableRecord* next = record->NextRecord();
            if (!record->HasSnapshot())
                table_.Remove(record);
            record = next;
        }
        for (const Kept& kept : kept_) {
            kept.style->RestoreSnapshot();
            kept.style->values = kept.values;
            kept.style->SetTextStyle(kept.textStyle);
        }
        table_.SetActiveRecord(current_);
    }

    ~StylesAtOpening()
    {
        // Walks the table and not kept_, because after OK ApplyToDrawing may have removed styles
        // that kept_ still points to.
        for (KxDbTableRecord* record = table_.First(); record; record = record->NextRecord())
            record->SaveSnapshot(false);
    }
    StylesAtOpening(const StylesAtOpening&) = delete;
    StylesAtOpening& operator=(const StylesAtOpening&) = delete;

private:
    struct Kept {
        KxDbDimStyle* style;
        KxDimStyleValues values;
        KxDbTextStyle* textStyle;
    };
    KxDbDimStyleTable& table_;
    KxDbTableRecord* current_;
    std::vector<Kept> kept_;
};

// The sample's block and view, which exist only while the sheet is open; the edited style is
// forgotten with them.
class SampleWhileOpen {
public:
    explicit SampleWhileOpen(DimStyleSheet& sheet) : sheet_(sheet)
    {
        sheet.sampleBlock = sheet.drawing.Blocks().Add(nullptr, kSampleBlockName);
        // Without a block or a view the sheet still works: RebuildSample and PaintSample test the
        // pointers and leave the preview empty.
        if (!sheet.sampleBlock)
            return;
        // The block is filled before the view on it is made and regenerated, so the first paint
        // already shows the edited style.
        if (sheet.edited)
            BuildDimStyleSample(*sheet.sampleBlock, *sheet.edited);
        sheet.sampleView = sheet.drawing.Views().Add(kSampleViewName, sheet.sampleBlock);
        if (!sheet.sampleView)
            return;
        sheet.sampleView->State().gridOn = false;
        sheet.sampleView->State().showLineweights = false;
        sheet.sampleView->Regen(nullptr);
    }
    ~SampleWhileOpen()
    {
        // Runs before the styles are applied or put back, either of which may remove the edited
        // one, so that neither the sheet nor KxDbDimStyle is left pointing to it. The view goes
        // before the block it was made on.
        sheet_.Edit(nullptr);
        if (sheet_.sampleView)
            sheet_.drawing.Views().Remove(sheet_.sampleView);
        if (sheet_.sampleBlock)
            sheet_.drawing.Blocks().Delete(sheet_.sampleBlock);
    }
    SampleWhileOpen(const SampleWhileOpen&) = delete;
    SampleWhileOpen& operator=(const SampleWhileOpen&) = delete;

private:
    DimStyleSheet& sheet_;
};

// OK: the styles marked deleted go (unless something took them up meanwhile), and every dimension
// and leader measures and draws itself again in its style's new settings.
void ApplyToDrawing(KxDbDrawing& drawing)
{
    KxDbDimStyleTable& styles = drawing.DimStyles();
    for (KxDbTableRecord* style = styles.First(); style;) {
        KxDbTableRecord* next = style->NextRecord();
        // IsTemporary is the mark of a deleted style here. One that the drawing still references
        // stays in the table, so nothing is left pointing to a removed style.
        if (style->IsTemporary() && !drawing.IsReferenced(*style))
            styles.Remove(style);
        style = next;
    }
    // The dimensions are marked and the fonts bound before the views regenerate, so that the
    // redraw uses the new settings.
    drawing.MarkDimsForRegen();
    for (KxDbTableRecord* style = drawing.TextStyles().First(); style; style = style->NextRecord())
        static_cast<KxDbTextStyle*>(style)->BindFont();
    drawing.RegenViews(nullptr);
    drawing.MarkModified();
}

void PaintSample(const DimStyleSheet& sheet, const platform::DrawItemInfo& item)
{
    if (sheet.sampleView && item.canvas)
        PaintViewPreview(sheet.sampleView->State(), item, false, kSampleFill);
}

} // namespace dim_style_dialog_detail

KxDbDimStyleTable& DimStyleSheet::Styles() const
{
    return drawing.DimStyles();
}

bool DimStyleSheet::Locked() const
{
    return drawing.readOnly;
}

void DimStyleSheet::Edit(KxDbDimStyle* style)
{
    // The sheet's pointer and the one KxDbDimStyle holds have to agree, so the edited style should
    // be changed through this method and not by assigning the field.
    edited = style;
    KxDbDimStyle::SetEdited(style);
}

void DimStyleSheet::RebuildSample(platform::Window* page) const
{
    if (!edited || !sampleBlock)
        return;
    BuildDimStyleSample(*sampleBlock, *edited);
    if (sampleView)
        sampleView->Regen(nullptr);
    // A null page rebuilds the sample without repainting a control.
    if (page)
        platform::InvalidateRect(platform::GetDialogItem(page, kDimStylePreviewId), nullptr, true);
}

// Makes a page template holding just the owner-drawn sample; a page with controls of its own adds
// them to the result before registering it.
platform::DialogTemplate DimStylePageTemplate(int sampleLeft, int sampleTop, int sampleWidth, int sampleHeight)
{
    platform::DialogTemplate t;
    t.width = 300;
    t.height = 200;
    t.controls = {{platform::control_class::Static, u"", kDimStylePreviewId, sampleLeft, sampleTop, sampleWidth,
                   sampleHeight, platform::static_style::OwnerDraw | platform::static_style::Sunken}};
    return t;
}

bool AnswerDimStylePage(DimStyleSheet& sheet, int page, std::uint32_t kind, std::intptr_t lparam,
                        std::uint32_t& notifyCode)
{
    using namespace dim_style_dialog_detail;
    // Cleared first so that a page never acts on an old code. Notifications return false even when
    // handled here, with the code passed back, so that the page can do its own part, such as
    // filling its controls on SetActive.
    notifyCode = 0;
    if (kind == platform::Message::DrawItem) {
        const auto& item = *reinterpret_cast<const platform::DrawItemInfo*>(lparam);
        if (item.controlId == kDimStylePreviewId) {
            PaintSample(sheet, item);
            return true;
        }
        // A combo box of any other length is left to the page's own DrawItem. A negative itemId
        // means there is no item to draw.
        if (item.type == platform::ControlType::ComboBox && item.itemId >= 0 && item.canvas &&
            platform::ComboGetCount(item.control) == kColourItems) {
            DrawColorItem(uint32_t(item.itemData), *item.canvas, item.rect);
            return true;
        }
        return false;
    }
    if (kind != platform::Message::Notify)
        return false;
    const auto* header = reinterpret_cast<const platform::NotifyHeader*>(lparam);
    notifyCode = header->code;
    if (notifyCode == platform::property_sheet_notify::SetActive) {
        // Stored at every page change and not on closing, so the page is remembered after Cancel
        // too.
        EngineArea<DimStyleMemory>().page = page;
        std::u16string caption = DialogText(u"DG_DIMSTYLE");
        if (page != dim_style_page::List && sheet.edited)
            caption = DialogText(u"DG_DIMSTYLE2") + u" " + sheet.edited->GetDisplayName();
        platform::SetWindowText(header->from, caption);
        // Placed at the first activation only, so a sheet the user has moved stays put when the
        // page changes. It is done here because ShowPropertySheet does not return until the sheet
        // closes, and header->from gives access to its window.
        if (!sheet.placed) {
            sheet.placed = true;
            const platform::Rect at = platform::GetWindowRect(header->from);
            platform::MoveWindow(header->from, kSheetLeft, kSheetTop, at.Width(), at.Height());
            SetDialogIcons(header->from);
        }
        // The pages act on the styles at once; an Apply button would only repeat OK.
        platform::ShowWindow(platform::GetDialogItem(header->from, platform::property_sheet_id::Apply), false);
    } else if (notifyCode == platform::property_sheet_notify::Apply) {
        // With the Apply button hidden, this notification comes from OK. A sheet closed in another
        // way leaves the result unset, and DimStyleDialog then puts the styles back.
        sheet.result = 1;
    }
    return false;
}

void FillColourList(platform::Window* combo)
{
    using namespace dim_style_dialog_detail;
    platform::ComboResetContent(combo);
    for (int item = 0; item < kColourItems; ++item) {
        // Item 0 is colour 256, item 1 is colour 0 and item 256 is colour 255. The strings are
        // empty because DrawColorItem paints the entry from its item data.
        const int colour = item == 0 ? 256 : item - 1;
        platform::ComboSetItemData(combo, platform::ComboAddString(combo, u""), std::uintptr_t(colour));
    }
}

void SelectColour(platform::Window* combo, int32_t colour)
{
    // A colour that is not in the list ends as -1, which selects nothing. SelectedColour then
    // returns its fallback, so a caller that passes the stored colour there keeps it.
    int selected = -1;
    for (int item = 0; item < platform::ComboGetCount(combo) && selected < 0; ++item)
        if (int32_t(platform::ComboGetItemData(combo, item)) == colour)
            selected = item;
    platform::ComboSetCurSel(combo, selected);
}

int32_t SelectedColour(platform::Window* combo, int32_t otherwise)
{
    const int item = platform::ComboGetCurSel(combo);
    return item < 0 ? otherwise : int32_t(platform::ComboGetItemData(combo, item));
}

std::intptr_t DimStyleValuesPage::Handle(platform::Window* page, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
{
    std::uint32_t notify = 0;
    if (AnswerDimStylePage(sheet_, index_, kind, l, notify))
        return 1;
    switch (kind) {
    case platform::Message::InitDialog: {
        page_ = page;
        // Held while Start fills the controls, so the commands this raises are not taken for the
        // user's edits.
        DialogUpdateGuard::Hold hold(Filling());
        Start();
        return 0;
    }
    case platform::Message::DrawItem:
        return DrawItem(*reinterpret_cast<const platform::DrawItemInfo*>(l)) ? 1 : 0;
    case platform::Message::Notify:
        // Filled at every activation, because another page may have changed the style or chosen a
        // different one. filledFrom_ records whose values the controls show, so that they are
        // never read into another style.
        if (notify == platform::property_sheet_notify::SetActive && sheet_.edited) {
            DialogUpdateGuard::Hold hold(Filling());
            Fill(*sheet_.edited);
            filledFrom_ = sheet_.edited;
        } else if (notify == platform::property_sheet_notify::KillActive ||
                   notify == platform::property_sheet_notify::Apply) {
            ReadUnlessLocked();
        }
        return 0;
    case platform::Message::Command: {
        // A command is dropped while the page fills itself, in a read-only drawing, with no style
        // to edit, or when the controls show a style other than the edited one. Answering 1 still
        // marks it as handled.
        if (Filling().IsSet() || sheet_.Locked() || !sheet_.edited || filledFrom_ != sheet_.edited)
            return 1;
        const int control = platform::CommandId(w);
        // Act is tried first for every control. If it returns true for a control that Reads does
        // not name, the sample is rebuilt without reading the page, so what Act changed is not
        // overwritten from the controls.
        if (Act(*sheet_.edited, control, platform::CommandCode(w)) || Reads(control)) {
            if (Reads(control))
                Read(*sheet_.edited);
            sheet_.RebuildSample(page_);
        }
        return 1;
    }
    default:
        return 0;
    }
}

void DimStyleValuesPage::ReadUnlessLocked()
{
    // Also covers a page that was never opened: page_ or filledFrom_ is then unset, and the style
    // keeps its values.
    if (page_ && sheet_.edited && filledFrom_ == sheet_.edited && !sheet_.Locked())
        Read(*sheet_.edited);
}

void DimStyleValuesPage::ShowText(int control, const std::u16string& text)
{
    platform::SetDialogItemText(page_, control, text);
    shown_[control] = text;
}

bool DimStyleValuesPage::Edited(int control) const
{
    // A control that was never filled through ShowText counts as edited, so its text is read. Text
    // changed and then typed back exactly counts as unedited.
    const auto shown = shown_.find(control);
    return shown == shown_.end() || platform::GetDialogItemText(page_, control) != shown->second;
}

void DimStyleValuesPage::ShowNumber(int control, double value)
{
    ShowText(control, FormatReal(value, kFieldDecimals));
}

double DimStyleValuesPage::ReadNumber(int control, double stored) const
{
    // The field shows the value rounded to kFieldDecimals. Reading back untouched text would store
    // the rounded number, so 1/3 would lose digits just by visiting the page; the stored value is
    // returned instead.
    return Edited(control) ? ReadDialogNumber(page_, control, kDimStyleNumberChars) : stored;
}

platform::DialogProc DimStylePreviewPage(DimStyleSheet& sheet)
{
    // On the 300 x 200 page this leaves a margin of 4 units on every side.
    platform::DialogTemplate t = DimStylePageTemplate(4, 4, 292, 192);
    platform::RegisterDialogTemplate(kDimStylePreviewTemplate, t);
    // The sheet is captured by reference, so it has to outlive the page; in DimStyleDialog it is
    // declared outside the block that shows the sheet.
    return [&sheet](platform::Window* page, std::uint32_t kind, std::uintptr_t, std::intptr_t l) -> std::intptr_t {
        std::uint32_t notify = 0;
        if (AnswerDimStylePage(sheet, dim_style_page::Preview, kind, l, notify))
            return 1;
        if (kind == platform::Message::InitDialog)
            sheet.RebuildSample(page);
        return 0;
    };
}

int& RememberedDimStylePage()
{
    return EngineArea<dim_style_dialog_detail::DimStyleMemory>().page;
}

int DimStyleDialog(platform::Window* parent, KxDbDrawing& drawing)
{
    using namespace dim_style_dialog_detail;
    // Read before anything touches the drawing, since adding the sample or editing a style may
    // mark it as modified.
    const bool wasModified = drawing.IsModified();
    // Declared first and so destroyed last: the host hears of no added entity while the sample is
    // built and removed or while the styles are applied or put back.
    AddEntityEventHeld noAddEvents;
    DimStyleSheet sheet(drawing);
    // The active style is the first one edited. It has to be set before SampleWhileOpen, whose
    // constructor draws the sample from it.
    sheet.Edit(static_cast<KxDbDimStyle*>(drawing.DimStyles().Active()));
    StylesAtOpening before(drawing.DimStyles());
    {
        // The inner block removes the sample before the result is acted on, so its entities are
        // gone when ApplyToDrawing asks whether a deleted style is still referenced.
        SampleWhileOpen sample(sheet);
        const platform::PropertySheetPage pages[] = {
            {kDimStyleListTemplate, DialogText(u"DG_DS_CAPLIST"), DimStyleListPage(sheet)},
            {kDimStyleGeometryTemplate, DialogText(u"DG_DS_CAPGEOM"), DimStyleGeometryPage(sheet)},
            {kDimStyleTextTemplate, DialogText(u"DG_DS_CAPTEXT"), DimStyleTextPage(sheet)},
            {kDimStyleUnitsTemplate, DialogText(u"DG_DS_CAPUNIT"), DimStyleUnitsPage(sheet)},
            {kDimStylePreviewTemplate, DialogText(u"DG_DS_CAPPICT"), DimStylePreviewPage(sheet)},
        };
        platform::ShowPropertySheet(parent, DialogText(u"DG_DIMSTYLE"), {std::begin(pages), std::end(pages)},
                                    RememberedDimStylePage());
    }
    if (sheet.result == 1) {
        ApplyToDrawing(drawing);
    } else {
        before.PutBack();
        // Cleared only if the drawing was unmodified at opening, so Cancel does not hide earlier
        // unsaved changes.
        if (!wasModified)
            drawing.ClearModified();
    }
    return sheet.result;
}

} // namespace kx
