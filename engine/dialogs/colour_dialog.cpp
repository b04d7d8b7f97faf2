/*
 * Runs the modal colour picker on a working copy of the caller's colour. ColorDialog fills a
 * ColourDialogRun, and the message handler passes it to the button, mouse and paint code; a pick
 * changes its current colour and then calls Refresh, which rewrites the controls and invalidates
 * the painted panels. OK goes the other way and reads the text field back into the run, so typed
 * text counts only then. The caller's variable is written after the dialog has ended with OK.
 */
#include "dialogs/colour_dialog.h"

#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/view_state.h"
#include "dialogs/colour_item.h"
#include "dialogs/colour_palette.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "foundation/color_resolve.h"
#include "foundation/color_text.h"
#include "foundation/color_value.h"
#include "foundation/colour_choice.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "foundation/printf_text.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace kx {

namespace colour_dialog_detail {

namespace id = colour_dialog_id;

constexpr int kHelpTopic = 17;
// Text from the New field is cut to this length before parsing, so an 18th character is dropped
// rather than rejected.
constexpr size_t kMaxTypedChars = 17;

// Where the dialog was last left in this run.
struct ColourDialogPlace {
    DialogScreenPosition position;
};

// Resolves colours as the drawing does for the view: its foreground and its active layer.
class ViewColours final : public ColorViewContext {
public:
    explicit ViewColours(const KxViewState& view) : view_(view) {}
    uint32_t ForegroundColor() const override { return view_.GetColor(kViewForeground, false); }
    uint32_t ActiveLayerColor() const override
    {
        const KxDbDrawing* drawing = view_.Drawing();
        const auto* layer = drawing ? static_cast<const KxDbLayer*>(drawing->Layers().Active()) : nullptr;
        return layer ? layer->Color() : kColorByLayer;
    }

private:
    const KxViewState& view_;
};

// State of one opening, shared by reference with the handlers. start keeps the opening colour for
// the Active line and the rear sample, while current follows the picks. drawing and view are
// borrowed and may be null.
struct ColourDialogRun {
    uint32_t start = 0;
    uint32_t current = 0;
    // The index Index Color goes back to after a true colour: 7 at each opening.
    int returnIndex = kForegroundIndex;
    // Enables the two By buttons and also goes to the text parser at OK, so buttons and typed text
    // follow the same setting.
    bool offerByValues = false;
    KxDbDrawing* drawing = nullptr;
    const KxViewState* view = nullptr;

    // Colours cell 7 of the palette, so that cell shows the view's own foreground. The RGB line
    // and the switch to a true colour go by IndexRgb, which takes the options' model-space value
    // instead; the two can differ when a view is given.
    uint32_t ViewForeground() const
    {
        return view ? view->GetColor(kViewForeground, false) : CurrentOptions().colorForeModel;
    }
    uint32_t Resolved(uint32_t colour) const
    {
        if (!view)
            return ResolveColorRGB(colour, nullptr);
        const ViewColours colours(*view);
        return ResolveColorRGB(colour, &colours);
    }
    // The RGB an index code stands for, index 7 and the by-codes in the model-space foreground.
    uint32_t IndexRgb() const { return ColorItemRgb(current, CurrentOptions().colorForeModel) & 0xFFFFFF; }
    // The palette index the panels frame; none for a true colour, ByBlock and ByLayer.
    int MarkedIndex() const { return IsRgbColor(current) ? -1 : GetColorIndex(current); }
};

// Called at each opening, before DialogBox needs the template. The three owner-drawn statics carry
// no text and are painted by PaintItem; another one added here needs its own branch there, since
// ids other than Swatch and Palette are painted as the edge panel.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Select Color";
    t.width = 262;
    t.height = 214;
    const std::uint32_t ownerDrawn = static_style::OwnerDraw;
    t.controls = {
        {control_class::Button, u"True Color", id::TrueColor, 9, 8, 80, 10, style::TabStop | button_style::RadioButton},
        {control_class::Button, u"Index Color", id::IndexColor, 92, 8, 80, 10,
         style::TabStop | button_style::RadioButton},
        {control_class::Button, u"Select True Color", id::SelectTrueColor, 175, 6, 80, 14, style::TabStop},
        {control_class::Button, u"AutoCAD Color Index (ACI)", id::PaletteFrame, 7, 24, 248, 114,
         button_style::GroupBox},
        {control_class::Static, u"", id::Palette, 13, 36, 236, 62, ownerDrawn},
        {control_class::Static, u"", id::EdgePalette, 13, 100, 236, 34, ownerDrawn},
        {control_class::Static, u"", id::Components, 9, 144, 150, 10, 0},
        {control_class::Button, u"ByLayer", id::ByLayer, 175, 142, 39, 14, style::TabStop},
        {control_class::Button, u"ByBlock", id::ByBlock, 216, 142, 39, 14, style::TabStop},
        {control_class::Static, u"Active Color :", id::ActiveLabel, 9, 164, 56, 10, 0},
        {control_class::Static, u"", id::Active, 68, 164, 80, 10, 0},
        {control_class::Static, u"New Color :", id::NewLabel, 9, 182, 56, 10, 0},
        {control_class::Edit, u"", id::New, 68, 180, 80, 12, style::TabStop | style::Border | edit_style::AutoHScroll},
        {control_class::Static, u"", id::Swatch, 154, 162, 36, 34, ownerDrawn},
        {control_class::Button, u"OK", kIdOk, 202, 162, 53, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 202, 178, 53, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 202, 194, 53, 14, style::TabStop},
    };
    RegisterDialogTemplate(kColourDialogTemplate, t);
}

