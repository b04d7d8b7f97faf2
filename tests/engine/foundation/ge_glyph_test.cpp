/*
 * Checks glyph outlines from loading to placed geometry. Glyphs come from a built-in default
 * shape, from packed font records or from integer outlines, and are stored in units of the design
 * height. A placement then scales, slants, mirrors, rotates and moves those points, and the same
 * placement drives the pen advance, the underline and overline, and the contours written to a
 * vertex list. Point flags tell outline points (1) from curve controls (0), which the contour code
 * turns into quadratic curves with a given number of steps.
 */
#include "foundation/ge_glyph.h"
#include "foundation/ge_glyph_placement.h"

#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using kx::CGePoint;
using kx::KxGlyph;
using kx::KxGlyphPlacement;

class GeGlyph : public ::testing::Test {
protected:
    void SetUp() override { kx::ResetEngineContext(); }
};

// Copies the vertices in list order. The closing segment of a closed list leaves no trace here, so
// the tests check IsClosed separately.
std::vector<CGePoint> PointsOf(const kx::CGeVertexList& list)
{
    std::vector<CGePoint> points;
    for (const kx::CGeVertex* v = list.First(); v != nullptr; v = v->NextVertex())
        points.push_back(v->point);
    return points;
}

void ExpectPoints(const std::vector<CGePoint>& actual, const std::vector<CGePoint>& expected, const char* label)
{
    // Guards the indexing below. A fatal failure leaves just this helper, and the calling test
    // carries on.
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-12) << label << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12) << label << " point " << i;
    }
}

// Angles are in radians, and height comes before the width factor, rotation before the oblique
// angle.
KxGlyphPlacement Placement(CGePoint at, double height, double factor, double rotation, double oblique, bool upsideDown,
                           bool backward, double spacing)
{
    KxGlyphPlacement placement;
    placement.Set(at, height, factor, rotation, oblique, upsideDown, backward, spacing);
    return placement;
}

TEST_F(GeGlyph, DefaultShapeAndItsMemorySize)
{
    KxGlyph glyph;
    // A leftover name shows that Init also clears what the glyph held before.
    glyph.name = u"stale";
    glyph.Init();
    EXPECT_EQ(glyph.width, 0.8);
    EXPECT_EQ(glyph.advance, 0.9);
    EXPECT_EQ(glyph.ContourCount(), 1);
    EXPECT_EQ(glyph.PointCount(), 10);
    EXPECT_FALSE(glyph.HasFlags());
    EXPECT_TRUE(glyph.name.empty());
    EXPECT_EQ(glyph.MemorySize(), 206u);
    glyph.name = u"box";
    // Three 16-bit characters take 6 bytes, and the size grows by one unit more, 8 bytes in all.
    EXPECT_EQ(glyph.MemorySize(), 206u + 8);
    glyph.Free();
    EXPECT_EQ(glyph.PointCount(), 0);
    // Freeing drops the points and the name from the count and leaves a fixed 32 bytes.
    EXPECT_EQ(glyph.MemorySize(), 32u);
}

TEST_F(GeGlyph, PlacingPointsScalesSlantsMirrorsAndRotates)
{
    KxGlyph glyph;
    glyph.Init();
    glyph.points[0] = {1, 1};
    struct Case {
        const char* label;
        KxGlyphPlacement placement;
        CGePoint expected;
    };
    KxGlyphPlacement identity;
    identity.Init();
    const double q = kx::kPi / 4;
    // In the second row y = 1·2 = 2 and x = 1·2·0.5 + 2·tan 45° = 3. The mirrored rows negate one
    // coordinate of that finished result, so the slant comes before the mirroring. In the last row
    // (1, 1) turns to (−1, 1) and is then moved by (10, 20), so rotation comes before translation.
    const Case cases[] = {
        {"default placement", identity, {1, 1}},
        {"height, width factor and oblique", Placement({0, 0}, 2, 0.5, 0, q, false, false, 0), {3, 2}},
        {"backward", Placement({0, 0}, 2, 0.5, 0, q, false, true, 0), {-3, 2}},
        {"upside down", Placement({0, 0}, 2, 0.5, 0, q, true, false, 0), {3, -2}},
        {"rotated about the insertion point", Placement({10, 20}, 1, 1, kx::kHalfPi, 0, false, false, 0), {9, 21}},
    };
    for (const Case& c : cases) {
        CGePoint placed;
        // Starts at 0 so that the expected 1 can only come from the call.
        uint8_t flag = 0;
        ASSERT_TRUE(c.placement.TransformPoint(glyph, 0, placed, &flag));
        EXPECT_NEAR(placed.x, c.expected.x, 1e-12) << c.label;
        EXPECT_NEAR(placed.y, c.expected.y, 1e-12) << c.label;
        EXPECT_EQ(flag, 1) << "a glyph without flags reports outline points";
    }
    CGePoint unused;
    // The default glyph has ten points, so index 10 is the first one past the end.
    EXPECT_FALSE(identity.TransformPoint(glyph, 10, unused, nullptr));
    EXPECT_FALSE(identity.TransformPoint(glyph, -1, unused, nullptr));
}

