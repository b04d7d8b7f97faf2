/*
 * Exercises the conversion of coordinates between WGS84 and the French map systems through
 * CConversion. Most tests load the systems file, name a source and a destination, then convert
 * points as numbers, as typed text or as arrays. The results are held against cs2cs, a defined
 * origin, a round trip, or the same point converted another way. Refusals are tested too: a
 * refused point or text must report 0 and leave the caller's values alone. ConvertWithCs2cs and
 * projinfo are outside tools, so those tests depend on the PROJ installation of the machine.
 */
#include "app/gis/coordinate_converter.h"

#include "app/peer_converter.h"
#include "platform/core/dynamic_library.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace coordinate_converter_test {

using GeoConversion::CConversion;
using GeoConversion::ParseDms;
using GeoConversion::SystemEntry;

constexpr double kCentimetre = 0.01;
// One centimetre on the ground in degrees of latitude, a little less than in longitude.
constexpr double kCentimetreInDegrees = 0.01 / 111000.0;

// ProgramFolder comes without a closing slash, so the slash is added here; france.txt has to be in
// that folder or nearly all these tests fail.
std::u16string SystemsFile()
{
    return platform::ProgramFolder() + u"/france.txt";
}

// A converter with the program's systems file, from `source` to `destination` (list entry texts).
struct LoadedConverter {
    CConversion converter;
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor. A failed load is therefore recorded, and the test goes on with a
    // converter that lacks its systems.
    LoadedConverter(const std::u16string& source, const std::u16string& destination)
    {
        EXPECT_EQ(converter.LoadSystemsFile(SystemsFile()), 18);
        converter.SetSource(source);
        converter.SetDestination(destination);
    }
};

TEST(CoordinateConverter, ListsTheSystemsFileAfterWgs84WithTheirDescriptions)
{
    CConversion converter;
    ASSERT_EQ(converter.LoadSystemsFile(SystemsFile()), 18);
    std::vector<SystemEntry> list;
    // The count is that of the file's systems; the WGS84 entry put in front is not in it, hence 18
    // against a list of 19.
    EXPECT_EQ(converter.FillSystemList(list), 18);
    ASSERT_EQ(list.size(), 19u);
    // The second value is the system's index, not its place in the list: -2 marks WGS84 and the
    // file's systems count from 0, so list[12] carries 11.
    EXPECT_EQ(list[0], SystemEntry(u"WGS84 _ Longitude Latitude", -2));
    EXPECT_EQ(list[1], SystemEntry(u"LAMB93  _ Lambert 93 (RGF93)", 0));
    EXPECT_EQ(list[12], SystemEntry(u"LAMBII  _ Lambert II \u00E9tendu (NTF)", 11));
    EXPECT_EQ(converter.FindSystem(u"CC50"), 9);
    // -1 means an unknown name and must stay distinct from -2, which is WGS84.
    EXPECT_EQ(converter.FindSystem(u"CC51"), -1);
    // A name that stands in no line is its own description.
    EXPECT_EQ(converter.SystemDescription(u"ZONE9"), u"ZONE9");

    // The setters accept the whole text of a list entry and keep the name before the underscore:
    // list[5] gives CC45, whose index is 4.
    converter.SetSource(list[0].first);
    converter.SetDestination(list[5].first);
    EXPECT_EQ(converter.SourceIndex(), -2);
    EXPECT_EQ(converter.GetSourceName(), u"WGS84");
    EXPECT_EQ(converter.DestinationIndex(), 4);
    EXPECT_EQ(converter.GetDestName(), u"CC45");
    converter.SetDestination(u"CC51 _ nowhere");
    EXPECT_EQ(converter.DestinationIndex(), -1);
}

