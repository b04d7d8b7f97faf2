// The multiline's property rows, their texts and typed edits, and its typed property values.
#include "database/layer_table.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "engine/api/kadrix_ids.h"
#include "entities/entity_strings.h"
#include "entities/polyline.h"
#include "entities/vertex_rows.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"

#include "mline_test_support.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using kx::KxDbMline;
using mline_test_support::MlinePoint;

// The rows are reached in two ways here: as text through SetPropText and GetPropText, and as typed
// values through the shared cells of ValueCells, which are filled before a put and read after a
// get. Rows of vertices and segments act on the multiline's current vertex, so the cases choose it
// with kRowVertexIndex first. MakeMline leaves the last vertex current.
class MlineRowsTest : public mline_test_support::MlineFixture {
protected:
    // A refused read is recorded as a failure that names the property, but the test goes on with
    // whatever the string holds, as a function returning a value cannot use ASSERT_TRUE.
    static std::u16string Text(const KxDbMline& mline, int propertyId)
    {
        std::u16string text;
        EXPECT_TRUE(mline.GetPropText(propertyId, text)) << propertyId;
        return text;
    }

    // Asks for index 0, 1, 2 and so on until ListProps answers false. Rows with id 0 are kept, so
    // the expected lists also fix where those stand.
    static std::vector<int> RowIds(const KxDbMline& mline)
    {
        std::vector<int> ids;
        kx::KxPropDesc row;
        for (int i = 0; mline.ListProps(i, row); ++i)
            ids.push_back(row.id);
        return ids;
    }

    // Gives the first row with the id. When there is none, the failure is recorded and the
    // descriptor last used comes back, so later expectations on it say nothing about the wanted
    // row.
    static kx::KxPropDesc Row(const KxDbMline& mline, int propertyId)
    {
        kx::KxPropDesc row;
        for (int i = 0; mline.ListProps(i, row); ++i)
            if (row.id == propertyId)
                return row;
        ADD_FAILURE() << "no row " << propertyId;
        return row;
    }

    // Formats with the drawing's own units, so expected texts do not depend on a fixed number of
    // decimals. The bulge row is compared through it as well.
    std::u16string Distance(double value) const { return kx::FormatDistance(value, drawing.get()); }
};

