/*
 * Holds the one printer catalogue in force in a service slot that falls back on a built-in
 * catalogue, whose default printer is a PrinterSettings with its fields left at their defaults.
 */
#include "platform/print/printer_catalogue.h"

namespace platform {

namespace printer_catalogue_detail {

class BuiltInCatalogue : public PrinterCatalogue {
public:
    std::optional<PrinterSettings> DefaultPrinter() const override { return PrinterSettings{}; }
};

BuiltInCatalogue builtIn;
ServiceSlot<PrinterCatalogue> slot(builtIn);

} // namespace printer_catalogue_detail

PrinterCatalogue& CurrentPrinterCatalogue()
{
    return printer_catalogue_detail::slot.Current();
}

PrinterCatalogue* InstallService(PrinterCatalogue* catalogue)
{
    return printer_catalogue_detail::slot.Install(catalogue);
}

} // namespace platform