TEST(CoordinateConverter, AMissingOrMalformedSystemsFileLeavesOnlyWgs84)
{
    ScratchFolder scratch;
    scratch.Write("bad.txt", "LAMB93 EPSG:2154 without quotes\n");
    CConversion converter;
    // Here 2 is not a number of systems: a missing file and a line without quotes both return it,
    // and the list below shows that no system was kept.
    EXPECT_EQ(converter.LoadSystemsFile(scratch.WidePath("missing.txt")), 2);
    EXPECT_EQ(converter.LoadSystemsFile(scratch.WidePath("bad.txt")), 2);
    std::vector<SystemEntry> list;
    EXPECT_EQ(converter.FillSystemList(list), 0);
    EXPECT_EQ(list, std::vector<SystemEntry>({{u"WGS84 _ Longitude Latitude", -2}}));
}

// No systems file is loaded, so WGS84 has to work without one. The result is -2 rather than the 1
// of a computed conversion, and the values are compared exactly because nothing may be
// recalculated.
TEST(CoordinateConverter, TheSameSystemOnBothSidesCopiesThePoint)
{
    CConversion converter;
    converter.SetSource(u"WGS84 _ Longitude Latitude");
    converter.SetDestination(u"WGS84 _ Longitude Latitude");
    double x = 0, y = 0;
    EXPECT_EQ(converter.ConvertPoint(2.5, 48.25, x, y), -2);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(y, 48.25);
}

TEST(CoordinateConverter, ReadsDegreesMinutesSeconds)
{
    struct Case {
        std::u16string text;
        double value;
    };
    // The sign applies to the whole angle: -2 degrees 30 minutes is -(2 + 30/60) = -2.5, not -1.5.
    // In the -0 case it must come from the text, since an integer zero has no sign. 36 seconds add
    // 36/3600 = 0.01, giving 2.51, and degrees that are not a number count as 0, leaving 30/60 =
    // 0.5.
    const Case cases[] = {
        {u"-2\u00B030'0''", -2.5},       {u"2\u00B030'36''", 2.51},
        {u"-0\u00B030'0.00000''", -0.5}, {u"48\u00B050'11.2646''", 48 + 50 / 60.0 + 11.2646 / 3600},
        {u"x\u00B030'0''", 0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ParseDms(c.text), c.value, 1e-12) << std::string(c.text.begin(), c.text.end());
}

// Control points across France, each converted by us and by cs2cs, and compared with each other
// to a centimetre; the Lambert 93 origin also against its defined coordinates.
TEST(CoordinateConverter, ControlPointsAgreeWithCs2cs)
{
    struct Case {
        std::string source, destination;
        double x, y;
    };
    // For WGS84 x is the longitude and y the latitude, in degrees; the other systems take easting
    // and northing in metres.
    const Case cases[] = {
        {"WGS84", "LAMB93", 2.3522, 48.8566},      // Paris
        {"WGS84", "LAMB93", -4.4861, 48.3904},     // Brest
        {"WGS84", "LAMB93", 7.2620, 43.7102},      // Nice
        {"WGS84", "LAMB93", 9.4509, 42.6977},      // Bastia
        {"LAMB93", "WGS84", 652000.0, 6862000.0},  // Paris
        {"LAMB93", "WGS84", 1045000.0, 6300000.0}, // Nice
        {"WGS84", "CC42", 2.8948, 42.6987},        // Perpignan
        {"WGS84", "CC45", 4.8357, 45.7640},        // Lyon
        {"CC49", "LAMB93", 1651000.0, 8182000.0},  // Amiens area
        {"LAMB93", "CC50", 704000.0, 7060000.0},   // Lille
        {"LAMBII", "LAMB93", 600000.0, 2430000.0}, // Paris, through the NTF grid
        {"LAMBII", "LAMB93", 351000.0, 2403000.0}, // Nantes
        {"LAMBII", "WGS84", 840000.0, 1870000.0},  // Marseille
        {"UTM31N", "LAMB93", 448000.0, 5411000.0}, // Paris
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " to " + c.destination);
        // Copying character by character is enough to widen these names because they are plain
        // ASCII.
        LoadedConverter loaded(std::u16string(c.source.begin(), c.source.end()),
                               std::u16string(c.destination.begin(), c.destination.end()));
        double x = 0, y = 0, expectedX = 0, expectedY = 0;
        ASSERT_EQ(loaded.converter.ConvertPoint(c.x, c.y, x, y), 1);
        ASSERT_TRUE(ConvertWithCs2cs(c.source, c.destination, c.x, c.y, expectedX, expectedY));
        // The tolerance follows the unit of the result: degrees when the destination is WGS84,
        // metres otherwise. One centimetre is about 9e-8 degree.
        double tolerance = c.destination == "WGS84" ? kCentimetreInDegrees : kCentimetre;
        EXPECT_NEAR(x, expectedX, tolerance);
        EXPECT_NEAR(y, expectedY, tolerance);
    }

    // This check does not depend on cs2cs, so it would show an error that both converters share,
    // such as a wrong definition of the system.
    LoadedConverter toLambert(u"WGS84", u"LAMB93");
    double x = 0, y = 0;
    ASSERT_EQ(toLambert.converter.ConvertPoint(3, 46.5, x, y), 1);
    EXPECT_NEAR(x, 700000, kCentimetre);
    EXPECT_NEAR(y, 6600000, kCentimetre);
}

