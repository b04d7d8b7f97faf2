// Object properties by identifier: the identifier's range and the handle's tag choose the object that
// answers; anything else gets the cleared cell or a refused put.
#include "commands/host_command.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/layer_table.h"
#include "database/vertex.h"
#include "engine/api/Kadrix.h"
#include "engine/api/export_frame.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "foundation/engine_context.h"
#include "terrain/tin_point.h"
#include "terrain/tin_triangle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace object_properties_test {

namespace {

// Sets and reads properties through the interface's typed get and put functions, then checks which
// object answered. Tests start from a reset engine context and a new drawing with one layer and
// one line at hand; other objects are built on the spot and passed through kx::ToHandle. A put
// reports 1 when taken and 0 when refused, so a put is usually paired with a get or with a look at
// the C++ field behind it. Event callbacks are plain functions, so what they hear goes into
// namespace variables: a test clears these first, registers the callback, acts, and unregisters
// with null before it compares.
class ObjectProperties : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        drawing = std::make_unique<kx::KxDbDrawing>();
        // The tests count on what the drawing holds after this call: a first layer named "0", a
        // model space to draw in and a continuous linetype. The layer and line handles are
        // therefore taken afterwards.
        drawing->InitDefaults();
        layer = kx::ToHandle(drawing->Layers().First());
        line = kx::ToHandle(kx::AddLinePts(*drawing->ModelSpace(), {0, 0}, {10, 5}));
    }
    // GoogleTest runs this before it destroys the fixture, so the context is reset while the
    // drawing still exists, except in the test that has dropped the drawing itself.
    void TearDown() override { kx::ResetEngineContext(); }
    // Returns a string of its own, so that comparisons go by content and a later property call
    // cannot change a text already read.
    static std::u16string Str(KxHandle object, int id) { return kxPropGetStr(object, id); }

    std::unique_ptr<kx::KxDbDrawing> drawing;
    // Both handles point at objects of the drawing and own nothing; they must not be used once the
    // drawing is reset.
    KxHandle layer = nullptr;
    KxHandle line = nullptr;
};

TEST_F(ObjectProperties, EachRangeReachesItsObject)
{
    KxHandle drawingHandle = kx::ToHandle(drawing.get());
    EXPECT_EQ(kxPropGetInt(drawingHandle, kxPropDrawingLunits), 2) << "linear units";
    EXPECT_EQ(kxPropPutBool(drawingHandle, kxPropDrawingReadOnly, 1), 1);
    EXPECT_EQ(kxPropGetBool(drawingHandle, kxPropDrawingReadOnly), 1);

    EXPECT_EQ(Str(layer, kxPropRecordName), u"0");
    EXPECT_EQ(kxPropPutStr(layer, kxPropRecordDescription, u"Walls"), 1);
    EXPECT_EQ(Str(layer, kxPropRecordDescription), u"Walls");
    EXPECT_EQ(kxPropGetHandle(layer, kxPropRecordDrawing), drawingHandle);

    EXPECT_EQ(kxPropPutFloat(line, kxPropEntLinetypeScale, 2.5), 1);
    EXPECT_EQ(kxPropGetFloat(line, kxPropEntLinetypeScale), 2.5);
    EXPECT_EQ(kxPropGetHandle(line, kxPropEntOwnerDrawing), drawingHandle);
    // Records handed out through the handle cell can be passed back.
    EXPECT_EQ(Str(kxPropGetHandle(line, kxPropEntLayer), kxPropRecordName), u"0");
    EXPECT_EQ(Str(kxPropGetHandle(drawingHandle, kxPropDrawingContinuousLinetype), kxPropRecordName), u"Continuous");

    // This vertex is a local that belongs to no polyline of the drawing; the handle from ToHandle
    // is enough to make it answer.
    kx::KxVertex vertex(nullptr, {3, 4}, 0, 0, 0);
    KxHandle vertexHandle = kx::ToHandle(&vertex);
    EXPECT_EQ(kxPropGetFloat(vertexHandle, kxPropVertexY), 4.0);
    EXPECT_EQ(kxPropPutFloat(vertexHandle, kxPropVertexX, 7), 1);
    // Read from the field itself, which shows that the put reached this object and was not merely
    // echoed by a get.
    EXPECT_EQ(vertex.point.x, 7.0);
}

// Filled inside the erase event and compared after it. The defaults, 0 and an empty name, differ
// from the expected 1.0 and "0", so a callback that never ran fails the test.
struct ErasedEntityReading {
    double linetypeScale = 0;
    std::u16string layerName;
} erased;