// Rewrites what depends on the run, including the New field: text typed but not yet confirmed is
// replaced by the text of run.current. Call it after a change of run.current, and not where typed
// text has to survive.
void Refresh(platform::Window* dialog, const ColourDialogRun& run)
{
    // ByLayer and ByBlock are not RGB values either, so they count as index colours here: Index
    // Color is checked and the chooser button disabled.
    const bool index = !IsRgbColor(run.current);
    platform::CheckDialogButton(dialog, id::IndexColor, index ? 1 : 0);
    platform::CheckDialogButton(dialog, id::TrueColor, index ? 0 : 1);
    platform::EnableWindow(platform::GetDialogItem(dialog, id::SelectTrueColor), !index);
    if (index) {
        const uint32_t rgb = run.IndexRgb();
        platform::SetDialogItemText(dialog, id::Components,
                                    FormatPrintf(u"RGB: %d, %d, %d", {RedOf(rgb), GreenOf(rgb), BlueOf(rgb)}));
    } else {
        platform::SetDialogItemText(dialog, id::Components, u" ");
    }
    std::u16string text;
    ColorToText(run.current, text);
    platform::SetDialogItemText(dialog, id::New, text);
    platform::SetFocus(platform::GetDialogItem(dialog, id::New));
    platform::SetDialogItemText(dialog, id::Active, ColorToDisplayText(run.start));
    platform::EnableWindow(platform::GetDialogItem(dialog, id::ByLayer), run.offerByValues);
    platform::EnableWindow(platform::GetDialogItem(dialog, id::ByBlock), run.offerByValues);
    for (const int painted : {id::Palette, id::EdgePalette, id::Swatch})
        platform::InvalidateRect(platform::GetDialogItem(dialog, painted), nullptr, true);
}

