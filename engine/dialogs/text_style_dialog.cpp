/*
 * Runs the text styles manager, a resizable dialog with a grid of the drawing's styles and a
 * preview of sample text. Each grid row points at a style record, and cell edits, clicks and
 * buttons change that record at once. The preview copies the selected style into a scratch
 * drawing, so the sample text never uses the user's records directly. Deleting a style just marks
 * it; once the dialog has ended with OK, ApplyToDrawing removes the marked styles and refreshes
 * the drawing. TextStyleRun holds everything the dialog needs and has to outlive the modal call.
 */
#include "dialogs/text_style_dialog.h"

#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/grid_control.h"
#include "dialogs/scratch_preview.h"
#include "dialogs/select_font_dialog.h"
#include "dialogs/text_style_pictures.h"
#include "entities/entity_creation.h"
#include "entities/text.h"
#include "foundation/engine_settings.h"
#include "foundation/font.h"
#include "foundation/ge_angle.h"
#include "foundation/host_events.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/printf_text.h"
#include "platform/core/utf.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/paint.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace kx {

namespace text_style_dialog_detail {

namespace id = text_style_id;
namespace col = text_style_column;

// This must equal the number of entries in the AddColumns table. It is also the number of widths
// kept when the dialog ends.
constexpr int kColumnCount = 10;
constexpr int kHelpTopic = 10;
constexpr size_t kMaxPreviewText = 63;
// It stands in when the stored sample text is empty at the time the dialog opens.
constexpr std::u16string_view kDefaultPreviewText = u"ABCDefgh 1234567890";
constexpr platform::Size kMinimumSize{399, 299};
constexpr platform::Color kMismatchedFont = platform::Rgb(192, 0, 0);

double ToDegrees(double radians)
{
    return radians * kDegreesPerRadian;
}

// The whole text read as a decimal number; none for anything else.
bool ReadDecimal(std::u16string_view text, double& value)
{
    const std::string narrow = platform::Utf16ToUtf8(text);
    const char* start = narrow.c_str();
    char* end = nullptr;
    const double read = std::strtod(start, &end);
    // No characters were converted, as for an empty text or one that starts with a letter that
    // begins no number.
    if (end == start)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    // Trailing blanks are allowed but nothing else is: "2.5 " gives 2.5, while "2.5x" is refused.
    // The finiteness test turns away "nan" and values too large for a double, such as "1e999". The
    // caller's value is left untouched on refusal.
    if (*end != 0 || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

int CompareValues(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareTexts(const std::u16string& a, const std::u16string& b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The test compares addresses with the active record of the style's own drawing, so a copy of the
// current style does not count as current.
bool IsCurrentStyle(const KxDbTextStyle& style)
{
    return style.Drawing()->TextStyles().Active() == &style;
}

// One grid row for one style. It keeps just the pointer, so each cell shows the record's present
// values and a changed style needs a repaint instead of a new row. The record has to stay in the
// table as long as the row exists, which is why marked styles are removed after the dialog has
// closed.
class CTsRow : public CVyTRow {
public:
    explicit CTsRow(KxDbTextStyle* textStyle) : style(textStyle) {}

    std::u16string GetCellText(CVyCtrlGrid&, int32_t column) override
    {
        switch (column) {
        case col::Name:
            return style->GetDisplayName();
        case col::Font:
            return style->FontFile();
        case col::Height:
            return FormatReal(style->Height(), 3);
        case col::Width:
            return FormatReal(style->WidthFactor(), 3);
        case col::Oblique:
            // The record holds radians; the cell shows degrees with two decimals, and EditCell
            // converts them back.
            return FormatReal(ToDegrees(style->Oblique()), 2);
        case col::UpsideDown:
            return std::u16string(GetLangText((style->Flags() & kTextStyleUpsideDown) ? u"PROP_YES" : u"PROP_NO"));
        case col::Backwards:
            return std::u16string(GetLangText((style->Flags() & kTextStyleBackward) ? u"PROP_YES" : u"PROP_NO"));
        case col::Refs:
            return FormatPrintf(u"%d", {style->useCount});
        case col::Description:
            return style->Description();
        default:
            return {};
        }
    }

    bool EditCell(CVyCtrlGrid&, int32_t column, std::u16string_view text) override
    {
        // This refuses every edit in a read-only drawing, whichever way the editor was opened.
        if (style->Drawing()->readOnly)
            return false;
        double value = 0;
        switch (column) {
        case col::Name:
            // The standard style keeps its name. For other styles the table does the renaming and
            // its answer decides whether the edit counts as accepted.
            return !style->IsStandard() && style->Drawing()->TextStyles().RenameRecord(style, text);
        case col::Height:
            if (!ReadDecimal(text, value))
                return false;
            style->SetHeight(value);
            return true;
        case col::Width:
            if (!ReadDecimal(text, value))
                return false;
            style->SetWidthFactor(value);
            return true;
        case col::Oblique:
            if (!ReadDecimal(text, value))
                return false;
            // Degrees are typed and radians stored: 15 becomes about 0.2618.
            style->SetOblique(value * kRadiansPerDegree);
            return true;
        case col::Description:
            style->SetDescription(text);
            return true;
        default:
            return false;
        }
    }

    int Compare(const CVyTRow& otherRow, int32_t column, bool ascending) const override
    {
        const KxDbTextStyle& a = *style;
        // The cast is unchecked and relies on the grid holding CTsRow rows alone, which is what
        // Fill and AddStyle put into it.
        const KxDbTextStyle& b = *static_cast<const CTsRow&>(otherRow).style;
        int result = 0;
        switch (column) {
        case col::Status:
            // The current style ranks above all others whatever its use count; the rest are ranked
            // by that count. With counts of 5 and 2 and the second one current, the second ranks
            // higher.
            result = IsCurrentStyle(a) != IsCurrentStyle(b) ? (IsCurrentStyle(a) ? 1 : -1)
                                                            : CompareValues(a.useCount, b.useCount);
            break;
        case col::Name:
            result = CompareTexts(a.GetDisplayName(), b.GetDisplayName());
            break;
        case col::Font:
            // Sorting uses the name of the bound font, with an empty text for a style that has
            // none, whereas the cell begins with the style's font file.
            result = CompareTexts(a.Font() ? a.Font()->Name() : std::u16string(),
                                  b.Font() ? b.Font()->Name() : std::u16string());
            break;
        case col::Height:
            result = CompareValues(a.Height(), b.Height());
            break;
        case col::Width:
            result = CompareValues(a.WidthFactor(), b.WidthFactor());
            break;
        case col::Oblique:
            result = CompareValues(a.Oblique(), b.Oblique());
            break;
        case col::Refs:
            result = CompareValues(a.useCount, b.useCount);
            break;
        case col::Description:
            result = CompareTexts(a.Description(), b.Description());
            break;
        default:
            break;
        }
        // Descending order reverses the sign, so equal rows stay equal in both directions.
        return ascending ? result : -result;
    }

    KxDbTextStyle* style;
};

// A null row gives a null style, so callers can pass the grid's current row without testing it
// first.
KxDbTextStyle* StyleOf(CVyTRow* row)
{
    return row ? static_cast<CTsRow*>(row)->style : nullptr;
}

bool CannotBeDeleted(const KxDbTextStyle& style)
{
    // Anything that still points at the style (a dimension style, a multi-line text...) would be left
    // with a dangling style when it goes.
    return style.IsStandard() || IsCurrentStyle(style) || (style.Flags() & kTextStyleNoDeleteNoCurrent) ||
        style.useCount > 0 || style.Drawing()->IsReferenced(style);
}

// The grid is not among these controls; Start creates it under id::Grid. The positions are
// starting values that Layout replaces, but Layout reads the sizes of several controls and keeps
// them.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Text Styles Manager";
    t.width = 400;
    t.height = 266;
    t.style = style::SizeFrame;
    t.controls = {
        {control_class::Button, u"", id::New, 4, 4, 15, 15, style::TabStop},
        {control_class::Button, u"", id::Delete, 20, 4, 15, 15, style::TabStop},
        {control_class::Button, u"", id::Current, 36, 4, 15, 15, style::TabStop},
        {control_class::Static, u"", id::CurrentLine, 56, 5, 300, 10, 0},
        {control_class::Button, u"Preview", id::PreviewGroup, 4, 180, 330, 80, button_style::GroupBox},
        {control_class::Static, u"", id::Preview, 80, 192, 250, 64, static_style::OwnerDraw | static_style::Sunken},
        {control_class::Edit, u"", id::PreviewText, 10, 192, 66, 12, style::TabStop | style::Border},
        {control_class::Button, u"Update", id::Update, 10, 208, 50, 14, style::TabStop},
        {control_class::Button, u"OK", id::Ok, 344, 210, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 344, 228, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 344, 246, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kTextStyleTemplate, t);
}

// The row last clicked in each of the five editable columns; a second click there opens the editor.
struct ClickMemory {
    CVyTRow* name = nullptr;
    CVyTRow* height = nullptr;
    CVyTRow* width = nullptr;
    CVyTRow* oblique = nullptr;
    CVyTRow* description = nullptr;

    // The result points at the slot itself, so Click can both compare and update it. Null means
    // that the column has no text editor.
    CVyTRow** Of(int32_t column)
    {
        switch (column) {
        case col::Name:
            return &name;
        case col::Height:
            return &height;
        case col::Width:
            return &width;
        case col::Oblique:
            return &oblique;
        case col::Description:
            return &description;
        default:
            return nullptr;
        }
    }
    void ForgetNameAndDescription() { name = description = nullptr; }
};

class TextStyleRun {
public:
    // The initialisers run in the order in which the members are declared. The sample text is
    // created inside the preview's scratch drawing, so preview_ has to be declared before text_.
    explicit TextStyleRun(KxDbDrawing* drawing)
        : drawing_(drawing),
          place_("DGTS"),
          preview_(drawing, 0.97),
          text_(NewText(*preview_.Scratch().ModelSpace()))
    {
        // This refers to the stored setting itself, so filling in the default also changes the
        // setting and the edit box shows the same text later.
        std::u16string& sample = CurrentSettings().styleSampleText;
        if (sample.empty())
            sample = kDefaultPreviewText;
        text_->SetHeight(1.0);
        text_->SetText(sample);
        drawing_->MarkUsedObjects();
    }

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        // Layout comes first because the frame handler below may take the size message and return.
        if (kind == platform::Message::Size)
            Layout(dialog);
        // Messages taken by the frame handler end here. Sizing is answered with 1 and the others
        // with 0.
        if (place_.HandleFrame(dialog, kind, w, l, kMinimumSize))
            return kind == platform::Message::Sizing ? 1 : 0;
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::DrawItem: {
            // For this message the last parameter carries the address of the drawing information.
            // Owner-drawn items other than the preview are left to default handling.
            const auto& item = *reinterpret_cast<const platform::DrawItemInfo*>(l);
            if (item.controlId != id::Preview)
                return 0;
            preview_.Paint(item);
            return 1;
        }
        case platform::Message::Command:
            Command(dialog, platform::CommandId(w));
            return 1;
        case platform::Message::Close:
            // The close box goes through End like the buttons do, so the column widths are kept in
            // this case too.
            End(dialog, kClosedResult);
            return 1;
        default:
            return 0;
        }
    }

private:
    bool ReadOnly() const { return drawing_->readOnly; }

    void Start(platform::Window* dialog)
    {
        // The window is stored first because Fill leads to ShowCurrentLine, which writes to a
        // control of dialog_.
        dialog_ = dialog;
        place_.Restore(dialog);
        SetDialogIcons(dialog);
        SetDialogTexts(dialog, u"DG_TEXTSTYLES",
                       {{id::PreviewGroup, u"DG_TS_PREVIEW"},
                        {id::Update, u"DG_TS_BTNPREVIEW"},
                        {id::Ok, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Help, u"DG_HELP"}});
        MakeButtons(dialog);
        platform::SetDialogItemText(dialog, id::PreviewText, CurrentSettings().styleSampleText);
        // The columns and handlers are in place before the grid window is created and filled.
        AddColumns();
        // PaintCell receives a reference, so this handler counts on being called with a real row.
        grid_.OnCellPaint = [this](platform::Canvas& dc, const platform::Rect& cell, CVyCtrlGrid&, CVyTRow* row,
                                   int32_t column) { PaintCell(dc, cell, *StyleOf(row), column); };
        grid_.OnCellClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t column, bool& startEdit) {
            Click(row, column, startEdit);
        };
        // SetCurrent works on the grid's current row, not on the row passed here. Columns where a
        // double click would compete with editing a value or switching a flag are left out.
        grid_.OnDoubleClick = [this](CVyCtrlGrid&, CVyTRow*, int32_t column, bool&) {
            if (column == col::Status || column == col::Name || column == col::Description)
                SetCurrent();
        };
        grid_.OnCurrentRowChanged = [this](CVyCtrlGrid&, CVyTRow* row) { ShowStyle(StyleOf(row)); };
        grid_.Create(6, 34, 100, 100, dialog, id::Grid);
        Fill();
        // Layout does nothing until the grid window exists, so it has to be called once more at
        // the end, when all the controls are there.
        Layout(dialog);
    }

    void MakeButtons(platform::Window* dialog)
    {
        tooltip_ = platform::CreateToolTip(dialog);
        platform::ToolTipSetDelay(tooltip_, 500);
        const struct {
            int control;
            TextStylePicture picture;
            const char16_t* tip;
        } buttons[] = {{id::New, TextStylePicture::New, u"DG_TS_TT_NEW"},
                       {id::Delete, TextStylePicture::Delete, u"DG_TS_TT_DELETE"},
                       {id::Current, TextStylePicture::SetCurrent, u"DG_TS_TT_CURRENT"}};
        for (const auto& button : buttons) {
            platform::Window* window = platform::GetDialogItem(dialog, button.control);
            platform::SetButtonPicture(window, MakeTextStylePicture(button.picture));
            // The tip is cut to 62 characters before it is handed to the tooltip.
            platform::ToolTipAddTool(tooltip_, window, std::uintptr_t(button.control), platform::GetClientRect(window),
                                     DialogText(button.tip).substr(0, 62), false);
        }
        // The order is fixed by PaintCell, which picks pictures by index: 0 current, 1 marked
        // deleted, 2 in use, 3 unused.
        pictures_ = {MakeTextStylePicture(TextStylePicture::Current), MakeTextStylePicture(TextStylePicture::Deleted),
                     MakeTextStylePicture(TextStylePicture::Referenced),
                     MakeTextStylePicture(TextStylePicture::Unused)};
    }

    void AddColumns()
    {
        // Entries must stand in the order of the text_style_column values, since the loop index
        // becomes the column number that the cell code switches on. The owner-painted columns are
        // the four that PaintCell has a branch for: status, font, upside down and backwards.
        const struct {
            int32_t kind;
            const char16_t* key;
            int width;
        } columns[kColumnCount] = {
            {grid_kind::OwnerPainted, u"DG_TS_H_STATUS", 50},
            {grid_kind::Left, u"DG_TS_H_NAME", 150},
            {grid_kind::OwnerPainted | grid_kind::Action, u"DG_TS_H_FONT", 150},
            {grid_kind::Right | grid_kind::Action, u"DG_TS_H_HEIGHT", 50},
            {grid_kind::Right | grid_kind::Action, u"DG_TS_H_WIDTH", 50},
            {grid_kind::Right | grid_kind::Action, u"DG_TS_H_OBLIQ", 50},
            {grid_kind::OwnerPainted | grid_kind::Action, u"DG_TS_H_UPDOWN", 50},
            {grid_kind::OwnerPainted | grid_kind::Action, u"DG_TS_H_BACKWA", 50},
            {grid_kind::Right, u"DG_TS_H_REFS", 50},
            {grid_kind::Left, u"DG_TS_H_DESCR", 250},
        };
        grid_.columnCount = 0;
        // The width kept for the column number is asked for first, with the width in the table
        // passed along as the default.
        for (int column = 0; column < kColumnCount; ++column)
            grid_.AddColumn(columns[column].kind, column, DialogText(columns[column].key),
                            place_.ColumnWidth(column, columns[column].width), true);
    }

    void Fill()
    {
        grid_.DeleteAllRows();
        for (KxDbTableRecord* record = drawing_->TextStyles().First(); record; record = record->NextRecord()) {
            grid_.rows.Emplace<CTsRow>(static_cast<KxDbTextStyle*>(record));
            // The count is raised by hand beside each row that is added. AddStyle follows the same
            // pattern, and both call Rebuild afterwards.
            ++grid_.rowCount;
        }
        grid_.sortColumn = col::Name;
        grid_.sortAscending = true;
        grid_.currentColumn = col::Name;
        grid_.Rebuild();
        // The row is looked up after Rebuild, because RowOf goes through the grid line by line.
        // Without an active style the lookup gives null.
        grid_.SelectRow(RowOf(drawing_->TextStyles().Active()));
        ShowCurrentLine();
    }

    // Searches the grid line by line for the row whose style is this very record, and gives null
    // when no row has it.
    CVyTRow* RowOf(const KxDbTableRecord* style) const
    {
        for (int line = 0; line < grid_.rowCount; ++line)
            if (StyleOf(grid_.GetRowAt(line)) == style)
                return grid_.GetRowAt(line);
        return nullptr;
    }

    void PaintCell(platform::Canvas& dc, const platform::Rect& cell, const KxDbTextStyle& style, int32_t column)
    {
        if (column == col::Status) {
            // The order of the tests sets the priority: current comes before marked deleted, and
            // marked deleted before in use. A marked style with a use count of 3 therefore shows
            // picture 1.
            const size_t picture = IsCurrentStyle(style) ? 0 : style.IsTemporary() ? 1 : style.useCount > 0 ? 2 : 3;
            if (pictures_[picture])
                dc.Blit({cell.left + 2, cell.top + 1}, *pictures_[picture], {0, 0, 16, 15});
        } else if (column == col::Font) {
            // A style whose font cannot be found shows, in red, the font drawn in its place.
            std::u16string text = style.FontFile();
            // If the file is "plan.shx" and the bound font is named "txt", the cell reads
            // "plan.shx (txt)".
            if (style.Font() && !style.Font()->MatchesFileName(style.FontFile())) {
                dc.SetTextColor(kMismatchedFont);
                text += u" (" + style.Font()->Name() + u")";
            }
            dc.TextOut({cell.left + 1, cell.top + 1}, text);
        } else if (column == col::UpsideDown || column == col::Backwards) {
            // A temporary row supplies the same yes or no text as the grid's own rows. The const
            // is cast away just to satisfy the constructor; GetCellText changes nothing in the
            // style.
            CTsRow row(const_cast<KxDbTextStyle*>(&style));
            dc.SetTextAlign(platform::text_align::kRight);
            dc.TextOut({cell.right - 3, cell.top + 1}, row.GetCellText(grid_, column));
            // Left alignment is restored because the same canvas may go on to paint cells that
            // position their text from the left.
            dc.SetTextAlign(platform::text_align::kLeft);
        }
    }

    void Click(CVyTRow* row, int32_t column, bool& startEdit)
    {
        // In a read-only drawing a click neither opens an editor nor switches a flag.
        if (ReadOnly())
            return;
        KxDbTextStyle* style = StyleOf(row);
        ShowStyle(style);
        // The first click on an editable cell just remembers its row, and a second click in that
        // column on the same row starts the editor. Clicking Height on row A and then on row B
        // starts nothing; a further click on B does.
        if (CVyTRow** last = clicks_.Of(column)) {
            startEdit = *last == row;
            *last = row;
            // A click on a number column also clears the remembered name and description, so
            // returning to one of those takes two clicks again. The three number columns do not
            // clear one another.
            if (column == col::Height || column == col::Width || column == col::Oblique)
                clicks_.ForgetNameAndDescription();
            return;
        }
        if (column == col::Status || column == col::Refs) {
            // Clicking one of these two columns resets the memory of all five editable columns.
            clicks_ = {};
            return;
        }
        clicks_.ForgetNameAndDescription();
        if (column == col::Font) {
            // The font dialog starts from the bound font's name, or from the stored file name when
            // no font is bound, and writes the choice back into this string.
            std::u16string font = style->Font() ? style->Font()->Name() : style->FontFile();
            if (SelectFontDialog(dialog_, font, drawing_)) {
                style->SetFontFile(font);
                // Binding follows the change of file, so that the style picks up the newly chosen
                // font.
                style->BindFont();
            }
        } else if (column == col::UpsideDown) {
            // The new value is the opposite of the present one, so each click switches the flag.
            style->SetFlagBit1(!(style->Flags() & kTextStyleUpsideDown));
        } else if (column == col::Backwards) {
            style->SetFlagBit2(!(style->Flags() & kTextStyleBackward));
        }
        // The style was shown once at the top of the method; it is shown again because the font or
        // a flag may have changed since.
        ShowStyle(style);
    }

    // The sample text in the style, at height 1.
    void ShowStyle(KxDbTextStyle* style)
    {
        if (style) {
            // The scratch drawing's first style is overwritten each time, so going through many
            // rows does not pile up styles there.
            KxDbTextStyle* copy = preview_.Scratch().TextStyles().FirstStyle();
            copy->CopyFrom(*style);
            copy->BindFont();
            text_->SetTextStyle(copy);
            // The explicit values follow SetTextStyle so that they hold whatever that call sets on
            // the text. The height is fixed at 1, so a style's own height does not affect the size
            // of the sample.
            text_->SetHeight(1.0);
            text_->SetOblique(style->Oblique());
            text_->SetWidthFactor(style->WidthFactor());
            text_->SetBackward((style->Flags() & kTextStyleBackward) != 0);
            text_->SetUpsideDown((style->Flags() & kTextStyleUpsideDown) != 0);
        }
        // With no style the previous sample is simply shown again.
        preview_.Show(*text_);
        if (dialog_)
            platform::InvalidateRect(platform::GetDialogItem(dialog_, id::Preview), nullptr, true);
    }

    void ShowCurrentLine()
    {
        const auto* current = static_cast<const KxDbTextStyle*>(drawing_->TextStyles().Active());
        // The finished line reads label, name and description with " : " between them; an empty
        // description is left out together with its separator.
        std::u16string line = DialogText(u"DG_TS_CURRENT") + u" : ";
        if (current) {
            line += current->GetDisplayName();
            if (!current->Description().empty())
                line += u" : " + current->Description();
        }
        platform::SetDialogItemText(dialog_, id::CurrentLine, line);
    }

    void Command(platform::Window* dialog, int control)
    {
        switch (control) {
        case id::New:
            // New and Delete have no check of their own for a read-only drawing, so it is made
            // here before they are called.
            if (!ReadOnly())
                AddStyle();
            break;
        case id::Delete:
            if (!ReadOnly())
                DeleteMarked();
            break;
        case id::Current:
            if (!ReadOnly())
                SetCurrent();
            break;
        case id::Update: {
            // The text goes into the stored setting, cut to 63 characters, and so serves the next
            // run as well. It works in a read-only drawing too, because just the setting and the
            // scratch text change.
            std::u16string& sample = CurrentSettings().styleSampleText;
            sample = platform::GetDialogItemText(dialog, id::PreviewText).substr(0, kMaxPreviewText);
            text_->SetText(sample);
            ShowStyle(StyleOf(grid_.currentRow));
            break;
        }
        case id::Ok:
            End(dialog, platform::kIdOk);
            break;
        case platform::kIdCancel:
            End(dialog, platform::kIdCancel);
            break;
        case id::Help:
            // The drawing goes to the host as an untyped pointer beside the topic number.
            FireHostEvent<HostEvent::Help>(static_cast<void*>(drawing_), kHelpTopic);
            break;
        default:
            break;
        }
    }

    void AddStyle()
    {
        // The style is created with an empty name and font file. The table may answer with null,
        // in which case no row is added.
        KxDbTextStyle* style = drawing_->TextStyles().Add(u"", u"");
        if (!style)
            return;
        style->BindFont();
        CVyTRow* row = grid_.rows.Emplace<CTsRow>(style);
        ++grid_.rowCount;
        grid_.Rebuild();
        // Selection goes by the row pointer, since Rebuild may have sorted the new row to any
        // line.
        grid_.SelectRow(row);
        platform::SetFocus(grid_.list);
    }

    // Marked styles that carry the deleted mark lose it; the others get it unless they must stay.
    void DeleteMarked()
    {
        int marked = 0, refused = 0;
        for (int line = 0; line < grid_.rowCount; ++line) {
            CVyTRow* row = grid_.GetRowAt(line);
            // The rows dealt with are those highlighted in the list, which may be several, and not
            // just the grid's current row.
            if (!row || !row->shownMarked)
                continue;
            ++marked;
            KxDbTextStyle* style = StyleOf(row);
            if (style->IsTemporary()) {
                // Pressing Delete again takes the mark back, and this needs no check. The record
                // stays in the table in either case until the dialog ends with OK.
                style->SetTemporary(false);
            } else if (CannotBeDeleted(*style)) {
                ++refused;
            } else {
                style->SetTemporary(true);
            }
        }
        if (refused > 0) {
            const std::u16string first =
                marked < 2 ? DialogText(u"DG_TS_NODEL") : FormatPrintf(DialogText(u"DG_TS_NODEL2"), {refused, marked});
            ShowDialogWarningText(dialog_, first + DialogText(u"DG_TS_NODEL3"));
        }
        platform::InvalidateRect(grid_.list, nullptr, false);
        platform::SetFocus(grid_.list);
    }

    void SetCurrent()
    {
        // The check is repeated here because a double click in the grid reaches this method
        // without passing through Command.
        if (ReadOnly())
            return;
        KxDbTextStyle* style = StyleOf(grid_.currentRow);
        if (!style)
            return;
        // A style marked for deletion cannot become current, just as CannotBeDeleted keeps the
        // current style from being marked. Without both checks the active style could be removed
        // at OK.
        if (style->IsTemporary() || (style->Flags() & kTextStyleNoDeleteNoCurrent)) {
            ShowDialogWarning(dialog_, u"DG_TS_NOCUR");
            return;
        }
        drawing_->TextStyles().SetActiveRecord(style);
        ShowCurrentLine();
        // The whole list is repainted because the status picture changes on two rows, the old
        // current style and the new one.
        platform::InvalidateRect(grid_.list, nullptr, false);
    }

    void End(platform::Window* dialog, int result)
    {
        // The widths are read from the list window before the dialog is ended, whatever the
        // result.
        place_.KeepColumnWidths(grid_.list, kColumnCount);
        platform::EndDialog(dialog, result);
    }

    // The three buttons down the bottom right, the preview group beside them along the bottom, the
    // grid filling what is left under the picture buttons.
    void Layout(platform::Window* dialog)
    {
        // Size messages can arrive before Start has created the grid, and there is nothing to
        // arrange until then.
        platform::Window* grid = platform::GetDialogItem(dialog, id::Grid);
        if (!grid)
            return;
        auto item = [dialog](int control) { return platform::GetDialogItem(dialog, control); };
        // The rectangles are in screen coordinates, which does no harm because just their widths
        // and heights are used.
        auto size = [](platform::Window* window) { return platform::GetWindowRect(window); };
        const platform::Rect client = platform::GetClientRect(dialog);
        const int W = client.Width(), H = client.Height();
        const platform::Rect button = size(item(id::Ok));
        const int w = button.Width(), b = button.Height(), x = W - 6 - w;
        // The buttons are stacked from the bottom up. With a client height of 400 and buttons 22
        // high, Help starts at 371, Cancel at 345 and OK at 318, leaving gaps of 4 and 5.
        platform::MoveWindow(item(id::Help), x, H - b - 7, w, b);
        platform::MoveWindow(item(platform::kIdCancel), x, H - 2 * b - 11, w, b);
        platform::MoveWindow(item(id::Ok), x, H - 3 * b - 16, w, b);
        const int g = size(item(id::PreviewGroup)).Height();
        // The group ends 12 to the left of the buttons: at a client width of 600 with buttons 80
        // wide, x is 514 and the group runs from 6 to 502.
        const int groupTop = H - g - 6, groupWidth = x - 12 - 6;
        platform::MoveWindow(item(id::PreviewGroup), 6, groupTop, groupWidth, g);
        const platform::Rect edit = size(item(id::PreviewText));
        platform::MoveWindow(item(id::PreviewText), 16, groupTop + 20, edit.Width(), edit.Height());
        const platform::Rect update = size(item(id::Update));
        platform::MoveWindow(item(id::Update), 16, groupTop + edit.Height() + 28, update.Width(), update.Height());
        // The preview starts 10 to the right of the Update button and ends 10 short of the group's
        // right and bottom edges.
        platform::MoveWindow(item(id::Preview), update.Width() + 26, groupTop + 20, groupWidth - update.Width() - 30,
                             g - 30);
        for (int i = 0; i < 3; ++i)
            platform::MoveWindow(item(id::New + i), 6 + 23 * i, 6, 22, 22);
        const platform::Rect line = size(item(id::CurrentLine));
        platform::MoveWindow(item(id::CurrentLine), 85, 7, W - 91, line.Height());
        // The grid starts at 34 and ends 8 above the preview group: with the group at 264 it is
        // 222 high and reaches 256.
        const int gridHeight = groupTop - 42;
        platform::MoveWindow(grid, 6, 34, W - 12, gridHeight);
        // The list is a child of the grid window and is resized separately to fill it.
        platform::MoveWindow(grid_.list, 0, 0, W - 12, gridHeight);
    }

    KxDbDrawing* drawing_;
    DialogPlace place_;
    // The constructor builds text_ from this member, so it has to stay declared before text_.
    ScratchPreview preview_;
    KxDbText* text_;
    CVyCtrlGrid grid_;
    ClickMemory clicks_;
    platform::Window* dialog_ = nullptr;
    platform::Window* tooltip_ = nullptr;
    std::array<std::shared_ptr<platform::Bitmap>, 4> pictures_;
};

// OK: the styles marked deleted go (unless something took them up meanwhile), texts measure again
// with fonts bound afresh and the views are rebuilt.
void ApplyToDrawing(KxDbDrawing& drawing)
{
    KxDbTextStyleTable& styles = drawing.TextStyles();
    for (KxDbTableRecord* record = styles.First(); record;) {
        // The next record is fetched before a possible removal, because a removed record can no
        // longer be relied on to lead onwards.
        KxDbTableRecord* next = record->NextRecord();
        // References are checked again here, since a style could have come into use after it was
        // marked. Such a style stays in the table.
        if (record->IsTemporary() && !drawing.IsReferenced(*record))
            styles.Remove(record);
        record = next;
    }
    // This is a separate pass after the removals, so it visits just the styles that remain.
    for (KxDbTableRecord* record = styles.First(); record; record = record->NextRecord())
        drawing.MarkTextStyleUsers(record);
    drawing.RegenViews(nullptr);
    drawing.MarkModified();
}

} // namespace text_style_dialog_detail

void TextStyleDialog(platform::Window* owner, KxDbDrawing* drawing)
{
    using namespace text_style_dialog_detail;
    if (!drawing)
        return;
    RegisterTemplate();
    // The run is captured by reference and lives on this stack frame, which lasts until the modal
    // call has returned.
    TextStyleRun run(drawing);
    const std::intptr_t answer =
        platform::DialogBox(kTextStyleTemplate, owner,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            });
    // Any other answer skips this step, so marked styles are not removed. Values edited in the
    // grid were written to the records while the dialog was open and do not depend on it.
    if (answer == platform::kIdOk)
        ApplyToDrawing(*drawing);
}

} // namespace kx
