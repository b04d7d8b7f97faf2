/*
 * Shows a message box in one of three kinds; the public functions differ only in the icon they
 * pass to ShowBox, which fills in the request.
 */
#include "foundation/error_box.h"

#include "foundation/app_name.h"
#include "platform/core/message_box.h"

namespace kx {

namespace error_box_detail {

void ShowBox(std::u16string text, platform::MessageIcon icon)
{
    platform::MessageBoxRequest request;
    request.text = std::move(text);
    // Looked up at each call, so the caption follows the application name current at that moment.
    request.caption = GetAppNames().appName;
    request.icon = icon;
    platform::ShowMessageBox(request);
}

} // namespace error_box_detail

void ShowErrorBox(std::u16string text)
{
    error_box_detail::ShowBox(std::move(text), platform::MessageIcon::Error);
}

void ShowWarningBox(std::u16string text)
{
    error_box_detail::ShowBox(std::move(text), platform::MessageIcon::Warning);
}

void ShowInfoBox(std::u16string text)
{
    error_box_detail::ShowBox(std::move(text), platform::MessageIcon::Information);
}

} // namespace kx
