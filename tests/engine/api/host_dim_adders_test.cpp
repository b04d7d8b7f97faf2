// The block adders of dimensions: where each puts its points, what it measures, and the override.
#include "engine/api/host_drawing_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace host_drawing;

// One adder with its geometry already fixed. Only the block and the override stay open, so the
// same table serves the tests of placement, of refused blocks and of override lengths.
struct DimCase {
    const char* name;
    std::function<KxHandle(KxHandle block, const KxChar* textOverride)> add;
    // The type code the new entity must report. Rotated, horizontal and vertical dimensions share
    // 131, as the last two are rotated ones at a fixed angle.
    int type;
    double measured;
    // A test compares just these and accepts further grips behind them, so a case may list fewer
    // than its kind has.
    Points leadingGrips; // the first grips, in the kind's order
};

std::vector<DimCase> DimCases()
{
    // Distances from the corner (0, 0) to the text points (3, 3) and (2, 2) of the angular cases:
    // the square roots of 9 + 9 and 4 + 4. They are the radii of the dimension arcs.
    const double r18 = std::sqrt(18.0), r8 = std::sqrt(8.0);
    // Cosine and sine of 22.5 degrees, a quarter of the right angle that both angular cases
    // measure. Their arc grip sits there, for (3, 3) at about (3.92, 1.62), apart from the text
    // grip at 45 degrees.
    const double c = std::cos(std::numbers::pi / 8), s = std::sin(std::numbers::pi / 8);
    // The expected values follow from the arguments. Between (0, 0) and (4, 3) the rotated case
    // measures 4 along X, the vertical one 3 along Y and the aligned one 5 directly. By angle,
    // centre (1, 1), radius 5 and a quarter turn give the point (1, 6); the distance -3 puts the
    // radial text at (1, 1 + 3), and -8 the diametric text at (1, 1 - 8).
    return {
        {"rotated",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimRot(b, 0, 0, 4, 3, 2, 5, 0, o); },
         131,
         4,
         {{0, 0}, {4, 3}, {2, 5}, {0, 5}, {4, 5}}},
        {"horizontal",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimHor(b, 0, 0, 4, 3, 6, o); },
         131,
         4,
         {{0, 0}, {4, 3}, {2, 6}, {0, 6}, {4, 6}}},
        {"vertical",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimVer(b, 0, 0, 4, 3, 7, o); },
         131,
         3,
         {{0, 0}, {4, 3}, {7, 1.5}, {7, 0}, {7, 3}}},
        {"aligned",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimAli(b, 0, 0, 4, 3, 2, 5, o); },
         132,
         5,
         {{0, 0}, {4, 3}, {2, 5}}},
        {"aligned by offset",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimAli2(b, 0, 0, 4, 0, 2, o); },
         132,
         4,
         {{0, 0}, {4, 0}, {2, 2}, {0, 2}, {4, 2}}},
        {"ordinate",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimOrd(b, 3, 4, 3, 9, 1, o); },
         133,
         3,
         {{3, 4}, {3, 9}}},
        {"radial",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimRad(b, 0, 0, 5, 0, 8, 0, o); },
         134,
         5,
         {{0, 0}, {5, 0}, {8, 0}}},
        // A negative text distance keeps the radial text on the angle's side...
        {"radial by angle",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimRad2(b, 1, 1, 5, kHalfPi, -3, o); },
         134,
         5,
         {{1, 1}, {1, 6}, {1, 4}}},
        {"diametric",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimDia(b, 0, 0, 5, 0, 8, 0, o); },
         135,
         10,
         {{0, 0}, {5, 0}, {-5, 0}, {8, 0}}},
        // ...and puts the diametric one on the opposite side.
        {"diametric by angle",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimDia2(b, 1, 1, 5, kHalfPi, -8, o); },
         135,
         10,
         {{1, 1}, {1, -4}, {1, 6}, {1, -7}}},
        {"angular",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimAng(b, 0, 0, 10, 0, 0, 10, 3, 3, 0.5, o); },
         136,
         kHalfPi,
         {{0, 0}, {10, 0}, {0, 10}, {r18 * c, r18 * s}, {3, 3}}},
        {"angular of two lines",
         [](KxHandle b, const KxChar* o) { return kx.kxBlockAddDimAng2(b, 1, 0, 5, 0, 0, 1, 0, 5, 2, 2, 0.5, o); },
         136,
         kHalfPi,
         {{5, 0}, {1, 0}, {0, 5}, {0, 1}, {r8 * c, r8 * s}, {2, 2}}},
    };
}

