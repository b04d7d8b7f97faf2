#pragma once
// The printers installed: stands in for asking Windows for its default printer (the print dialog
// called without showing). The built-in PDF printer is the default; tests install a catalogue of
// their own, for instance one without any printer.
#include "platform/core/service_slot.h"
#include "platform/print/printer_settings.h"

#include <optional>

namespace platform {

class PrinterCatalogue {
public:
    virtual ~PrinterCatalogue() = default;
    // The default printer's settings; none when no printer is installed.
    virtual std::optional<PrinterSettings> DefaultPrinter() const = 0;
};

// The installed catalogue, or the one holding the built-in PDF printer alone.
PrinterCatalogue& CurrentPrinterCatalogue();
// Installs a catalogue (none: back to the built-in one) and returns the one it replaces.
PrinterCatalogue* InstallService(PrinterCatalogue* catalogue);

// A catalogue whose default printer the test sets; none by default.
class ScriptedPrinterCatalogue : public PrinterCatalogue {
public:
    std::optional<PrinterSettings> DefaultPrinter() const override { return printer; }
    std::optional<PrinterSettings> printer;
};

} // namespace platform