void Init(platform::Window* dialog, const ColourDialogRun& run)
{
    SetDialogIcons(dialog);
    SetDialogTexts(dialog, u"DG_COLOR",
                   {{id::TrueColor, u"DG_COL_RGB"},
                    {id::IndexColor, u"DG_COL_INDEX"},
                    {id::SelectTrueColor, u"DG_COL_RGBSEL"},
                    {id::PaletteFrame, u"DG_COL_ACI"},
                    {id::ByLayer, u"DG_COL_BYLAYER"},
                    {id::ByBlock, u"DG_COL_BYBLOCK"},
                    {id::ActiveLabel, u"DG_COL_ACTIVE"},
                    {id::NewLabel, u"DG_COL_NEW"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
    Refresh(dialog, run);
}

// Paints two overlapping samples, each about four fifths of the control wide and high. In a 40 by
// 30 control the fifths are 8 and 6: the opening colour fills x 8 to 40 and y 0 to 24, then the
// current one x 0 to 32 and y 6 to 30. The order matters: the current colour lies in front and
// leaves the other visible along the top and right.
void PaintSwatch(const platform::DrawItemInfo& item, const ColourDialogRun& run)
{
    const platform::Rect& r = item.rect;
    const int fifthW = r.Width() / 5;
    const int fifthH = r.Height() / 5;
    item.canvas->FillRect(r, platform::Brush::SolidColor(platform::kWindowFace));
    item.canvas->FillRect({r.left + fifthW, r.top, r.right, r.bottom - fifthH},
                          platform::Brush::SolidColor(run.Resolved(run.start)));
    item.canvas->FillRect({r.left, r.top + fifthH, r.right - fifthW, r.bottom},
                          platform::Brush::SolidColor(run.Resolved(run.current)));
}

// Lays the cells out from the control's size with the same functions PaletteIndexAtPress uses, so
// painted cells and pressed cells agree as long as both see the same size.
void PaintItem(const platform::DrawItemInfo& item, const ColourDialogRun& run)
{
    if (item.controlId == id::Swatch) {
        PaintSwatch(item, run);
        return;
    }
    const platform::Size size{item.rect.Width(), item.rect.Height()};
    item.canvas->FillRect(item.rect, platform::Brush::SolidColor(platform::kWindowFace));
    PaintPaletteCells(*item.canvas, item.controlId == id::Palette ? MainPaletteCells(size) : EdgePaletteCells(size),
                      run.ViewForeground(), run.MarkedIndex());
}

// The palette index under a press at the dialog's client point; none off the cells.
int PaletteIndexAtPress(platform::Window* dialog, platform::Point client)
{
    // The press comes in dialog coordinates but the cells are in panel coordinates, so the point
    // goes by way of the screen into each panel's own system.
    const platform::Point screen = platform::ClientToScreen(dialog, client);
    for (const int panelId : {id::Palette, id::EdgePalette}) {
        platform::Window* panel = platform::GetDialogItem(dialog, panelId);
        const platform::Rect area = platform::GetClientRect(panel);
        const platform::Size size{area.Width(), area.Height()};
        const int index = PaletteIndexAt(panelId == id::Palette ? MainPaletteCells(size) : EdgePaletteCells(size),
                                         platform::ScreenToClient(panel, screen));
        if (index >= 0)
            return index;
    }
    return -1;
}

// Handles a button; false for ids that are none of the dialog's own.
bool OnCommand(platform::Window* dialog, int control, ColourDialogRun& run)
{
    switch (control) {
    case id::TrueColor:
        // Already a true colour: leaving here keeps returnIndex, which would otherwise be
        // overwritten from a value that holds no index.
        if (IsRgbColor(run.current))
            return true;
        // The index must be saved before run.current is replaced. From index 3, returnIndex
        // becomes 3 and current the RGB of palette entry 3; Index Color then goes back to 3,
        // whatever true colour was chosen in between.
        run.returnIndex = GetColorIndex(run.current);
        run.current = run.IndexRgb();
        break;
    case id::IndexColor:
        if (!IsRgbColor(run.current))
            return true;
        SetIndexColor(run.returnIndex, run.current);
        break;
    case id::SelectTrueColor: {
        // The chooser works on a copy, so cancelling it leaves run.current alone.
        platform::Color chosen = run.current & 0xFFFFFF;
        if (ChooseColorDialog(std::nullopt, dialog, chosen))
            run.current = chosen & 0xFFFFFF;
        break;
    }
    case id::ByLayer:
        run.current = kColorByLayer;
        break;
    case id::ByBlock:
        run.current = kColorByBlock;
        break;
    case platform::kIdOk: {
        // OK takes the field's text, not run.current. A colour picked by mouse or button gets here
        // as the text Refresh wrote, so what ColorToText writes must be readable by
        // ParseColorText.
        const std::u16string typed = platform::GetDialogItemText(dialog, id::New).substr(0, kMaxTypedChars);
        if (ParseColorText(run.offerByValues, typed, run.current))
            platform::EndDialog(dialog, platform::kIdOk);
        else
            ShowDialogWarning(dialog, u"DG_COL_INVALID");
        // Returns without Refresh, so text that failed to parse stays in the field to be
        // corrected.
        return true;
    }
    case platform::kIdCancel:
        platform::EndDialog(dialog, platform::kIdCancel);
        return true;
    case id::Help: {
        KxDbDrawing* drawing = run.view ? run.view->Drawing() : run.drawing;
        FireHostEvent<HostEvent::Help>(static_cast<void*>(drawing), kHelpTopic);
        return true;
    }
    default:
        return false;
    }
    Refresh(dialog, run);
    return true;
}

} // namespace colour_dialog_detail

bool ColorDialog(uint32_t& colour, platform::Window* parent, KxDbDrawing* drawing, KxViewState* view,
                 bool offerByValues)
{
    using namespace colour_dialog_detail;
    RegisterTemplate();
    ColourDialogRun run;
    run.start = colour;
    run.current = colour;
    run.offerByValues = offerByValues;
    run.drawing = drawing;
    run.view = view;
    // Bound to storage that outlives this call, so the next opening can start where this one was
    // left; the handler places the dialog at InitDialog and records its moves.
    KeptDialogPosition place(EngineArea<ColourDialogPlace>().position);
    const std::intptr_t result = platform::DialogBox(
        kColourDialogTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog:
                place.Place(dialog);
                Init(dialog, run);
                return 1;
            case platform::Message::Move:
                place.Track(dialog, kind);
                return 0;
            case platform::Message::DrawItem:
                PaintItem(*reinterpret_cast<const platform::DrawItemInfo*>(l), run);
                return 1;
            case platform::Message::LButtonDown: {
                const int index = PaletteIndexAtPress(dialog, platform::ParamPoint(l));
                // Shuts out the -1 of a miss. The panels hold no cell for index 0 or 256, so the
                // by-codes can't be picked by mouse.
                if (index >= 1 && index <= 255) {
                    run.current = IndexColor(index);
                    Refresh(dialog, run);
                }
                return 0;
            }
            case platform::Message::Close:
                platform::EndDialog(dialog, kClosedResult);
                return 1;
            case platform::Message::Command:
                return OnCommand(dialog, platform::CommandId(w), run) ? 1 : 0;
            default:
                return 0;
            }
        });
    if (result != platform::kIdOk)
        return false;
    // A read-only drawing takes no colour from the dialog, though it was confirmed.
    if (!drawing || !drawing->readOnly)
        colour = run.current;
    return true;
}

} // namespace kx
