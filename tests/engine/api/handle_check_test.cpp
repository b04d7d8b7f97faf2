// Handle checks: an export turns a handle into an object only when the object is alive and carries the
// tag of the expected kind.
#include "database/block.h"
#include "database/drawing.h"
#include "database/layer_table.h"
#include "database/vertex.h"
#include "engine/api/export_frame.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/engine_context.h"
#include "terrain/tin_point.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class HandleCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        drawing = std::make_unique<kx::KxDbDrawing>();
        drawing->InitDefaults();
    }
    std::unique_ptr<kx::KxDbDrawing> drawing;
};

TEST_F(HandleCheck, LiveObjectsPassTheirOwnKindOnly)
{
    KxHandle layer = kx::ToHandle(drawing->Layers().First());
    KxHandle block = kx::ToHandle(drawing->ModelSpace());
    ASSERT_TRUE(layer && block);

    EXPECT_EQ(kx::AsDrawing(drawing.get()), drawing.get());
    EXPECT_NE(kx::AsTableRecord(layer), nullptr);
    EXPECT_NE(kx::AsTableRecord(layer, 1), nullptr);
    EXPECT_EQ(kx::AsTableRecord(layer, 5), nullptr) << "a layer is not a block although its marker is right";
    EXPECT_NE(kx::AsTableRecord(block, 5), nullptr);
    EXPECT_EQ(kx::AsEntity(layer), nullptr);
    EXPECT_EQ(kx::AsDrawing(layer), nullptr);
    EXPECT_EQ(kx::AsTableRecord(drawing.get()), nullptr);
    EXPECT_EQ(kx::AsTinPoint(layer), nullptr);
}

TEST_F(HandleCheck, NullForeignAndStaleHandlesAreRefused)
{
    int notAnObject[16] = {};
    EXPECT_EQ(kx::AsDrawing(nullptr), nullptr);
    EXPECT_EQ(kx::AsTableRecord(notAnObject), nullptr);
    EXPECT_EQ(kx::AsDrawing(notAnObject), nullptr);

    auto point = std::make_unique<kx::CTinPoint>();
    KxHandle pointHandle = kx::ToHandle(point.get());
    EXPECT_EQ(kx::AsTinPoint(pointHandle), point.get());
    point.reset();
    // The freed memory is never read: under the address sanitizer a read would abort the test.
    EXPECT_EQ(kx::AsTinPoint(pointHandle), nullptr);

    KxHandle drawingHandle = kx::ToHandle(drawing.get());
    drawing.reset();
    EXPECT_EQ(kx::AsDrawing(drawingHandle), nullptr);
}

// Vertex storage is taken again as soon as it is freed: the handle of a deleted vertex then names a
// live vertex with the right marker, one no host was given.
TEST_F(HandleCheck, AStaleVertexHandleIsRefusedWhenANewVertexTookItsStorage)
{
    kx::KxDbPolyline* polyline = kx::NewPolyline(*drawing->ModelSpace());
    polyline->AddVertex({0, 0}, 0, 0, 0);
    kx::KxVertex* deleted = polyline->AddVertex({1, 0}, 0, 0, 0);
    const KxHandle stale = kx::ToHandle(deleted);
    ASSERT_EQ(kx::AsVertex(stale), deleted);
    ASSERT_TRUE(polyline->DeleteVertex(deleted));
    kx::KxVertex* added = polyline->AddVertex({2, 0}, 0, 0, 0);
    ASSERT_EQ(static_cast<void*>(added), stale);
    EXPECT_EQ(kx::AsVertex(stale), nullptr);
    EXPECT_EQ(kx::AsVertex(kx::ToHandle(added)), added);
}

} // namespace