TEST_F(MlineRowsTest, TheRowsFollowTheFitType)
{
    KxDbMline* mline = MakeMline({{0, 0}, {10, 0}, {10, 10}});
    const std::vector<int> common{0,
                                  kxPropMlineStyle,
                                  kxPropMlineJustification,
                                  kxPropMlineScale,
                                  kxPropMlineClosed,
                                  kxPropEntZ,
                                  kxPropMlineLength,
                                  kxPropMlineArea,
                                  kxPropMlineFit,
                                  kxPropMlineVertexCount,
                                  0,
                                  kx::kRowVertexIndex,
                                  kxPropVertexX,
                                  kxPropVertexY};
    std::vector<int> bulge = common;
    bulge.insert(bulge.end(),
                 {kxPropVertexBulge, 0, kx::kRowSegmentVertices, kxPropVertexSegDX, kxPropVertexSegDY,
                  kxPropVertexSegAngle, kxPropVertexSegLength, kxPropVertexArcAngle, kxPropVertexArcHeight,
                  kxPropVertexArcLength, kxPropVertexArcRadius});
    // MakeMline's default fit type 0 shows the 14 common rows and 11 more for the bulge and the
    // segment, 25 in all.
    EXPECT_EQ(mline->GetSubCount(), 25);
    EXPECT_EQ(RowIds(*mline), bulge);
    // The field is written directly, without SetFitType, so just the row list reacts and the
    // vertices stay as they are.
    mline->fitType = kx::kPlineFitCubic;
    EXPECT_EQ(RowIds(*mline), common);
    mline->fitType = kx::kPlineFitRound;
    std::vector<int> round = common;
    round.insert(round.end(), {kxPropVertexRadius, kx::kRowCornerTangent, kx::kRowCornerBisector});
    // The 14 common rows and three for the corner: radius, tangent and bisector.
    EXPECT_EQ(mline->GetSubCount(), 17);
    EXPECT_EQ(RowIds(*mline), round);

    // The current vertex is an open end: its corner cannot be typed.
    EXPECT_TRUE(Row(*mline, kxPropVertexRadius).readOnly);
    // Vertex 1 at (10, 0) lies between two segments and so has a corner to type.
    EXPECT_TRUE(mline->SetPropText(kx::kRowVertexIndex, u"1"));
    EXPECT_FALSE(Row(*mline, kx::kRowCornerTangent).readOnly);
    // With one constant radius for the whole multiline, the corner rows are locked even at an
    // inner vertex.
    mline->mlineFlags |= kx::kMlineConstRadius;
    EXPECT_TRUE(Row(*mline, kx::kRowCornerBisector).readOnly);

    // The strings are registered before the row is fetched, because the captions compared below
    // are entity texts.
    kx::RegisterEntityStrings();
    const kx::KxPropDesc justification = Row(*mline, kxPropMlineJustification);
    EXPECT_EQ(justification.kind, kx::kPropKindSwitch);
    EXPECT_EQ(justification.choiceCaptions[0], u"Top");
    EXPECT_EQ(justification.choiceCaptions[1], u"Middle");
    EXPECT_EQ(justification.choiceCaptions[2], u"Bottom");
    EXPECT_EQ(Row(*mline, kxPropMlineStyle).choices.size(), 1u);
    // Choosing another fit type changes which rows exist, as the three lists above show, so the
    // row asks for the list to be built again.
    EXPECT_TRUE(Row(*mline, kxPropMlineFit).relist);

    // Fit types a multiline does not have are refused and the rows stay.
    EXPECT_FALSE(mline->SetPropText(kxPropMlineFit, u"99"));
    EXPECT_FALSE(mline->SetPropText(kxPropMlineFit, u"102"));
    EXPECT_EQ(mline->GetSubCount(), 17);
    // Written past the setter, an unknown fit type can still be stored; the multiline then reports
    // no rows at all.
    mline->fitType = 99;
    EXPECT_EQ(mline->GetSubCount(), 0);
}

TEST_F(MlineRowsTest, TypedValuesGoThroughTheSetters)
{
    KxDbMline* mline = MakeMline({{0, 0}, {3, 4}, {3, 10}, {0, 10}});
    EXPECT_TRUE(mline->SetPropText(kxPropMlineJustification, u"2"));
    EXPECT_EQ(mline->justification, 2);
    // Justification takes 0 to 2. The values on either side, 3 and -1, are refused and leave the
    // stored 2 alone.
    EXPECT_FALSE(mline->SetPropText(kxPropMlineJustification, u"3"));
    EXPECT_FALSE(mline->SetPropText(kxPropMlineJustification, u"-1"));
    EXPECT_EQ(mline->justification, 2);
    // The scale must be above zero: zero itself is refused just like a negative number.
    EXPECT_FALSE(mline->SetPropText(kxPropMlineScale, u"0"));
    EXPECT_FALSE(mline->SetPropText(kxPropMlineScale, u"-2"));
    EXPECT_TRUE(mline->SetPropText(kxPropMlineScale, u"1.5"));
    EXPECT_EQ(mline->scale, 1.5);
    EXPECT_TRUE(mline->SetPropText(kxPropMlineClosed, u"1"));
    EXPECT_TRUE(mline->IsClosed());
    EXPECT_TRUE(mline->SetPropText(kxPropEntZ, u"7"));
    EXPECT_EQ(mline->Z(), 7);
    const kx::KxDbTableRecord* walls = drawing->MlineStyles().Add(u"Walls");
    // The style row carries the record's serial number as text, not its name, in both directions.
    EXPECT_TRUE(mline->SetPropText(kxPropMlineStyle, platform::FormatInteger(walls->Serial())));
    EXPECT_EQ(mline->Style(), walls);
    EXPECT_EQ(Text(*mline, kxPropMlineStyle), platform::FormatInteger(walls->Serial()));

    // An index outside the list keeps the current vertex and is still taken.
    EXPECT_TRUE(mline->SetPropText(kx::kRowVertexIndex, u"99"));
    // The current vertex is still 3, the last one added by MakeMline, although the call answered
    // true.
    EXPECT_EQ(Text(*mline, kx::kRowVertexIndex), u"3");
    EXPECT_TRUE(mline->SetPropText(kx::kRowVertexIndex, u"0"));
    EXPECT_EQ(Text(*mline, kx::kRowSegmentVertices), u"0 - 1");
    // The segment from (0, 0) to (3, 4) measures 5, the square root of 9 + 16.
    EXPECT_EQ(Text(*mline, kxPropVertexSegLength), Distance(5));
    EXPECT_EQ(Text(*mline, kxPropMlineVertexCount), u"4");

    std::u16string text;
    // Z, path end and start width are not among the multiline's rows; the arc length, arc radius,
    // vertex count and total length are listed but computed, so typing them is refused too.
    for (int id : {kxPropVertexZ, kxPropVertexPathEnd, kxPropVertexStartWidth, kxPropVertexArcLength,
                   kxPropVertexArcRadius, kxPropMlineVertexCount, kxPropMlineLength})
        EXPECT_FALSE(mline->SetPropText(id, u"1")) << id;
    EXPECT_FALSE(mline->GetPropText(3999, text)); // no entity's number
}

