/*
 * Lets the user pick a font by name from a sortable grid of the loaded fonts and the available
 * ones. SelectFontDialog runs a SelectFontRun on a copy of the name, and its Handle passes the
 * dialog's messages to Start, Command, Layout and End. Start fills the grid with CFontRow rows,
 * whose Compare defines the order; Choose takes the current row's name and ends the dialog. The
 * DGSF_SEP value links the check box to Compare, so it must change before the grid is sorted
 * again.
 */
#include "dialogs/select_font_dialog.h"

#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/grid_control.h"
#include "foundation/engine_settings.h"
#include "foundation/font_manager.h"
#include "foundation/host_events.h"
#include "foundation/printf_text.h"
#include "platform/core/ascii_case.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace kx {

namespace select_font_dialog_detail {

namespace id = select_font_id;

constexpr size_t kMaxFonts = 1000;
// Choose cuts longer names to this many characters.
constexpr size_t kMaxName = 159;
constexpr int kHelpTopic = 13;
constexpr platform::Size kMinimumSize{299, 299};
// These numbers are also the positions in Start's column table, so a new or moved column has to be
// changed there, in GetCellText and in Compare together.
constexpr int32_t kNameColumn = 0, kFileColumn = 1, kFileSizeColumn = 2, kMemoryColumn = 3;
constexpr int kColumnCount = 4;
constexpr platform::Color kLoadedBackground = platform::Rgb(230, 255, 230);

// Looked up at each call, so Compare sees a change of the check box at once. A missing value
// counts as off.
bool SeparateKinds()
{
    const int32_t* separate = FindDialogValue("DGSF_SEP");
    return separate && *separate != 0;
}

// Gives -1, 0 or 1. Only ASCII letters are folded, so accented capitals and small letters still
// differ.
int CompareNoCase(std::u16string_view a, std::u16string_view b)
{
    const std::u16string x = platform::AsciiLowered(a), y = platform::AsciiLowered(b);
    return x < y ? -1 : (x == y ? 0 : 1);
}

// Rounds to the nearest kilobyte: 1535 bytes give 1, 1536 give 2, and 511 or fewer give 0.
int Kilobytes(uint32_t bytes)
{
    return int((bytes + 512) / 1024);
}

// One font as the dialog lists it.
struct FontEntry {
    bool loaded = false;
    uint8_t fontKind = 0;
    std::u16string name;
    std::u16string fileName;
    uint32_t fileSize = 0;
    uint32_t memory = 0;
    uint32_t glyphs = 0;
};

// A grid row that is its own data record. The other functions here cast the grid's rows back to
// this type, so the grid must hold no other kind of row.
class CFontRow : public CVyTRow, public FontEntry {
public:
    explicit CFontRow(FontEntry entry) : FontEntry(std::move(entry)) {}

    std::u16string GetCellText(CVyCtrlGrid&, int32_t column) override
    {
        switch (column) {
        case kNameColumn:
            return name;
        case kFileColumn:
            return fileName;
        case kFileSizeColumn:
            return FormatPrintf(u"%dK", {Kilobytes(fileSize)});
        case kMemoryColumn:
            // Size and glyph count together: 20480 bytes with 37 glyphs read "20K (37)". Fonts not
            // loaded keep the default of 0 glyphs and show "0K".
            return glyphs > 0 ? FormatPrintf(u"%dK (%d)", {Kilobytes(memory), int(glyphs)}) : u"0K";
        default:
            return {};
        }
    }
    // Refuses each edit, which keeps the list read-only.
    bool EditCell(CVyCtrlGrid&, int32_t, std::u16string_view) override { return false; }