void OnEntErase(KxHandle entity)
{
    erased.linetypeScale = kxPropGetFloat(entity, kxPropEntLinetypeScale);
    erased.layerName = kxPropGetStr(kxPropGetHandle(entity, kxPropEntLayer), kxPropRecordName);
}

// The line is made by an internal call and never passed to ToHandle, so at first AsEntity does not
// know its address. The event has to make the entity known before it calls the host, or both reads
// in the callback would come back cleared.
TEST_F(ObjectProperties, AnEntityNamedByAnEventAnswersTheHost)
{
    erased = {};
    kx::KxDbLine* other = kx::AddLinePts(*drawing->ModelSpace(), {1, 1}, {2, 2});
    ASSERT_EQ(kx::AsEntity(other), nullptr) << "not handed to the host before";
    kxOnEventEntErase(OnEntErase);
    // The callback has to run within this call, since the next line unregisters it.
    other->Erase(true);
    kxOnEventEntErase(nullptr);
    EXPECT_EQ(erased.linetypeScale, 1.0);
    EXPECT_EQ(erased.layerName, u"0");
}

// As the program's handlers do: the entity's drawing, read at every property event.
int ownerReads = 0;
// Adds 1 only when a drawing comes back, so the total counts events whose owner could be read,
// whichever property changed.
void ReadOwnerDrawing(KxHandle entity, int)
{
    ownerReads += kxPropGetHandle(entity, kxPropEntOwnerDrawing) != nullptr;
}

// The refresh flag stands for geometry still to be rebuilt. Adding a vertex sets it, and neither
// the Z put nor the callback's read of the owner may clear it; `rebuilt` counts the vertices after
// which it was found cleared. Only the length read at the end may trigger the rebuild.
TEST_F(ObjectProperties, AHandlerReadingTheOwnerDrawingLeavesAPolylinesGeometryToBeRebuiltOnce)
{
    ownerReads = 0;
    KxHandle polyline = kxBlockAddPolyline(kx::ToHandle(drawing->ModelSpace()), 0, 0, 0);
    const kx::KxDbEntity* entity = kx::AsEntity(polyline);
    ASSERT_NE(entity, nullptr);
    kxOnEventEntProp(ReadOwnerDrawing);
    constexpr int kVertices = 50;
    int rebuilt = 0;
    for (int i = 0; i < kVertices; ++i) {
        KxHandle vertex = kxPlineAddVer(polyline, nullptr, i, 0);
        ASSERT_EQ(kxPropPutFloat(vertex, kxPropVertexZ, 1.5), 1);
        // Rebuilding the whole polyline at each vertex would make the building quadratic.
        rebuilt += !entity->HasFlag(kx::kEntFlagRefresh);
    }
    kxOnEventEntProp(nullptr);
    EXPECT_EQ(ownerReads, kVertices) << "one event for each Z put";
    EXPECT_EQ(rebuilt, 0);
    // The vertices lie at x = 0 to 49 on one line, all with the same Z, so the length is 49, one
    // less than their count.
    EXPECT_EQ(kxPropGetFloat(polyline, kxPropPlineLength), kVertices - 1.0) << "a measure is rebuilt when read";
    EXPECT_FALSE(entity->HasFlag(kx::kEntFlagRefresh));
}

// Both callbacks append to this one list, which keeps the order in which the two kinds of event
// arrived.
std::vector<std::pair<KxHandle, int>> heard;
void HearProperty(KxHandle entity, int id)
{
    heard.emplace_back(entity, id);
}
void HearChange(void* object, int id, void*)
{
    heard.emplace_back(object, id);
}

// A vertex as a path's test sees it: where, whether it ends its path and whether the host holds it.
struct SeenVertex {
    double x, y, z;
    bool end, handedOut;
    bool operator==(const SeenVertex&) const = default;
    // Lets GoogleTest print a vertex in readable form when the two lists differ.
    friend std::ostream& operator<<(std::ostream& out, const SeenVertex& v)
    {
        return out << '(' << v.x << ", " << v.y << ", " << v.z << (v.end ? ", end" : "")
                   << (v.handedOut ? ", handed out" : "") << ')';
    }
};

