/*
 * Creates ordinate dimensions in a block through AddDimOrd and checks them from two sides: the
 * values and flags they hold, and the shapes they leave on the display list. DrawnDimParts
 * regenerates the view and sorts those shapes by part, so a drawing check has to call it again
 * after an edit. Property edits go through the shared ValueCells, filled before a put and read
 * after a get. The record fixture sends a dimension through three stream forms and compares the
 * copy with the original.
 */
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/grip.h"
#include "database/prop_desc.h"
#include "entities/dim_ordinate.h"
#include "entities/entity_creation.h"
#include "foundation/property_cells.h"

#include "dim_test_support.h"
#include "entity_test_support.h"

namespace {

using namespace kx;

class DimOrdinateTest : public EntityTest {};

TEST_F(DimOrdinateTest, TheLeaderRisesFromThePointAndJogsToTheTextColumn)
{
    // Text centred on its point, so that the leader meets its frame.
    static_cast<KxDbDimStyle*>(drawing->DimStyles().Active())->values.textVertical = 0;
    KxDbDimOrd* dim = AddDimOrd(*block, {12.5, 3}, {20, 20}, true);
    EXPECT_EQ(dim->DimensionText(), u"12,5");
    const auto drawn = DrawnDimParts(*drawing, dim);
    ASSERT_EQ(drawn.count(kDimPartLine), 0u);
    const auto& paths = drawn.at(kDimPartExtension).paths;
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_POINT_NEAR(paths[0][0], 12.5, 3, 0);
    const auto& leader = paths[1];
    ASSERT_EQ(leader.size(), 4u);
    // The leader starts 0.625 off the measured point, so y is 3 + 0.625 = 3.625, and 5 more gives
    // 8.625 for the first bend.
    EXPECT_POINT_NEAR(leader[0], 12.5, 3.625, 1e-12);
    EXPECT_POINT_NEAR(leader[1], 12.5, 8.625, 1e-12); // 5 units (two arrow sizes) straight on
    EXPECT_NEAR(leader[2].x, 20, 1e-12);              // then across to the text's column
    EXPECT_LT(leader[2].y, 20 - 2.5);
    EXPECT_NEAR(leader[3].x, 20, 1e-12);
    EXPECT_LT(leader[3].y, 20); // stopped at the text frame below the text point
    EXPECT_GT(leader[3].y, leader[2].y);

    dim->SetTextPoint({20, -10}, 0); // below: the leader turns down
    // Taken by value, because the map DrawnDimParts returns is gone at the end of this statement.
    const auto below = DrawnDimParts(*drawing, dim).at(kDimPartExtension).paths[1];
    EXPECT_POINT_NEAR(below[0], 12.5, 2.375, 1e-12);

    KxDbDimOrd* y = AddDimOrd(*block, {3, 12.5}, {20, 20}, false);
    const auto across = DrawnDimParts(*drawing, y).at(kDimPartExtension).paths[1];
    EXPECT_POINT_NEAR(across[1], 8.625, 12.5, 1e-12);
    EXPECT_NEAR(across[2].y, 20, 1e-12);
}

TEST_F(DimOrdinateTest, AlignedTextFollowsThePointAndTheAxisSwitchRemeasures)
{
    KxDbDimOrd* dim = AddDimOrd(*block, {-4, 3}, {-3.2, 10}, true); // within 1.25 of X
    EXPECT_EQ(dim->DimensionText(), u"-4");
    EXPECT_POINT_NEAR(dim->textPoint, -4, 10, 0);
    EXPECT_TRUE(dim->DimFlags() & kDimOrdTextAligned);
    // Grip 0 is the measured point. Since the text is aligned, its x follows to 6 while its y
    // stays at 10.
    dim->MoveGrip(0, {6, 2}, 0, false);
    EXPECT_POINT_NEAR(dim->textPoint, 6, 10, 0);
    EXPECT_DOUBLE_EQ(dim->Measured(), 6);

    // The put takes the axis from the shared cell: false selects Y, so the measurement changes
    // from x = 6 to y = 2.
    ValueCells().boolValue = false;
    EXPECT_TRUE(dim->PutPropValue(kxPropDimOrdAxis, PropCellKind::Bool));
    EXPECT_DOUBLE_EQ(dim->Measured(), 2);
    EXPECT_TRUE(dim->GetPropValue(kxPropDimOrdAxis));
    EXPECT_FALSE(ValueCells().boolValue);

    EXPECT_TRUE(dim->SetPropText(kxPropDimOrdDefY, u"7.5"));
    EXPECT_DOUBLE_EQ(dim->Measured(), 7.5);
    EXPECT_EQ(dim->GetSubCount(), 9);
    KxPropDesc row;
    ASSERT_TRUE(dim->ListProps(7, row));
    EXPECT_EQ(row.id, kxPropDimMeasured);
    EXPECT_FALSE(dim->ListProps(9, row));

    dim->Rotate(nullptr, 0.5);
    // Rotating leaves the dimension marked for refresh, so the measurement is compared with the
    // point after RefreshGeometry.
    EXPECT_TRUE(dim->HasFlag(kEntFlagRefresh));
    dim->RefreshGeometry();
    EXPECT_DOUBLE_EQ(dim->Measured(), dim->defPoint.y);
}

class DimOrdinateRecordTest : public DimOrdinateTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(DimOrdinateRecordTest, RoundTrips)
{
    KxDbDimOrd* dim = AddDimOrd(*block, {12.5, 3}, {12.5, 20}, true);
    auto* copy = dynamic_cast<KxDbDimOrd*>(RoundTrip(*dim, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsXOrdinate());
    EXPECT_DOUBLE_EQ(copy->Measured(), 12.5);
    EXPECT_POINT_NEAR(copy->textPoint, 12.5, 20, 1e-12);
    EXPECT_EQ(copy->DimFlags(), dim->DimFlags());
}

INSTANTIATE_TEST_SUITE_P(Forms, DimOrdinateRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

} // namespace
