/*
 * Edits text in place for single-line, password, read-only and multi-line fields. The text itself
 * lives in the window; EditControl keeps the selection, the scroll position and the limit beside
 * it. Messages come in through Handle: keys and clicks end in Select, which moves the selection,
 * or in Replace, which changes the text, and both bring the caret's line into view and ask for a
 * repaint. Lines are worked out afresh from the text at each use, so no line table has to be kept
 * in step. The free functions look the control up from its window and do nothing, or answer a
 * default, when there is none.
 */
#include "platform/ui/edit.h"

#include "platform/core/text_lines.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/input.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

using namespace ui_detail;

namespace edit_detail {

constexpr int kDefaultLimit = 32767;
constexpr int kMargin = 2;

// Positions are offsets into the whole text, so a line's length is end - start and a caret at end
// stands just before the break.
struct Line {
    std::size_t start, end; // end excludes the line break
};

// Rule to keep: anchor_ and caret_ stay within 0 and the text's length. Select clamps them, and
// Replace and SetText set them anew after changing the text; code that changes the text in another
// way must do the same.
class EditControl : public Control {
public:
    using Control::Control;

    int limit_ = kDefaultLimit;
    // The selection runs between these two in either order. The anchor is the end that stays put
    // while Shift extends; equal values mean a bare caret.
    std::size_t anchor_ = 0, caret_ = 0;
    int firstLine_ = 0;
    // Pixels the text is shifted left. Paint adjusts it for single-line edits and PositionAt adds
    // it back to turn a click into a position.
    int scrollX_ = 0;
    std::u16string emptyHint_;
    // The whole text was selected while the field had the keys (a dialog giving it the focus): the
    // first click in it keeps that selection while it is whole, for what is typed next to replace
    // the text still.
    bool selectedForTyping_ = false;

    // Whole lines only, and at least 1 so that a tiny box still scrolls sensibly. A client height
    // of 100 with lines of 15 gives (100 - 4) / 15 = 6.
    int VisibleLines() { return std::max(1, (GetClientRect(Self()).Height() - 2 * kMargin) / LineHeight()); }
    bool MultiLine() const { return Style() & edit_style::MultiLine; }
    bool ReadOnly() const { return Style() & edit_style::ReadOnly; }
    std::u16string& Text() { return FindWindow(Self())->text; }
    std::size_t SelStart() const { return std::min(anchor_, caret_); }
    std::size_t SelEnd() const { return std::max(anchor_, caret_); }

    // Cuts the text with NextLine, which shortens rest from the front, so the size difference is
    // the line's start. The loop runs once before it tests, so the result holds at least one line
    // even for an empty text; callers index and clamp on that.
    std::vector<Line> Lines()
    {
        std::vector<Line> lines;
        const std::u16string& t = Text();
        std::u16string_view rest = t;
        for (bool more = true; more;) {
            const std::size_t start = t.size() - rest.size();
            const auto line = NextLine(rest);
            lines.push_back({start, start + line.text.size()});
            // A line ended by a break is followed by another, so a text that ends in a break has
            // an empty last line for the caret to stand on.
            more = line.ended;
        }
        return lines;
    }

    // Replaces the selection; false when nothing changed.
    bool Replace(std::u16string_view insert)
    {
        std::u16string& t = Text();
        const std::size_t selLength = SelEnd() - SelStart();
        // The selected characters make room as they go: with a limit of 10, a text of 8 and 3
        // selected, 10 - 5 = 5 characters fit. The comparison comes first because the subtraction
        // is unsigned and would wrap for a text already over the limit.
        const std::size_t room =
            static_cast<std::size_t>(limit_) > t.size() - selLength ? limit_ - (t.size() - selLength) : 0;
        if (insert.size() > room)
            insert = insert.substr(0, room);
        // Without this, a Backspace at the start or typing into a full field would notify the
        // parent of a change that did not happen.
        if (insert.empty() && selLength == 0)
            return false;
        t.replace(SelStart(), selLength, insert);
        // The right side is worked out before either member is assigned, so SelStart still gives
        // the old start; the caret lands just after the inserted text.
        caret_ = anchor_ = SelStart() + insert.size();
        ShowCaretLine();
        Redraw();
        NotifyCommand(notify::EditChange);
        return true;
    }

