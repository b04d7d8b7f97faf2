#include "foundation/error_box.h"

#include "foundation/app_name.h"
#include "platform/core/message_box.h"

namespace kx {

void ShowErrorBox(std::u16string text)
{
    platform::MessageBoxRequest request;
    request.text = std::move(text);
    request.caption = GetAppNames().appName;
    request.icon = platform::MessageIcon::Error;
    platform::ShowMessageBox(request);
}

} // namespace kx