TEST_F(GeGlyph, AdvanceCellEndAndOverAndUnderlines)
{
    KxGlyph glyph;
    glyph.Init();
    CGePoint next, cellEnd;
    // The next position uses the advance plus the spacing, both scaled by the height. The cell end
    // uses the glyph width without spacing: 1 + 2·0.8 = 2.6.
    Placement({1, 1}, 2, 1, 0, 0, false, false, 0.1).Advance(glyph, &cellEnd, &next);
    EXPECT_NEAR(next.x, 3, 1e-12) << "2·0.9 + 2·0.1";
    EXPECT_NEAR(cellEnd.x, 1 + 1.6, 1e-12);
    Placement({1, 1}, 2, 1, 0, 0, false, true, 0.1).Advance(glyph, &cellEnd, &next);
    EXPECT_NEAR(next.x, -1, 1e-12) << "backwards";
    // The cell end is optional and may be null.
    Placement({0, 0}, 2, 1, kx::kHalfPi, 0, false, false, 0.1).Advance(glyph, nullptr, &next);
    EXPECT_NEAR(next.x, 0, 1e-12);
    EXPECT_NEAR(next.y, 2, 1e-12) << "along the rotation";

    CGePoint start, end;
    const KxGlyphPlacement ten = Placement({0, 0}, 10, 1, 0, 0, false, false, 0);
    // At height 10 the underline sits 0.2 heights below the baseline and the overline 1.2 heights
    // above it. Both are as long as the advance, 10·0.9 = 9.
    kx::GetUnderlineSegment(glyph, ten, start, end);
    ExpectPoints({start, end}, {{0, -2}, {9, -2}}, "underline");
    kx::GetOverlineSegment(glyph, ten, start, end);
    ExpectPoints({start, end}, {{0, 12}, {9, 12}}, "overline");
    // Upside down negates y and backward negates x, so the overline ends up below the baseline and
    // runs to the left.
    kx::GetOverlineSegment(glyph, Placement({0, 0}, 10, 1, 0, 0, true, true, 0), start, end);
    ExpectPoints({start, end}, {{0, -12}, {-9, -12}}, "upside-down backward overline");
}

