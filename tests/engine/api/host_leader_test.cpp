// The block adder of leaders, read back through the leader's properties and grips.
#include "engine/api/host_drawing_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace host_drawing;

constexpr double kGap = 0.625; // the standard style's text gap

TEST_F(HostDrawingSuite, ALeaderTakesItsTextPointsLandingAndOptions)
{
    // The text point is (20, 10), the landing 3 long and the arrow at the origin. The options
    // value 3 switches on both the vertical and the corner setting, and the last 1 is the
    // alignment.
    KxHandle leader = kx.kxBlockAddLeader(model, u"Note", 20, 10, 3, 0, 0, 3, 1);
    ASSERT_TRUE(leader);
    EXPECT_EQ(TypeOf(leader), kxEntLeader);
    EXPECT_EQ(kx.kxPropGetHandle(leader, kxPropLeaderStyle), kx.kxPropGetHandle(drawing, kxPropDrawingCurrentDimStyle));
    EXPECT_EQ(StrOf(leader, kxPropLeaderText), u"Note");
    EXPECT_EQ(kx.kxPropGetInt(leader, kxPropLeaderAlignment), 1);
    const std::pair<int, double> values[] = {{kxPropLeaderTextX, 20},
                                             {kxPropLeaderTextY, 10},
                                             {kxPropLeaderOriginX, 0},
                                             {kxPropLeaderOriginY, 0},
                                             {kxPropLeaderLandingDistance, 3}};
    for (auto [id, value] : values)
        EXPECT_EQ(kx.kxPropGetFloat(leader, id), value) << id;
    EXPECT_EQ(kx.kxPropGetBool(leader, kxPropLeaderVertical), 1);
    EXPECT_EQ(kx.kxPropGetBool(leader, kxPropLeaderCorner), 1);

    // Vertical and at the corner facing the arrow: below and left of the text block.
    const double w = kx.kxPropGetFloat(leader, kxPropLeaderTextWidth),
                 h = kx.kxPropGetFloat(leader, kxPropLeaderTextHeight);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // The text block is centred on its point, so its edge lies half its size away, and the gap is
    // added beyond that. Both are subtracted because the arrow lies to the lower left. The size is
    // read from the leader, which keeps the test independent of font measurements.
    const double cornerX = 20 - w / 2 - kGap, endY = 10 - h / 2 - kGap;
    EXPECT_NEAR(kx.kxPropGetFloat(leader, kxPropLeaderLandingEndX), cornerX, 1e-9);
    EXPECT_NEAR(kx.kxPropGetFloat(leader, kxPropLeaderLandingEndY), endY, 1e-9);
    EXPECT_NEAR(kx.kxPropGetFloat(leader, kxPropLeaderKneeX), cornerX, 1e-9);
    // A vertical landing runs down from its end by the landing distance, which puts the knee 3
    // lower at the same x.
    EXPECT_NEAR(kx.kxPropGetFloat(leader, kxPropLeaderKneeY), endY - 3, 1e-9);
    // The grips come in the order arrow, knee, text point.
    ExpectGrips(leader, {{0, 0}, {cornerX, endY - 3}, {20, 10}}, "leader");

    ASSERT_EQ(kx.kxPropPutBool(leader, kxPropLeaderVertical, 0), 1);
    EXPECT_EQ(kx.kxPropGetBool(leader, kxPropLeaderVertical), 0);
    EXPECT_EQ(kx.kxPropPutFloat(leader, kxPropLeaderKneeX, 1), 0) << "the knee is derived";
}

TEST_F(HostDrawingSuite, ALeaderRefusesABadBlockAndAnOverLongText)
{
    // Counted before both refusals, one for a handle that is no block and one for a text of 2046
    // characters.
    const size_t count = Walk(model).size();
    EXPECT_EQ(kx.kxBlockAddLeader(drawing, u"x", 0, 0, 0, 0, 0, 0, 0), nullptr);
    const std::u16string tooLong(2046, u'a');
    EXPECT_EQ(kx.kxBlockAddLeader(model, tooLong.c_str(), 0, 0, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(Walk(model).size(), count) << "nothing is left of a refused leader";

    // An alignment or landing the leader refuses keeps its default; the leader is made.
    KxHandle leader = kx.kxBlockAddLeader(model, nullptr, 1, 1, -2, 0, 0, 0, 7);
    ASSERT_TRUE(leader);
    // The call passes alignment 7 and landing -2; both read back as 0. The null text reads back as
    // an empty string.
    EXPECT_EQ(kx.kxPropGetInt(leader, kxPropLeaderAlignment), 0);
    EXPECT_EQ(kx.kxPropGetFloat(leader, kxPropLeaderLandingDistance), 0);
    EXPECT_EQ(StrOf(leader, kxPropLeaderText), u"");
}

} // namespace
