// Every wrapper kind against the real engine: the entity is made, its properties are written and
// read through the wrapper, and the drawing saved and reopened holds the same values.
#include "app/model/model_fixture.h"

#include "app/model/curve_entities.h"
#include "app/model/dimension_entities.h"
#include "app/model/entity_factory.h"
#include "app/model/line_entities.h"
#include "app/model/symbol_entities.h"
#include "app/model/terrain_entities.h"
#include "app/model/text_entities.h"

#include "platform/gfx/bitmap.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <typeinfo>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace entity_wrappers_test {

namespace {

using model_test::ModelTest;
constexpr double pi = std::numbers::pi;

// One row of the table: how to make an entity, change it and read it back, with the numbers
// expected. The callbacks take the base class cEnt, so rows for different wrapper classes fit in
// one vector and a single loop can run them all.
struct WrapperCase {
    const char* name;
    // Compared with the type that CreateEntityWrapper reports. It need not be unique: both angular
    // dimension rows use 136.
    int typeCode;
    // A pointer because type_info cannot be copied. The object that typeid refers to lasts until
    // the program ends, so the pointer stays good.
    const std::type_info* wrapperClass;
    // Returns the handle of the new entity, and null fails the test. A row may ignore the block it
    // is given, as the viewport row does to use a paper space instead.
    std::function<KxHandle(KxHandle drawing, KxHandle block)> create;
    std::function<void(cEnt&)> write;
    // Runs twice on two different wrappers, once after write and once on the reopened drawing, so
    // it must depend on nothing but the entity it is given. Flags and string comparisons are
    // turned into 1 or 0 to fit the list.
    std::function<std::vector<double>(cEnt&)> read;
    // Holds the values after write, not those given to create, in the order in which read lists
    // them.
    std::vector<double> expected;
};

// Builds a row from callbacks typed for the wrapper class W. Each call has to name W, because a
// lambda has no std::function type from which it could be deduced; with W given, the lambdas
// convert.
template <class W>
WrapperCase Case(const char* name, int typeCode, std::function<KxHandle(KxHandle, KxHandle)> create,
                 std::function<void(W&)> write, std::function<std::vector<double>(W&)> read,
                 std::vector<double> expected)
{
    // The adapters capture the typed callbacks by value, since the parameters are gone when the
    // row is used. The cast to a reference throws std::bad_cast when the wrapper is of another
    // class, so a row cannot run against the wrong type.
    return {name,
            typeCode,
            &typeid(W),
            std::move(create),
            [write](cEnt& e) { write(dynamic_cast<W&>(e)); },
            [read](cEnt& e) { return read(dynamic_cast<W&>(e)); },
            std::move(expected)};
}

// Point i of an entity through its wrapper's vertex walk.
std::vector<double> Vertex(cEnt& e, int i)
{
    // Set to zero so that the list has defined values even if the walk leaves an output unwritten.
    // Rows that probe past the last vertex keep just the first number of the result.
    double x = 0, y = 0, z = 0;
    int pathEnd = 0;
    // The rows expect i + 1 here for a vertex that exists and -1 for an index past the last:
    // vertex 3 of the face answers 4, and index 2 of the image reference answers -1. That is how a
    // row checks where the walk ends.
    const int next = e.GetVertex(i, x, y, &z, pathEnd);
    return {double(next), x, y, z};
}

// Takes its first list by value and grows it into the result. Calls nest, so the numbers come out
// in the order written, which is the order the expected list must follow.
std::vector<double> Join(std::vector<double> a, const std::vector<double>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Looks the block up before adding it, so repeated calls on one drawing share a single SYM
// definition. The block reference row later compares the name with this one.
KxHandle SymbolBlock(KxHandle drawing)
{
    KxHandle block = EngineApi::kxDrwGetObjectByName(drawing, kxRecordBlock, u"SYM");
    if (!block) {
        block = EngineApi::kxDrwAddBlock(drawing, u"SYM", 0, 0);
        EngineApi::kxBlockAddCircle(block, 0, 0, 1, 0);
    }
    return block;
}

// The paper space of a sheet layout added to the drawing.
KxHandle PaperSpace(KxHandle drawing)
{
    EngineApi::kxDrwAddViewPaper(drawing, u"Feuille", 0, 1, 297, 210);
    // Walks the block records and stops at the first one flagged as a paper space. The sheet has
    // to be added beforehand so that there is one to find.
    for (KxHandle b = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock); b;
         b = EngineApi::kxDrwGetNextObject(drawing, b))
        if (EngineApi::kxPropGetBool(b, kxPropBlockIsPaperSpace))
            return b;
    // Reached when no block carries the flag.
    return nullptr;
}

// Building the table touches no drawing, since entities are made when the test calls create. The
// rows then run in order in one drawing, so a row must not rely on its block being empty.
std::vector<WrapperCase> Cases()
{
    // The elements of a braced list are const, so each row is copied into the vector. A field that
    // could only be moved would not compile here.
    return {
        Case<cLine>(
            "line", 101, [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddLine(b, 0, 0, 10, 0); },
            [](cLine& w) {
                // Only the end's x changes, so the start's x must still read 0. SetZ applies to
                // both ends, which is why 1.5 is expected twice.
                w.SetEndX(20);
                w.SetZ(1.5);
            },
            [](cLine& w) {
                return std::vector<double>{w.GetStartX(), w.GetEndX(), w.GetEndZ(), w.GetStartZ()};
            },
            {0, 20, 1.5, 1.5}),
        Case<cPline>(
            "polyline", 102,
            [](KxHandle, KxHandle b) {
                cPline p;
                p.AddToBlock(b, 0, 1, 0);
                // The first pair is spelled out because the list's element type is deduced from
                // it; the bare braces after it then convert.
                for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
                    p.AddVertex(nullptr, x, y, 0);
                // The wrapper is a local and goes away here, while the polyline stays in the
                // block. The handle is all the caller needs.
                return p.GetHandle();
            },
            [](cPline& w) {
                w.SetWidth(0.5);
                // Raises one corner to z = 4, yet the expected area stays 100 and the length 40,
                // so both are measured in plan. In space, the two sides meeting at that corner
                // would each be about 10.77 long.
                w.SetVertexZ(2, 4);
            },
            [](cPline& w) {
                // The length of 40 includes the closing side: the three sides between the four
                // added vertices make only 30.
                return std::vector<double>{double(w.GetVertexCount()),
                                           double(w.IsClosed()),
                                           w.Area(),
                                           w.Length(),
                                           w.GetWidth(),
                                           w.GetVertexZ(2)};
            },
            {4, 1, 100, 40, 0.5, 4}),
        Case<cCercle>(
            "circle", 103, [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddCircle(b, 1, 2, 3, 0); },
            [](cCercle& w) { w.SetX(5); },
            [](cCercle& w) {
                // Moving the centre must leave the radius at 3, so the area is still 9 pi.
                return std::vector<double>{w.GetX(), w.GetY(), w.GetRadius(), w.Area()};
            },
            {5, 2, 3, 9 * pi}),
        Case<cArc>(
            "arc", 104, [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddArc(b, 0, 0, 1, 0, pi / 2); },
            [](cArc& w) {
                // With the centre moved to (2, 0) and a radius of 1, the quarter arc starts at (3,
                // 0) and ends at (2, 1), hence the 3 and the 1 expected for the start's x and the
                // end's y.
                w.SetCenterX(2);
                // The length expected stays pi / 2, the curve alone: being a sector does not add
                // the two radii.
                w.SetSector(true);
            },
            [](cArc& w) {
                return std::vector<double>{w.GetCenterX(), w.GetRadius(),        w.GetTotalAngle(), w.GetStartX(),
                                           w.GetEndY(),    double(w.IsSector()), w.Length()};
            },
            {2, 1, pi / 2, 3, 1, 1, pi / 2}),
        Case<cBlockRef>(
            "block reference", 105,
            [](KxHandle d, KxHandle b) {
                cBlockRef r;
                // The block definition has to exist before a reference to it can be made;
                // SymbolBlock sees to that while the arguments are evaluated.
                return r.Create(b, SymbolBlock(d), 1, 2, 3, 2, 0.5);
            },
            [](cBlockRef& w) { w.SetX(4); },
            [](cBlockRef& w) {
                return std::vector<double>{w.GetX(),      w.GetY(),     w.GetElevation(),
                                           w.GetScaleX(), w.GetAngle(), double(RefBlockName(w) == u"SYM")};
            },
            {4, 2, 3, 2, 0.5, 1}),
        Case<cPoint>(
            "point", 107,
            [](KxHandle, KxHandle b) {
                cPoint p;
                return p.Create(b, 1, 2, 3);
            },
            [](cPoint& w) {
                w.SetY(5);
                // A relative move, unlike SetY: the point was made at z = 3, so 4 is expected.
                w.ShiftZ(1);
            },
            [](cPoint& w) {
                return std::vector<double>{w.GetX(), w.GetY(), w.GetElevation()};
            },
            {1, 5, 4}),
        Case<cXline>(
            "construction line", 108, [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddXline(b, 1, 2, 0, 1); },
            [](cXline& w) {
                w.SetX(3);
                // The angle reads back as a direction, cosine then sine, here (0, 1). The cosine
                // of the rounded pi / 2 is not exactly zero, which the comparison's tolerance
                // absorbs.
                w.SetAngle(pi / 2);
                w.SetRay(false);
            },
            [](cXline& w) {
                return std::vector<double>{w.GetX(), w.GetY(), w.GetDirX(), w.GetDirY(), double(w.IsRay())};
            },
            {3, 2, 0, 1, 0}),
        Case<cEllipse>(
            "ellipse", 109,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddEllipse(b, 0, 0, 4, 2, 0, 0, 2 * pi); },
            [](cEllipse& w) { w.SetCenterX(1); },
            [](cEllipse& w) {
                // The area is pi times both radii, 4 and 2, so 8 pi.
                return std::vector<double>{w.GetCenterX(), w.GetRadius1(), w.GetRadius2(), w.Area()};
            },
            {1, 4, 2, 8 * pi}),
        Case<cText>(
            "text", 110,
            [](KxHandle, KxHandle b) {
                cText t;
                return t.Create(b, u"ABC", 1, 2);
            },
            [](cText& w) {
                w.SetX(5);
                w.SetAngle(0.3);
            },
            [](cText& w) {
                return std::vector<double>{w.GetX(), w.GetY(), w.GetAngle(), double(w.GetText() == u"ABC")};
            },
            {5, 2, 0.3, 1}),
        Case<cWText>(
            "window-font text", 111, [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddTextWin(b, u"Win", 1, 2); },
            [](cWText& w) {
                w.SetHeight(2.5);
                w.SetAngle(0.2);
            },
            [](cWText& w) {
                return std::vector<double>{w.GetX(), w.GetY(), w.GetHeight(), w.GetAngle()};
            },
            {1, 2, 2.5, 0.2}),
        Case<cRect>(
            "rectangle", 118,
            [](KxHandle, KxHandle b) {
                cRect r;
                // The corner is (1, 2) and the size 4 by 2. After the move to x = 3 the size must
                // hold, giving an area of 8 and a perimeter of 12.
                return r.Create(b, 0, 1, 2, 4, 2, 0);
            },
            [](cRect& w) { w.SetX(3); },
            [](cRect& w) {
                return std::vector<double>{w.GetX(), w.GetY(), w.GetWidth(), w.GetHeight(), w.Area(), w.Length()};
            },
            {3, 2, 4, 2, 8, 12}),
        Case<cMText>(
            "multi-line text", 122,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddMText(b, u"Multi", 1, 2, 10, 0, 0, 1.5, 1); },
            [](cMText& w) {
                w.SetCharHeight(2);
                w.SetAngle(0.1);
            },
            [](cMText& w) {
                return std::vector<double>{w.GetX(), w.GetY(), w.GetCharHeight(), w.GetAngle()};
            },
            {1, 2, 2, 0.1}),
        Case<cArcText>(
            "arc text", 123,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddArcText(b, u"Arc", 0, 0, 5, 0, 0, 1, 1, 0); },
            [](cArcText& w) { w.SetCenterX(2); }, [](cArcText& w) { return Vertex(w, 0); }, {1, 2, 0, 0}),
        Case<cHatch>(
            "hatch", 124,
            [](KxHandle, KxHandle b) {
                cHatch h;
                h.Create(b, u"", u"SOLID", 1, 0);
                // The boundary is built in a fixed order: start it, add the points, end the loop,
                // then end the boundary. The start and the points go straight to the engine, and
                // the two ends through the wrapper.
                EngineApi::kxHatchBoundStart(h.GetHandle());
                for (auto [x, y] : {std::pair{0, 0}, {4, 0}, {4, 4}, {0, 4}})
                    EngineApi::kxHatchBoundPoint(h.GetHandle(), x, y);
                h.EndLoop();
                h.EndBoundary();
                return h.GetHandle();
            },
            [](cHatch& w) {
                w.SetScale(2);
                w.SetAngle(0.5);
            },
            [](cHatch& w) {
                // The loop counts 4 points, so the first corner is not repeated to close it.
                // Vertex 2 still reads (4, 4): the new scale and angle leave the boundary where it
                // was.
                return Join({w.GetScale(), w.GetAngle(), double(w.GetLoopSize(0))}, Vertex(w, 2));
            },
            {2, 0.5, 4, 3, 4, 4, 0}),
        Case<cFace>(
            "face", 126,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddFace4(b, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0); },
            [](cFace& w) { w.SetVertex(3, 0, 5, 6, 7); }, [](cFace& w) { return Vertex(w, 3); }, {4, 5, 6, 7}),
        Case<cMline>(
            "multiline", 127,
            [](KxHandle, KxHandle b) {
                const KxHandle m = EngineApi::kxBlockAddMline(b, 0, 0);
                for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}})
                    EngineApi::kxMlineAddVer(m, nullptr, x, y);
                return m;
            },
            [](cMline& w) { w.SetVertexZ(1, 2); },
            [](cMline& w) {
                // Vertices count from zero, so index 1 is (10, 0), the one raised to z = 2. The
                // line was not closed, hence the final 0.
                return std::vector<double>{double(w.GetVertexCount()), w.GetVertexX(1), w.GetVertexZ(1),
                                           double(w.IsClosed())};
            },
            {3, 10, 2, 0}),
        Case<cDimRot>(
            "rotated dimension", 131,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddDimRot(b, 0, 0, 10, 0, 5, 3, 0, u""); },
            [](cDimRot& w) { w.SetVertex(1, 0, 12, 0, 0); },
            [](cDimRot& w) { return Join(Vertex(w, 1), {w.GetRotation()}); }, {2, 12, 0, 0, 0}),
        Case<cDimAli>(
            "aligned dimension", 132,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddDimAli(b, 0, 0, 10, 10, 2, 8, u""); },
            [](cDimAli& w) { w.SetVertex(0, 0, 1, 1, 0); }, [](cDimAli& w) { return Vertex(w, 0); }, {1, 1, 1, 0}),
        Case<cDimOrd>(
            "ordinate dimension", 133,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddDimOrd(b, 3, 4, 8, 9, 0, u""); },
            [](cDimOrd& w) { w.SetVertex(1, 0, 9, 9, 0); },
            [](cDimOrd& w) { return Join(Vertex(w, 1), {double(Vertex(w, 2)[0])}); }, {2, 9, 9, 0, -1}),
        Case<cDimRad>(
            "radial dimension", 134,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddDimRad(b, 0, 0, 5, 0, 7, 0, u""); },
            [](cDimRad& w) { w.SetVertex(0, 0, 1, 2, 0); }, [](cDimRad& w) { return Vertex(w, 0); }, {1, 1, 2, 0}),
        Case<cDimDia>(
            "diametric dimension", 135,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddDimDia(b, 0, 0, 5, 0, 7, 0, u""); },
            [](cDimDia& w) { w.SetVertex(0, 0, 1, 2, 0); }, [](cDimDia& w) { return Vertex(w, 0); }, {1, 1, 2, 0}),
        // Three-point form: the arc point, the centre, then the two definition points.
        Case<cDimAng>(
            "angular dimension by three points", 136,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddDimAng(b, 0, 0, 10, 0, 0, 10, 5, 5, 0, u""); },
            [](cDimAng& w) { w.SetVertex(2, 0, 20, 0, 0); },
            [](cDimAng& w) { return Join(Join(Vertex(w, 2), Vertex(w, 3)), {Vertex(w, 4)[0]}); },
            {3, 20, 0, 0, 4, 0, 10, 0, -1}),
        // Two-line form: the arc point, then each line's two points (the engine keeps the given end
        // first).
        Case<cDimAng>(
            "angular dimension between two lines", 136,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddDimAng2(b, 1, 0, 5, 0, 0, 1, 0, 5, 2, 2, 0, u""); },
            [](cDimAng& w) { w.SetVertex(3, 0, 0, 2, 0); },
            [](cDimAng& w) { return Join(Join(Vertex(w, 1), Vertex(w, 3)), Join(Vertex(w, 4), {Vertex(w, 5)[0]})); },
            {2, 5, 0, 0, 4, 0, 2, 0, 5, 0, 1, 0, -1}),
        // The control vertex is where the end tangents cross: moving an end moves it.
        Case<cBezier>(
            "Bezier curve", 125,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddBezier(b, 0, 0, pi / 4, 10, 0, -pi / 4); },
            [](cBezier& w) { w.SetVertex(1, 0, 20, 0, 0); },
            [](cBezier& w) { return Join(Join(Vertex(w, 1), Vertex(w, 2)), {Vertex(w, 3)[0]}); },
            {2, 20, 0, 0, 3, 10, 10, 0, -1}),
        // 10 x 5 cells of 2 x 1 units from the lower-right corner (50, 7), read by the tests' decoder.
        Case<cECW>(
            "ECW image", 121,
            [](KxHandle, KxHandle b) {
                // The reader is bound before the image is added, because the engine needs it to
                // open the file.
                EngineApi::kxEcwBindReader(std::filesystem::path(ECW_TEST_DECODER_DIR).u16string().c_str());
                const std::filesystem::path file = model_test::ScratchFile("picture.ecw");
                // The stream is a temporary, so the file is flushed and closed at the end of this
                // statement, before the engine opens it. Ten cells of -2 from x = 50 reach 30, and
                // five cells of 1 from y = 7 reach 12: the bounds expected below.
                std::ofstream(file) << "ECWTEST 10 5 50 7 -2 1 3 -1 WGS84 GEODETIC\n";
                return EngineApi::kxBlockAddEcw(b, file.u16string().c_str());
            },
            [](cECW&) {},
            [](cECW& w) {
                return Join({w.GetXMin(), w.GetYMin(), w.GetXMax(), w.GetYMax()},
                            Join(Vertex(w, 1), {Vertex(w, 2)[0]}));
            },
            {30, 7, 50, 12, 2, 50, 12, 0, -1}),
        Case<cLeader>(
            "leader", 137,
            [](KxHandle, KxHandle b) { return EngineApi::kxBlockAddLeader(b, u"Note", 5, 5, 1, 0, 0, 0, 0); },
            [](cLeader& w) { w.SetTextX(6); },
            [](cLeader& w) {
                // Moving the text must not drag the origin along, which still reads (0, 0).
                return std::vector<double>{w.GetTextX(), w.GetTextY(), w.GetOriginX(), w.GetOriginY()};
            },
            {6, 5, 0, 0}),
        Case<cRoadPlan>(
            "road plan", 141,
            [](KxHandle, KxHandle b) {
                const KxHandle r = EngineApi::kxBlockAddRPlan(b);
                EngineApi::kxRPlanAddVer(r, 0, 0);
                // A 30 by 40 step makes the length a round 50.
                EngineApi::kxRPlanAddVer(r, 30, 40);
                return r;
            },
            [](cRoadPlan&) {}, [](cRoadPlan& w) { return Join({w.Length()}, Vertex(w, 1)); }, {50, 2, 30, 40, 0}),
        Case<cViewport>(
            "viewport", 116,
            [](KxHandle d, KxHandle) {
                // The viewport goes into a paper space rather than the block passed in. The second
                // pass still finds it, because it looks entities up by id in the whole drawing.
                return EngineApi::kxBlockAddViewport(PaperSpace(d), 10, 10, 100, 80, 0, 0, 1, 0);
            },
            [](cViewport& w) { w.SetLineWeight(25); },
            [](cViewport& w) {
                return std::vector<double>{double(w.GetLineWeight()), Vertex(w, 0)[0]};
            },
            {25, -1}),
        Case<cImageRef>(
            "image reference", 115,
            [](KxHandle d, KxHandle b) {
                const auto picture = platform::Bitmap::CreateDib(8, 4, 24);
                const std::u16string file = model_test::ScratchFile("picture.png").u16string();
                picture->SavePng(file);
                // Two steps: the drawing first gets a record naming the file, then the block gets
                // a reference to that record. The picture must already be saved by now.
                const KxHandle record = EngineApi::kxDrwAddImage(d, u"photo", file.c_str());
                return EngineApi::kxBlockAddImageRef(b, record, 1, 2, 8, 4, 0);
            },
            [](cImageRef& w) { w.SetVertex(0, 0, 3, 5, 0); },
            [](cImageRef& w) { return Join(Vertex(w, 0), {double(Vertex(w, 2)[0])}); }, {1, 3, 5, 0, -1}),
        Case<cTin>(
            "terrain model", 142,
            [](KxHandle, KxHandle b) {
                const KxHandle t = EngineApi::kxBlockAddTIN(b);
                EngineApi::kxTinAddPoint(t, 0, 0, 0, 1);
                // This second point is the one the row moves, from (10, 0, 2) to (11, 1, 5). The
                // count must stay at 3, which shows that the point was replaced and not added.
                EngineApi::kxTinAddPoint(t, 0, 10, 0, 2);
                EngineApi::kxTinAddPoint(t, 0, 0, 10, 3);
                return t;
            },
            [](cTin& w) { w.SetVertex(1, 0, 11, 1, 5); },
            [](cTin& w) { return Join({double(w.GetPointCount())}, Vertex(w, 1)); }, {3, 2, 11, 1, 5}),
    };
}

