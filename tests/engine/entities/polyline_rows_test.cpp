/*
 * Checks a polyline as a list of property rows: which rows a fit type shows, when a row is greyed
 * or read-only, what text it gives and what typing into it changes. ListProps is walked by index
 * until it answers false, GetPropText gives a row's text, and SetPropText takes a typed one and
 * answers false when it refuses. Vertex and segment rows work on the current vertex, so a test
 * picks that through the vertex index row first. Distances are written in the drawing's units, so
 * expected texts go through the same formatter.
 */
#include "entities/polyline.h"

#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "engine/api/kadrix_ids.h"
#include "entities/entity_creation.h"
#include "entities/vertex_rows.h"
#include "foundation/ge_angle.h"

#include "entity_test_support.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using kx::KxDbPolyline;
using kx::KxVertex;

class PolylineRowsTest : public EntityTest {
protected:
    // A polyline of the fit type through the points, the last one current, no events recorded.
    KxDbPolyline* MakePolyline(int fitType, const std::vector<kx::CGePoint>& points, bool closed = false)
    {
        KxDbPolyline* polyline = kx::NewPolyline(*block);
        polyline->fitType = fitType;
        for (const kx::CGePoint& point : points)
            polyline->AddVertex(point, 0, 0, 0);
        // Setting the bit skips SetClosed and what it brings along, such as the extra point a fit
        // spline gets, so the polyline holds just the points passed in.
        if (closed)
            polyline->plineFlags |= kx::kPlineClosed;
        // Building the polyline fires events of its own; a test that compares events must see
        // those of its own edits alone.
        FiredEvents().clear();
        return polyline;
    }

    // A refused property is reported with its id but does not stop the test, so one broken row
    // does not hide the results of the next.
    static std::u16string Text(const KxDbPolyline& polyline, int propertyId)
    {
        std::u16string text;
        EXPECT_TRUE(polyline.GetPropText(propertyId, text)) << propertyId;
        return text;
    }

    static std::vector<int> RowIds(const KxDbPolyline& polyline)
    {
        std::vector<int> ids;
        kx::KxPropDesc row;
        for (int i = 0; polyline.ListProps(i, row); ++i)
            ids.push_back(row.id);
        return ids;
    }

    // kPropLocked for a greyed row, kPropReadOnly for one only read-only, else 0.
    static int Switches(const KxDbPolyline& polyline, int propertyId)
    {
        kx::KxPropDesc row;
        for (int i = 0; polyline.ListProps(i, row); ++i)
            if (row.id == propertyId)
                return row.locked ? kx::kPropLocked : row.readOnly ? kx::kPropReadOnly : 0; // greyed is read-only too
        ADD_FAILURE() << "no row " << propertyId;
        return -1;
    }

    std::u16string Distance(double value) const { return kx::FormatDistance(value, drawing.get()); }
};

TEST_F(PolylineRowsTest, TheRowsFollowTheFitType)
{
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, {{0, 0}, {10, 0}});
    const std::pair<int, int> counts[] = {{kx::kPlineFitBulge, 31}, {kx::kPlineFitQuad, 18},
                                          {kx::kPlineFitCubic, 18}, {kx::kPlineFitSpline, 21},
                                          {kx::kPlineFitRound, 23}, {kx::kPlineFitLinQuad, 19}};
    // The fit is written straight into the field, which leaves the vertices alone where SetFitType
    // would convert them. GetSubCount has to match the number of rows that ListProps really gives,
    // or a list sized by the count would end too early or run past the last row.
    for (const auto& [fit, count] : counts) {
        polyline->fitType = fit;
        EXPECT_EQ(polyline->GetSubCount(), count) << fit;
        EXPECT_EQ(int(RowIds(*polyline).size()), count) << fit;
    }
    // A number that is no fit type has no rows at all, so even index 0 is refused.
    polyline->fitType = 7;
    EXPECT_EQ(polyline->GetSubCount(), 0);
    kx::KxPropDesc row;
    EXPECT_FALSE(polyline->ListProps(0, row));

    polyline->fitType = kx::kPlineFitBulge;
    const std::vector<int> ids = RowIds(*polyline);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 11),
              (std::vector<int>{0, kxPropPlineFit, kxPropPlineClosed, kxPropPlineFilled, kxPropPlineBorder,
                                kxPropEntBorderColor, kxPropEntFillAlpha, kxPropPlineElevation, kxPropPlineConstWidth,
                                kxPropPlineLength, kxPropPlineArea}));
    EXPECT_EQ(ids[13], kx::kRowVertexIndex);
    EXPECT_EQ(ids.back(), kxPropVertexEndWidth);
    ASSERT_TRUE(polyline->ListProps(1, row));
    EXPECT_EQ(row.choices, (std::vector<int32_t>{0, 5, 6, 99, 101, 102}));
    // Another fit brings another set of rows, 31 against 18 for instance, so a change in this row
    // asks for the list to be built anew.
    EXPECT_TRUE(row.relist);
}