TEST(CoordinateConverter, RoundTripsBetweenLambert93AndWgs84ToACentimetre)
{
    LoadedConverter there(u"LAMB93", u"WGS84");
    LoadedConverter back(u"WGS84", u"LAMB93");
    // The first pair fixes the element type of the list, which lets the others be plain braces.
    for (auto [x, y] : {std::pair{652381.25, 6862047.5}, {1200000.0, 6100000.0}, {150000.0, 6800000.0}}) {
        double longitude = 0, latitude = 0, x2 = 0, y2 = 0;
        ASSERT_EQ(there.converter.ConvertPoint(x, y, longitude, latitude), 1);
        ASSERT_EQ(back.converter.ConvertPoint(longitude, latitude, x2, y2), 1);
        EXPECT_NEAR(x2, x, kCentimetre);
        EXPECT_NEAR(y2, y, kCentimetre);
    }
}

TEST(CoordinateConverter, ReadsTypedCoordinatesWithADecimalCommaOrPointAndWritesDms)
{
    LoadedConverter loaded(u"WGS84", u"LAMB93");
    std::u16string pointX, pointY, commaX, commaY;
    ASSERT_NE(loaded.converter.Convert(u"WGS84", u"LAMB93", u"2.5\u00B0", u"47.25\u00B0", pointX, pointY), 0);
    // A comma and a missing degree sign must give the very same output text as the point form, so
    // the strings are compared and not the numbers.
    ASSERT_NE(loaded.converter.Convert(u"WGS84", u"LAMB93", u"2,5", u"47,25", commaX, commaY), 0);
    EXPECT_EQ(commaX, pointX);
    EXPECT_EQ(commaY, pointY);

    std::u16string longitude, latitude;
    // The Lambert 93 origin again, backwards: 46.5 degrees is written as 46 degrees 30 minutes.
    // The exact text also rules out a result a hair under 3 degrees being written as 2 degrees 59
    // minutes 60 seconds.
    ASSERT_NE(loaded.converter.Convert(u"LAMB93", u"WGS84", u"700000", u"6600000", longitude, latitude), 0);
    EXPECT_EQ(longitude, u"3\u00B00'0.00000''");
    EXPECT_EQ(latitude, u"46\u00B030'0.00000''");

    std::u16string untouchedX = u"x", untouchedY = u"y";
    // Trailing words make the whole text invalid; it is not read as 2.5 up to the space.
    EXPECT_EQ(loaded.converter.Convert(u"WGS84", u"LAMB93", u"2.5 east", u"47", untouchedX, untouchedY), 0);
    EXPECT_EQ(untouchedX, u"x");
}

