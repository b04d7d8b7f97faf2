/*
 * Turns a request for a message box into a dialog template, runs it as a dialog and turns the id
 * that ended it back into an answer. The text is first broken into lines by measuring it in
 * pixels, then the box is sized around those lines and the row of buttons in dialog units. Button
 * ids double as answer values, so the ids listed for a button set, the command handler and the
 * final check must agree. The template is registered under one fixed name and replaced for each
 * box, just before the dialog is opened by that name.
 */
#include "platform/ui/message_box_dialog.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace message_box_dialog_detail {

struct ButtonChoice {
    int id;
    const char16_t* caption;
};

// The order matters twice: Show places the buttons from left to right in it and makes the first
// one the default button. Each id must equal the value of its MessageAnswer, because Show casts
// the id straight back.
std::vector<ButtonChoice> ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return {{kIdOk, u"OK"}};
    case MessageButtons::OkCancel:
        return {{kIdOk, u"OK"}, {kIdCancel, u"Annuler"}};
    case MessageButtons::YesNo:
        return {{kIdYes, u"Oui"}, {kIdNo, u"Non"}};
    case MessageButtons::YesNoCancel:
        return {{kIdYes, u"Oui"}, {kIdNo, u"Non"}, {kIdCancel, u"Annuler"}};
    case MessageButtons::YesNoToAll:
        return {{kIdYes, u"Oui"},
                {static_cast<int>(MessageAnswer::YesToAll), u"Oui pour tout"},
                {kIdNo, u"Non"},
                {static_cast<int>(MessageAnswer::NoToAll), u"Non pour tout"}};
    }
    // A value outside the enumeration still gets one button, so the row is never empty.
    return {{kIdOk, u"OK"}};
}

const char16_t* IconMark(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return u"(i)";
    case MessageIcon::Warning:
        return u"(!)";
    case MessageIcon::Error:
        return u"(X)";
    case MessageIcon::Question:
        return u"(?)";
    default:
        return u"";
    }
}

// The widest text a box shows, in dialog units.
constexpr int kWidestText = 400;

// The text's lines, those wider than the widest text broken at their last space that fits, and a
// word wider than it (a long path) where it must, so that nothing is lost past the box's right edge.
std::vector<std::u16string> WrappedLines(std::u16string_view text, Canvas& c, int widest)
{
    // Widths are pixels in the font selected into the canvas, so the caller must select it before
    // calling.
    const auto fits = [&](std::u16string_view t) { return c.TextExtent(t).width <= widest; };
    std::vector<std::u16string> lines;
    // Runs once more after the last line break, so an empty text gives one empty line and "a\n"
    // gives "a" and an empty line.
    for (bool more = true; more;) {
        const std::size_t end = text.find(u'\n');
        std::u16string_view line = text.substr(0, end);
        while (!fits(line)) {
            std::size_t low = 1, high = line.size() - 1; // the longest head that fits lies in [low, high]
            while (low < high) {
                // Rounding up makes low advance when the two are neighbours; rounding down would
                // loop forever. With 10 characters of which 6 fit, the middles tried are 5, 7 and
                // 6, and low ends at 6.
                const std::size_t middle = (low + high + 1) / 2;
                if (fits(line.substr(0, middle)))
                    low = middle;
                else
                    high = middle - 1;
            }
            // The search includes the character just after the head, so when 4 characters of "aaaa
            // bbbb" fit, the space at index 4 is found and "aaaa" stays whole.
            const std::size_t space = line.rfind(u' ', low);
            // A space at index 0 doesn't count, as breaking there would give an empty line.
            const bool atSpace = space != std::u16string_view::npos && space > 0;
            lines.emplace_back(line.substr(0, atSpace ? space : low));
            // The space broken at is dropped, while a word cut in the middle loses nothing. At
            // least one character goes each time, so the loop ends.
            line.remove_prefix(atSpace ? space + 1 : low);
        }
        lines.emplace_back(line);
        more = end != std::u16string_view::npos;
        if (more)
            text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace message_box_dialog_detail

MessageAnswer DialogMessageBoxes::Show(const MessageBoxRequest& request)
{
    using namespace message_box_dialog_detail;
    const auto buttons = ButtonsOf(request.buttons);
    // Measured in the font the box's controls show their texts in.
    Canvas measure;
    measure.SelectFont(Font::DefaultGui());
    // Pixels across four horizontal dialog units, kept at 1 or more because it is a divisor below.
    const int fourUnits = std::max(1, DialogUnitsToPixels({0, 0, 4, 0}).right);
    const std::vector<std::u16string> lines =
        WrappedLines(request.text, measure, DialogUnitsToPixels({0, 0, kWidestText - 8, 0}).right);
    std::u16string text;
    int longest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i > 0 ? u"\n" : u"") + lines[i];
        longest = std::max(longest, measure.TextExtent(lines[i]).width);
    }
    // Pixels to dialog units, rounded up so that the longest line isn't cut: 301 pixels at 6 per
    // four units give 201, plus 8 is 209. The 8 is what the wrapping width left free below
    // kWidestText.
    const int textWidth = std::clamp((longest * 4 + fourUnits - 1) / fourUnits + 8, 120, kWidestText);
    const int textHeight = static_cast<int>(lines.size()) * 8 + 4;
    // Each button takes 56 units, 50 for itself and 6 for the gap.
    const int buttonsWidth = static_cast<int>(buttons.size()) * 56;
    DialogTemplate t;
    t.caption = request.caption;
    t.width = std::max(textWidth + 40, buttonsWidth + 20);
    t.height = textHeight + 40;
    t.style = dialog_style::Center;
    t.controls.push_back({control_class::Static, IconMark(request.icon), 99, 8, 8, 20, 10, 0});
    t.controls.push_back({control_class::Static, text, kMessageBoxTextId, 32, 8, textWidth, textHeight, 0});
    // Half a gap goes before the first button, which centres the row. Four buttons need 224 units;
    // in a box 244 wide they start at 13 and end at 231, leaving 13 on each side.
    int x = (t.width - buttonsWidth) / 2 + 3;
    for (std::size_t i = 0; i < buttons.size(); ++i, x += 56)
        t.controls.push_back({control_class::Button, buttons[i].caption, buttons[i].id, x, textHeight + 16, 50, 14,
                              style::TabStop | (i == 0 ? button_style::DefPushButton : button_style::PushButton)});
    RegisterDialogTemplate(kMessageBoxTemplate, t);
    // The handler captures the request by reference, so it may be called only while Show runs.
    const std::intptr_t result =
        DialogBox(kMessageBoxTemplate, request.owner,
                  [&](Window* box, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
                      if (kind != Message::Command)
                          return 0;
                      const int id = CommandId(w);
                      // Escape and the close box end an OK box with OK; a Yes/No box has no way out but its buttons.
                      if (id == kIdCancel && !OffersAnswer(request.buttons, MessageAnswer::Cancel)) {
                          if (request.buttons == MessageButtons::Ok)
                              EndDialog(box, kIdOk);
                      } else if (OffersAnswer(request.buttons, static_cast<MessageAnswer>(id))) {
                          EndDialog(box, id);
                      }
                      return 1;
                  });
    const auto answer = static_cast<MessageAnswer>(result);
    // A result that isn't among the offered answers, however the dialog came to end with it, is
    // replaced by the button set's dismiss answer.
    return OffersAnswer(request.buttons, answer) ? answer : DismissAnswer(request.buttons);
}

} // namespace platform
