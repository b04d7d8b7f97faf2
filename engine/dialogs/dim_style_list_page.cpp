// The List page of the dimension style sheet: the styles, the shown style's name, the current style,
// and New, Delete and Set Current.
#include "database/block.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "dialogs/dim_style_dialog.h"
#include "dialogs/dim_style_pages.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace kx {

namespace dim_style_list_page_detail {

namespace id = dim_list_id;

// Counted in char16_t units; Rename cuts longer input to this length.
constexpr size_t kMaxNameChars = 100;

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t = DimStylePageTemplate(140, 58, 150, 110);
    // Notify makes the list report selection changes, which Command acts on. No sorting style is
    // set, so the rows keep the order FillList adds them in.
    const std::uint32_t list = style::TabStop | style::Border | style::VScroll | list_box_style::Notify |
        list_box_style::OwnerDrawFixed | list_box_style::HasStrings;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    const std::vector<ControlSpec> controls = {
        {control_class::Static, u"", id::StylesLabel, 8, 8, 120, 10, 0},
        {control_class::ListBox, u"", id::Styles, 8, 20, 124, 148, list},
        {control_class::Static, u"", id::NameLabel, 140, 8, 50, 10, 0},
        {control_class::Edit, u"", id::Name, 192, 6, 98, 12, edit},
        {control_class::Static, u"", id::CurrentLabel, 140, 26, 60, 10, 0},
        {control_class::Static, u"", id::Current, 202, 26, 88, 10, 0},
        {control_class::Static, u"", id::PreviewLabel, 140, 46, 60, 10, 0},
        {control_class::Button, u"", id::New, 8, 176, 60, 14, style::TabStop},
        {control_class::Button, u"", id::Delete, 72, 176, 60, 14, style::TabStop},
        {control_class::Button, u"", id::SetCurrent, 140, 176, 70, 14, style::TabStop},
    };
    t.controls.insert(t.controls.end(), controls.begin(), controls.end());
    RegisterDialogTemplate(kDimStyleListTemplate, t);
}

// Works on the style table rather than on one style's values, so it answers its messages itself.
// The selected row decides which style the sheet edits: filling the list and clicking a row both
// end in TakeSelection, which hands the style to the sheet.
class ListPage {
public:
    explicit ListPage(DimStyleSheet& sheet) : sheet_(sheet) {}

    std::intptr_t Handle(platform::Window* page, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        // The handling common to the sheet's pages gets each message first; what it answers does
        // not reach the switch below.
        std::uint32_t notify = 0;
        if (AnswerDimStylePage(sheet_, dim_style_page::List, kind, l, notify))
            return 1;
        switch (kind) {
        case platform::Message::InitDialog:
            // Set before Start, because Item looks the controls up through it.
            page_ = page;
            Start();
            return 0;
        case platform::Message::DrawItem:
            return DrawItem(*reinterpret_cast<const platform::DrawItemInfo*>(l));
        case platform::Message::Command:
            // Controls also send notices when code changes them. While the flag is set they are
            // dropped; otherwise writing the name field in ShowNames would come back as a rename.
            if (!Filling().IsSet())
                Command(platform::CommandId(w), platform::CommandCode(w));
            return 1;
        default:
            return 0;
        }
    }

private:
    DialogUpdateGuard& Filling() { return sheet_.filling[dim_style_page::List]; }
    platform::Window* Item(int control) const { return platform::GetDialogItem(page_, control); }

    void Start()
    {
        SetDialogItemTexts(page_,
                           {{id::StylesLabel, u"DG_DS_STYLES"},
                            {id::NameLabel, u"DG_DS_NAME"},
                            {id::CurrentLabel, u"DG_DS_CURRENT"},
                            {id::PreviewLabel, u"DG_DS_PREVIEW"},
                            {id::New, u"DG_NEW"},
                            {id::Delete, u"DG_DELETE"},
                            {id::SetCurrent, u"DG_DS_SETCUR"}});
        FillList(sheet_.Styles().Active());
    }

    // The styles not marked deleted, sorted, with the given one selected and shown.
    void FillList(const KxDbTableRecord* selected)
    {
        {
            // Held for this inner block alone, so it is released before TakeSelection runs.
            DialogUpdateGuard::Hold hold(Filling());
            platform::Window* list = Item(id::Styles);
            platform::ListResetContent(list);
            // Sorted on every refill, so a new or renamed style moves to its place here.
            sheet_.Styles().Sort();
            for (int position = 0; position < sheet_.Styles().IndexCount(); ++position) {
                KxDbTableRecord* style = sheet_.Styles().IndexAt(position);
                // The temporary flag is this page's mark for a deleted style, set in Delete.
                if (style->IsTemporary())
                    continue;
                const int index = platform::ListAddString(list, style->GetDisplayName());
                // The row carries the record's id, since skipped styles make row and table
                // position differ: with position 1 deleted, position 2 becomes row 1.
                platform::ListSetItemData(list, index, std::uintptr_t(style->id));
                if (style == selected)
                    platform::ListSetCurSel(list, index);
            }
        }
        // Notices sent during the fill were dropped, so the selection is taken explicitly.
        TakeSelection();
    }