TEST_F(GeGlyph, ContoursAndCells)
{
    KxGlyph box;
    box.Init();
    KxGlyphPlacement identity;
    identity.Init();
    kx::CGeVertexList list;
    // A step count of 0 asks for the glyph's cell, a rectangle of width 0.8 and height 1, instead
    // of its contours.
    ASSERT_TRUE(kx::PlaceGlyphContour(list, box, identity, 0, 0));
    ExpectPoints(PointsOf(list), {{0, 0}, {0, 1}, {0.8, 1}, {0.8, 0}}, "cell");
    EXPECT_TRUE(list.IsClosed());
    EXPECT_FALSE(kx::PlaceGlyphContour(list, box, identity, 1, 0)) << "the cell has index 0 only";

    // The list still holds the four cell corners. A count of 10 shows that the call replaces the
    // contents and does not append.
    ASSERT_TRUE(kx::PlaceGlyphContour(list, box, identity, 0, 3));
    EXPECT_EQ(list.Count(), 10u) << "a glyph without flags: its points as they are";
    EXPECT_FALSE(list.IsClosed());
    EXPECT_FALSE(kx::PlaceGlyphContour(list, box, identity, 1, 3));

    // A flagged contour: outline (0, 0), control (1, 1), outline (2, 0).
    KxGlyph curve;
    const kx::KxOutlinePoint outline[] = {{0, 0, 1}, {10, 10, 0}, {20, 0, 1}};
    const uint16_t sizes[] = {3};
    // The arguments after the point count are design height, width and advance. Dividing by the
    // height of 10 puts the control point at (1, 1).
    ASSERT_TRUE(curve.FromOutline(3, 10, 20, 25, sizes, outline));
    ASSERT_TRUE(kx::PlaceGlyphContour(list, curve, identity, 0, 1));
    // One step per curve gives just its chord. Two points enclose nothing, so the list stays open.
    ExpectPoints(PointsOf(list), {{0, 0}, {2, 0}}, "one step");
    EXPECT_FALSE(list.IsClosed());
    ASSERT_TRUE(kx::PlaceGlyphContour(list, curve, identity, 0, 2));
    // The quadratic curve at its middle is a quarter of each end plus half the control: x = 0.5·1
    // + 0.25·2 = 1, y = 0.5·1 = 0.5.
    ExpectPoints(PointsOf(list), {{0, 0}, {1, 0.5}, {2, 0}}, "two steps");
    EXPECT_TRUE(list.IsClosed());
}

