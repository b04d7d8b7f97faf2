// A host's hatches through the loaded library only: made in a block with a pattern from the
// engine's pattern file or from definition text, bounded point by point, read back, and given a
// pattern family by family.
#include "engine/api/kadrix_library.h"

#include <gtest/gtest.h>

#include <string>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace host_hatch_test {

namespace {

const KadrixLibrary& kx = Kadrix();

class HostHatchSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kx.kxCreateDrawing) << "the library did not load";
        drawing = kx.kxCreateDrawing();
        model = kx.kxDrwGetFirstObject(drawing, kxRecordBlock);
        ASSERT_TRUE(model);
    }
    void TearDown() override { kx.kxDeleteDrawing(drawing); }

    KxHandle drawing = nullptr;
    KxHandle model = nullptr;
};

TEST_F(HostHatchSuite, BoundaryGivenPointByPointReadsBack)
{
    KxHandle hatch = kx.kxBlockAddHatch(model, nullptr, u"0, 0,0, 0,1", 1, 0);
    ASSERT_TRUE(hatch);
    ASSERT_EQ(kx.kxHatchBoundStart(hatch), 1);
    for (auto [x, y] : {std::pair(0.0, 0.0), {10, 0}, {10, 10}, {0, 10}})
        EXPECT_EQ(kx.kxHatchBoundPoint(hatch, x, y), 1);
    EXPECT_EQ(kx.kxHatchBoundPoint(hatch, 0, 10), 0) << "the same point twice";
    EXPECT_EQ(kx.kxHatchBoundEndLoop(hatch), 1);
    for (auto [x, y] : {std::pair(3.0, 3.0), {6, 3}, {6, 6}})
        kx.kxHatchBoundPoint(hatch, x, y);
    EXPECT_EQ(kx.kxHatchBoundEndLoop(hatch), 1);
    EXPECT_EQ(kx.kxHatchBoundEnd(hatch), 1);

    EXPECT_EQ(kx.kxHatchGetLoopSize(hatch, 0), 4);
    EXPECT_EQ(kx.kxHatchGetLoopSize(hatch, 1), 3);
    EXPECT_EQ(kx.kxHatchGetLoopSize(hatch, 2), 0);
    double x = 0, y = 0;
    ASSERT_EQ(kx.kxHatchGetPoint(hatch, 4, &x, &y), 1);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(kx.kxHatchGetPoint(hatch, 7, &x, &y), 0);
    EXPECT_EQ(kx.kxPropGetInt(hatch, kxPropHatchVertexCount), 7);
    EXPECT_EQ(kx.kxPropGetInt(hatch, kxPropHatchLoopCount), 2);

    KxHandle line = kx.kxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_EQ(kx.kxHatchBoundStart(line), 0) << "not a hatch";
    EXPECT_EQ(kx.kxHatchGetLoopSize(line, 0), 0);
}

TEST_F(HostHatchSuite, PatternsFromTheEnginesFileFromTextAndFamilyByFamily)
{
    // The engine's own pattern file lies beside the library.
    KxHandle hatch = kx.kxBlockAddHatch(model, u"hatches.pat", u"GRID", 1, 0);
    ASSERT_TRUE(hatch);
    EXPECT_EQ(std::u16string(kx.kxPropGetStr(hatch, kxPropHatchName)), u"GRID");
    EXPECT_EQ(kx.kxPropGetInt(hatch, kxPropHatchLineCount), 2);
    KxHandle missing = kx.kxBlockAddHatch(model, u"hatches.pat", u"NO SUCH", 1, 0);
    EXPECT_EQ(kx.kxPropGetBool(missing, kxPropHatchSolid), 1) << "a pattern that is not found leaves it solid";

    EXPECT_EQ(kx.kxHatchSetPattern(hatch, nullptr, u"solid", 2, 0), 1);
    EXPECT_EQ(kx.kxPropGetBool(hatch, kxPropHatchSolid), 1);
    EXPECT_EQ(kx.kxHatchSetPattern(hatch, u"hatches.pat", u"NO SUCH", 2, 0), 0);

    ASSERT_EQ(kx.kxHatchPatStart(hatch), 1);
    const double dashes[8] = {2, -1, 0, -1, 1, 1, 1, 1};
    EXPECT_EQ(kx.kxHatchPatLine(hatch, 0, 0, 0, 0, 1, 12, dashes), 1);
    EXPECT_EQ(kx.kxHatchPatEnd(hatch), 1);
    EXPECT_EQ(kx.kxPropGetBool(hatch, kxPropHatchSolid), 0);
    ASSERT_EQ(kx.kxPropPutInt(hatch, kxPropHatchSelectLine, 0), 1);
    EXPECT_EQ(kx.kxPropGetInt(hatch, kxPropHatchLineDashCount), 8) << "a family holds eight dashes";
}

} // namespace

}  // namespace host_hatch_test
