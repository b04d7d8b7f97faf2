/*
 * Edits the object snap settings: four check boxes, the marker colour, and the marker and aperture
 * sizes with a preview of each. Init copies the current options into the controls; after that
 * OnCommand and OnScroll write each change straight into CurrentOptions() and invalidate the
 * controls that depend on it. Paint draws the owner-drawn controls from those same options, so a
 * change must be stored before the repaint takes place. OsnapOptionsDialog registers the template,
 * routes the messages and returns 1 for OK or 0 for Cancel.
 */
#include "dialogs/osnap_options_dialog.h"

#include "database/view_state.h"
#include "dialogs/dialog_conventions.h"
#include "display/pixel_markers.h"
#include "display/snap_marks.h"
#include "foundation/colour_choice.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/track_bar.h"

namespace kx {

namespace osnap_options_dialog_detail {

namespace id = osnap_options_id;

// Both track bars use this range, so a size chosen here lies between 1 and 15.
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 15;
constexpr int kHelpTopic = 5;

// Ties each check box to its option, for reading in Init and for writing in OnCommand. Null means
// that the id is not one of the four boxes, which OnCommand uses as its test; a new box needs a
// case here and an entry in the list in Init.
bool* OptionOfBox(EngineOptions& options, int item)
{
    switch (item) {
    case id::Marker:
        return &options.snapMarker;
    case id::Aperture:
        return &options.snapApertureBox;
    case id::Magnet:
        return &options.snapMagnet;
    case id::MiddleMenu:
        return &options.snapMiddleButtonMenu;
    default:
        return nullptr;
    }
}

void Init(platform::Window* dialog, platform::Window* page)
{
    SetDialogIcons(dialog);
    CentreDialog(dialog, platform::GetWindowRect(page));
    SetDialogTexts(dialog, u"DG_OSNAP_OPTS",
                   {{id::SettingsGroup, u"DG_OSNAP_SET"},
                    {id::Marker, u"DG_OSNAP_MARK"},
                    {id::Aperture, u"DG_OSNAP_APER"},
                    {id::Magnet, u"DG_OSNAP_MAGNET"},
                    {id::MiddleMenu, u"DG_OSNAP_MBMENU"},
                    {id::ColourLabel, u"DG_OSNAP_MARKCOL"},
                    {id::MarkerGroup, u"DG_OSNAP_MARKSIZE"},
                    {id::ApertureGroup, u"DG_OSNAP_APERSIZE"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
    EngineOptions& options = CurrentOptions();
    // Both bars are set up alike from the stored sizes. The range is set before the position, so
    // that the position is placed on the scale from 1 to 15.
    for (auto [item, size] :
         {std::pair{id::MarkerSize, options.snapMarkerSize}, {id::ApertureSize, options.snapApertureSize}}) {
        platform::Window* bar = platform::GetDialogItem(dialog, item);
        platform::TrackBarSetRange(bar, kSmallestSize, kLargestSize);
        platform::TrackBarSetPos(bar, size);
    }
    // The result can be dereferenced without a test because this list holds exactly the ids that
    // OptionOfBox knows.
    for (int item : {id::Marker, id::Aperture, id::Magnet, id::MiddleMenu})
        platform::CheckDialogButton(dialog, item, *OptionOfBox(options, item) ? 1 : 0);
}

// Only marks the control as needing a repaint; the drawing follows when its DrawItem message
// reaches Paint.
void Repaint(platform::Window* dialog, int item)
{
    platform::InvalidateRect(platform::GetDialogItem(dialog, item), nullptr, true);
}

// Serves the three owner-drawn controls. The swatch is filled with the marker colour and is done;
// the two previews share a background and a centre, and whatever is not the marker preview is
// drawn as the aperture box.
void Paint(const platform::DrawItemInfo& item, const KxViewState& view)
{
    const EngineOptions& options = CurrentOptions();
    const platform::Rect& r = item.rect;
    if (item.controlId == id::Swatch) {
        item.canvas->FillRect(r, platform::Brush::SolidColor(options.snapMarkerColor));
        return;
    }
    // The previews use the view's own background, and the aperture box its foreground, so they
    // look as they would in the drawing.
    item.canvas->FillRect(r, platform::Brush::SolidColor(view.GetColor(kViewBackground, false)));
    // Integer division rounds the centre down for an odd sum: edges at 0 and 41 give 20.
    const platform::Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (item.controlId == id::MarkerPreview) {
        item.canvas->SelectPen({platform::PenStyle::Solid, 1, options.snapMarkerColor});
        DrawSquareMark(*item.canvas, centre, options.snapMarkerSize, false);
    } else {
        item.canvas->SelectPen({platform::PenStyle::Solid, 1, view.GetColor(kViewForeground, false)});
        DrawApertureBox(*item.canvas, centre, options.snapApertureSize);
    }
}

void OnCommand(platform::Window* dialog, int item, const KxViewState& view)
{
    EngineOptions& options = CurrentOptions();
    // The boxes are of the automatic kind and have already switched when the command arrives, so
    // the state read here is the new one and only needs storing.
    if (bool* option = OptionOfBox(options, item)) {
        *option = platform::IsDialogButtonChecked(dialog, item) != 0;
    } else if (item == id::ChooseColour) {
        // The chooser works on a local copy, so the option changes only when a colour is accepted.
        // Both the swatch and the marker preview show this colour and have to be repainted.
        platform::Color colour = options.snapMarkerColor;
        if (ChooseColorDialog(std::nullopt, dialog, colour)) {
            options.snapMarkerColor = colour;
            Repaint(dialog, id::Swatch);
            Repaint(dialog, id::MarkerPreview);
        }
    } else if (item == platform::kIdOk || item == platform::kIdCancel) {
        platform::EndDialog(dialog, item == platform::kIdOk ? 1 : 0);
    } else if (item == id::Help) {
        FireHostEvent<HostEvent::Help>(static_cast<void*>(view.Drawing()), kHelpTopic);
    }
}

// The two bars share one scroll message and are told apart by their control id. Each stores its
// position as the new size and repaints only its own preview.
void OnScroll(platform::Window* dialog, platform::Window* bar)
{
    EngineOptions& options = CurrentOptions();
    const int item = platform::GetControlId(bar);
    if (item == id::MarkerSize) {
        options.snapMarkerSize = platform::TrackBarGetPos(bar);
        Repaint(dialog, id::MarkerPreview);
    } else if (item == id::ApertureSize) {
        options.snapApertureSize = platform::TrackBarGetPos(bar);
        Repaint(dialog, id::AperturePreview);
    }
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Object Snap Options";
    t.width = 220;
    t.height = 170;
    const std::uint32_t box = style::TabStop | button_style::AutoCheckBox;
    // OwnerDraw makes these static controls send DrawItem instead of drawing themselves; without
    // it Paint would not be called for them.
    const std::uint32_t swatch = static_style::OwnerDraw | static_style::Sunken;
    t.controls = {
        {control_class::Button, u"Settings", id::SettingsGroup, 6, 4, 208, 80, button_style::GroupBox},
        {control_class::Button, u"Display marker", id::Marker, 12, 16, 120, 10, box},
        {control_class::Button, u"Display aperture box", id::Aperture, 12, 30, 120, 10, box},
        {control_class::Button, u"Magnet", id::Magnet, 12, 44, 120, 10, box},
        {control_class::Button, u"Menu on middle button", id::MiddleMenu, 12, 58, 120, 10, box},
        {control_class::Static, u"Marker color", id::ColourLabel, 140, 16, 68, 10, 0},
        {control_class::Static, u"", id::Swatch, 140, 28, 40, 14, swatch},
        {control_class::Button, u"<", id::ChooseColour, 184, 28, 20, 14, style::TabStop},
        {control_class::Button, u"Marker size", id::MarkerGroup, 6, 88, 102, 56, button_style::GroupBox},
        {control_class::Static, u"", id::MarkerPreview, 12, 100, 30, 30, swatch},
        {control_class::TrackBar, u"", id::MarkerSize, 46, 106, 58, 16, style::TabStop},
        {control_class::Button, u"Aperture size", id::ApertureGroup, 112, 88, 102, 56, button_style::GroupBox},
        {control_class::Static, u"", id::AperturePreview, 118, 100, 30, 30, swatch},
        {control_class::TrackBar, u"", id::ApertureSize, 152, 106, 58, 16, style::TabStop},
        {control_class::Button, u"OK", kIdOk, 40, 150, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 96, 150, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 152, 150, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kOsnapOptionsTemplate, t);
}

} // namespace osnap_options_dialog_detail

// The page serves as the dialog's parent and as the window it is centred on. The handler captures
// the arguments by reference, which works because DialogBox returns only once the dialog has
// ended.
int OsnapOptionsDialog(platform::Window* page, const KxViewState& view)
{
    using namespace osnap_options_dialog_detail;
    RegisterTemplate();
    return int(platform::DialogBox(
        kOsnapOptionsTemplate, page,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog:
                Init(dialog, page);
                return 0;
            case platform::Message::DrawItem:
                Paint(*reinterpret_cast<const platform::DrawItemInfo*>(l), view);
                return 1;
            // For a track bar's scroll message the last parameter holds the bar's window, which
            // OnScroll needs to find out which size has changed.
            case platform::Message::HScroll:
                OnScroll(dialog, reinterpret_cast<platform::Window*>(l));
                return 1;
            case platform::Message::Command:
                OnCommand(dialog, platform::CommandId(w), view);
                return 1;
            default:
                return 0;
            }
        }));
}

} // namespace kx
