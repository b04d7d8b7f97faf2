/*
 * Runs the dialog that asks for the file, region and resolution of a raster picture.
 * RasterExportDialog fills in a missing scale, registers the template and passes the dialog's
 * messages to a RasterDialogRun that lives as long as the dialog. Changes go straight into the
 * caller's settings while the dialog is open, so the answer, not the settings, tells whether to
 * export. The scale is kept in pixels per drawing unit and shown as dots per inch. While the code
 * writes to its own controls a guard is held, so that Command does not take the resulting notices
 * for user input.
 */
#include "dialogs/raster_export_dialog.h"

#include "commands/print_dialog_hook.h"
#include "database/view.h"
#include "dialogs/dialog_conventions.h"
#include "display/view_raster.h"
#include "foundation/engine_settings.h"
#include "foundation/file_choice.h"
#include "foundation/host_events.h"
#include "foundation/image_filters.h"
#include "foundation/image_library.h"
#include "foundation/number_format.h"
#include "foundation/path_text.h"
#include "foundation/printf_text.h"
#include "platform/gfx/device_caps.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace raster_export_dialog_detail {

namespace id = raster_export_id;

constexpr int kHelpTopic = 25;
constexpr int kDpiDecimals = 5;
constexpr int kDpiChars = 8;
constexpr size_t kFileChars = 250;
// A picture is proposed at the resolution of a print, unless the displayed region would then pass
// this many pixels on its longer side; it is never proposed coarser than the screen shows it.
constexpr double kPrintDpi = 300;
constexpr double kMaxProposedPixels = 8000;

// Works in pixels per drawing unit, where 300 dpi is about 11.81. A view 420 units long gives some
// 4961 pixels and keeps that value; one 2000 units long is held to 8000 / 2000 = 4. A screen scale
// above the result wins, for example 20 at 0.05 units per pixel. A zero unitsPerPixel or an empty
// window skips its division.
double ProposedScale(const KxViewState& state)
{
    const double screen = state.unitsPerPixel > 0 ? 1 / state.unitsPerPixel : 0;
    const double longer = std::max(state.visibleWindow.Width(), state.visibleWindow.Height());
    const double print = kPrintDpi / platform::kMillimetresPerInch;
    return std::max(screen, longer > 0 ? std::min(print, kMaxProposedPixels / longer) : print);
}

// Holds references only, so the drawing, view and settings must outlive the dialog.
class RasterDialogRun {
public:
    RasterDialogRun(KxDbDrawing& drawing, KxDbView& view, KxRasterSettings& settings)
        : drawing_(drawing),
          view_(view),
          settings_(settings)
    {
    }

    void Init(platform::Window* dialog);
    bool Command(platform::Window* dialog, int item, uint32_t code);

private:
    void ShowValues(platform::Window* dialog);
    // The region of the kind stored in the settings, and the image size it gives.
    void ShowSize(platform::Window* dialog);
    void ReadResolution(platform::Window* dialog);
    void ChooseFile(platform::Window* dialog);

    KxDbDrawing& drawing_;
    KxDbView& view_;
    KxRasterSettings& settings_;
    DialogUpdateGuard guard_;
    // Set at the end of Init. Until then a change notice from the file box must not replace the
    // stored file name with the text of a box not yet filled.
    bool filled_ = false;
};