TEST_F(GeGlyph, PenContoursOfLongerOutlines)
{
    KxGlyphPlacement identity;
    identity.Init();
    kx::CGeVertexList list;
    struct Case {
        const char* label;
        std::vector<CGePoint> points;
        std::vector<uint8_t> flags;
        int steps;
        std::vector<CGePoint> expected;
    };
    // The square drops the repeated start point, since closing the list already draws that side.
    // In the subdivided row the controls (0, 4) and (4, 0) imply the point (2, 2). The first curve
    // then passes (0, 4)/2 + (2, 2)/4 = (0.5, 2.5), and the second passes (2, 2)/4 + (4, 0)/2 +
    // (4, 4)/4 = (3.5, 1.5). A lone point yields no contour at all.
    const Case cases[] = {
        {"straight square, back to the start",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
         {1, 1, 1, 1, 1},
         2,
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        // Two controls: an implied outline point halfway between them.
        {"two controls without subdivision",
         {{0, 0}, {0, 4}, {4, 4}, {4, 0}},
         {1, 0, 0, 1},
         1,
         {{0, 0}, {2, 4}, {4, 0}}},
        {"two controls subdivided",
         {{0, 0}, {0, 4}, {4, 0}, {4, 4}},
         {1, 0, 0, 1},
         2,
         {{0, 0}, {0.5, 2.5}, {2, 2}, {3.5, 1.5}, {4, 4}}},
        {"a control point last ends the run", {{0, 0}, {2, 0}, {2, 2}}, {1, 1, 0}, 1, {{0, 0}, {2, 0}, {2, 2}}},
        {"a single point", {{5, 5}}, {1}, 2, {}},
    };
    for (const Case& c : cases) {
        // Points and flags are parallel arrays and share the one count, so both vectors in a row
        // must have the same length. The list is reused between rows, which again needs its old
        // contents replaced.
        kx::PlacePenContour(identity, c.points.data(), c.flags.data(), int(c.points.size()), c.steps, list);
        ExpectPoints(PointsOf(list), c.expected, c.label);
        // A contour is closed as soon as it has three points.
        EXPECT_EQ(list.IsClosed(), c.expected.size() >= 3) << c.label;
    }
}

TEST_F(GeGlyph, BuildingFromVectorFontRecords)
{
    // The letter A of a font of design height 10000: width 7610, advance 10480, contours of 3 and 2
    // points, 4-byte points.
    const auto le = [](int v) { return std::vector<uint8_t>{uint8_t(v & 0xFF), uint8_t((v >> 8) & 0xFF)}; };
    const int coordinates[][2] = {{0, 0}, {3800, 10000}, {7610, 0}, {1419, 3330}, {6190, 3330}};
    std::vector<uint8_t> bytes, flagged;
    for (const auto& xy : coordinates) {
        for (int v : xy) {
            // Coordinates are stored as two bytes, low byte first, x before y.
            const std::vector<uint8_t> b = le(v);
            bytes.insert(bytes.end(), b.begin(), b.end());
            flagged.insert(flagged.end(), b.begin(), b.end());
        }
        // The flagged layout adds one byte after each coordinate pair, which makes 5-byte points.
        flagged.push_back(1);
    }
    const uint8_t sizes[] = {3, 2};
    KxGlyph glyph;
    // The record holds width, advance and contour count, and the bool tells whether flag bytes are
    // present. The sizes 3 + 2 must account for the five points in the data. The design height
    // divides the numbers: 7610 / 10000 = 0.761.
    ASSERT_TRUE(glyph.FromFontRecord({7610, 10480, 2}, false, 10000, u"A", sizes, bytes));
    EXPECT_EQ(glyph.width, 0.761);
    EXPECT_EQ(glyph.advance, 1.048);
    EXPECT_EQ(glyph.PointCount(), 5);
    EXPECT_FALSE(glyph.HasFlags());
    EXPECT_EQ(glyph.name, u"A");
    EXPECT_NEAR(glyph.points[1].x, 0.38, 1e-12);
    EXPECT_NEAR(glyph.points[1].y, 1.0, 1e-12);

    // Loading into a used glyph replaces it completely: the earlier name "A" must be gone
    // afterwards.
    ASSERT_TRUE(glyph.FromFontRecord({7610, 10480, 2}, true, 10000, u"", sizes, flagged));
    EXPECT_TRUE(glyph.HasFlags());
    EXPECT_TRUE(glyph.name.empty());
    EXPECT_NEAR(glyph.points[4].x, 0.619, 1e-12);

    // Coordinates are signed: the bytes 18 FC read as 0xFC18 = 64536, which is −1000 in 16-bit
    // two's complement, and FF FF is −1.
    const std::vector<uint8_t> negative = {0x18, 0xFC, 0xFF, 0xFF}; // (−1000, −1)
    const uint8_t one[] = {1};
    ASSERT_TRUE(glyph.FromFontRecord({0, 0, 1}, false, 1000, u"", one, negative));
    EXPECT_EQ(glyph.points[0].x, -1);
    EXPECT_EQ(glyph.points[0].y, -0.001);

    // Damaged records are refused instead of read past their data.
    EXPECT_FALSE(glyph.FromFontRecord({7610, 10480, 2}, false, 10000, u"A", sizes,
                                      std::span<const uint8_t>(bytes.data(), bytes.size() - 1)));
    // A refused record leaves the glyph empty, without the point loaded before it.
    EXPECT_EQ(glyph.PointCount(), 0);
    // The record announces three contours while the size table has two entries.
    EXPECT_FALSE(glyph.FromFontRecord({7610, 10480, 3}, false, 10000, u"A", sizes, bytes));
    EXPECT_FALSE(glyph.FromFontRecord({7610, 10480, 2}, false, 0, u"A", sizes, bytes)) << "no design height";

    const kx::KxOutlinePoint outline[] = {{0, 0, 1}, {10, 10, 0}, {20, 0, 1}};
    const uint16_t threeSizes[] = {3};
    const uint16_t wrongSizes[] = {4};
    // The contour sizes must add up to the point count (4 against 3), the count must match the
    // outline given, and the design height must not be zero because it is the divisor.
    EXPECT_FALSE(glyph.FromOutline(3, 10, 20, 25, wrongSizes, outline));
    EXPECT_FALSE(glyph.FromOutline(4, 10, 20, 25, threeSizes, outline));
    EXPECT_FALSE(glyph.FromOutline(3, 0, 20, 25, threeSizes, outline));
    ASSERT_TRUE(glyph.FromOutline(3, 10, 20, 25, threeSizes, outline));
    EXPECT_EQ(glyph.width, 2);
    EXPECT_EQ(glyph.advance, 2.5);
    EXPECT_EQ(glyph.flags[1], 0);
}

} // namespace