    // Makes the selected row's style the edited one. With nothing selected, the style edited so
    // far remains.
    void TakeSelection()
    {
        platform::Window* list = Item(id::Styles);
        const int index = platform::ListGetCurSel(list);
        if (index < 0)
            return;
        auto* style = static_cast<KxDbDimStyle*>(sheet_.Styles().FindById(platform::ListGetItemData(list, index)));
        // The id no longer leads to a record; the edited style is left unchanged.
        if (!style) {
            ShowRecordLostError(page_, DialogText(u"DG_DS_LOST"));
            return;
        }
        // Comes before ShowNames, which reads the edited style from the sheet.
        sheet_.Edit(style);
        ShowNames();
        // The standard style keeps its name and cannot be deleted; Rename and Delete test this
        // again themselves.
        platform::EnableWindow(Item(id::Name), !style->IsStandard());
        platform::EnableWindow(Item(id::Delete), !style->IsStandard());
        sheet_.RebuildSample(page_);
    }

    // Shows the edited style's name and the current style's; the latter is blank when there is no
    // current style. Needs an edited style to be set.
    void ShowNames()
    {
        DialogUpdateGuard::Hold hold(Filling());
        platform::SetDialogItemText(page_, id::Name, sheet_.edited->GetDisplayName());
        const KxDbTableRecord* current = sheet_.Styles().Active();
        platform::SetDialogItemText(page_, id::Current, current ? current->GetDisplayName() : std::u16string());
    }

    std::intptr_t DrawItem(const platform::DrawItemInfo& item)
    {
        if (item.controlId != id::Styles || !item.canvas)
            return 0;
        platform::Canvas& dc = *item.canvas;
        const bool selected = (item.state & platform::item_state::Selected) != 0;
        platform::Rect back = item.rect;
        // The last row may reach past the bottom of the list, so its fill is cut there: a row from
        // 96 to 112 in a list 100 high is filled to 100.
        back.bottom = std::min(back.bottom, platform::GetClientRect(item.control).bottom);
        dc.FillRect(back, platform::Brush::SolidColor(selected ? platform::kSelection : platform::kWindowBackground));
        // An empty list still gets its background painted.
        if (item.itemId < 0)
            return 1;
        // The name is read from the record, not from the string stored in the row, so after a
        // rename a repaint is enough to show the new one.
        const KxDbTableRecord* style = sheet_.Styles().FindById(item.itemData);
        dc.SelectFont(platform::Font::DefaultGui());
        dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
        dc.SetTextColor(selected ? platform::kSelectionText : platform::kText);
        if (style)
            dc.TextOut({item.rect.left + 1, item.rect.top + 2}, style->GetDisplayName());
        return 1;
    }

    void Command(int control, int code)
    {
        switch (control) {
        case id::Styles:
            if (code == platform::notify::ListSelChange)
                TakeSelection();
            break;
        // Any notice from the name field leads here, whatever its code, so the name is applied
        // while it is being typed.
        case id::Name:
            Rename();
            break;
        case id::New:
            if (sheet_.Locked())
                break;
            // The new style is selected by the refill and so becomes the edited one. If none is
            // added, the list stays as it is.
            if (KxDbDimStyle* style = sheet_.Styles().Add(u""))
                FillList(style);
            break;
        case id::Delete:
            Delete();
            break;
        case id::SetCurrent:
            // The rows and their selection do not change, so refreshing the names is enough.
            if (!sheet_.Locked() && sheet_.edited) {
                sheet_.Styles().SetActiveRecord(sheet_.edited);
                ShowNames();
            }
            break;
        default:
            break;
        }
    }

    void Rename()
    {
        if (sheet_.Locked() || !sheet_.edited || sheet_.edited->IsStandard())
            return;
        const std::u16string name = platform::GetDialogItemText(page_, id::Name).substr(0, kMaxNameChars);
        // A refused name leaves the record and the list alone. An accepted one is only repainted;
        // the row keeps its place until the next FillList, so typing does not make it jump.
        if (sheet_.Styles().RenameRecord(sheet_.edited, name))
            platform::InvalidateRect(Item(id::Styles), nullptr, true);
    }

    // The style is marked deleted and goes at OK; the standard style, the current one and a style
    // something uses stay.
    void Delete()
    {
        KxDbDimStyle* style = sheet_.edited;
        if (sheet_.Locked() || !style)
            return;
        // The sample's own dimensions do not count as a use.
        if (sheet_.sampleBlock)
            sheet_.sampleBlock->Clear(nullptr);
        // The sample is already empty at this point, so a refusal has to build it again. On
        // success the refill does that through TakeSelection.
        if (style->IsStandard() || style == sheet_.Styles().Active() || sheet_.drawing.IsReferenced(*style)) {
            sheet_.RebuildSample(page_);
            ShowDialogWarning(page_, u"DG_DS_NODEL");
            return;
        }
        // The record stays in the table and is merely skipped by FillList. The selection moves to
        // the current style, which cannot be the one just marked, as the test above excludes it.
        style->SetTemporary(true);
        FillList(sheet_.Styles().Active());
    }

    // Held by reference, so the sheet must outlive the page.
    DimStyleSheet& sheet_;
    // Null until the InitDialog message arrives.
    platform::Window* page_ = nullptr;
};

} // namespace dim_style_list_page_detail

// Registers the template, then wraps a new page object bound to the sheet into the dialog
// procedure.
platform::DialogProc DimStyleListPage(DimStyleSheet& sheet)
{
    using namespace dim_style_list_page_detail;
    RegisterTemplate();
    return DimStylePageProc(std::make_shared<ListPage>(sheet));
}

} // namespace kx
