#include "database/view_display.h"

namespace kx {

namespace view_display_detail {

// Set once by a static registration of the display folder.
KxViewDisplayMaker& Maker()
{
    static KxViewDisplayMaker maker = nullptr;
    return maker;
}

} // namespace view_display_detail

void RegisterViewDisplay(KxViewDisplayMaker make)
{
    view_display_detail::Maker() = make;
}

std::unique_ptr<KxViewDisplay> MakeViewDisplay()
{
    const KxViewDisplayMaker make = view_display_detail::Maker();
    return make ? make() : nullptr;
}

} // namespace kx