    // The keys apply in turn: loaded before not loaded, then the kind when kinds are kept apart,
    // then the column, with the name settling equal sizes. The column counts only between rows
    // that agree on the earlier keys.
    int Compare(const CVyTRow& otherRow, int32_t column, bool ascending) const override
    {
        const auto& other = static_cast<const CFontRow&>(otherRow);
        int result = 0;
        if (loaded != other.loaded)
            result = loaded ? -1 : 1;
        else if (SeparateKinds() && fontKind != other.fontKind)
            result = fontKind < other.fontKind ? -1 : 1;
        else if (column == kFileColumn)
            result = CompareNoCase(fileName, other.fileName);
        else if (column == kFileSizeColumn || column == kMemoryColumn) {
            // The unsigned sizes are compared, not subtracted, as a difference below zero would
            // wrap round to a large number.
            const uint32_t mine = column == kFileSizeColumn ? fileSize : memory;
            const uint32_t theirs = column == kFileSizeColumn ? other.fileSize : other.memory;
            result = mine != theirs ? (mine < theirs ? -1 : 1) : CompareNoCase(name, other.name);
        } else
            result = CompareNoCase(name, other.name);
        // Descending order turns the whole result round, the loaded and kind keys included.
        return ascending ? result : -result;
    }
};

bool IsLoadedName(std::u16string_view name)
{
    for (const CVyObject* object = LoadedFonts().Head(); object; object = object->Next())
        if (platform::EqualsIgnoringAsciiCase(FontNameOf(*static_cast<const KxFont*>(object)), name))
            return true;
    return false;
}

// The loaded fonts, then the available ones not loaded, at most kMaxFonts in all.
void AddFontRows(CVyCtrlGrid& grid)
{
    // Rows past the limit are dropped without a message. As the loaded fonts are added first, it
    // is the available ones that lose their place.
    auto add = [&grid](FontEntry row) {
        if (size_t(grid.rowCount) >= kMaxFonts)
            return;
        auto* added = grid.rows.Emplace<CFontRow>(std::move(row));
        if (added->loaded)
            added->background = int32_t(kLoadedBackground);
        // The row count is kept by hand next to the row list; the limit above and RowNamed both
        // depend on it.
        ++grid.rowCount;
    };
    for (const CVyObject* object = LoadedFonts().Head(); object; object = object->Next()) {
        const auto& font = *static_cast<const KxFont*>(object);
        FontEntry row;
        row.loaded = true;
        // Loaded fonts are given the kind values of the available ones, so that Compare and the
        // tile colour can treat both lists alike.
        row.fontKind = IsTrueTypeFont(font) ? KxAvaFont::TrueTypeFont : KxAvaFont::VectorFont;
        row.name = FontNameOf(font);
        row.fileName = font.FileName();
        row.fileSize = font.FileSize();
        row.memory = font.MemoryTotal();
        row.glyphs = font.GlyphsLoaded();
        add(std::move(row));
    }
    for (const CVyObject* object = AvailableFonts().Head(); object; object = object->Next()) {
        const auto& font = *static_cast<const KxAvaFont*>(object);
        // A loaded font can also be on the available list; skipping it here keeps it from
        // appearing twice.
        if (IsLoadedName(font.name))
            continue;
        FontEntry row;
        row.fontKind = font.fontKind;
        row.name = font.name;
        row.fileName = font.fileName;
        row.fileSize = font.fileSize;
        add(std::move(row));
    }
}

// The kind's picture: a 15 x 15 tile, dark blue for vector fonts and dark red for TrueType faces.
void PaintNameCell(platform::Canvas& dc, const platform::Rect& cell, const CFontRow& row)
{
    const platform::Rect tile{cell.left + 2, cell.top + 1, cell.left + 17, cell.top + 16};
    dc.FillRect(tile,
                platform::Brush::SolidColor(row.fontKind == KxAvaFont::VectorFont ? platform::Rgb(0, 0, 160)
                                                                                  : platform::Rgb(160, 0, 0)));
    // The tile ends at 17 from the cell's left edge, so the name starts one pixel after it.
    dc.TextOut({cell.left + 18, cell.top + 1}, row.name);
}

void RegisterTemplate()
{
    using namespace platform;
    // The grid is not part of the template: Start creates it and Layout gives it its size.
    DialogTemplate t;
    t.caption = u"Select Font";
    t.width = 300;
    t.height = 260;
    // The sizing frame lets the user resize the dialog, which is what Layout and the minimum size
    // are for.
    t.style = style::SizeFrame;
    t.controls = {
        {control_class::Button, u"", id::Separate, 4, 244, 150, 10, style::TabStop | button_style::AutoCheckBox},
        {control_class::Button, u"OK", id::Ok, 140, 242, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 194, 242, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 248, 242, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kSelectFontTemplate, t);
}

// The state of one run of the dialog. It holds a reference to the name, so the caller's string
// must outlive it.
class SelectFontRun {
public:
    SelectFontRun(std::u16string& name, KxDbDrawing* drawing) : name_(name), drawing_(drawing), place_("DGSF") {}

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        // Done before HandleFrame, which may claim the message and end the handling at the next
        // test.
        if (kind == platform::Message::Size)
            Layout(dialog);
        if (place_.HandleFrame(dialog, kind, w, l, kMinimumSize))
            return kind == platform::Message::Sizing ? 1 : 0;
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::Command:
            Command(dialog, platform::CommandId(w));
            return 1;
        case platform::Message::Close:
            End(dialog, kClosedResult);
            return 1;
        default:
            return 0;
        }
    }

private:
    void Start(platform::Window* dialog)
    {
        SetDialogTexts(dialog, u"DG_SELFONT",
                       {{id::Separate, u"DG_SF_SEPARATE"},
                        {id::Ok, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Help, u"DG_HELP"}});
        place_.Restore(dialog);
        SetDialogIcons(dialog);
        grid_.columnCount = 0;
        const struct {
            int32_t kind;
            const char16_t* key;
            int width;
        } columns[kColumnCount] = {{grid_kind::OwnerPainted, u"DG_SF_H_NAME", 200},
                                   {grid_kind::Left, u"DG_SF_H_FILE", 130},
                                   {grid_kind::Right, u"DG_SF_H_FSIZE", 75},
                                   {grid_kind::Right, u"DG_SF_H_MSIZE", 80}};
        for (int column = 0; column < kColumnCount; ++column)
            grid_.AddColumn(columns[column].kind, column, DialogText(columns[column].key),
                            place_.ColumnWidth(column, columns[column].width), true);
        // Only the name column is owner-painted; the others get their text from GetCellText.
        grid_.OnCellPaint = [](platform::Canvas& dc, const platform::Rect& cell, CVyCtrlGrid&, CVyTRow* row,
                               int32_t column) {
            if (column == kNameColumn)
                PaintNameCell(dc, cell, *static_cast<CFontRow*>(row));
        };
        // A double click counts as OK on the current row.
        grid_.OnDoubleClick = [this, dialog](CVyCtrlGrid&, CVyTRow*, int32_t, bool&) { Choose(dialog); };
        grid_.Create(6, 6, 100, 100, dialog, id::Grid);
        AddFontRows(grid_);
        grid_.sortColumn = kNameColumn;
        grid_.sortAscending = true;
        // The grid is rebuilt before a row is selected, because RowNamed looks rows up by their
        // line in the grid.
        grid_.Rebuild();
        grid_.SelectRow(RowNamed(name_));
        platform::CheckDialogButton(dialog, id::Separate, SeparateKinds() ? 1 : 0);
        // Size messages that came before the grid existed were ignored by Layout, so the first
        // arrangement is made here.
        Layout(dialog);
    }

