/*
 * Checks point arithmetic, angles, rotation, mirroring and chains of nested insert transforms.
 * Angles come out between zero and a full turn, counter-clockwise from the x axis, and on simple
 * directions they are compared exactly. Rotations and polar moves share one cached cosine and
 * sine, so the order of calls matters in the test that looks into the cache. Insert chains are
 * linked by pointer from the inner step to the outer, and a point is carried through them in that
 * order.
 */
#include "foundation/ge_angle.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_trig_cache.h"
#include "ge_test_util.h"

#include <cmath>

using namespace kx;

class GePointTest : public GeTest {};

TEST_F(GePointTest, ValueOperations)
{
    CGePoint p(3, 4);
    EXPECT_DOUBLE_EQ(p.DistanceTo({0, 0}), 5);
    p.SetMidpoint({0, 0}, {2, -6});
    EXPECT_POINT_NEAR(p, 1, -3, 0);
    // 1.1 - 1 comes out slightly above 0.1 in floating point, hence the small extra on the
    // tolerance.
    EXPECT_TRUE(p.EqualsTol({1.1, -3}, 0.1 + 1e-12));
    EXPECT_FALSE(p.EqualsTol({1.1, -3}, 0.05));
    // PointsEqual takes no tolerance: a difference of 1e-15 is enough to fail it.
    EXPECT_FALSE(PointsEqual(p, {1, -3 + 1e-15}));
    p.Clear();
    EXPECT_TRUE(PointsEqual(p, {0, 0}));

    CGePoint3 q;
    Point3Set(q, 1, 2, 2);
    EXPECT_DOUBLE_EQ(Distance3D(q, Point2To3({0, 0})), 3);
    Point3Clear(q);
    EXPECT_EQ(q.x + q.y + q.z, 0);
    EXPECT_DOUBLE_EQ(TwiceTriangleArea({0, 0}, {1, 0}, {0, 1}), 1);
    // Swapping two corners reverses the turn and so the sign; counter-clockwise is positive here.
    EXPECT_DOUBLE_EQ(TwiceTriangleArea({0, 0}, {0, 1}, {1, 0}), -1);
}

TEST_F(GePointTest, AngleFromPointsIsExactOnTheAxes)
{
    struct Case {
        CGePoint p;
        double expected;
    } cases[] = {
        {{1, 0}, 0},
        {{0, 1}, kHalfPi},
        {{-1, 0}, kPi},
        {{0, -1}, 3 * kHalfPi},
        {{0, 0}, 0},
        {{1, -1}, 7 * kPi / 4},
        {{1, 1}, kPi / 4},
        {{-1, 1}, 3 * kPi / 4},
        {{-1, -1}, 5 * kPi / 4},
    };
    for (const Case& c : cases) {
        // The base (5, -2) shifts by whole numbers, which adds no rounding, so the exact
        // comparison still holds.
        EXPECT_EQ(AngleFromPoints({c.p.x + 5, c.p.y - 2}, {5, -2}), c.expected) << c.p.x << "," << c.p.y;
        EXPECT_EQ(AngleOfVector(c.p), c.expected);
        // The z coordinate plays no part in the angle.
        EXPECT_EQ(AngleOfVector3D({c.p.x, c.p.y, 9}), c.expected);
    }
    EXPECT_EQ(AngleFromPoints3D({0, -1, 4}, {0, 0, -4}), 3 * kHalfPi);
}

TEST_F(GePointTest, AnglesBetweenRays)
{
    // The angle is counted counter-clockwise from the last ray to the first, so swapping the outer
    // points gives the rest of the full turn. The deflections below fit a half turn less this
    // angle: straight on gives 0, and 3/4 of a turn gives a negative value.
    EXPECT_DOUBLE_EQ(AngleBetweenPoints({0, 1}, {0, 0}, {1, 0}), kHalfPi);
    EXPECT_DOUBLE_EQ(AngleBetweenPoints({1, 0}, {0, 0}, {0, 1}), 3 * kHalfPi);
    EXPECT_DOUBLE_EQ(DeflectionAngle({-1, 0}, {0, 0}, {1, 0}), 0);
    EXPECT_LT(DeflectionAngle({1, 0}, {0, 0}, {0, 1}), 0) << "rays more than a half turn apart";
    EXPECT_DOUBLE_EQ(DeflectionAngle({0, 1}, {0, 0}, {1, 0}), kHalfPi);
}