TEST(CoordinateConverter, APointOutsideAZoneGetsAnErrorNotANumber)
{
    struct Case {
        std::u16string source, destination;
        double x, y;
    };
    const Case cases[] = {
        {u"WGS84", u"CC42", 2.35, 48.85},      // Paris is far north of zone 42
        {u"LAMB93", u"CC50", 700000, 6300000}, // southern France in the northern zone
        {u"WGS84", u"LAMB93", -73.98, 40.75},  // New York
        {u"WGS84", u"UTM30N", 7.26, 43.71},    // Nice, east of zone 30
    };
    for (const Case& c : cases) {
        LoadedConverter loaded(c.source, c.destination);
        // Recognisable starting values: they survive only if a refused conversion writes nothing
        // to its outputs.
        double x = 123, y = 456;
        EXPECT_EQ(loaded.converter.ConvertPoint(c.x, c.y, x, y), 0);
        EXPECT_EQ(x, 123);
        EXPECT_EQ(y, 456);
    }
}

// Many points converted in one call land where each converted alone lands, NTF through its grid
// included, and those outside a system's area stay where they were.
TEST(CoordinateConverter, PointsConvertedTogetherLandWhereEachAloneLands)
{
    struct Case {
        std::u16string source, destination;
        std::vector<double> x, y;
        std::vector<unsigned char> converted;
        double tolerance;
    };
    // In the first case only the first point lies near 49 degrees north; a northing of 6600000 is
    // already down at 46.5 degrees, outside the zone, so its flags are 1, 0, 0. The last case has
    // the same system on both sides and allows no difference at all.
    const Case cases[] = {
        {u"LAMB93", u"CC49", {650000, 700000, 700000}, {6860000, 6600000, 6300000}, {1, 0, 0}, 1e-4},
        {u"LAMBII", u"LAMB93", {600000, 990000}, {2430000, 2100000}, {1, 1}, 1e-4},
        {u"WGS84", u"LAMB93", {2.35, -73.98}, {48.85, 40.75}, {1, 0}, 1e-4},
        {u"LAMB93", u"WGS84", {700000}, {6600000}, {1}, 1e-7}, // the single point reads back from seconds
        {u"CC49", u"CC49", {1, 2}, {3, 4}, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source.begin(), c.source.end()) + " to " +
                     std::string(c.destination.begin(), c.destination.end()));
        LoadedConverter loaded(c.source, c.destination);
        std::vector<double> x = c.x, y = c.y;
        // One flag for each point, so the array must be as long as the coordinates, which are
        // converted in place.
        std::vector<unsigned char> converted(x.size());
        EXPECT_EQ(loaded.converter.ConvertPoints(x, y, converted),
                  std::count(c.converted.begin(), c.converted.end(), 1));
        EXPECT_EQ(converted, c.converted);
        for (size_t i = 0; i < x.size(); ++i) {
            // Starting from the original point lets one comparison serve both outcomes:
            // ConvertPoint overwrites these when it converts and leaves them when it refuses,
            // which is where the array's point must then be too.
            double aloneX = c.x[i], aloneY = c.y[i];
            loaded.converter.ConvertPoint(c.x[i], c.y[i], aloneX, aloneY);
            EXPECT_NEAR(x[i], aloneX, c.tolerance) << i;
            EXPECT_NEAR(y[i], aloneY, c.tolerance) << i;
        }
    }
}

// NTF to RGF93 goes through the IGN grid only when it is installed; without it PROJ would fall back
// on a three-parameter shift more than a metre off, and cs2cs with it.
TEST(CoordinateConverter, TheNtfGridIsInstalled)
{
    // EPSG:27572 is Lambert II étendu and EPSG:2154 is Lambert 93. Operations whose grid is
    // missing are discarded, so the grid's name can appear only if its file is present. Errors are
    // merged into the output, so a missing projinfo shows in the failure message.
    FILE* pipe = popen("projinfo -s EPSG:27572 -t EPSG:2154 -o PROJ -q --hide-ballpark "
                       "--grid-check discard_missing 2>&1",
                       "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe))
        output += chunk;
    pclose(pipe);
    EXPECT_NE(output.find("+proj=hgridshift +grids=fr_ign_ntf_r93"), std::string::npos) << output;
}

} // namespace coordinate_converter_test
