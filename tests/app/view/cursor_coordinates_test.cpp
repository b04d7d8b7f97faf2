/*
 * Checks the cursor's coordinate text against a table of cases, each with a converter newly loaded
 * from the systems file, so that no system or switch carries over.
 */
#include "app/view/open_drawings.h"

#include "platform/core/dynamic_library.h"

#include <gtest/gtest.h>

namespace cursor_coordinates_test {

using GeoConversion::CConversion;

TEST(CursorCoordinates, ShowConvertedCoordinatesOnlyWhenSwitchedOnAndConverted)
{
    struct Case {
        std::u16string source, destination;
        int displaySwitch;
        char16_t separator;
        double x, y;
        std::u16string text;
    };
    // Converted text starts with the destination's name and has six decimals for WGS84, three for
    // LAMB93; unconverted text has no name and three decimals, even for degrees (3 gives 3.000).
    // The separator replaces the decimal point in both.
    const Case cases[] = {
        {u"LAMB93", u"WGS84", 0, u'.', 700000, 6600000, u"700000.000   6600000.000"},
        {u"LAMB93", u"WGS84", 1, u'.', 700000, 6600000, u"WGS84  3.000000   46.500000"},
        {u"WGS84", u"LAMB93", 1, u'.', 3, 46.5, u"LAMB93  700000.000   6600000.000"},
        {u"LAMB93", u"WGS84", 1, u',', 700000, 6600000, u"WGS84  3,000000   46,500000"},
        {u"LAMB93", u"WGS84", 0, u',', 700000, 6600000, u"700000,000   6600000,000"},
        // Outside the destination's zone: the cursor as it is.
        {u"WGS84", u"CC50", 1, u'.', 3, 43.5, u"3.000   43.500"},
    };
    for (const Case& c : cases) {
        CConversion converter;
        ASSERT_EQ(converter.LoadSystemsFile(platform::ProgramFolder() + u"/france.txt"), 18);
        converter.SetSource(c.source);
        converter.SetDestination(c.destination);
        converter.displaySwitch = c.displaySwitch;
        // Copying char by char narrows the name for the failure message, which suits these plain
        // ASCII names.
        EXPECT_EQ(CursorCoordinateText(c.separator, converter, c.x, c.y), c.text)
            << std::string(c.destination.begin(), c.destination.end());
    }
}

} // namespace cursor_coordinates_test
