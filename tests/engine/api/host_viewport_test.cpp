// A host's viewports: made on a layout, their view set, and the layers frozen in them.
#include "engine/api/host_drawing_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace host_drawing;

class HostViewportSuite : public HostDrawingSuite {
protected:
    // The block of a new layout.
    KxHandle LayoutBlock()
    {
        KxHandle layout = kx.kxDrwAddViewPaper(drawing, u"Sheet", 0, 0, 297, 210);
        EXPECT_TRUE(layout);
        return kx.kxPropGetHandle(layout, kxPropViewBlock);
    }
};

TEST_F(HostViewportSuite, ViewportsAreAddedOnLayoutsWithTheirFrameInOrder)
{
    EXPECT_EQ(kx.kxBlockAddViewport(model, 0, 0, 100, 50, 0, 0, 1, 0), nullptr);
    EXPECT_EQ(kx.kxBlockAddViewport(drawing, 0, 0, 100, 50, 0, 0, 1, 0), nullptr);
    KxHandle paper = LayoutBlock();
    ASSERT_TRUE(paper);
    KxHandle viewport = kx.kxBlockAddViewport(paper, 110, 60, -100, -50, 500, 300, 2, 0.25);
    ASSERT_TRUE(viewport);
    EXPECT_EQ(TypeOf(viewport), kxEntViewport);
    const std::pair<int, double> values[] = {{kxPropVportLeft, 10},   {kxPropVportBottom, 10}, {kxPropVportWidth, 100},
                                             {kxPropVportHeight, 50}, {kxPropVportViewX, 500}, {kxPropVportViewY, 300},
                                             {kxPropVportScale, 2},   {kxPropVportAngle, 0.25}};
    for (const auto& [id, value] : values)
        EXPECT_DOUBLE_EQ(kx.kxPropGetFloat(viewport, id), value) << id;
    // The right side is shown in the property window, not served as a typed value.
    EXPECT_EQ(kx.kxPropGetFloat(viewport, kxPropVportRight), 0);

    // The view set through its own export: a scale not above 0 stays, the angle comes into one turn.
    EXPECT_EQ(kx.kxVportSetView(viewport, 7, 8, 0, -kHalfPi), 1);
    EXPECT_DOUBLE_EQ(kx.kxPropGetFloat(viewport, kxPropVportViewX), 7);
    EXPECT_DOUBLE_EQ(kx.kxPropGetFloat(viewport, kxPropVportScale), 2);
    EXPECT_NEAR(kx.kxPropGetFloat(viewport, kxPropVportAngle), 3 * kHalfPi, 1e-12);
    EXPECT_EQ(kx.kxVportSetView(line, 7, 8, 1, 0), 0) << "a line is no viewport";
}

TEST_F(HostViewportSuite, LayersAreFrozenOnceEach)
{
    KxHandle viewport = kx.kxBlockAddViewport(LayoutBlock(), 0, 0, 100, 50, 0, 0, 1, 0);
    ASSERT_TRUE(viewport);
    KxHandle layer = kx.kxDrwGetFirstObject(drawing, kxRecordLayer);
    ASSERT_TRUE(layer);
    EXPECT_EQ(kx.kxVportIsFrol(viewport, layer), 0);
    EXPECT_EQ(kx.kxVportFrolAdd(viewport, layer), 1);
    EXPECT_EQ(kx.kxVportFrolAdd(viewport, layer), 1);
    EXPECT_EQ(kx.kxVportIsFrol(viewport, layer), 1);
    EXPECT_EQ(kx.kxVportFrolGet(viewport, 0), layer);
    EXPECT_EQ(kx.kxVportFrolGet(viewport, 1), nullptr);
    EXPECT_EQ(kx.kxVportFrolGet(viewport, -1), nullptr);
    EXPECT_EQ(kx.kxPropGetInt(viewport, kxPropVportFrozenCount), 1);

    // Handles of the wrong kind are refused.
    EXPECT_EQ(kx.kxVportFrolAdd(viewport, model), 0);
    EXPECT_EQ(kx.kxVportFrolAdd(layer, layer), 0);
    EXPECT_EQ(kx.kxVportIsFrol(line, layer), 0);
    EXPECT_EQ(kx.kxVportFrolClear(line), 0);

    EXPECT_EQ(kx.kxVportFrolClear(viewport), 1);
    EXPECT_EQ(kx.kxVportIsFrol(viewport, layer), 0);
    EXPECT_EQ(kx.kxVportFrolGet(viewport, 0), nullptr);
}

} // namespace