TEST_F(ObjectProperties, APathAddedWholeHandsOutNoVertexAndIsHeardOnceAtItsEnd)
{
    heard.clear();
    KxHandle polyline = kxBlockAddPolyline(kx::ToHandle(drawing->ModelSpace()), 0, 0, 0);
    const auto* entity = static_cast<const kx::KxDbPolyline*>(kx::AsEntity(polyline));
    ASSERT_NE(entity, nullptr);
    // Flat x, y, z triples. The count passed with them is in points, not numbers: 9 values make 3
    // points, and the 6 below make 2.
    const double first[] = {0, 0, 0, 1, 0, 2.5, 2, 1, 0};
    const double second[] = {5, 5, 1, 6, 6, 1};
    // Registered after the polyline is added, so that only the events of the paths are heard.
    kxOnEventEntProp(HearProperty);
    kxOnEventPropChanged(HearChange);
    EXPECT_EQ(kxPlineAddPath(polyline, first, 3), 3);
    EXPECT_EQ(kxPlineAddPath(polyline, second, 2), 2);
    // Refused: no polyline, no points; nothing is added.
    EXPECT_EQ(kxPlineAddPath(line, first, 3), 0);
    EXPECT_EQ(kxPlineAddPath(polyline, nullptr, 3), 0);
    EXPECT_EQ(kxPlineAddPath(polyline, first, 0), 0);
    // The callbacks stay registered through the refused calls, so the list compared below also
    // shows that a refusal raises no event.
    kxOnEventEntProp(nullptr);
    kxOnEventPropChanged(nullptr);
    // Each path end: the drawing changed (599), then the polyline's property.
    const std::pair<KxHandle, int> changed{kx::ToHandle(drawing.get()), 599}, end{polyline, kxPropVertexPathEnd};
    EXPECT_EQ(heard, (std::vector<std::pair<KxHandle, int>>{changed, end, changed, end}))
        << "the events of a path's end, none for a vertex or a height";

    std::vector<SeenVertex> seen;
    // NextVertex runs on past a path's end into the next path, so one walk meets all five
    // vertices. AsVertex gives null for a vertex the host was never handed.
    for (const kx::KxVertex* v = entity->FirstVertex(); v; v = v->NextVertex())
        seen.push_back(
            {v->point.x, v->point.y, v->z, v->IsPathEnd(), kx::AsVertex(const_cast<kx::KxVertex*>(v)) != nullptr});
    const std::vector<SeenVertex> expected = {{0, 0, 0, false, false},
                                              {1, 0, 2.5, false, false},
                                              {2, 1, 0, true, false},
                                              {5, 5, 1, false, false},
                                              {6, 6, 1, true, false}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(kxPropGetInt(polyline, kxPropPlinePathCount), 2);
}

TEST_F(ObjectProperties, AHostCommandKeepsTheHostsValues)
{
    kx::KxCmd_CUSTOM command(nullptr, 30001, u"LIGNE", false);
    KxHandle handle = kx::ToHandle(&command);
    EXPECT_EQ(kxPropPutInt(handle, kxPropCmdUserInt1 + 1, 42), 1);
    EXPECT_EQ(kxPropGetInt(handle, kxPropCmdUserInt1 + 1), 42);
    EXPECT_EQ(kxPropPutFloat(handle, kxPropCmdUserReal1, 2.5), 1);
    EXPECT_EQ(kxPropGetFloat(handle, kxPropCmdUserReal1), 2.5);
    EXPECT_EQ(kxPropGetInt(layer, kxPropCmdUserInt1 + 1), 0) << "a layer is no command";
    EXPECT_EQ(kxPropPutInt(layer, kxPropCmdUserInt1 + 1, 1), 0);
}

// A null object addresses the engine-wide settings. A put checks its value first: a layer is no
// block and a scale of 0 is refused, while a negative X is a valid position.
TEST_F(ObjectProperties, TheBlockToInsertMustBeALiveBlock)
{
    KxHandle block = kx::ToHandle(drawing->ModelSpace());
    EXPECT_EQ(kxPropPutHandle(nullptr, kxPropGlobalInsertBlock, layer), 0);
    EXPECT_EQ(kxPropGetHandle(nullptr, kxPropGlobalInsertBlock), nullptr);
    EXPECT_EQ(kxPropPutHandle(nullptr, kxPropGlobalInsertBlock, block), 1);
    EXPECT_EQ(kxPropGetHandle(nullptr, kxPropGlobalInsertBlock), block);
    EXPECT_EQ(kxPropGetFloat(nullptr, kxPropGlobalInsertScale), 1.0);
    EXPECT_EQ(kxPropPutFloat(nullptr, kxPropGlobalInsertScale, 0), 0);
    EXPECT_EQ(kxPropPutFloat(nullptr, kxPropGlobalInsertScale, 2.5), 1);
    EXPECT_EQ(kxPropGetFloat(nullptr, kxPropGlobalInsertScale), 2.5);
    EXPECT_EQ(kxPropPutFloat(nullptr, kxPropGlobalInsertX, -4), 1);
    EXPECT_EQ(kxPropGetFloat(nullptr, kxPropGlobalInsertX), -4.0);
    EXPECT_EQ(kxPropGetBool(nullptr, kxPropGlobalInsertAskPoint), 1);
    EXPECT_EQ(kxPropGetBool(nullptr, kxPropGlobalInsertAskScale), 0);
    EXPECT_EQ(kxPropPutHandle(nullptr, kxPropGlobalInsertLastReference, block), 0) << "read only";
    // Frees the block whose handle the setting still had; the get must then answer null instead of
    // a dangling handle.
    drawing.reset();
    EXPECT_EQ(kxPropGetHandle(nullptr, kxPropGlobalInsertBlock), nullptr) << "its drawing is gone";
}

TEST_F(ObjectProperties, TriangleCornersLeadBackToTheirPoints)
{
    // Declared before the triangle so that they outlive it, since it hands out their addresses as
    // corner handles.
    kx::CTinPoint a(0, 0, 1, u"A"), b(10, 0, 2, u"B"), c(0, 10, 3, u"C");
    a.number = 7;
    kx::CTinTrian triangle(&a, &b, &c, 12);
    KxHandle triangleHandle = kx::ToHandle(&triangle);
    EXPECT_EQ(kxPropGetInt(triangleHandle, kxPropTinTriangleId), 12);
    KxHandle corner = kxPropGetHandle(triangleHandle, kxPropTinTriangleCorner1);
    EXPECT_EQ(corner, static_cast<KxHandle>(&a));
    EXPECT_EQ(kxPropGetInt(corner, kxPropTinPointNumber), 7);
    EXPECT_EQ(kxPropPutFloat(corner, kxPropTinPointY, 4.5), 1);
    EXPECT_EQ(a.y, 4.5);
    EXPECT_EQ(kxPropGetFloat(kxPropGetHandle(triangleHandle, kxPropTinTriangleCorner3), kxPropTinPointZ), 3.0);

    struct Refused {
        int id;
        const char* why;
    };
    // Each identifier is tried on the point and on the triangle, so a read-only property is also
    // put to an object of the wrong kind.
    for (const Refused& r :
         {Refused{kxPropTinPointNumber, "the number is read only"},
          Refused{kxPropTinTriangleId, "triangles are read only"}, Refused{5055, "a gap in the range"}}) {
        EXPECT_EQ(kxPropPutInt(corner, r.id, 1), 0) << r.why;
        EXPECT_EQ(kxPropPutInt(triangleHandle, r.id, 1), 0) << r.why;
    }
    EXPECT_EQ(kxPropPutInt(corner, kxPropTinPointX, 1), 0) << "a coordinate takes a float";
    EXPECT_EQ(a.x, 0.0);
}

TEST_F(ObjectProperties, AHandleOfAnotherKindGetsTheClearedCell)
{
    struct Case {
        KxHandle object;
        int id;
    };
    // Ordinary memory that was never passed to ToHandle, standing for a pointer the engine does
    // not know.
    int foreign[8] = {};
    // 290 and 5030: numbers no object answers to.
    const Case cases[] = {
        {layer, kxPropEntColorRgb},
        {layer, kxPropDrawingLunits},
        {line, kxPropRecordName},
        {line, kxPropVertexX},
        {foreign, kxPropEntLinetypeScale},
        {foreign, kxPropRecordName},
        {layer, kxPropFontFileName},
        {line, kxPropTinTriangleCorner1},
        {layer, 290},
        {line, 5030},
    };
    for (const Case& c : cases) {
        // Without this text in place, an empty answer could be a cell nobody had filled instead of
        // one that was cleared.
        kxPropGetStr(layer, kxPropRecordName); // leaves a text in the cell
        EXPECT_EQ(Str(c.object, c.id), u"") << c.id;
        EXPECT_EQ(kxPropGetInt(c.object, c.id), 0) << c.id;
        EXPECT_EQ(kxPropGetFloat(c.object, c.id), 0.0) << c.id;
        EXPECT_EQ(kxPropGetHandle(c.object, c.id), nullptr) << c.id;
        EXPECT_EQ(kxPropPutFloat(c.object, c.id, 1.0), 0) << c.id;
    }

    // On the heap, so that it can be destroyed while its handle, valid until then, is kept.
    auto point = std::make_unique<kx::CTinPoint>(1, 2, 3, u"P");
    KxHandle stale = kx::ToHandle(point.get());
    point.reset();
    // Never read: the sanitizer would stop the test on a read of the freed point.
    EXPECT_EQ(kxPropGetFloat(stale, kxPropTinPointX), 0.0);
    EXPECT_EQ(kxPropPutFloat(stale, kxPropTinPointX, 1.0), 0);
}

} // namespace

} // namespace object_properties_test
