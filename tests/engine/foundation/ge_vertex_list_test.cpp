/*
 * Tests the linked list of vertices: filling it from an array or a rectangle, reading points back,
 * copying, and measuring length and extents. The first test carries one list through several
 * states in a row, so its later expectations depend on the earlier calls.
 */
#include "foundation/ge_vertex_list.h"

#include "ge_test_util.h"

using namespace kx;

class GeVertexListTest : public GeTest {};

TEST_F(GeVertexListTest, FillingKeepsTheCountAndClosedFlag)
{
    CGeVertexList list;
    const CGePoint pts[] = {{0, 0}, {3, 0}, {3, 4}};
    list.SetPoints(pts, 2, true);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_FALSE(list.IsClosed()) << "two points never close";
    // Fewer than two points leave the list empty, which also discards the two points set before.
    list.SetPoints(pts, 1, false);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.First(), nullptr);
    list.SetPoints(pts, 3, true);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_TRUE(list.IsClosed());
    // The sides are 3 and 4, and the closing side back to the start adds 5. Once the list is
    // opened, 7 remains.
    EXPECT_DOUBLE_EQ(list.GetLength(), 12);
    list.SetClosed(false);
    EXPECT_DOUBLE_EQ(list.GetLength(), 7);

    CGePoint p;
    EXPECT_TRUE(list.GetPoint(2, p));
    EXPECT_POINT_NEAR(p, 3, 4, 0);
    EXPECT_FALSE(list.GetPoint(3, p));
    CGePoint out[5];
    EXPECT_EQ(list.GetPoints(out, 5), 3u);
    // The capacity passed in limits how many points are written, so a smaller buffer gets the
    // leading ones.
    EXPECT_EQ(list.GetPoints(out, 2), 2u);

    CGeVertexList copy;
    list.First()->value1 = 7;
    list.First()->station = 9;
    copy.AddXY(1, 1, 5);
    copy.Copy(list);
    EXPECT_EQ(copy.Count(), 3u);
    EXPECT_EQ(copy.First()->value1, 0) << "a copy carries only the points";
    EXPECT_EQ(copy.First()->station, 0);
    EXPECT_POINT_NEAR(copy.Last()->point, 3, 4, 0);

    CGeRect rect;
    copy.GetExtents(rect);
    EXPECT_POINT_NEAR(rect.GetPoint1(), 0, 0, 0);
    EXPECT_POINT_NEAR(rect.GetPoint2(), 3, 4, 0);
    copy.Clear();
    // The rectangle still holds the extents from above, so an empty list has to overwrite it with
    // zeros.
    copy.GetExtents(rect);
    EXPECT_FALSE(rect.IsNonZero());
    EXPECT_EQ(copy.Count(), 0u);
    EXPECT_EQ(copy.GetLength(), 0);
}

TEST_F(GeVertexListTest, SetRectStartsAtTheLowerLeftCornerAndCloses)
{
    CGeVertexList list;
    list.AddXY(9, 9);
    CGeRect rect;
    // The corners are given in the wrong order on purpose: the start must be the smallest x and y,
    // (1, 2), and the walk then goes up first.
    rect.Set(4, 3, 1, 2);
    list.SetRect(rect);
    ASSERT_EQ(list.Count(), 4u);
    EXPECT_TRUE(list.IsClosed());
    const CGePoint expected[] = {{1, 2}, {1, 3}, {4, 3}, {4, 2}};
    int i = 0;
    for (CGeVertex* v = list.First(); v; v = v->NextVertex(), ++i)
        EXPECT_POINT_NEAR(v->point, expected[i].x, expected[i].y, 0);
}
