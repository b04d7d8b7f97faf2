/*
 * Feeds ground and design lines to the cross-section functions and checks the areas enclosed
 * between them. Those functions take no handle and keep lines and pieces between calls, so a test
 * clears them before drawing a new pair. Lines go in first, then the calculation returns the
 * number of pieces, and only then can areas and outline points be fetched by index.
 */
#include "terrain/cross_section.h"

#include "foundation/engine_context.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kx::CGePoint;

class CrossSectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        kx::CSectClear();
    }
    void TearDown() override { kx::ResetEngineContext(); }

    // Mode 0 is the ground and mode 1 the design in these tests.
    static void Line(int mode, const std::vector<CGePoint>& points)
    {
        kx::CSectBegin(mode);
        for (const CGePoint& p : points)
            kx::CSectAddPoint(p.x, p.y);
        kx::CSectEnd();
    }
    struct Piece {
        double area;
        std::vector<CGePoint> outline;
    };
    // Runs the calculation first, since it yields the piece count. Each area query also reports
    // the number of outline points, which sizes the outline before the points are fetched one by
    // one.
    static std::vector<Piece> Pieces()
    {
        std::vector<Piece> pieces(size_t(kx::CSectCalcArea()));
        for (size_t i = 0; i < pieces.size(); ++i) {
            int32_t count = 0;
            EXPECT_TRUE(kx::CSectGetArea(int32_t(i), pieces[i].area, count));
            pieces[i].outline.resize(size_t(count));
            for (int32_t k = 0; k < count; ++k)
                EXPECT_TRUE(kx::CSectGetAreaPoint(int32_t(i), k, pieces[i].outline[size_t(k)]));
        }
        return pieces;
    }
};

TEST_F(CrossSectionTest, FillAndCutAreas)
{
    struct Case {
        const char* what;
        std::vector<CGePoint> ground, design;
        std::vector<double> areas;
    };
    // Areas are positive where the design lies above the ground and negative below. The fill
    // triangle is 10 wide and 1 high, so 5. On uneven ground the lines meet at x = -5 and 5 and
    // stand 2 apart at x = 0, so 10 * 2 / 2 = 10. The ground must reach both ends of the design,
    // and the design must run left to right, or no piece results.
    const Case cases[] = {
        {"fill", {{-10, 0}, {10, 0}}, {{-5, 0}, {0, 1}, {5, 0}}, {5}},
        {"cut", {{-10, 0}, {10, 0}}, {{-5, 0}, {0, -1}, {5, 0}}, {-5}},
        {"one crossing between ends on the ground",
         {{-10, 0}, {10, 0}},
         {{-5, 0}, {-2, 1}, {2, -1}, {5, 0}},
         {2.5, -2.5}},
        {"ground vertices at the design's ends", {{-10, 0}, {-5, 0}, {5, 0}, {10, 0}}, {{-5, 0}, {0, 1}, {5, 0}}, {5}},
        {"uneven ground", {{-10, 2}, {0, 0}, {10, 2}}, {{-5, 1}, {0, 2}, {5, 1}}, {10}},
        {"single segments never meet a test", {{-5, 0}, {5, 0}}, {{-5, 0}, {5, 1}}, {}},
        {"ground starting right of the design", {{-4, 0}, {10, 0}}, {{-5, 0}, {0, 1}, {5, 0}}, {}},
        {"ground ending left of the design", {{-10, 0}, {4, 0}}, {{-5, 0}, {0, 1}, {5, 0}}, {}},
        {"a design line drawn backwards", {{-10, 0}, {10, 0}}, {{5, 0}, {0, 1}, {-5, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kx::CSectClear();
        Line(0, c.ground);
        Line(1, c.design);
        const std::vector<Piece> pieces = Pieces();
        // Must be fatal, because the loop below indexes the expected areas by piece.
        ASSERT_EQ(pieces.size(), c.areas.size());
        for (size_t i = 0; i < pieces.size(); ++i)
            EXPECT_NEAR(pieces[i].area, c.areas[i], 1e-12) << i;
    }
}

TEST_F(CrossSectionTest, OutlinesRunAlongTheGroundAndBackAlongTheDesign)
{
    Line(0, {{-10, 0}, {10, 0}});
    Line(1, {{-5, 0}, {0, 1}, {5, 0}});
    std::vector<Piece> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    // The ground has no vertex at x = 0; the point (0, 0) is added below the design's peak. The
    // start is not repeated at the end.
    const std::vector<CGePoint> expected = {{-5, 0}, {0, 0}, {5, 0}, {0, 1}};
    ASSERT_EQ(pieces[0].outline.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pieces[0].outline[i].x, expected[i].x) << i;
        EXPECT_EQ(pieces[0].outline[i].y, expected[i].y) << i;
    }
    // A second computation over the trimmed and split lines gives the same pieces.
    pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].area, 5);

    // The crossing closes the first piece and opens the second.
    kx::CSectClear();
    Line(0, {{-10, 0}, {10, 0}});
    Line(1, {{-5, 0}, {-2, 1}, {2, -1}, {5, 0}});
    pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    // The first outline runs along the ground to the crossing at x = 0, its third point, and ends
    // at the design vertex at x = -2.
    EXPECT_EQ(pieces[0].outline.back().x, -2);
    EXPECT_EQ(pieces[0].outline[2].x, 0);
    EXPECT_EQ(pieces[1].outline[0].x, 0);
    EXPECT_EQ(pieces[1].outline[0].y, 0);
}

