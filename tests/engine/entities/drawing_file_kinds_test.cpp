// Drawing files holding ellipses, Bezier curves and 3D faces load whole, each entity of its own kind.
#include "entities/bezier.h"
#include "entities/ellipse.h"
#include "entities/entity_creation.h"
#include "entities/face.h"
#include "foundation/ge_angle.h"

#include "entity_test_support.h"

namespace {

using kx::CGePoint;

class DrawingFileKindsTest : public EntityTest {};

// Saves three entities of different kinds and loads them into a second drawing, where they must
// come back in the order they were added.
TEST_F(DrawingFileKindsTest, AFileHoldingEllipsesBezierCurvesAndFacesLoads)
{
    kx::KxDbEllipse* ellipse = kx::NewEllipse(*block);
    ellipse->Set({1, 2}, 0.5, 0.25, 3.5, 3, 1);
    ellipse->sector = true;
    // Leaving at 45 degrees and arriving at 315, the two tangents meet at (5, 5), the vertex
    // checked after loading.
    kx::AddBezier(*block, {0, 0}, {10, 0}, kx::kPi / 4, 7 * kx::kPi / 4);
    // Three points make a face with vertexCount 3; the last argument comes back as edgeFlags.
    kx::AddFace(*block, {0, 0, 1}, {4, 0, 2}, {4, 3, 3}, 4);
    const std::u16string path = scratch.WidePath("kinds.kxd");
    ASSERT_TRUE(drawing->SaveFile(path, nullptr, 0, nullptr));

    kx::KxDbDrawing back;
    ASSERT_TRUE(back.LoadFile(path, nullptr));
    const kx::KxDbEntity* entity = back.ModelSpace()->FirstEntity();
    const auto* ellipseBack = dynamic_cast<const kx::KxDbEllipse*>(entity);
    // Stops here on a wrong kind, since the lines below dereference the cast pointer.
    ASSERT_NE(ellipseBack, nullptr);
    EXPECT_EQ(ellipseBack->majorRadius, 3);
    EXPECT_EQ(ellipseBack->sweep, 3.5);
    EXPECT_TRUE(ellipseBack->sector);
    const auto* curveBack = dynamic_cast<const kx::KxDbBezier2*>(entity->NextEntity());
    ASSERT_NE(curveBack, nullptr);
    EXPECT_POINT_NEAR(curveBack->vertex, 5, 5, 1e-9);
    const auto* faceBack = dynamic_cast<const kx::KxDbFace*>(curveBack->NextEntity());
    ASSERT_NE(faceBack, nullptr);
    EXPECT_EQ(faceBack->vertexCount, 3);
    EXPECT_EQ(faceBack->edgeFlags, 4);
    EXPECT_EQ(faceBack->NextEntity(), nullptr);
}

} // namespace