    // Finds the row without regard to ASCII case. A name that is not listed falls back to the
    // first row.
    CVyTRow* RowNamed(std::u16string_view name) const
    {
        for (int line = 0; line < grid_.rowCount; ++line) {
            auto* row = static_cast<CFontRow*>(grid_.GetRowAt(line));
            if (row && platform::EqualsIgnoringAsciiCase(row->name, name))
                return row;
        }
        return grid_.GetRowAt(0);
    }

    void Command(platform::Window* dialog, int control)
    {
        if (control == id::Ok) {
            Choose(dialog);
        } else if (control == platform::kIdCancel) {
            End(dialog, platform::kIdCancel);
        } else if (control == id::Separate) {
            // The value changes before the sort, since Compare reads it; sorting first would leave
            // the grid in the old order.
            if (int32_t* separate = FindDialogValue("DGSF_SEP"))
                *separate = *separate ? 0 : 1;
            grid_.Sort();
            grid_.Rebuild();
            // The click left the keyboard focus on the check box; this gives it back to the list.
            platform::SetFocus(grid_.list);
        } else if (control == id::Help) {
            FireHostEvent<HostEvent::Help>(static_cast<void*>(drawing_), kHelpTopic);
        }
    }

    void Choose(platform::Window* dialog)
    {
        auto* row = static_cast<CFontRow*>(grid_.currentRow);
        // With no current row OK does nothing and the dialog stays open.
        if (!row)
            return;
        name_ = row->name.substr(0, kMaxName);
        End(dialog, platform::kIdOk);
    }