TEST_F(GePointTest, NormalizeAngle)
{
    // Values within 5e-7 of zero or a full turn snap to 0. Very large ones, such as 2e6, also give
    // 0 instead of being reduced by whole turns.
    struct Case {
        double angle, expected;
    } cases[] = {
        {-kHalfPi, 3 * kHalfPi},
        {7, 7 - kTwoPi},
        {kTwoPi, 0},
        {5e-7, 0},
        {2e6, 0},
        {-1e7, 0},
        {kTwoPi - 5e-7, 0},
        {1, 1},
        {-13, -13 + 3 * kTwoPi},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(NormalizeAngle(c.angle), c.expected, 1e-12) << c.angle;
}

TEST_F(GePointTest, PolarPointsAndRotationsShareTheCosineSineCache)
{
    // The reference stays bound to the shared storage, so it shows below what each later rotation
    // left there.
    const GeTrigCache& cache = CachedCosSin(0);
    EXPECT_EQ(cache.cos, 1);
    EXPECT_EQ(cache.sin, 0);

    CGePoint p(1, 0);
    RotatePoint(p, {0, 0}, kHalfPi);
    EXPECT_POINT_NEAR(p, 0, 1, 1e-15);
    EXPECT_EQ(cache.angle, kHalfPi);
    // A planted value proves the second rotation by the same angle reads the cache.
    const_cast<GeTrigCache&>(cache).cos = 2;
    // With the planted cosine, (1, 0) turns into (1 * 2, 1 * 1) = (2, 1); a fresh calculation
    // would give (0, 1).
    CGePoint q;
    GetRotatedPoint({1, 0}, {0, 0}, kHalfPi, q);
    EXPECT_POINT_NEAR(q, 2, 1, 1e-15);
    // Another angle refills the cache, which also gets rid of the planted cosine before the checks
    // that follow.
    GetRotatedPoint({1, 0}, {1, 1}, kPi, q);
    EXPECT_POINT_NEAR(q, 1, 2, 1e-15);
    EXPECT_EQ(cache.angle, kPi);

    CGePoint polar;
    GetPolarPoint({1, 1}, kPi, 2, polar);
    EXPECT_POINT_NEAR(polar, -1, 1, 1e-15);
    MovePolar(polar, kHalfPi, 3);
    EXPECT_POINT_NEAR(polar, -1, 4, 1e-15);
    MovePoint(polar, 1, -4);
    EXPECT_POINT_NEAR(polar, 0, 0, 1e-15);

    EXPECT_POINT_NEAR(MakeUnitVector(kPi), -1, 0, 1e-15);
    // The direction runs from the second point to the first. Coinciding points give a zero vector,
    // not a division by zero.
    EXPECT_POINT_NEAR(GetUnitDirection({4, 5}, {1, 1}), 0.6, 0.8, 1e-15);
    EXPECT_POINT_NEAR(GetUnitDirection({4, 5}, {4, 5}), 0, 0, 0);

    CGePoint s(3, 5);
    // Offsets from the base are scaled: (2, 4) becomes (4, -4), so the point lands on (5, -3).
    ScalePoint(s, {1, 1}, 2, -1);
    EXPECT_POINT_NEAR(s, 5, -3, 0);
}

TEST_F(GePointTest, MirrorAcrossVerticalHorizontalAndSlopedLines)
{
    // The same point (1, 2) is mirrored each time. Across x + y = 1 it goes to (1 - 2, 1 - 1) =
    // (-1, 0).
    struct Case {
        CGeLine line;
        CGePoint expected;
    } cases[] = {
        {{0, 0, 0, 5}, {-1, 2}},
        {{0, 0, 5, 0}, {1, -2}},
        {{0, 0, 1, 1}, {2, 1}},
        {{0, 1, 1, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        CGePoint p(1, 2);
        MirrorPoint(p, c.line);
        EXPECT_POINT_NEAR(p, c.expected.x, c.expected.y, 1e-12);
    }
}

TEST_F(GePointTest, InsertChainCarriesPointsOutwards)
{
    CGeInsertXform inner;
    // Order within a step: subtract the base, giving (1, 0); scale to (2, 0); turn to (0, 2); add
    // the insertion point, giving (10, 2).
    inner.basePoint = {1, 1};
    inner.insertionPoint = {10, 0};
    inner.scaleX = inner.scaleY = 2;
    inner.angle = 123; // not read: the stored cosine and sine rule
    inner.cosAngle = 0;
    inner.sinAngle = 1;
    EXPECT_POINT_NEAR(TransformByInsertChain({2, 1}, &inner), 10, 2, 1e-15);

    // Only the insertion point is set, so the outer step is a plain shift: (10, 2) becomes (110,
    // 202).
    CGeInsertXform outer;
    outer.insertionPoint = {100, 200};
    inner.next = &outer;
    CGePoint p(2, 1);
    TransformByInsertChainInPlace(&inner, p);
    EXPECT_POINT_NEAR(p, 110, 202, 1e-15);
    EXPECT_POINT_NEAR(TransformByInsertChain({7, 8}, nullptr), 7, 8, 0);
    TransformByInsertChainInPlace(nullptr, p);
    EXPECT_POINT_NEAR(p, 110, 202, 0);
}

TEST_F(GePointTest, AChainKeepsCirclesOnlyWhereItScalesEvenly)
{
    // A step at the origin: scales and a quarter turn (or none).
    const auto step = [](double sx, double sy, bool quarterTurn, const CGeInsertXform* next) {
        CGeInsertXform made;
        made.insertionPoint = {5, -3};
        made.scaleX = sx;
        made.scaleY = sy;
        made.cosAngle = quarterTurn ? 0 : 1;
        made.sinAngle = quarterTurn ? 1 : 0;
        made.next = next;
        return made;
    };
    // Must outlive the table below, since two of its chains hold a pointer to this step.
    const CGeInsertXform outerUneven = step(2, 1, false, nullptr);
    struct Case {
        const char* name;
        CGeInsertXform chain;
        bool keepsCircles;
        bool mirrors;
    };
    // Evenness is judged for the whole chain. A step of 2 by 1 with a quarter turn leaves its
    // stretch along y, and the outer 2 by 1 then stretches x, so both end at 2. Two negative
    // scales amount to a half turn and do not mirror.
    const Case cases[] = {
        {"even, turned", step(3, 3, true, nullptr), true, false},
        {"within a thousandth", step(1, 1.0009, false, nullptr), true, false},
        {"uneven", step(4, 1, false, nullptr), false, false},
        {"mirrored", step(-2, 2, false, nullptr), true, true},
        {"mirrored twice", step(-1, -1, true, nullptr), true, false},
        {"uneven steps that even out", step(2, 1, true, &outerUneven), true, false},
        {"an even step in an uneven one", step(2, 2, false, &outerUneven), false, false},
    };
    for (const Case& c : cases) {
        const CGeChainShape shape = ChainShape(&c.chain);
        EXPECT_EQ(shape.keepsCircles, c.keepsCircles) << c.name;
        EXPECT_EQ(shape.mirrors, c.mirrors) << c.name;
    }
    EXPECT_TRUE(ChainShape(nullptr).keepsCircles);
    EXPECT_FALSE(ChainShape(nullptr).mirrors);
}