TEST_F(PolylineRowsTest, RowsGreyWithTheState)
{
    // The switches follow a chain: the fill needs a closed polyline, and the border needs the
    // fill. The steps below go along that chain, so their order matters.
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, {{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(Switches(*polyline, kxPropPlineFilled), kx::kPropLocked); // open: no fill
    EXPECT_EQ(Switches(*polyline, kxPropEntBorderColor), kx::kPropLocked);
    polyline->SetClosed(true);
    EXPECT_EQ(Switches(*polyline, kxPropPlineFilled), 0);
    EXPECT_EQ(Switches(*polyline, kxPropPlineBorder), kx::kPropLocked); // not filled yet
    polyline->SetFilled(true);
    EXPECT_EQ(Switches(*polyline, kxPropPlineBorder), 0);

    polyline->fitType = kx::kPlineFitRound;
    // No constant radius is switched on, so its row is greyed, while the radius of the single
    // vertex stays open to typing.
    EXPECT_EQ(Switches(*polyline, kxPropPlineConstRadius), kx::kPropLocked);
    EXPECT_EQ(Switches(*polyline, kxPropVertexRadius), 0); // a corner of a closed polyline
    polyline->SetClosed(false);
    EXPECT_EQ(Switches(*polyline, kxPropVertexRadius), kx::kPropReadOnly); // the current vertex is the open end
    polyline->fitType = kx::kPlineFitSpline;
    polyline->SetClosed(true);
    // A closed fit spline starts and ends in one direction, so its end angle is no choice of its
    // own.
    EXPECT_EQ(Switches(*polyline, kxPropPlineHasEndAngle), kx::kPropLocked);
}

TEST_F(PolylineRowsTest, TextsOfThePolylineItsVertexAndSegment)
{
    drawing->units.aunits = kx::kAngleDegrees;
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, {{0, 0}, {3, 4}, {3, 10}});
    // MakePolyline leaves the last vertex current, so vertex 0 is picked first. Its segment runs
    // from (0, 0) to (3, 4), which gives dx 3 and length 5.
    ASSERT_TRUE(polyline->SetPropText(kx::kRowVertexIndex, u"0"));
    EXPECT_EQ(Text(*polyline, kx::kRowVertexIndex), u"0");
    EXPECT_EQ(Text(*polyline, kx::kRowSegmentVertices), u"0 - 1");
    EXPECT_EQ(Text(*polyline, kxPropPlineVertexCount), u"3");
    EXPECT_EQ(Text(*polyline, kxPropVertexSegDX), Distance(3));
    EXPECT_EQ(Text(*polyline, kxPropVertexSegLength), Distance(5));
    EXPECT_EQ(Text(*polyline, kxPropPlineConstWidth), u"*"); // no constant width
    EXPECT_EQ(Text(*polyline, kxPropPlineClosed), u"0");

    // The last vertex of an open polyline starts no segment: its segment rows are empty.
    ASSERT_TRUE(polyline->SetPropText(kx::kRowVertexIndex, u"2"));
    for (int id : std::initializer_list<int>{kx::kRowSegmentVertices, kxPropVertexEndWidth, kxPropVertexSegDX,
                                             kxPropVertexSegAngle, kxPropVertexSegLength, kxPropVertexArcAngle})
        EXPECT_EQ(Text(*polyline, id), u"") << id;
    EXPECT_EQ(Text(*polyline, kxPropVertexY), Distance(10));
    // Three vertices have the indexes 0 to 2. An index outside them is refused and the current
    // vertex stays where it was.
    EXPECT_FALSE(polyline->SetPropText(kx::kRowVertexIndex, u"3"));
    EXPECT_FALSE(polyline->SetPropText(kx::kRowVertexIndex, u"-1"));
    EXPECT_EQ(Text(*polyline, kx::kRowVertexIndex), u"2");

    std::u16string text;
    // Here the call itself answers false. That differs from the segment rows above, which exist
    // and answer true with an empty text.
    for (int id : std::initializer_list<int>{kxPropPlinePathCount, 5004 /* no vertex row */, kxPropVertexIndex,
                                             3999 /* no entity's */})
        EXPECT_FALSE(polyline->GetPropText(id, text)) << id;
}

TEST_F(PolylineRowsTest, TypedSegmentValuesMoveTheNextVertex)
{
    // Typed angles are read in the drawing's angle unit; in grads, 100 is a right angle.
    drawing->units.aunits = kx::kAngleGrads;
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, {{0, 0}, {3, 4}, {3, 10}});
    ASSERT_TRUE(polyline->SetPropText(kx::kRowVertexIndex, u"0"));
    // The typed length, angle and dx belong to the segment that leaves the current vertex. That
    // vertex stays in place and the far end moves, so the tests watch this one.
    KxVertex* next = polyline->FirstVertex()->NextVertex();

    // The direction is kept and the length set: (3, 4) is 5 away from the start, so 10 doubles it
    // to (6, 8).
    EXPECT_TRUE(polyline->SetPropText(kxPropVertexSegLength, u"10"));
    EXPECT_POINT_NEAR(next->point, 6, 8, 1e-9);
    EXPECT_TRUE(polyline->SetPropText(kxPropVertexSegLength, u"0")); // no length: nothing moves
    EXPECT_POINT_NEAR(next->point, 6, 8, 1e-9);
    // The length of 10 is kept and the direction turned to a right angle, which puts the end at
    // (0, 10).
    EXPECT_TRUE(polyline->SetPropText(kxPropVertexSegAngle, u"100")); // grads
    EXPECT_POINT_NEAR(next->point, 0, 10, 1e-9);
    // The end's x becomes the start's x plus −2, and its y stays 10.
    EXPECT_TRUE(polyline->SetPropText(kxPropVertexSegDX, u"-2"));
    EXPECT_POINT_NEAR(next->point, -2, 10, 1e-9);
    // Text that parses to no finite number, or that has letters after the digits, must be refused
    // before it reaches the point.
    for (std::u16string_view refused : {u"nan", u"inf", u"12abc"})
        EXPECT_FALSE(polyline->SetPropText(kxPropVertexSegDX, refused));
    EXPECT_FALSE(polyline->SetPropText(kxPropVertexSegAngle, u"nan"));
    EXPECT_POINT_NEAR(next->point, -2, 10, 1e-9);
    EXPECT_TRUE(polyline->HasFlag(kx::kEntFlagRefresh));
}