// All rows share one drawing, which is saved once. The first pass writes and checks, and the
// second reads the same rows from the reopened drawing without writing, so its values can only
// come from the file.
TEST_F(ModelTest, EveryWrapperWritesAndReadsItsEntityAndTheSavedDrawingKeepsTheValues)
{
    // Both passes use this one list, so ids[k] belongs to cases[k]. A failed ASSERT leaves the
    // test at once, so the second pass never starts with ids missing.
    const auto cases = Cases();
    std::vector<int> ids;
    for (const WrapperCase& c : cases) {
        SCOPED_TRACE(c.name);
        const KxHandle made = c.create(drawing, modelSpace);
        ASSERT_NE(made, nullptr);
        int type = 0;
        // The pointer owns the wrapper alone. Deleting it at the end of each round leaves the
        // entity in the drawing, ready to be saved.
        const std::unique_ptr<cEnt> wrapper(CreateEntityWrapper(made, type));
        EXPECT_EQ(type, c.typeCode);
        ASSERT_NE(wrapper, nullptr);
        // Compares the object's own class, so a wrapper of a derived class fails here even though
        // the casts in the row's callbacks would accept it.
        EXPECT_EQ(typeid(*wrapper), *c.wrapperClass);
        c.write(*wrapper);
        // Comes after the writes and before the read, so the values checked are those that stand
        // once the entity is updated.
        wrapper->Update();
        const auto values = c.read(*wrapper);
        // Stops the test before the loop could index past the end of expected. The second pass
        // relies on this check, since each row's read returns a list of fixed length.
        ASSERT_EQ(values.size(), c.expected.size());
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.expected[i], 1e-9) << "value " << i;
        // The id is kept instead of the handle, because the reopened drawing has entities of its
        // own and is searched by id.
        ids.push_back(wrapper->GetId());
    }

    const KxHandle again = SaveAndReopen();
    for (size_t k = 0; k < cases.size(); ++k) {
        const WrapperCase& c = cases[k];
        SCOPED_TRACE(c.name);
        const KxHandle found = GetEntityById(again, ids[k]);
        ASSERT_NE(found, nullptr);
        int type = 0;
        // A new wrapper on the reopened entity, so nothing remembered by the first one can answer
        // for it.
        const std::unique_ptr<cEnt> wrapper(CreateEntityWrapper(found, type));
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(type, c.typeCode);
        const auto values = c.read(*wrapper);
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.expected[i], 1e-9) << "value " << i << " after reopening";
    }
}

} // namespace

} // namespace entity_wrappers_test
