/*
 * Puts pictures and tooltips on a dialog's tool buttons and lines the buttons up in a row.
 */
#include "dialogs/picture_buttons.h"

#include "dialogs/dialog_conventions.h"
#include "dialogs/layer_pictures.h"
#include "platform/core/utf.h"
#include "platform/ui/button.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

namespace kx {

namespace picture_buttons_detail {

constexpr size_t kMaxTooltip = 62;
constexpr unsigned kTooltipDelayMs = 500;

} // namespace picture_buttons_detail

// A button id the dialog lacks is skipped. Without a tooltip window the buttons still get their
// pictures, and the answer is null.
platform::Window* PreparePictureButtons(platform::Window* dialog, std::initializer_list<PictureButton> buttons)
{
    using namespace picture_buttons_detail;
    platform::Window* tip = platform::CreateToolTip(dialog);
    if (tip)
        platform::ToolTipSetDelay(tip, kTooltipDelayMs);
    for (const PictureButton& button : buttons) {
        platform::Window* window = platform::GetDialogItem(dialog, button.id);
        if (!window)
            continue;
        platform::SetButtonPicture(window, LayerPicture(button.picture));
        // The tool covers the button's whole client area and is registered under the button's id.
        if (tip)
            platform::ToolTipAddTool(tip, window, std::uintptr_t(button.id), platform::GetClientRect(window),
                                     platform::Utf16Prefix(DialogText(button.tooltipKey), kMaxTooltip), false);
    }
    return tip;
}

void LayOutPictureButtons(platform::Window* dialog, std::initializer_list<int> ids)
{
    constexpr int side = 22;
    int x = 6;
    for (int id : ids) {
        platform::MoveWindow(platform::GetDialogItem(dialog, id), x, 6, side, side);
        // Each step is 23 pixels: three buttons start at x 6, 29 and 52.
        x += side + 1;
    }
}

} // namespace kx