TEST_F(PolylineRowsTest, PolylineEditsThroughTheRows)
{
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, {{0, 0}, {10, 0}, {10, 10}});
    // True here means the text was understood, not that the state changed, so the flag has to be
    // checked separately.
    EXPECT_TRUE(polyline->SetPropText(kxPropPlineFilled, u"1")); // open: answered, nothing changes
    EXPECT_FALSE(polyline->HasFlag(kx::kEntFlagFilled));
    EXPECT_TRUE(polyline->SetPropText(kxPropPlineClosed, u"1"));
    EXPECT_TRUE(polyline->IsClosed());
    EXPECT_TRUE(polyline->SetPropText(kxPropPlineFilled, u"1"));
    EXPECT_TRUE(polyline->HasFlag(kx::kEntFlagFilled));

    EXPECT_TRUE(polyline->SetPropText(kxPropPlineFit, u"101"));
    EXPECT_EQ(polyline->fitType, kx::kPlineFitRound);
    EXPECT_FALSE(polyline->SetPropText(kxPropPlineFit, u"7"));
    EXPECT_EQ(polyline->fitType, kx::kPlineFitRound);

    EXPECT_TRUE(polyline->SetPropText(kxPropPlineConstWidth, u"2"));
    EXPECT_EQ(Text(*polyline, kxPropPlineConstWidth), Distance(2));
    EXPECT_TRUE(polyline->SetPropText(kxPropPlineElevation, u"4"));
    EXPECT_EQ(Text(*polyline, kxPropPlineElevation), Distance(4));
    // One vertex off the common height is enough: the row then shows a star instead of a number.
    polyline->FirstVertex()->z = 1;
    EXPECT_EQ(Text(*polyline, kxPropPlineElevation), u"*");

    // The typed number is an index into the drawing's colour list, so 2 stores the colour found at
    // that place.
    EXPECT_FALSE(polyline->SetPropText(kxPropEntBorderColor, u"999")); // not in the colour list
    EXPECT_TRUE(polyline->SetPropText(kxPropEntBorderColor, u"2"));
    EXPECT_EQ(polyline->BorderColor(), drawing->ColorList()[2]);
    EXPECT_FALSE(polyline->SetPropText(kxPropPlineVertexCount, u"5")); // read-only
}