TEST_F(MlineRowsTest, TypedArcAnglesAndHeightsSetTheBulgeAlsoOnTheClosingSegment)
{
    // Typed angles are read in the drawing's angle units and direction, so both are fixed before
    // "180" can mean a half circle.
    drawing->units.aunits = kx::kAngleDegrees;
    drawing->units.angdir = 0; // counter-clockwise
    KxDbMline* mline = MakeMline({{0, 0}, {10, 0}, {10, 10}}, true);
    ASSERT_TRUE(mline->SetPropText(kx::kRowVertexIndex, u"0"));
    EXPECT_TRUE(mline->SetPropText(kxPropVertexArcAngle, u"180"));
    // The bulge is the tangent of a quarter of the arc angle: 180 / 4 = 45 degrees gives 1.
    EXPECT_NEAR(mline->FirstVertex()->bulge, 1, 1e-12);
    // A full circle has no finite bulge, since the tangent of 90 degrees is unbounded; the call is
    // accepted and leaves the segment straight.
    EXPECT_TRUE(mline->SetPropText(kxPropVertexArcAngle, u"360"));
    EXPECT_EQ(mline->FirstVertex()->bulge, 0);

    // The last vertex of a closed multiline starts the segment back to the first.
    ASSERT_TRUE(mline->SetPropText(kx::kRowVertexIndex, u"2"));
    EXPECT_EQ(Text(*mline, kx::kRowSegmentVertices), u"2 - 0");
    EXPECT_TRUE(mline->SetPropText(kxPropVertexArcHeight, u"2"));
    // The bulge is the arc height over half the chord. The chord from (10, 10) to (0, 0) is about
    // 14.142 long, so 2 / 7.071 gives about 0.283.
    EXPECT_NEAR(mline->LastVertex()->bulge, 2 / (std::sqrt(200.0) / 2), 1e-12);
    EXPECT_EQ(Text(*mline, kxPropVertexBulge), Distance(mline->LastVertex()->bulge));
    EXPECT_EQ(Text(*mline, kxPropVertexArcRadius), Distance(mline->LastVertex()->GetArcRadius()));
    EXPECT_GT(mline->LastVertex()->GetArcRadius(), 0);
}