TEST_F(HostDrawingSuite, DimensionAddersPlaceTheirPointsAndMeasure)
{
    const std::vector<DimCase> cases = DimCases();
    for (const DimCase& c : cases) {
        // A null override is allowed and reads back as an empty text, which the check further down
        // relies on.
        KxHandle dim = c.add(model, nullptr);
        ASSERT_TRUE(dim) << c.name;
        EXPECT_EQ(TypeOf(dim), c.type) << c.name;
        EXPECT_NEAR(kx.kxPropGetFloat(dim, kxPropDimMeasured), c.measured, 1e-12) << c.name;
        const Points grips = Grips(dim);
        // This has to be an assertion that stops the test, because the loop indexes grips by the
        // expected count.
        ASSERT_GE(grips.size(), c.leadingGrips.size()) << c.name;
        for (size_t i = 0; i < c.leadingGrips.size(); ++i) {
            EXPECT_NEAR(grips[i].first, c.leadingGrips[i].first, 1e-12) << c.name << " grip " << i;
            EXPECT_NEAR(grips[i].second, c.leadingGrips[i].second, 1e-12) << c.name << " grip " << i;
        }
        EXPECT_EQ(StrOf(dim, kxPropDimOverride), u"") << c.name;
        EXPECT_EQ(c.add(drawing, nullptr), nullptr) << c.name << ": a drawing is no block";
    }
    // The last number before the override picks the axis. With 1 the dimension measures the X of
    // its point (3, 4), which is why the ordinate case in the table expects 3.
    EXPECT_EQ(kx.kxPropGetBool(kx.kxBlockAddDimOrd(model, 3, 4, 3, 9, 1, u""), kxPropDimOrdAxis), 1) << "an X ordinate";
    EXPECT_EQ(kx.kxPropGetBool(kx.kxBlockAddDimOrd(model, 3, 4, 9, 4, 0, u""), kxPropDimOrdAxis), 0) << "a Y ordinate";
}

TEST_F(HostDrawingSuite, ALinearDimensionsPointPutByItsRowMeasuresAgainAtOnce)
{
    struct Case {
        const char* name;
        KxHandle dim;
        int secondX;
    };
    // The dimensions are created while the array is filled, both over the points (0, 0) and (50,
    // 0), so each starts with a measure of 50.
    const Case cases[] = {
        {"rotated", kx.kxBlockAddDimRot(model, 0, 0, 50, 0, 25, 10, 0, nullptr), kxPropDimRotDef2X},
        {"aligned", kx.kxBlockAddDimAli(model, 0, 0, 50, 0, 25, 10, nullptr), kxPropDimAliDef2X},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.dim) << c.name;
        EXPECT_NEAR(kx.kxPropGetFloat(c.dim, kxPropDimMeasured), 50, 1e-12) << c.name;
        // Writing the one coordinate is enough: the measure read next is already 60, with no
        // update call between.
        ASSERT_EQ(kx.kxPropPutFloat(c.dim, c.secondX, 60), 1) << c.name;
        EXPECT_NEAR(kx.kxPropGetFloat(c.dim, kxPropDimMeasured), 60, 1e-12) << c.name;
        // Grip 1 is the second measured point. Its Y stays 0, and the comparison is exact because
        // both numbers are stored as given, not computed.
        EXPECT_EQ(Grips(c.dim)[1], (std::pair<double, double>{60, 0})) << c.name;
    }
}

TEST_F(HostDrawingSuite, DimensionAddersTakeOverridesTheFilesCanHoldBack)
{
    // 251 units is the longest override an adder accepts; one more and it returns null.
    const std::u16string longest(251, u'a');
    const std::u16string tooLong(252, u'a');
    for (const DimCase& c : DimCases()) {
        KxHandle dim = c.add(model, u"<> m");
        ASSERT_TRUE(dim) << c.name;
        // The marker "<>" is stored and read back as written, not replaced by the measured value.
        EXPECT_EQ(StrOf(dim, kxPropDimOverride), u"<> m") << c.name;
        EXPECT_TRUE(c.add(model, longest.c_str())) << c.name;
        // Counted after the two accepted dimensions of this case, so that any entity left behind
        // by the refused one would show as a difference.
        const size_t count = Walk(model).size();
        EXPECT_EQ(c.add(model, tooLong.c_str()), nullptr) << c.name;
        EXPECT_EQ(Walk(model).size(), count) << c.name << ": nothing is left of a refused dimension";
    }
}

} // namespace