    void Select(std::size_t anchor, std::size_t caret)
    {
        const std::size_t size = Text().size();
        anchor_ = std::min(anchor, size);
        caret_ = std::min(caret, size);
        ShowCaretLine();
        Redraw();
    }

    int LineOf(std::size_t pos)
    {
        const auto lines = Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (pos <= lines[i].end)
                return static_cast<int>(i);
        return static_cast<int>(lines.size()) - 1;
    }

    void ScrollLines(int n)
    {
        const int count = static_cast<int>(Lines().size());
        firstLine_ = std::clamp(firstLine_ + n, 0, std::max(0, count - 1));
        Redraw();
    }

    void SetEmptyHint(std::u16string_view hint)
    {
        emptyHint_ = hint;
        Redraw();
    }

    void ScrollToEnd()
    {
        firstLine_ = std::max(0, static_cast<int>(Lines().size()) - VisibleLines());
        Redraw();
    }

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        switch (kind) {
        case Message::Create:
            FindWindow(Self())->background = kWindowBackground;
            return std::nullopt;
        case Message::SetText:
            Text() = lparam ? reinterpret_cast<const char16_t*>(lparam) : u"";
            anchor_ = caret_ = 0;
            firstLine_ = scrollX_ = 0;
            Redraw();
            NotifyCommand(notify::EditChange);
            return 1;
        case Message::Paint:
            Paint();
            return 0;
        case Message::Char:
            OnChar(static_cast<char16_t>(wparam));
            return 0;
        case Message::KeyDown:
            OnKey(static_cast<std::uint32_t>(wparam));
            return 0;
        case Message::LButtonDown:
        case Message::LButtonDoubleClick: {
            SetFocus(Self());
            // The exchange spends the flag on the first click whatever follows. The selection is
            // then kept only for a plain single click without Shift while it still covers the
            // whole text.
            if (std::exchange(selectedForTyping_, false) && kind == Message::LButtonDown && !IsKeyDown(key::Shift) &&
                SelStart() == 0 && SelEnd() == Text().size())
                return 0;
            const std::size_t pos = PositionAt(ParamPoint(lparam));
            // A double or a triple click takes the whole text, for what is typed next to replace.
            if (kind == Message::LButtonDoubleClick || ClicksInRow() >= 3)
                Select(0, Text().size());
            else
                Select(IsKeyDown(key::Shift) ? anchor_ : pos, pos);
            return 0;
        }
        case Message::SetFocus:
            NotifyCommand(notify::EditSetFocus);
            Redraw();
            return 0;
        case Message::KillFocus:
            // The flag holds only for the stay of the focus in which the selection was made.
            selectedForTyping_ = false;
            NotifyCommand(notify::EditKillFocus);
            Redraw();
            return 0;
        case Message::MouseWheel:
            if (!MultiLine())
                return std::nullopt;
            ScrollLines(WheelDelta(wparam) > 0 ? -3 : 3);
            return 0;
        // Paint greys the text and the background of a disabled edit, so the change has to be
        // drawn.
        case Message::Enable:
            Redraw();
            return 0;
        default:
            return std::nullopt;
        }
    }

private:
    int LineHeight()
    {
        auto canvas = GetWindowCanvas(Self());
        return std::max(1, canvas->GetTextMetrics().height);
    }

    void ShowCaretLine()
    {
        if (!MultiLine())
            return;
        const int line = LineOf(caret_);
        if (line < firstLine_)
            firstLine_ = line;
        else if (line >= firstLine_ + VisibleLines())
            firstLine_ = line - VisibleLines() + 1;
    }

