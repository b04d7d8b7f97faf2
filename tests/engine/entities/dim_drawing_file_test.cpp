// A drawing file holding every dimension kind loads whole: each dimension of its own kind, bound to
// its style by name, measuring what it measured before the save.
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "entities/dim_angular.h"
#include "entities/dim_linear.h"
#include "entities/dim_ordinate.h"
#include "entities/dim_radial.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"

#include "entity_test_support.h"

#include <string>
#include <vector>

namespace {

using namespace kx;

class DimDrawingFileTest : public EntityTest {};

TEST_F(DimDrawingFileTest, EveryDimensionKindSurvivesASaveAndALoad)
{
    // The name is what ties the dimension to its style after the load, as the final checks look
    // for "Survey" in the loaded drawing.
    KxDbDimStyle* style = drawing->DimStyles().Add(u"Survey");
    ASSERT_NE(style, nullptr);
    // These two values give the text its degrees and minutes, so the right angle below reads
    // 90°00'.
    style->values.angularUnitFormat = 1;
    style->values.angularPrecision = 1;
    AddDimRot(*block, {0, 0}, {4, 3}, {2, 6}, 0);
    AddDimAli(*block, {0, 0}, {4, 3}, {2, 6});
    AddDimOrd(*block, {3, 4}, {3, 9}, true);
    AddDimRad(*block, {0, 0}, {5, 0}, {8, 0});
    AddDimDia(*block, {0, 0}, {5, 0}, {8, 0});
    AddDimAng(*block, {0, 0}, {10, 0}, {0, 10}, {-3, -3}, 0.5);
    // The first line lies along the x axis and the second along the y axis, so the angle at (2, 2)
    // is 90 degrees. This dimension has to stay the last one added, because the checks after the
    // load fetch it with LastEntity.
    KxDbDimAng* lines = AddDimAng2(*block, CGeLine(1, 0, 5, 0), CGeLine(0, 1, 0, 5), {2, 2}, 1.5);
    lines->SetDimStyle(style);
    lines->SetTextOverride(u"<> between");
    lines->RefreshGeometry();

    std::vector<uint16_t> kinds;
    std::vector<std::u16string> texts;
    // Type codes and texts are noted in block order, and the loaded entities are matched to them
    // by position.
    for (KxDbEntity* e = block->FirstEntity(); e; e = e->NextEntity()) {
        kinds.push_back(e->TypeCode());
        texts.push_back(static_cast<KxDbDim*>(e)->DimensionText());
    }
    const std::u16string path = scratch.WidePath("dimensions.kxd");
    ASSERT_TRUE(drawing->SaveFile(path, nullptr, 0, nullptr));

    KxDbDrawing back;
    ASSERT_TRUE(back.LoadFile(path, nullptr));
    EXPECT_EQ(back.danglingDimStyles, 0);
    // The index outlives the loop so that a dimension lost in the file shows up as a count that is
    // too small, while the ASSERT_LT inside stops at a surplus one.
    size_t i = 0;
    for (KxDbEntity* e = back.ModelSpace()->FirstEntity(); e; e = e->NextEntity(), ++i) {
        ASSERT_LT(i, kinds.size());
        EXPECT_EQ(e->TypeCode(), kinds[i]);
        e->RefreshGeometry();
        auto* dim = dynamic_cast<KxDbDim*>(e);
        ASSERT_NE(dim, nullptr) << i;
        EXPECT_EQ(dim->DimensionText(), texts[i]) << i;
    }
    EXPECT_EQ(i, kinds.size());
    auto* angular = dynamic_cast<KxDbDimAng*>(back.ModelSpace()->LastEntity());
    ASSERT_NE(angular, nullptr);
    EXPECT_EQ(angular->DimStyle()->Name(), u"Survey");
    EXPECT_EQ(angular->DimensionText(), u"90\u00b000' between");
    EXPECT_TRUE(angular->IsFourPoint());
    EXPECT_POINT_NEAR(angular->defPoint3, 1, 0, 0);
}

} // namespace
