/*
 * Exercises saving and loading a terrain model through a scratch folder, in two forms picked by
 * the file extension: a .tin record with points and triangles, and a .pnt text with one point to a
 * line. Files come either from the model itself or from raw bytes written by the test, and the
 * result is checked as bytes on disk or as points in the list. Loading adds to what the model
 * already holds, so expected counts and positions include earlier points.
 */
#include "foundation/engine_context.h"
#include "scratch_folder.h"
#include "terrain/tin_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace kx;

class TinFileTest : public ::testing::Test {
protected:
    // gtest calls this after the fixture's members are built, so tin already exists when the
    // context is reset.
    void SetUp() override { ResetEngineContext(); }

    // Walks from the head, so the index follows list order. It must be below PointCount(), as the
    // walk has no test for the end of the list.
    const CTinPoint& PointAt(int index) const
    {
        CVyObject* member = tin.points.Head();
        for (int i = 0; i < index; ++i)
            member = member->Next();
        return *static_cast<const CTinPoint*>(member);
    }

    ScratchFolder folder;
    CVyTIN tin;
};

TEST_F(TinFileTest, TinFileHoldsTheRecordAndLoadingAppends)
{
    CTinPoint* a = tin.AddPoint(u"A", 0, 0, 1);
    CTinPoint* b = tin.AddPoint(u"B", 10, 0, 2);
    CTinPoint* c = tin.AddPoint(u"C", 0, 10, 3);
    tin.AddTrian(a, c, b);
    tin.SetName(u"Site");
    const std::u16string path = folder.WidePath("site.TIN");
    ASSERT_TRUE(tin.SaveFile(path));
    // The upper-case extension is accepted too, and the record opens with this eight-byte
    // signature.
    EXPECT_EQ(folder.Read("site.TIN").substr(0, 8), "VYTIN008");

    // The model still holds its own three points and one triangle, so the same file doubles both
    // counts.
    ASSERT_TRUE(tin.LoadFile(path));
    EXPECT_EQ(tin.PointCount(), 6);
    EXPECT_EQ(tin.TrianCount(), 2);
    const auto* loaded = static_cast<CTinTrian*>(tin.triangles.Tail());
    EXPECT_EQ(loaded->corner[0], &PointAt(3)); // the file's own points, after those present
    EXPECT_EQ(PointAt(4).Name(), u"B");
}

TEST_F(TinFileTest, ExtensionsChooseTheFormAndOthersAreRefused)
{
    tin.AddPoint(u"A", 1, 2, 3);
    EXPECT_FALSE(tin.SaveFile(folder.WidePath("site.dxf")));
    EXPECT_FALSE(tin.LoadFile(folder.WidePath("site.dxf")));
    EXPECT_FALSE(tin.SaveFile(folder.WidePath("site")));
    // The refusal comes before a file is created.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("site.dxf")));
    EXPECT_TRUE(tin.SaveFile(folder.WidePath("points.PnT")));
    EXPECT_EQ(folder.Read("points.PnT"), "A,1.0,2.0,3.0\r\n");
    EXPECT_FALSE(tin.LoadFile(folder.WidePath("missing.tin")));
    EXPECT_FALSE(tin.LoadFile(folder.WidePath("missing.pnt")));
    EXPECT_FALSE(tin.SaveFile(folder.WidePath("no/such/folder/x.tin")));
    EXPECT_FALSE(tin.SaveFile(folder.WidePath("no/such/folder/x.pnt")));
    EXPECT_EQ(tin.PointCount(), 1);
}

TEST_F(TinFileTest, DamagedTinFileKeepsWhatWasReadAndFails)
{
    // The signature is right, but only one byte follows it, so reading fails after the header
    // check rather than in it.
    folder.Write("bad.tin", "VYTIN008\x01");
    EXPECT_FALSE(tin.LoadFile(folder.WidePath("bad.tin")));
    folder.Write("foreign.tin", "NOT A TIN FILE");
    EXPECT_FALSE(tin.LoadFile(folder.WidePath("foreign.tin")));
    EXPECT_EQ(tin.PointCount(), 0);
}