    // A password gives one star for each character, so offsets in the shown text are also offsets
    // in the real one; PositionAt and Paint rely on that.
    std::u16string Shown(std::u16string_view text) const
    {
        return (Style() & edit_style::Password) ? std::u16string(text.size(), u'*') : std::u16string(text);
    }

    std::size_t PositionAt(Point p)
    {
        auto canvas = GetWindowCanvas(Self());
        const auto lines = Lines();
        int index = MultiLine() ? firstLine_ + (p.y - kMargin) / LineHeight() : 0;
        // Clicks above the first line or below the last one fall on the nearest line.
        index = std::clamp(index, 0, static_cast<int>(lines.size()) - 1);
        const Line line = lines[index];
        const std::u16string text = Shown(std::u16string_view(Text()).substr(line.start, line.end - line.start));
        const int x = p.x - kMargin + scrollX_;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int before = canvas->TextExtent(std::u16string_view(text).substr(0, i)).width;
            const int after = canvas->TextExtent(std::u16string_view(text).substr(0, i + 1)).width;
            // A click goes to the nearer side of a character. With characters 10 wide, x = 14
            // passes the first middle at 5 but not the second at 15, so the answer is position 1;
            // past the last middle it is the line's end.
            if (x < (before + after) / 2)
                return line.start + i;
        }
        return line.end;
    }

    void OnChar(char16_t c)
    {
        // Replace does not look at the read-only style, so each keyboard path has to test it
        // before calling.
        if (ReadOnly())
            return;
        if (c == 8) {
            // Backspace without a selection first selects what stands before the caret, then
            // deletes it as a selection. A CR LF pair goes as one: in "a\r\nb" with the caret at 3
            // the anchor becomes 3 - 1 - 1 = 1.
            if (SelStart() == SelEnd() && caret_ > 0)
                anchor_ =
                    caret_ - 1 - ((caret_ >= 2 && Text()[caret_ - 1] == u'\n' && Text()[caret_ - 2] == u'\r') ? 1 : 0);
            Replace(u"");
            return;
        }
        if (c == u'\r') {
            if (MultiLine())
                Replace(u"\r\n");
            return;
        }
        if (c < 32)
            return;
        if ((Style() & edit_style::Number) && (c < u'0' || c > u'9'))
            return;
        Replace(std::u16string_view(&c, 1));
    }

    void OnKey(std::uint32_t vk)
    {
        const bool shift = IsKeyDown(key::Shift), control = IsKeyDown(key::Control);
        const std::size_t size = Text().size();
        // With Shift the anchor stays and the selection stretches to pos; without it both ends
        // move there and the selection collapses.
        auto moveTo = [&](std::size_t pos) { Select(shift ? anchor_ : pos, pos); };
        const auto lines = Lines();
        const int line = LineOf(caret_);
        switch (vk) {
        case key::Left:
            // A plain arrow with a selection only drops it, leaving the caret at the side the
            // arrow points to. Otherwise the caret steps one character, or two over a CR LF pair,
            // so as not to stop inside a break.
            if (SelStart() != SelEnd() && !shift)
                moveTo(SelStart());
            else if (caret_ > 0)
                moveTo(caret_ - ((caret_ >= 2 && Text()[caret_ - 1] == u'\n' && Text()[caret_ - 2] == u'\r') ? 2 : 1));
            break;
        case key::Right:
            if (SelStart() != SelEnd() && !shift)
                moveTo(SelEnd());
            else if (caret_ < size)
                moveTo(caret_ +
                       ((Text()[caret_] == u'\r' && caret_ + 1 < size && Text()[caret_ + 1] == u'\n') ? 2 : 1));
            break;
        case key::Home:
            moveTo(control ? 0 : lines[line].start);
            break;
        case key::End:
            moveTo(control ? size : lines[line].end);
            break;
        case key::Up:
        case key::Down: {
            if (!MultiLine())
                break;
            const int target = std::clamp(line + (vk == key::Up ? -1 : 1), 0, static_cast<int>(lines.size()) - 1);
            // Keeps the column in characters, cut to the target line. The wanted column is not
            // remembered: going from column 8 through a line of 3 characters leaves the caret in
            // column 3.
            moveTo(std::min(lines[target].start + (caret_ - lines[line].start), lines[target].end));
            break;
        }
        case key::Delete:
            if (ReadOnly())
                break;
            // Moves the caret end over what follows, so that Replace deletes it as a selection. At
            // the end of the text nothing gets selected and Replace changes nothing.
            if (SelStart() == SelEnd() && caret_ < size)
                caret_ = std::min(size, caret_ + (Text()[caret_] == u'\r' ? 2 : 1));
            Replace(u"");
            break;
        case 'A':
            if (control)
                Select(0, size);
            break;
        case 'C':
            if (control)
                CopySelection();
            break;
        case 'X':
            if (control && !ReadOnly()) {
                CopySelection();
                Replace(u"");
            }
            break;
        case 'V':
            if (control && !ReadOnly())
                Replace(GetClipboardText());
            break;
        default:
            break;
        }
    }

    void CopySelection()
    {
        // An empty selection leaves the clipboard as it was, and a password's text is not copied.
        if (SelStart() != SelEnd() && !(Style() & edit_style::Password))
            SetClipboardText(Self(), std::u16string_view(Text()).substr(SelStart(), SelEnd() - SelStart()));
    }

    void Paint()
    {
        PaintSession paint(Self());
        Canvas& c = paint.Canvas();
        const Rect box = GetClientRect(Self());
        const bool enabled = IsEnabled(Self());
        c.FillRect(box, Brush::SolidColor(ReadOnly() || !enabled ? kWindowFace : kWindowBackground));
        const int height = std::max(1, c.GetTextMetrics().height);
        const auto lines = Lines();
        const bool focused = GetFocus() == Self();
        const int first = MultiLine() ? firstLine_ : 0;
        if (!MultiLine()) {
            // Keep the caret in view horizontally.
            const int caretX = c.TextExtent(Shown(std::u16string_view(Text()).substr(0, caret_))).width;
            const int width = box.Width() - 2 * kMargin;
            // Scrolls just enough: a caret at 130 in a width of 100 gives a shift of 30. The shift
            // is kept for the next paint and for PositionAt.
            if (caretX - scrollX_ > width)
                scrollX_ = caretX - width;
            if (caretX < scrollX_)
                scrollX_ = caretX;
        }
        int y = MultiLine() ? kMargin : (box.Height() - height) / 2;
        if (Text().empty() && !focused)
            DrawTextInBox(c, emptyHint_, {kMargin, y, box.right, y + height}, draw_text::kLeft | draw_text::kTop,
                          kGrayText);
        for (int i = first; i < static_cast<int>(lines.size()) && y < box.bottom; ++i, y += height) {
            const Line& l = lines[i];
            const std::u16string text = Shown(std::u16string_view(Text()).substr(l.start, l.end - l.start));
            const int x0 = kMargin - scrollX_;
            auto widthTo = [&](std::size_t pos) {
                return c.TextExtent(std::u16string_view(text).substr(0, pos - l.start)).width;
            };
            // Cuts the selection to this line; a line outside it gets s equal to e and no
            // highlight.
            const std::size_t s = std::clamp(SelStart(), l.start, l.end), e = std::clamp(SelEnd(), l.start, l.end);
            DrawTextInBox(c, text, {x0, y, box.right + scrollX_, y + height}, draw_text::kLeft | draw_text::kTop,
                          enabled ? kText : kGrayText);
            // The line was drawn whole in the normal colour first; the selected part is painted
            // over it. An edit without the focus keeps its selection but does not show it.
            if (focused && e > s) {
                const Rect sel{x0 + widthTo(s), y, x0 + widthTo(e), y + height};
                c.FillRect(sel, Brush::SolidColor(kSelection));
                DrawTextInBox(c, std::u16string_view(text).substr(s - l.start, e - s), sel,
                              draw_text::kLeft | draw_text::kTop, kSelectionText);
            }
            if (focused && caret_ >= l.start && caret_ <= l.end) {
                const int x = x0 + widthTo(caret_);
                c.FillRect({x, y, x + 1, y + height}, Brush::SolidColor(kText));
            }
        }
    }
};

} // namespace edit_detail

