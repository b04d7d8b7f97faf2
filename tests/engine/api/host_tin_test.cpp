// A host's terrain models through the loaded library only: a TIN entity filled with points and
// triangles, its heights, crossings, picks and deletions, its files, and drawings holding it written
// and read back.
#include "engine/api/kadrix_library.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace host_tin_test {

namespace {

// Fills a terrain model with a unit of known geometry, a 10 by 10 square split along its diagonal,
// and compares what the library answers with heights and crossings worked out by hand. The fixture
// owns the drawings and the model, and each test calls the filling helper first, which leaves the
// point and triangle handles in the fixture for later comparison. Two walking helpers turn the
// library's first/next calls into vectors, so order and count can be checked in one comparison, on
// the original model as well as on reloaded ones.
const KadrixLibrary& kx = Kadrix();

std::u16string Wide(const std::string& text)
{
    // Each byte becomes one UTF-16 unit, which is a correct conversion for ASCII text alone.
    return std::u16string(text.begin(), text.end());
}

class HostTinSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kx.kxCreateDrawing) << "the library did not load";
        drawing = kx.kxCreateDrawing();
        model = kx.kxDrwGetFirstObject(drawing, kxRecordBlock);
        tin = kx.kxBlockAddTIN(model);
        ASSERT_TRUE(tin);
    }
    void TearDown() override
    {
        // Null handles are skipped, so a SetUp that stopped early or a test without a second
        // drawing needs no special case.
        for (KxHandle d : {drawing, other})
            if (d)
                kx.kxDeleteDrawing(d);
    }
    std::u16string PathOf(const std::string& name) { return Wide(scratch.Path(name).string()); }
    // The square (0, 0)-(10, 10) in two triangles, its height x + y; the triangles as added run
    // counter-clockwise.
    void FillSquare()
    {
        // The heights come out as 0, 10, 20 and 10, and the order here is the order that the tests
        // index the corners by.
        for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
            corners.push_back(kx.kxTinAddPoint(tin, 0, x, y, x + y));
        // The lower triangle lies under the diagonal from (0, 0) to (10, 10), the upper one above
        // it; corners 0 and 2 are shared.
        lower = kx.kxTinAddTrian(tin, corners[0], corners[1], corners[2]);
        upper = kx.kxTinAddTrian(tin, corners[0], corners[2], corners[3]);
        // A fatal assertion leaves just this helper, not the test that called it.
        ASSERT_TRUE(lower && upper);
    }
    static std::vector<KxHandle> Points(KxHandle surface)
    {
        std::vector<KxHandle> points;
        // The next call takes the current point as its position, and a null handle ends the walk;
        // an empty model gives an empty vector.
        for (KxHandle p = kx.kxTinPointGetFirst(surface); p; p = kx.kxTinPointGetNext(surface, p))
            points.push_back(p);
        return points;
    }
    static std::vector<KxHandle> Triangles(KxHandle surface)
    {
        std::vector<KxHandle> triangles;
        // The same walk for triangles; a model holding points alone gives an empty vector.
        for (KxHandle t = kx.kxTinTrianGetFirst(surface); t; t = kx.kxTinTrianGetNext(surface, t))
            triangles.push_back(t);
        return triangles;
    }

    KxHandle drawing = nullptr;
    KxHandle other = nullptr;
    KxHandle model = nullptr;
    KxHandle tin = nullptr;
    std::vector<KxHandle> corners;
    KxHandle lower = nullptr;
    KxHandle upper = nullptr;
    ScratchFolder scratch;
};

TEST_F(HostTinSuite, PointsAndTrianglesAreAddedWalkedAndReadByIdentifier)
{
    FillSquare();
    // Vectors compare element by element, so this also checks that the walk follows the order of
    // adding.
    EXPECT_EQ(Points(tin), corners);
    EXPECT_EQ(Triangles(tin), (std::vector<KxHandle>{lower, upper}));
    // A repeated corner is refused, and so are the foreign handles below; the count afterwards
    // shows that nothing was added on the way.
    EXPECT_EQ(kx.kxTinAddTrian(tin, corners[0], corners[0], corners[1]), nullptr);
    EXPECT_EQ(kx.kxTinAddTrian(tin, corners[0], model, corners[1]), nullptr) << "not a point";
    EXPECT_EQ(kx.kxTinAddPoint(model, 0, 1, 1, 1), nullptr) << "not a TIN";
    EXPECT_EQ(Triangles(tin).size(), 2u);

    // Numbers run from 0 in the order of adding, so the third point has 2 and the second triangle
    // has 1.
    EXPECT_EQ(kx.kxPropGetInt(corners[2], kxPropTinPointNumber), 2);
    EXPECT_EQ(kx.kxPropGetFloat(corners[2], kxPropTinPointX), 10);
    EXPECT_EQ(kx.kxPropGetFloat(corners[2], kxPropTinPointZ), 20);
    EXPECT_EQ(kx.kxPropGetInt(upper, kxPropTinTriangleId), 1);
    // The upper triangle was added with corners 0, 2 and 3, so its second one is the point at
    // index 2.
    EXPECT_EQ(kx.kxPropGetHandle(upper, kxPropTinTriangleCorner2), corners[2]);
    // Unlike triangle values, a point's height can be written: 4.5 replaces the 10 it was added
    // with.
    EXPECT_EQ(kx.kxPropPutFloat(corners[3], kxPropTinPointZ, 4.5), 1);
    EXPECT_EQ(kx.kxPropGetFloat(corners[3], kxPropTinPointZ), 4.5);
    EXPECT_EQ(kx.kxPropPutInt(upper, kxPropTinTriangleId, 9), 0) << "triangle values are read only";

    // The index counts the block's terrain models from 0. An index outside that count, or a handle
    // that is no block, gives null.
    EXPECT_EQ(kx.kxBlockGetTIN(model, 0), tin);
    EXPECT_EQ(kx.kxBlockGetTIN(model, 1), nullptr);
    KxHandle second = kx.kxBlockAddTIN(model);
    kx.kxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_EQ(kx.kxBlockGetTIN(model, 1), second);
    EXPECT_EQ(kx.kxBlockGetTIN(model, -1), nullptr);
    EXPECT_EQ(kx.kxBlockGetTIN(tin, 0), nullptr);
}