TEST_F(CrossSectionTest, PointsIndicesAndThePieceLimit)
{
    kx::CSectBegin(0);
    // A point is refused when both coordinates are within about 0.001 of the last accepted point.
    // The third is refused although its straight distance is about 0.0014. The fourth passes
    // because x differs by 0.0011 from the accepted 1, not from the refused 1.001.
    EXPECT_TRUE(kx::CSectAddPoint(1, 2));
    EXPECT_FALSE(kx::CSectAddPoint(1.0005, 2));
    EXPECT_FALSE(kx::CSectAddPoint(1.001, 2.001));
    EXPECT_TRUE(kx::CSectAddPoint(1.0011, 2));

    // A zigzag design crossing the ground 59 times: the pieces stop at 50.
    kx::CSectClear();
    Line(0, {{0, 0}, {100, 0}});
    std::vector<CGePoint> zigzag{{0, 0}};
    // Odd x values lie above the ground and even ones below, so the 59 inner vertices would give
    // 59 separate pieces without the limit.
    for (int i = 1; i < 60; ++i)
        zigzag.push_back({double(i), i % 2 ? 1.0 : -1.0});
    zigzag.push_back({60, 0});
    Line(1, zigzag);
    EXPECT_EQ(kx::CSectCalcArea(), kx::kMaxCrossSectionPieces);

    // Arbitrary start values, to show that a failed query leaves its outputs alone.
    double area = 7;
    int32_t count = 9;
    EXPECT_FALSE(kx::CSectGetArea(50, area, count));
    EXPECT_FALSE(kx::CSectGetArea(-1, area, count));
    EXPECT_EQ(area, 7);
    EXPECT_EQ(count, 9);
    ASSERT_TRUE(kx::CSectGetArea(0, area, count));
    CGePoint point{3, 4};
    // Point indices run from 0 to count - 1, so count itself is already out of range.
    EXPECT_FALSE(kx::CSectGetAreaPoint(0, count, point));
    EXPECT_FALSE(kx::CSectGetAreaPoint(0, -1, point));
    EXPECT_FALSE(kx::CSectGetAreaPoint(50, 0, point));
    EXPECT_EQ(point.x, 3);

    // Cleared: no lines, no pieces.
    kx::CSectClear();
    EXPECT_EQ(kx::CSectCalcArea(), 0);
    EXPECT_FALSE(kx::CSectGetArea(0, area, count));
}

} // namespace