TEST_F(TinFileTest, PointFileTextFormatsCoordinates)
{
    tin.AddPoint(u"P12", 100.5, 200.25, 12);
    // Coordinates are rounded to five decimals and trailing zeros cut back to one, so this z
    // becomes -0.0 and keeps its sign.
    tin.AddPoint(u"A", 1.5, 2, -0.000004);
    tin.AddPoint(u"", -0.125, 1234567.123456, 3.10000);
    tin.AddPoint(u"Élan", 0, 0, 0);
    tin.AddPoint(u"Ω", 0, 0, 0);
    ASSERT_TRUE(tin.SavePntFile(folder.WidePath("out.pnt")));
    EXPECT_EQ(folder.Read("out.pnt"),
              "P12,100.5,200.25,12.0\r\n"
              "A,1.5,2.0,-0.0\r\n"
              ",-0.125,1234567.12346,3.1\r\n"
              "\xC9lan,0.0,0.0,0.0\r\n"
              "?,0.0,0.0,0.0\r\n");
}

TEST_F(TinFileTest, PointFileLinesBecomePoints)
{
    // A line needs four fields: the second has three and is skipped, like the empty one. Numbers
    // are read as far as they go: 4x gives 4, abc gives 0.
    folder.Write("in.pnt",
                 "P12,100.5,200.25,12\r\n"
                 "100.5,200.25,12\n"
                 ",1,2,3,extra,fields\n"
                 "\xC9t\xE9,4x,abc, 5.5e1\n"
                 "\n");
    tin.AddPoint(u"before", 0, 0, 0);
    ASSERT_TRUE(tin.LoadFile(folder.WidePath("in.pnt")));
    ASSERT_EQ(tin.PointCount(), 4);
    const CTinPoint& p12 = PointAt(1);
    EXPECT_EQ(p12.Name(), u"P12");
    EXPECT_EQ(p12.x, 100.5);
    EXPECT_EQ(p12.y, 200.25);
    EXPECT_EQ(p12.z, 12);
    EXPECT_EQ(p12.number, 1); // numbered on from the model's counter
    EXPECT_EQ(p12.type, 255);
    EXPECT_TRUE(PointAt(2).Name().empty());
    EXPECT_EQ(PointAt(2).z, 3);
    EXPECT_EQ(PointAt(3).Name(), u"\u00C9t\u00E9"); // each byte the character of its code
    EXPECT_EQ(PointAt(3).x, 4);
    EXPECT_EQ(PointAt(3).y, 0);
    EXPECT_EQ(PointAt(3).z, 55);
    EXPECT_EQ(tin.nextPointNumber, 4);
}

TEST_F(TinFileTest, PointFileWithoutAValidLineLoadsNothing)
{
    folder.Write("three.pnt", "100.5,200.25,12\n1,2,3\n");
    EXPECT_FALSE(tin.LoadFile(folder.WidePath("three.pnt")));
    folder.Write("empty.pnt", "");
    EXPECT_FALSE(tin.LoadFile(folder.WidePath("empty.pnt")));
    EXPECT_EQ(tin.PointCount(), 0);
}

TEST_F(TinFileTest, LongPointFileLinesAreTakenInPieces)
{
    // 249 characters make one piece: the name's tail and the coordinates start the next line.
    const std::string name(240, 'n');
    // 240 letters and the nine characters after them fill the first piece; the second is ",2,3,4",
    // an empty name with x = 2.
    folder.Write("long.pnt", name + ",1,2,3,4," + ",2,3,4\n");
    ASSERT_TRUE(tin.LoadFile(folder.WidePath("long.pnt")));
    ASSERT_EQ(tin.PointCount(), 2);
    EXPECT_TRUE(PointAt(0).Name().empty()); // more than 99 characters
    EXPECT_EQ(PointAt(0).x, 1);
    EXPECT_EQ(PointAt(1).Name(), u"");
    EXPECT_EQ(PointAt(1).x, 2);
}

TEST_F(TinFileTest, PointFileRoundTrip)
{
    // Five decimals is what the text keeps, so this x survives the trip.
    tin.AddPoint(u"S1", 512345.12345, 6789012.5, 101.25);
    tin.AddPoint(u"", -3, -4, -5);
    ASSERT_TRUE(tin.SaveFile(folder.WidePath("r.pnt")));
    CVyTIN copy;
    ASSERT_TRUE(copy.LoadFile(folder.WidePath("r.pnt")));
    ASSERT_EQ(copy.PointCount(), 2);
    const auto& first = *static_cast<CTinPoint*>(copy.points.Head());
    EXPECT_EQ(first.Name(), u"S1");
    EXPECT_DOUBLE_EQ(first.x, 512345.12345);
    EXPECT_DOUBLE_EQ(first.z, 101.25);
}

} // namespace