using edit_detail::EditControl;

void SetEditEmptyHint(Window* edit, std::u16string_view hint)
{
    if (auto* e = ControlOf<EditControl>(edit))
        e->SetEmptyHint(hint);
}

void SetEditLimit(Window* edit, int characters)
{
    // Text already longer than a new limit is not cut; Replace then finds no room until enough is
    // removed.
    if (auto* e = ControlOf<EditControl>(edit))
        e->limit_ = characters > 0 ? characters : edit_detail::kDefaultLimit;
}

int GetEditLimit(Window* edit)
{
    auto* e = ControlOf<EditControl>(edit);
    return e ? e->limit_ : 0;
}

void SetEditReadOnly(Window* edit, bool readOnly)
{
    if (!ControlOf<EditControl>(edit))
        return;
    SetStyle(edit, readOnly ? GetStyle(edit) | edit_style::ReadOnly : GetStyle(edit) & ~edit_style::ReadOnly);
}

void SetEditWantReturn(Window* edit, bool wantReturn)
{
    if (!ControlOf<EditControl>(edit))
        return;
    SetStyle(edit, wantReturn ? GetStyle(edit) | edit_style::WantReturn : GetStyle(edit) & ~edit_style::WantReturn);
}

void SetEditSelection(Window* edit, int start, int end)
{
    auto* e = ControlOf<EditControl>(edit);
    if (!e)
        return;
    const std::size_t size = e->Text().size();
    // start becomes the anchor and end the caret, and a negative value for either means the end of
    // the text: 0 and -1 select everything, -1 and -1 put the caret last.
    const std::size_t from = start < 0 ? size : static_cast<std::size_t>(start);
    const std::size_t to = end < 0 ? size : static_cast<std::size_t>(end);
    e->Select(from, to);
    // Set after Select and only while the edit has the focus. The far end is compared with >=
    // because the values passed in are not clamped here.
    e->selectedForTyping_ = GetFocus() == edit && size > 0 && std::min(from, to) == 0 && std::max(from, to) >= size;
}