    // The ways out of the dialog all pass through here, because the column widths have to be read
    // while the list still exists.
    void End(platform::Window* dialog, int result)
    {
        place_.KeepColumnWidths(grid_.list, kColumnCount);
        platform::EndDialog(dialog, result);
    }

    // OK, Cancel and Help along the bottom right, the box at the bottom left, the grid above them.
    void Layout(platform::Window* dialog)
    {
        // A Size message can arrive before Start has created the grid; there is nothing to arrange
        // yet.
        platform::Window* grid = platform::GetDialogItem(dialog, id::Grid);
        if (!grid)
            return;
        const platform::Rect client = platform::GetClientRect(dialog);
        // The OK button's size is used for all three buttons.
        const platform::Rect button = platform::GetWindowRect(platform::GetDialogItem(dialog, id::Ok));
        const int w = button.Width(), b = button.Height(), W = client.Width(), H = client.Height();
        // With a client area of 500 x 400 and buttons of 80 x 24, y is 370 and Help, Cancel and OK
        // start at 414, 329 and 244, leaving 5 pixels between them.
        const int y = H - b - 6;
        platform::MoveWindow(platform::GetDialogItem(dialog, id::Help), W - w - 6, y, w, b);
        platform::MoveWindow(platform::GetDialogItem(dialog, platform::kIdCancel), W - 2 * w - 11, y, w, b);
        platform::MoveWindow(platform::GetDialogItem(dialog, id::Ok), W - 3 * w - 16, y, w, b);
        platform::Window* box = platform::GetDialogItem(dialog, id::Separate);
        const platform::Rect boxRect = platform::GetWindowRect(box);
        platform::MoveWindow(box, 6, H - b - 3, boxRect.Width(), boxRect.Height());
        // In the same example the height is 358, so the grid ends at 364, 6 pixels above the
        // buttons.
        const int width = W - 12, height = H - b - 18;
        platform::MoveWindow(grid, 6, 6, width, height);
        // The list is a separate window inside the grid and does not follow it, so it is resized
        // to fill it.
        platform::MoveWindow(grid_.list, 0, 0, width, height);
    }

    std::u16string& name_;
    KxDbDrawing* drawing_;
    DialogPlace place_;
    CVyCtrlGrid grid_;
};

} // namespace select_font_dialog_detail

bool SelectFontDialog(platform::Window* owner, std::u16string& name, KxDbDrawing* drawing)
{
    using namespace select_font_dialog_detail;
    RegisterTemplate();
    // The run writes to this copy, so the caller's name changes only after OK.
    std::u16string chosen = name;
    SelectFontRun run(chosen, drawing);
    const std::intptr_t answer =
        platform::DialogBox(kSelectFontTemplate, owner,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            });
    // The owner is repainted whatever the answer.
    if (owner)
        platform::InvalidateRect(owner, nullptr, true);
    if (answer != platform::kIdOk)
        return false;
    name = chosen;
    return true;
}

} // namespace kx