TEST_F(HostTinSuite, HeightsCrossingsAndPicks)
{
    FillSquare();
    EXPECT_EQ(kx.kxTinNormalize(tin), 1);
    double z = -1;
    // The point lies in the lower triangle, where x + y is 7 + 2 = 9.
    ASSERT_EQ(kx.kxTinGetZ(tin, 7, 2, &z), 1);
    EXPECT_NEAR(z, 9, 1e-12);
    z = -1;
    EXPECT_EQ(kx.kxTinGetZ(tin, 20, 2, &z), 0);
    EXPECT_EQ(z, -1) << "untouched outside";
    // The height output is optional, so the call can serve just to ask whether a place is covered.
    EXPECT_EQ(kx.kxTinGetZ(tin, 7, 2, nullptr), 1);

    // Across both triangles: the left edge, the shared diagonal once, the right edge.
    ASSERT_EQ(kx.kxTinInterLine(tin, -1, 4, 11, 4), 3);
    double x = 0, y = 0;
    ASSERT_EQ(kx.kxTinInterGetPoint(tin, 1, &x, &y, &z), 1);
    EXPECT_NEAR(x, 4, 1e-12);
    EXPECT_NEAR(z, 8, 1e-12);
    EXPECT_EQ(kx.kxTinInterGetPoint(tin, 3, &x, &y, &z), 0);
    // The previous call left 4, 4 and 8 here, so a sum of 0 shows that a refused index clears the
    // outputs.
    EXPECT_EQ(x + y + z, 0);

    // The place is about 0.22 from the corner (10, 10), inside the radius of 0.5; (5, 5) is about
    // 7 away from every corner.
    EXPECT_EQ(kx.kxTinPointGetByPos(tin, 10.2, 9.9, 0.5), corners[2]);
    EXPECT_EQ(kx.kxTinPointGetByPos(tin, 5, 5, 0.5), nullptr);
    EXPECT_EQ(kx.kxTinTrianGetByPos(tin, 8, 2), lower);
    EXPECT_EQ(kx.kxTinTrianGetByPos(tin, 2, 8), upper);
    EXPECT_EQ(kx.kxTinTrianGetByPos(tin, 5, 5), nullptr) << "on the diagonal";
}

TEST_F(HostTinSuite, DeletionsAndClearing)
{
    FillSquare();
    // The lower triangle uses this point and goes with it; the upper one does not and stays.
    EXPECT_EQ(kx.kxTinDelPoint(tin, corners[1]), 1);
    EXPECT_EQ(Triangles(tin), (std::vector<KxHandle>{upper}));
    EXPECT_EQ(Points(tin).size(), 3u);
    EXPECT_EQ(kx.kxTinDelPoint(tin, corners[1]), 0) << "the handle is gone";
    EXPECT_EQ(kx.kxTinDelTrian(tin, upper), 1);
    EXPECT_EQ(kx.kxTinTrianGetFirst(tin), nullptr);

    // New points and a triangle, so that clearing has both kinds to work on.
    KxHandle a = kx.kxTinAddPoint(tin, 0, 0, 0, 0);
    KxHandle b = kx.kxTinAddPoint(tin, 0, 1, 0, 0);
    KxHandle c = kx.kxTinAddPoint(tin, 0, 0, 1, 0);
    ASSERT_TRUE(kx.kxTinAddTrian(tin, a, b, c));
    // With 1 the triangles go and the points stay; with 0, further down, the points go too.
    EXPECT_EQ(kx.kxTinClear(tin, 1), 1);
    EXPECT_EQ(kx.kxTinTrianGetFirst(tin), nullptr);
    EXPECT_EQ(kx.kxTinPointGetFirst(tin), corners[0]) << "the points stay";
    EXPECT_EQ(kx.kxTinClear(tin, 0), 1);
    EXPECT_EQ(kx.kxTinPointGetFirst(tin), nullptr);
    EXPECT_EQ(kx.kxTinClear(model, 0), 0);

    // These calls answer 0 here whatever they are given; the arguments are arbitrary.
    for (int unsupported : {kx.kxTinAddPtype(1, 2, 3, 4), kx.kxTinDelPtype(1, 2), kx.kxTinPtypeGetFirst(1),
                            kx.kxTinPtypeGetNext(1, 2), kx.kxTinPtypeGetByName(1, 2), kx.kxTinPtypeDialog(1, 2, 3),
                            kx.kxIndicCreate(0, 10), kx.kxIndicSetRange(0, 10), kx.kxIndicSetPos(3),
                            kx.kxIndicSetText(u"x"), kx.kxIndicStep(), kx.kxIndicDestroy()})
        EXPECT_EQ(unsupported, 0);
}

