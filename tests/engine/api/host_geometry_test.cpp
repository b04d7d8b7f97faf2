// A host's drawing-free services through the loaded library: colour texts and the palette, the
// fillet between two lines and the polar point.
#include "engine/api/kadrix_library.h"

#include <gtest/gtest.h>

#include <cmath>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace host_geometry_test {

namespace {

const KadrixLibrary& kx = Kadrix();

TEST(HostGeometry, ColourTextsReadAsRgbOrPaletteColours)
{
    // For an RGB text the index is expected as 0, for a palette text the three components are.
    struct Case {
        const char16_t* text;
        int isRgb, red, green, blue, index;
    };
    // The layer and block names, an unreadable text and null all fall back to index 7 in this
    // getter.
    const Case cases[] = {
        {u"255,0,0", 1, 255, 0, 0, 0}, {u"10,20,30", 1, 10, 20, 30, 0}, {u"red", 0, 0, 0, 0, 1},
        {u"42", 0, 0, 0, 0, 42},       {u"ByLayer", 0, 0, 0, 0, 7},     {u"ByBlock", 0, 0, 0, 0, 7},
        {u"no colour", 0, 0, 0, 0, 7}, {nullptr, 0, 0, 0, 0, 7},
    };
    for (const Case& c : cases) {
        // A string cannot be built from null, so that row gets a printable name for the trace.
        const std::u16string name = c.text ? c.text : u"(null)";
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        EXPECT_EQ(kx.kxColorIsRGB(c.text), c.isRgb);
        EXPECT_EQ(kx.kxColorGetRed(c.text), c.red);
        EXPECT_EQ(kx.kxColorGetGreen(c.text), c.green);
        EXPECT_EQ(kx.kxColorGetBlue(c.text), c.blue);
        EXPECT_EQ(kx.kxColorGetIndex(c.text), c.index);
    }

    int kind = -1, index = -1, r = -1, g = -1, b = -1;
    ASSERT_EQ(kx.kxColorToVal(u"ByLayer", &kind, &index, &r, &g, &b), 1);
    EXPECT_EQ(kind, 0);
    // Here the layer colour keeps its own index, 256, where the plain index getter above answers
    // 7.
    EXPECT_EQ(index, 256);
    ASSERT_EQ(kx.kxColorToVal(u"1,2,3", &kind, &index, &r, &g, &b), 1);
    EXPECT_EQ(std::vector<int>({kind, index, r, g, b}), std::vector<int>({1, 0, 1, 2, 3}));
    EXPECT_EQ(kx.kxColorToVal(u"no colour", &kind, &index, &r, &g, &b), 0);
}

TEST(HostGeometry, PaletteEntriesChangeExceptTheForeground)
{
    int r = 0, g = 0, b = 0;
    ASSERT_EQ(kx.kxColorGetPalette(200, &r, &g, &b), 1);
    // The palette belongs to the library and outlives this test, so the entry is put back once the
    // checks are done.
    const int saved[] = {r, g, b};
    ASSERT_EQ(kx.kxColorSetPalette(200, 256 + 1, 2, 3), 1);
    ASSERT_EQ(kx.kxColorGetPalette(200, &r, &g, &b), 1);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({1, 2, 3})) << "components taken modulo 256";
    int kind = 0, index = 0;
    // A palette text gives the entry's current components, so the change made above shows here.
    ASSERT_EQ(kx.kxColorToVal(u"200", &kind, &index, &r, &g, &b), 1);
    EXPECT_EQ(std::vector<int>({index, r, g, b}), std::vector<int>({200, 1, 2, 3}));
    kx.kxColorSetPalette(200, saved[0], saved[1], saved[2]);

    for (int refused : {0, 7, 256, -1}) {
        EXPECT_EQ(kx.kxColorSetPalette(refused, 1, 2, 3), 0) << refused;
        // Starting from 9 shows that a refused read sets the components to 0 instead of leaving
        // them alone.
        r = g = b = 9;
        EXPECT_EQ(kx.kxColorGetPalette(refused, &r, &g, &b), 0) << refused;
        EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0, 0, 0}));
    }
}

// The lines are set once and kept by the library; each later call works on them. Points 0 and 4
// are the far ends, 1 and 3 the ends of the arc, and 2 its middle.
TEST(HostGeometry, FilletBetweenTwoLines)
{
    // Perpendicular legs meeting at the origin, far ends 10 away.
    ASSERT_EQ(kx.kxFilletSetLines(10, 0, 0, 0, 0, 0, 0, 10), 1);
    double x = 0, y = 0;
    ASSERT_EQ(kx.kxFilletGetPoint(0, &x, &y), 1);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(10.0, 0.0));
    ASSERT_EQ(kx.kxFilletGetPoint(4, &x, &y), 1);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0.0, 10.0));
    EXPECT_EQ(kx.kxFilletGetPoint(7, &x, &y), 0);

    // A tangent length of 5 at a right angle is a radius of 5: the arc touches each leg 5 from the corner.
    ASSERT_EQ(kx.kxFillet(0, 0, 5), 1);
    double x1 = 0, y1 = 0, x3 = 0, y3 = 0;
    kx.kxFilletGetPoint(1, &x1, &y1);
    kx.kxFilletGetPoint(3, &x3, &y3);
    EXPECT_NEAR(std::hypot(x1, y1), 5, 1e-9);
    EXPECT_NEAR(std::hypot(x3, y3), 5, 1e-9);
    kx.kxFilletGetPoint(2, &x, &y);
    EXPECT_NEAR(std::hypot(x - 5, y - 5), 5, 1e-9) << "the midpoint lies on the arc about (5, 5)";
    // At a right angle a radius of 20 would touch the legs 20 from the corner, but they are only
    // 10 long.
    EXPECT_EQ(kx.kxFillet(20, 0, 0), 0) << "an arc longer than the legs";

    EXPECT_EQ(kx.kxFilletSetLines(0, 0, 10, 0, 0, 5, 10, 5), 0) << "parallel";
    // The refused parallel pair also discards the perpendicular lines set earlier, so neither a
    // point nor a fillet is available afterwards.
    EXPECT_EQ(kx.kxFilletGetPoint(0, &x, &y), 0);
    EXPECT_EQ(kx.kxFillet(1, 0, 0), 0);
}

TEST(HostGeometry, PolarPoint)
{
    double x = 0, y = 0;
    // A quarter turn from (1, 2) over a distance of 3 leads straight up to (1, 5).
    kx.kxGetPolarPoint(1, 2, std::atan(1.0) * 2, 3, &x, &y);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 5, 1e-12);
}

} // namespace

}  // namespace host_geometry_test
