#include "entities/entity_rows.h"
#include "entities/vertex_rows.h"

#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/ellipse.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/point.h"
#include "entities/rectangle.h"
#include "entities/xline.h"
#include "foundation/property_cells.h"
#include "foundation/property_ids.h"

#include "entity_test_support.h"

#include <string>
#include <vector>

namespace {

using EntityRowsTest = EntityTest;

// What a typed text answers and what the row shows after it, for each way a row reads its text: a
// refused number taken or refused, a switch read as a whole or as any number, a row with no setter,
// an angle shown as it is or within one turn.
TEST_F(EntityRowsTest, TypedTextFollowsTheRowsShape)
{
    kx::KxDbCircle* circle = kx::NewCircle(*block);
    kx::KxDbXline* xline = kx::NewXline(*block);
    kx::KxDbPoint* point = kx::NewPoint(*block);
    kx::KxDbRect* rect = kx::NewRect(*block);
    kx::KxDbLine* line = kx::AddLinePts(*block, {1, 1}, {4, 1});
    kx::KxDbArc* arc = kx::NewArc(*block);
    struct Case {
        kx::KxDbEntity* entity;
        int id;
        const char16_t* typed;
        bool taken;
        const char16_t* shown;
    };
    const Case cases[] = {
        {circle, kxPropCircleRadius, u"-2", true, u"1"}, // refused by the setter, the row keeps 1
        {circle, kxPropCircleRadius, u"two", false, u"1"},
        {xline, kxPropXlineRay, u"0.5", true, u"1"},        // any number other than 0 switches on
        {point, kx::kPropPointCircle, u"0.5", false, u"0"}, // a mark takes whole numbers only
        {point, kx::kPropPointCircle, u"3", true, u"1"},
        {rect, kxPropRectChamfer, u"0.5", true, u"1"},
        {line, kxPropLineDeltaX, u"-1", true, u"-1"}, // moves the end point
        {line, kxPropLineDeltaX, u"", false, u"-1"},
        {arc, kxPropArcArcAngle, u"-90", true, u"-90"},   // a sweep is shown as it is
        {arc, kxPropArcStartAngle, u"-90", true, u"270"}, // a direction within one turn
        {arc, kxPropArcEndAngle, u"10", false, u"180"},   // only shown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.entity->SetPropText(c.id, c.typed), c.taken) << c.id;
        std::u16string shown;
        ASSERT_TRUE(c.entity->GetPropText(c.id, shown)) << c.id;
        EXPECT_EQ(shown.substr(0, std::u16string(c.shown).size()), c.shown) << c.id;
    }
    EXPECT_EQ(line->x2, 0);
}

// The deltas of a line are read as values but take none; an ellipse radius takes any put value,
// keeping the ellipse when its setter refuses it.
TEST_F(EntityRowsTest, TypedPutFollowsTheRowsShape)
{
    kx::KxDbLine* line = kx::AddLinePts(*block, {1, 1}, {4, 1});
    ASSERT_TRUE(line->GetPropValue(kxPropLineDeltaX));
    EXPECT_EQ(kx::ValueCells().floatValue, 3);
    kx::ValueCells().floatValue = 5;
    EXPECT_FALSE(line->PutPropValue(kxPropLineDeltaX, kx::PropCellKind::Float));
    EXPECT_EQ(line->x2, 4);

    kx::KxDbEllipse* ellipse = kx::NewEllipse(*block);
    const double radius = ellipse->majorRadius;
    kx::ValueCells().floatValue = -1;
    EXPECT_TRUE(ellipse->PutPropValue(kxPropEllipseRadius1, kx::PropCellKind::Float));
    EXPECT_EQ(ellipse->majorRadius, radius);

    kx::KxDbCircle* circle = kx::NewCircle(*block);
    kx::ValueCells().floatValue = -1;
    EXPECT_FALSE(circle->PutPropValue(kxPropCircleRadius, kx::PropCellKind::Float));
}

TEST(JoinRows, ListsTheRowsInOrder)
{
    constexpr kx::KxPropRow first[] = {{1, 0, 0, nullptr}, {2, 0, 0, nullptr}};
    constexpr auto rows = kx::JoinRows(first, {{3, 0, 0, nullptr}}, first);
    static_assert(rows.size() == 5);
    int ids[5] = {};
    for (size_t i = 0; i < rows.size(); ++i)
        ids[i] = rows[i].propertyId;
    EXPECT_EQ(std::vector<int>(ids, ids + 5), (std::vector<int>{1, 2, 3, 1, 2}));
}

} // namespace
