#include "database/view_display.h"

#include <algorithm>

namespace kx {

namespace view_display_detail {

// Set once by a static registration of the display folder.
KxViewDisplayMaker& Maker()
{
    static KxViewDisplayMaker maker = nullptr;
    return maker;
}

} // namespace view_display_detail

void KxScreenReach::Widen(const KxScreenReach& other)
{
    left = std::max(left, other.left);
    right = std::max(right, other.right);
    below = std::max(below, other.below);
    above = std::max(above, other.above);
}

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