void GetEditSelection(Window* edit, int& start, int& end)
{
    auto* e = ControlOf<EditControl>(edit);
    start = e ? static_cast<int>(e->SelStart()) : 0;
    end = e ? static_cast<int>(e->SelEnd()) : 0;
}

void ReplaceEditSelection(Window* edit, std::u16string_view text)
{
    if (auto* e = ControlOf<EditControl>(edit))
        e->Replace(text);
}

int GetEditLineCount(Window* edit)
{
    auto* e = ControlOf<EditControl>(edit);
    return e ? static_cast<int>(e->Lines().size()) : 0;
}

int GetEditFirstVisibleLine(Window* edit)
{
    auto* e = ControlOf<EditControl>(edit);
    return e ? e->firstLine_ : 0;
}

void ScrollEditLines(Window* edit, int lines)
{
    if (auto* e = ControlOf<EditControl>(edit); e && e->MultiLine())
        e->ScrollLines(lines);
}

int GetEditVisibleLineCount(Window* edit)
{
    auto* e = ControlOf<EditControl>(edit);
    return e && e->MultiLine() ? e->VisibleLines() : 1;
}

void ScrollEditToEnd(Window* edit)
{
    if (auto* e = ControlOf<EditControl>(edit); e && e->MultiLine())
        e->ScrollToEnd();
}

namespace ui_detail {
WindowProc EditProcedure()
{
    return &ControlProc<EditControl>;
}
} // namespace ui_detail

} // namespace platform
