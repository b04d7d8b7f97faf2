#pragma once
// The printer set-up dialog of our own: our stand-in for the common print set-up dialog. It shows the
// printer and lets the user change its paper size and orientation.
#include "platform/print/printer_settings.h"
#include "platform/ui/message.h"

namespace platform {

inline constexpr char16_t kPrintSetupTemplate[] = u"PrintSetup";
namespace print_setup_id {
inline constexpr int Printer = 101, PaperWidth = 102, PaperHeight = 103, Landscape = 104;
}

enum class PrintSetupResult { Confirmed, Cancelled, Failed };

// Confirmed: the settings take the paper chosen (sides of 1 mm or more, the smaller one across).
// Cancelled (or closed) leaves them as they were; Failed when the dialog could not be shown.
PrintSetupResult ShowPrintSetupDialog(Window* owner, PrinterSettings& settings);

} // namespace platform
