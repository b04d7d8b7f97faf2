/*
 * Runs a modal dialog in which a colour is picked from two swatch grids or typed as three numbers.
 * One State, local to ShowColourDialog, holds the current colour and the custom colours, and the
 * dialog procedure is a lambda that captures it by reference. Commands change the State, and
 * invalidated controls are repainted from it through DrawItem. Painting and hit testing both lay
 * the swatches out row by row in eight columns, so an index means the same colour in both.
 */
#include "platform/ui/colour_dialog.h"

#include "platform/core/number_text.h"
#include "platform/ui/button.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

#include <algorithm>
#include <string>

namespace platform {

namespace colour_dialog_detail {

constexpr int kColumns = 8;

struct State {
    Color colour = 0;
    std::array<Color, 16> custom{};
    // The custom slot that the next add overwrites. It starts at 0 for each dialog and wraps after
    // 15, so a seventeenth add replaces the first.
    int nextCustom = 0;
    bool updating = false;
};

std::u16string Number(int v)
{
    const std::string text = std::to_string(v);
    return std::u16string(text.begin(), text.end());
}

// Typed numbers outside the range are pulled to its ends: 300 counts as 255.
int Channel(Window* dialog, int id)
{
    return std::clamp(ParseInt(GetDialogItemText(dialog, id)), 0, 255);
}

void ShowColour(Window* dialog, State& s)
{
    // The fields are filled one after another. Were an EditChange handled in between, the
    // procedure would rebuild the colour from one new channel and two old ones, and the later
    // fields would then be filled with the old values.
    s.updating = true;
    SetDialogItemText(dialog, colour_dialog_id::Red, Number(RedOf(s.colour)));
    SetDialogItemText(dialog, colour_dialog_id::Green, Number(GreenOf(s.colour)));
    SetDialogItemText(dialog, colour_dialog_id::Blue, Number(BlueOf(s.colour)));
    s.updating = false;
    InvalidateRect(GetDialogItem(dialog, colour_dialog_id::Sample), nullptr, true);
}

// The swatch under the pointer in a grid of swatches, -1 for none.
int SwatchAtPointer(Window* grid, int count)
{
    const Point p = ScreenToClient(grid, GetPointerPosition());
    const Rect box = GetClientRect(grid);
    // Rounded up, so that a part-filled last row counts: 48 swatches give 6 rows, 16 give 2.
    const int rows = (count + kColumns - 1) / kColumns;
    if (!box.Contains(p))
        return -1;
    // The row must be a whole number before it is multiplied by the columns, hence the brackets.
    // In a box 272 wide and 144 high with 48 swatches, the point (100, 50) gives row 50 * 6 / 144
    // = 2 and column 100 * 8 / 272 = 2, so index 18.
    const int index = (p.y * rows / box.Height()) * kColumns + p.x * kColumns / box.Width();
    return index < count ? index : -1;
}

void PaintSwatches(const DrawItemInfo& info, const Color* colours, int count)
{
    const int rows = (count + kColumns - 1) / kColumns;
    const int w = info.rect.Width() / kColumns, h = info.rect.Height() / rows;
    info.canvas->FillRect(info.rect, Brush::SolidColor(kWindowFace));
    for (int i = 0; i < count; ++i) {
        // Only the corner of cell is used. With w = 34, swatch 10 is in column 2 of row 1 and
        // starts 68 from the left edge; its colour is drawn 2 in from each side.
        const Rect cell{info.rect.left + (i % kColumns) * w, info.rect.top + (i / kColumns) * h, 0, 0};
        const Rect swatch{cell.left + 2, cell.top + 2, cell.left + w - 2, cell.top + h - 2};
        info.canvas->FillRect(swatch, Brush::SolidColor(colours[i]));
        FrameRect(*info.canvas, swatch, kDarkShadow);
    }
}

// The grids and the sample are owner-drawn, so their content comes from the DrawItem branch of the
// procedure. The grids also carry Notify, as their clicks must arrive as commands. Swatch rows are
// 12 units high in both grids: 72 / 6 and 24 / 2.
void RegisterTemplate()
{
    DialogTemplate t;
    t.caption = u"Couleur";
    t.width = 220;
    t.height = 170;
    t.style = dialog_style::Center;
    t.controls = {
        {control_class::Static, u"Couleurs de base :", 0, 6, 4, 120, 10, 0},
        {control_class::Static, u"", colour_dialog_id::Basic, 6, 14, 136, 72,
         static_style::OwnerDraw | static_style::Notify},
        {control_class::Static, u"Couleurs personnalisées :", 0, 6, 90, 120, 10, 0},
        {control_class::Static, u"", colour_dialog_id::Custom, 6, 100, 136, 24,
         static_style::OwnerDraw | static_style::Notify},
        {control_class::Button, u"Ajouter aux couleurs personnalisées", colour_dialog_id::AddCustom, 6, 130, 136, 14,
         style::TabStop},
        {control_class::Static, u"", colour_dialog_id::Sample, 150, 14, 64, 40, static_style::OwnerDraw},
        {control_class::Static, u"Rouge :", 0, 150, 62, 30, 10, 0},
        {control_class::Edit, u"", colour_dialog_id::Red, 182, 60, 32, 12,
         style::TabStop | style::Border | edit_style::Number},
        {control_class::Static, u"Vert :", 0, 150, 78, 30, 10, 0},
        {control_class::Edit, u"", colour_dialog_id::Green, 182, 76, 32, 12,
         style::TabStop | style::Border | edit_style::Number},
        {control_class::Static, u"Bleu :", 0, 150, 94, 30, 10, 0},
        {control_class::Edit, u"", colour_dialog_id::Blue, 182, 92, 32, 12,
         style::TabStop | style::Border | edit_style::Number},
        {control_class::Button, u"OK", kIdOk, 110, 150, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Annuler", kIdCancel, 164, 150, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kColourTemplate, t);
}

} // namespace colour_dialog_detail

const std::array<Color, 48>& BasicColours()
{
    // Built once, on the first call, and shared from then on, so the returned reference stays
    // valid.
    static const std::array<Color, 48> colours = [] {
        std::array<Color, 48> c{};
        const int levels[] = {0, 64, 128, 192, 255};
        // A spread of hues in six rows, the last one greys.
        const int hues[8][3] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {0, 255, 0},
                                {0, 255, 255}, {0, 0, 255},   {128, 0, 255}, {255, 0, 255}};
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 8; ++col) {
                // Brightness rises from a fifth in the first row to the full hue in the fifth. In
                // row 1 the second hue has green 128 * 0.4 = 51.2, cut to 51.
                const double f = (row + 1) / 5.0;
                c[row * 8 + col] = Rgb(static_cast<int>(hues[col][0] * f), static_cast<int>(hues[col][1] * f),
                                       static_cast<int>(hues[col][2] * f));
            }
        for (int col = 0; col < 8; ++col) {
            // The first five greys come from levels; the other three step down from white: 223,
            // 191 and 159.
            const int g = col < 5 ? levels[col] : 255 - (col - 4) * 32;
            c[40 + col] = Rgb(g, g, g);
        }
        return c;
    }();
    return colours;
}

std::optional<Color> ShowColourDialog(const ColourDialogRequest& request)
{
    using namespace colour_dialog_detail;
    RegisterTemplate();
    State s;
    s.colour = request.colour & 0xFFFFFF;
    // The dialog works on a copy; the caller's array is written once, after the dialog has closed
    // and before the answer is tested.
    if (request.customColours)
        s.custom = *request.customColours;
    const std::intptr_t answer =
        DialogBox(kColourTemplate, request.owner,
                  [&](Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
                      switch (kind) {
                      case Message::InitDialog:
                          if (request.position) {
                              const Rect r = GetWindowRect(dialog);
                              MoveWindow(dialog, request.position->x, request.position->y, r.Width(), r.Height());
                          }
                          ShowColour(dialog, s);
                          return 0;
                      case Message::DrawItem: {
                          const auto& info = *reinterpret_cast<DrawItemInfo*>(l);
                          if (info.controlId == colour_dialog_id::Basic)
                              PaintSwatches(info, BasicColours().data(), 48);
                          else if (info.controlId == colour_dialog_id::Custom)
                              PaintSwatches(info, s.custom.data(), 16);
                          else
                              info.canvas->FillRect(info.rect, Brush::SolidColor(s.colour));
                          return 1;
                      }
                      case Message::Command: {
                          const int id = CommandId(w);
                          if (id == colour_dialog_id::Basic || id == colour_dialog_id::Custom) {
                              const int count = id == colour_dialog_id::Basic ? 48 : 16;
                              // The swatch is found from where the pointer is now, as the command
                              // is read only for its control and code.
                              const int index = SwatchAtPointer(GetDialogItem(dialog, id), count);
                              if (index >= 0) {
                                  s.colour = id == colour_dialog_id::Basic ? BasicColours()[index] : s.custom[index];
                                  ShowColour(dialog, s);
                              }
                          } else if ((id == colour_dialog_id::Red || id == colour_dialog_id::Green ||
                                      id == colour_dialog_id::Blue) &&
                                     CommandCode(w) == notify::EditChange && !s.updating) {
                              // All three fields are read again, whichever one changed. They are
                              // not rewritten here, so what the user is typing stays as it is even
                              // when a channel was clamped.
                              s.colour =
                                  Rgb(Channel(dialog, colour_dialog_id::Red), Channel(dialog, colour_dialog_id::Green),
                                      Channel(dialog, colour_dialog_id::Blue));
                              InvalidateRect(GetDialogItem(dialog, colour_dialog_id::Sample), nullptr, true);
                          } else if (id == colour_dialog_id::AddCustom) {
                              s.custom[s.nextCustom] = s.colour;
                              s.nextCustom = (s.nextCustom + 1) % 16;
                              InvalidateRect(GetDialogItem(dialog, colour_dialog_id::Custom), nullptr, true);
                          } else if (id == kIdOk || id == kIdCancel) {
                              EndDialog(dialog, id);
                          }
                          return 1;
                      }
                      default:
                          return 0;
                      }
                  });
    if (request.customColours)
        *request.customColours = s.custom;
    if (answer != kIdOk)
        return std::nullopt;
    return s.colour;
}

} // namespace platform
