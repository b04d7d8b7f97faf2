#include "platform/ui/popup_place.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// A menu opened at the pointer on a 1366x768 screen: below and right of it where it fits, above it
// near the bottom, left of it near the right edge, and pushed inside the screen when it fits neither
// way; always whole on the screen.
TEST(PopupPlaceTest, AMenuAtThePointerOpensBelowAboveOrLeftOfItWholeOnTheScreen)
{
    const Rect screen{0, 0, 1366, 768};
    struct Case {
        Point pointer;
        Size menu;
        Point expected;
    };
    const Case cases[] = {
        {{100, 100}, {180, 400}, {100, 100}},   // room below and right
        {{100, 600}, {180, 400}, {100, 200}},   // near the bottom: above, its bottom edge at the pointer
        {{100, 368}, {180, 400}, {100, 368}},   // just fits below
        {{100, 369}, {180, 400}, {100, 368}},   // a pixel short below, no room above: pushed up
        {{1300, 100}, {180, 400}, {1120, 100}}, // near the right edge: left of the pointer
        {{1300, 740}, {180, 400}, {1120, 340}}, // in the corner: above and left
        {{1365, 767}, {180, 400}, {1185, 367}}, // the screen's last pixel
        {{0, 0}, {180, 400}, {0, 0}},
        {{100, 700}, {180, 900}, {100, 0}},   // taller than the screen: from its top
        {{1300, 300}, {1500, 40}, {0, 300}},  // wider than the screen: from its left
        {{200, 500}, {300, 600}, {200, 168}}, // fits neither below nor above: as low as it fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pointer " + std::to_string(c.pointer.x) + ", " + std::to_string(c.pointer.y) + ", menu " +
                     std::to_string(c.menu.width) + "x" + std::to_string(c.menu.height));
        const Point at = PlacePopup(c.pointer, c.pointer, c.menu, screen);
        EXPECT_EQ(at, c.expected);
        if (c.menu.width <= screen.Width() && c.menu.height <= screen.Height()) {
            EXPECT_GE(at.x, screen.left);
            EXPECT_GE(at.y, screen.top);
            EXPECT_LE(at.x + c.menu.width, screen.right);
            EXPECT_LE(at.y + c.menu.height, screen.bottom);
        }
    }
}

// A list opened beside a row or a field: after it (a submenu right of its menu at its row's top, a
// drop-down below its field), else against it the other way (left of the menu, ending at the row's
// bottom; above the field), on a work area that panels leave smaller than the screen.
TEST(PopupPlaceTest, AListBesideItsOpenerTurnsBackAgainstItWhereTheWorkAreaEnds)
{
    const Rect area{60, 30, 1366, 700};
    struct Case {
        const char* what;
        Point after, before;
        Size size;
        Point expected;
    };
    const Case cases[] = {
        {"submenu with room", {400, 200}, {200, 220}, {150, 100}, {400, 200}},
        {"submenu at the right edge", {1300, 200}, {1100, 220}, {150, 100}, {950, 200}},
        {"submenu at the bottom", {400, 650}, {200, 670}, {150, 100}, {400, 570}},
        {"drop-down with room", {500, 300}, {620, 280}, {120, 200}, {500, 300}},
        {"drop-down over the bottom panel", {500, 620}, {620, 600}, {120, 200}, {500, 400}},
        {"drop-down under the top panel", {500, 40}, {620, 20}, {120, 700}, {500, 30}},
        {"tip left of the left panel", {10, 300}, {10, 285}, {80, 20}, {60, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlacePopup(c.after, c.before, c.size, area), c.expected);
    }
}

} // namespace