TEST_F(PolylineRowsTest, RoundCornersAreTypedByRadiusTangentOrBisector)
{
    // A right angle at (10, 0): radius r gives tangent r and bisector gap r(sqrt 2 - 1).
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitRound, {{0, 0}, {10, 0}, {10, 10}});
    ASSERT_TRUE(polyline->SetPropText(kx::kRowVertexIndex, u"1"));
    EXPECT_TRUE(polyline->SetPropText(kx::kRowCornerTangent, u"3"));
    // The corner stores its radius in the bulge field, whichever of the three rows it was typed
    // in. Tangent 3 at a right angle is radius 3.
    EXPECT_NEAR(polyline->CurrentVertex()->bulge, 3, 1e-9);
    EXPECT_EQ(Text(*polyline, kxPropVertexRadius), Distance(3));
    // The bisector gap is turned back into a radius: 1 / (√2 − 1), about 2.414.
    EXPECT_TRUE(polyline->SetPropText(kx::kRowCornerBisector, u"1"));
    EXPECT_NEAR(polyline->CurrentVertex()->bulge, 1 / (std::sqrt(2.0) - 1), 1e-9);
    EXPECT_EQ(Text(*polyline, kx::kRowCornerBisector), Distance(1));
    // The open end has no corner.
    ASSERT_TRUE(polyline->SetPropText(kx::kRowVertexIndex, u"0"));
    EXPECT_EQ(Text(*polyline, kx::kRowCornerTangent), u"");
    // The typed text is accepted, but the open end must keep the value 0, as there is no corner to
    // round.
    EXPECT_TRUE(polyline->SetPropText(kx::kRowCornerTangent, u"3"));
    EXPECT_EQ(polyline->FirstVertex()->bulge, 0);
}

TEST_F(PolylineRowsTest, VertexWidthsAndElevation)
{
    KxDbPolyline* polyline = MakePolyline(kx::kPlineFitBulge, {{0, 0}, {10, 0}, {10, 10}}, true);
    polyline->SetFilled(true);
    // Giving the width drops the fill, so the fill is set again further down to see a vertex width
    // drop it too.
    polyline->SetConstWidth(2);
    KxVertex& first = *polyline->FirstVertex();
    FiredEvents().clear();

    polyline->SetVertexStartWidth(first, 2); // equal to the constant width: it still holds
    EXPECT_NE(polyline->plineFlags & kx::kPlineConstWidth, 0u);
    // A width other than the constant one ends it: the flag goes, the flag for widths kept per
    // vertex stays, and the row turns to a star.
    polyline->SetVertexEndWidth(first, 3);
    EXPECT_EQ(first.endWidth, 3);
    EXPECT_EQ(polyline->plineFlags & kx::kPlineConstWidth, 0u);
    EXPECT_NE(polyline->plineFlags & kx::kPlineWidths, 0u);
    EXPECT_EQ(Text(*polyline, kxPropPlineConstWidth), u"*");
    // A negative width is brought up to 0 rather than stored.
    polyline->SetVertexStartWidth(first, -1);
    EXPECT_EQ(first.startWidth, 0);

    polyline->SetFilled(true);
    polyline->SetVertexStartWidth(first, 1);
    EXPECT_FALSE(polyline->HasFlag(kx::kEntFlagFilled));

    FiredEvents().clear();
    // The height goes to the entity and to its three vertices, yet it is announced once, as a
    // single change of the entity's Z.
    polyline->SetElevation(7);
    EXPECT_EQ(polyline->Z(), 7);
    for (const KxVertex* vertex = polyline->FirstVertex(); vertex; vertex = vertex->NextVertex())
        EXPECT_EQ(vertex->z, 7);
    EXPECT_TRUE(polyline->IsElevationUniform());
    EXPECT_EQ(FiredEvents(), SetterEvents(polyline, kxPropEntZ));
}

} // namespace