TEST_F(MlineRowsTest, TypedVertexAndSegmentEditsMeasureThePathAgain)
{
    KxDbMline* mline = MakeMline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    mline->RefreshGeometry();
    ASSERT_DOUBLE_EQ(mline->length, 40);
    ASSERT_TRUE(mline->SetPropText(kx::kRowVertexIndex, u"1"));
    // Length of a segment 10 across and 5 up, such as (20, 0) to (10, 5).
    const double slant = std::sqrt(125.0);
    struct Case {
        int propertyId;
        const char16_t* text;
        double length, area;
    };
    // Each edit builds on the one before.
    const Case cases[] = {
        {kxPropVertexX, u"20", 40 + std::sqrt(200.0), 150},     // (10, 0) moves to (20, 0)
        {kxPropVertexSegDY, u"5", 30 + 2 * slant, 100},         // (10, 10) moves to (10, 5)
        {kxPropVertexSegDX, u"-20", 35 + std::sqrt(425.0), 50}, // ... and on to (0, 5)
    };
    // Vertex 1 stays current throughout. Typing X moves that vertex itself, while the segment's DX
    // and DY keep it in place and move the next vertex. In the first case the sides are 20, about
    // 14.142, 10 and 10, and the area is (20 + 10) / 2 * 10 = 150.
    for (const Case& c : cases) {
        EXPECT_TRUE(mline->SetPropText(c.propertyId, c.text)) << c.propertyId;
        EXPECT_NEAR(mline->length, c.length, 1e-9) << c.propertyId;
        EXPECT_NEAR(mline->area, c.area, 1e-9) << c.propertyId;
    }

    // The vertex's own typed value, as the host puts it, does the same.
    kx::ValueCells().floatValue = 10;
    ASSERT_TRUE(mline->FirstVertex()->PutProp(kxPropVertexSegLength, kx::PropCellKind::Float)); // (20, 0) to (10, 0)
    // The sides are now 10, slant, 5 and 10; the next edit stretches the last two to 15 and 20.
    EXPECT_NEAR(mline->length, 25 + slant, 1e-9);
    kx::ValueCells().floatValue = 20;
    ASSERT_TRUE(mline->LastVertex()->PutProp(kxPropVertexY, kx::PropCellKind::Float)); // (0, 10) to (0, 20)
    EXPECT_NEAR(mline->length, 45 + slant, 1e-9);
}

TEST_F(MlineRowsTest, TypedPropertyValuesReachTheSetters)
{
    KxDbMline* mline = MakeMline({{0, 0}, {10, 0}});
    kx::PropertyCells& cells = kx::ValueCells();
    EXPECT_TRUE(mline->GetPropValue(kxPropMlineStyle));
    // Reading the style fills two cells at once, the handle with the record and the text with its
    // name.
    EXPECT_EQ(cells.handle, mline->Style());
    EXPECT_EQ(kx::TextCell(), u"Standard");
    kx::KxDbMlineStyle* walls = drawing->MlineStyles().Add(u"Walls");
    // The name is matched without regard to case: "walls" finds the style added as "Walls".
    kx::SetTextCell(u"walls");
    EXPECT_TRUE(mline->PutPropValue(kxPropMlineStyle, kx::PropCellKind::Text));
    EXPECT_EQ(mline->Style(), walls);
    // A handle to a record of another table, here a layer, is refused and the style stays.
    cells.handle = drawing->Layers().First();
    EXPECT_FALSE(mline->PutPropValue(kxPropMlineStyle, kx::PropCellKind::Handle));
    EXPECT_EQ(mline->Style(), walls);
    cells.intValue = 3;
    EXPECT_FALSE(mline->PutPropValue(kxPropMlineJustification, kx::PropCellKind::Int));
    cells.floatValue = -1;
    EXPECT_FALSE(mline->PutPropValue(kxPropMlineScale, kx::PropCellKind::Float));
    cells.boolValue = true;
    EXPECT_TRUE(mline->PutPropValue(kxPropMlineClosed, kx::PropCellKind::Bool));
    cells.intValue = 101;
    EXPECT_TRUE(mline->PutPropValue(kxPropMlineFit, kx::PropCellKind::Int));
    EXPECT_TRUE(mline->GetPropValue(kxPropMlineVertexCount));
    EXPECT_EQ(cells.intValue, 2);
    EXPECT_TRUE(mline->GetPropValue(kxPropMlineFit));
    EXPECT_EQ(cells.intValue, 101);
    EXPECT_TRUE(mline->GetPropValue(kxPropMlineClosed));
    EXPECT_TRUE(cells.boolValue);
    EXPECT_FALSE(mline->GetPropValue(3359)); // past the multiline's numbers
}

} // namespace