TEST_F(HostTinSuite, FilesLoadByExtensionAndAFailedLoadEmbeds)
{
    FillSquare();
    // The extension picks the format, and one the model does not write is refused.
    EXPECT_EQ(kx.kxTinSave(tin, PathOf("square.dxf").c_str(), 0), 0);
    ASSERT_EQ(kx.kxTinSave(tin, PathOf("square.tin").c_str(), 0), 1);
    ASSERT_EQ(kx.kxTinSave(tin, PathOf("square.pnt").c_str(), 0), 1);

    KxHandle fromTin = kx.kxBlockAddTIN(model);
    ASSERT_EQ(kx.kxTinLoad(fromTin, PathOf("square.tin").c_str(), 1), 1);
    EXPECT_EQ(Points(fromTin).size(), 4u);
    EXPECT_EQ(Triangles(fromTin).size(), 2u);
    EXPECT_EQ(kx.kxPropGetInt(fromTin, kxPropTinTrianCount), 2);
    // The highest corner is (10, 10), at 10 + 10 = 20.
    EXPECT_EQ(kx.kxPropGetFloat(fromTin, kxPropTinMaxZ), 20) << "the extents follow a load";

    KxHandle fromPnt = kx.kxBlockAddTIN(model);
    // The .pnt file carries points without triangles, so the walk over triangles finds none.
    ASSERT_EQ(kx.kxTinLoad(fromPnt, PathOf("square.pnt").c_str(), 0), 1);
    EXPECT_EQ(Points(fromPnt).size(), 4u);
    EXPECT_EQ(kx.kxTinTrianGetFirst(fromPnt), nullptr);
    EXPECT_EQ(kx.kxTinLoad(fromPnt, PathOf("missing.pnt").c_str(), 0), 0);
    EXPECT_EQ(kx.kxTinLoad(fromPnt, nullptr, 0), 0);
}

TEST_F(HostTinSuite, DrawingsWithSurfacesLoadBack)
{
    FillSquare();
    ASSERT_EQ(kx.kxPropPutFloat(tin, kxPropTinContourStep, 2.5), 1);
    ASSERT_EQ(kx.kxPropPutInt(tin, kxPropTinContourColor, 0x0000FF), 1);
    KxHandle referenced = kx.kxBlockAddTIN(model);
    // The second model is filled from this file, which must stay in place until both drawings
    // below have been loaded.
    ASSERT_EQ(kx.kxTinSave(tin, PathOf("kept.pnt").c_str(), 0), 1);
    ASSERT_EQ(kx.kxTinLoad(referenced, PathOf("kept.pnt").c_str(), 0), 1);

    for (const char* extension : {".kxd", ".kxt"}) {
        SCOPED_TRACE(extension);
        const std::u16string path = PathOf(std::string("terrain") + extension);
        ASSERT_EQ(kx.kxDrwSave(drawing, path.c_str(), 0, nullptr), 1);
        other = kx.kxCreateDrawing();
        ASSERT_EQ(kx.kxDrwLoad(other, path.c_str(), nullptr, nullptr), 1);
        KxHandle otherModel = kx.kxDrwGetFirstObject(other, kxRecordBlock);
        // Models come back in the order they were added: the filled square at index 0, the one
        // read from a file at index 1.
        KxHandle back = kx.kxBlockGetTIN(otherModel, 0);
        ASSERT_TRUE(back);
        EXPECT_EQ(Points(back).size(), 4u);
        EXPECT_EQ(Triangles(back).size(), 2u);
        double z = 0;
        ASSERT_EQ(kx.kxTinGetZ(back, 7, 2, &z), 1);
        EXPECT_NEAR(z, 9, 1e-12);
        EXPECT_EQ(kx.kxPropGetFloat(back, kxPropTinContourStep), 2.5);
        EXPECT_EQ(kx.kxPropGetInt(back, kxPropTinContourColor), 0x0000FF);
        KxHandle reloaded = kx.kxBlockGetTIN(otherModel, 1);
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(Points(reloaded).size(), 4u) << "read from its file again";
        kx.kxDeleteDrawing(other);
        // Reset for the next round and for TearDown, which would otherwise delete the drawing
        // twice.
        other = nullptr;
    }
}

} // namespace

}  // namespace host_tin_test