void RasterDialogRun::Init(platform::Window* dialog)
{
    CentreDialogOnScreen(dialog);
    SetDialogIcons(dialog);
    SetDialogTexts(dialog, u"DG_BMPEXPORT",
                   {{id::FileLabel, u"DG_BMP_FILE"},
                    {id::AreaGroup, u"DG_BMP_AREA"},
                    {id::Extents, u"DG_BMP_ALL"},
                    {id::Display, u"DG_BMP_DISP"},
                    {id::Rectangle, u"DG_BMP_WIN"},
                    {id::Pick, u"DG_BMP_PICK"},
                    {id::ResolutionLabel, u"DG_BMP_RES"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
    ShowValues(dialog);
    filled_ = true;
}

// Copies the settings into the controls, then has ShowSize refresh the region and the size text.
// The first hold ends with its block, and ShowSize takes its own.
void RasterDialogRun::ShowValues(platform::Window* dialog)
{
    {
        DialogUpdateGuard::Hold hold(guard_);
        platform::SetDialogItemText(dialog, id::File, settings_.fileName);
        platform::SetDialogItemText(dialog, id::Resolution,
                                    FormatReal(settings_.scale * platform::kMillimetresPerInch, kDpiDecimals));
        // Exactly the button whose distance from id::Extents equals the stored region is checked.
        for (const int item : {id::Extents, id::Display, id::Rectangle})
            platform::CheckDialogButton(dialog, item, item - id::Extents == settings_.flags);
        // Picking makes sense only for the rectangle, so the button is disabled for the other two
        // regions.
        platform::EnableWindow(platform::GetDialogItem(dialog, id::Pick), settings_.flags == kRasterRegionRectangle);
    }
    ShowSize(dialog);
}

void RasterDialogRun::ShowSize(platform::Window* dialog)
{
    KxViewState& state = view_.State();
    // Extents and display are taken afresh from the view each time. For a rectangle the stored
    // rect is left alone, so an earlier choice survives.
    if (settings_.flags == kRasterRegionExtents)
        settings_.rect = state.ShownExtents();
    else if (settings_.flags == kRasterRegionDisplay)
        settings_.rect = state.visibleWindow;
    // Rounds to the nearest whole pixel: 420 units at 11.811 give 4960.6, shown as 4961.
    const auto pixels = [&](double length) { return int(std::floor(length * settings_.scale + 0.5)); };
    DialogUpdateGuard::Hold hold(guard_);
    platform::SetDialogItemText(
        dialog, id::Size,
        FormatPrintf(DialogText(u"DG_BMP_SIZE"), {pixels(settings_.rect.Width()), pixels(settings_.rect.Height())}));
}

void RasterDialogRun::ReadResolution(platform::Window* dialog)
{
    // Turns dots per inch into pixels per unit, the reverse of what ShowValues does: 300 becomes
    // 300 / 25.4, about 11.81.
    settings_.scale = ReadDialogNumber(dialog, id::Resolution, kDpiChars) / platform::kMillimetresPerInch;
}

void RasterDialogRun::ChooseFile(platform::Window* dialog)
{
    // The chooser opens in the folder of the current file name, or in the last used folder if that
    // name has none. Cancelling it leaves the settings and the box unchanged.
    std::u16string folder = GetFileDir(settings_.fileName, true);
    if (folder.empty())
        folder = CurrentSettings().lastFolder;
    std::u16string chosen;
    int filterIndex = 1;
    // The default extension is png only when the image library is loaded, otherwise bmp.
    if (!kx::ChooseSaveFile(GetImageSaveFilter(), folder, dialog, ImageLibraryLoaded() ? u"png" : u"bmp", chosen,
                            filterIndex))
        return;
    // Stored directly, because under the hold below Command ignores the change notice of the file
    // box.
    settings_.fileName = chosen;
    DialogUpdateGuard::Hold hold(guard_);
    platform::SetDialogItemText(dialog, id::File, chosen);
}

// Returns true for a command that is dealt with here, including one dropped because the guard is
// set, and false for an unknown item.
bool RasterDialogRun::Command(platform::Window* dialog, int item, uint32_t code)
{
    if (guard_.IsSet())
        return true;
    switch (item) {
    case id::File:
        if (filled_ && code == platform::notify::EditChange)
            settings_.fileName = platform::GetDialogItemText(dialog, id::File);
        return true;
    case id::Extents:
    case id::Display:
    case id::Rectangle:
        // Relies on the ids of the three radio buttons being consecutive and in the same order as
        // the region constants, starting from zero.
        settings_.flags = item - id::Extents;
        // Rewriting every control loses no typed file name or resolution, since each edit has
        // already been stored in the settings.
        ShowValues(dialog);
        return true;
    case id::Resolution:
        if (code == platform::notify::EditChange) {
            // Runs on each keystroke, so the image size follows the number while it is being
            // typed.
            ReadResolution(dialog);
            ShowSize(dialog);
        }
        return true;
    case id::ChooseFile:
        ChooseFile(dialog);
        return true;
    // Pick closes the dialog just as OK does, with the same final reading of the boxes; only the
    // result code tells the caller which was pressed.
    case id::Pick:
    case platform::kIdOk:
        // The name is cut to 250 characters here, whereas the copy stored during typing is not.
        settings_.fileName = platform::GetDialogItemText(dialog, id::File).substr(0, kFileChars);
        ReadResolution(dialog);
        platform::EndDialog(dialog, item == id::Pick ? kRasterPickRegion : kRasterExport);
        return true;
    case platform::kIdCancel:
        platform::EndDialog(dialog, 0);
        return true;
    case id::Help:
        // The host is told which topic to show, and the dialog stays open.
        FireHostEvent<HostEvent::Help>(static_cast<void*>(&drawing_), kHelpTopic);
        return true;
    default:
        return false;
    }
}

// Must run before DialogBox, which finds the template by kRasterExportTemplate. Init replaces most
// of the captions through SetDialogTexts, and ShowSize fills the empty size line.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Export to Raster Image";
    t.width = 240;
    t.height = 150;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    // Plain radio buttons do not check themselves when clicked, which is why ShowValues sets all
    // three marks after each choice.
    const std::uint32_t radio = style::TabStop | button_style::RadioButton;
    t.controls = {
        {control_class::Static, u"File :", id::FileLabel, 7, 9, 30, 10, 0},
        {control_class::Edit, u"", id::File, 40, 7, 170, 12, edit},
        {control_class::Button, u"<", id::ChooseFile, 214, 6, 18, 14, style::TabStop},
        {control_class::Button, u"Output region:", id::AreaGroup, 7, 26, 226, 52, button_style::GroupBox},
        {control_class::Button, u"Extents", id::Extents, 14, 38, 80, 10, radio},
        {control_class::Button, u"Display", id::Display, 14, 50, 80, 10, radio},
        {control_class::Button, u"Rectangle", id::Rectangle, 14, 62, 80, 10, radio},
        {control_class::Button, u"< Pick", id::Pick, 100, 60, 50, 14, style::TabStop},
        {control_class::Static, u"Resolution (dpi):", id::ResolutionLabel, 7, 88, 70, 10, 0},
        {control_class::Edit, u"", id::Resolution, 80, 86, 60, 12, edit},
        {control_class::Static, u"", id::Size, 7, 106, 226, 10, 0},
        {control_class::Button, u"OK", kIdOk, 65, 128, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 123, 128, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 181, 128, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kRasterExportTemplate, t);
}

} // namespace raster_export_dialog_detail

// Returns true when the user chose to export or to pick a region, with answer saying which. On
// cancel it returns false and answer is 0.
bool RasterExportDialog(KxDbDrawing& drawing, KxDbView& view, KxRasterSettings& settings, platform::Window* parent,
                        int& answer)
{
    using namespace raster_export_dialog_detail;
    // A positive scale from an earlier run is kept; only a missing one is proposed from the
    // current view.
    if (settings.scale <= 0)
        settings.scale = ProposedScale(view.State());
    RegisterTemplate();
    RasterDialogRun run(drawing, view, settings);
    const std::intptr_t result = platform::DialogBox(
        kRasterExportTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            if (kind == platform::Message::InitDialog) {
                run.Init(dialog);
                return 0;
            }
            if (kind == platform::Message::Command)
                return run.Command(dialog, platform::CommandId(w), platform::CommandCode(w));
            return 0;
        });
    // Any result other than the two known codes, such as an error from the dialog call, counts as
    // a cancel.
    answer = result == kRasterExport || result == kRasterPickRegion ? int(result) : 0;
    return answer != 0;
}

} // namespace kx
