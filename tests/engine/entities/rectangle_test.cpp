// The rectangle entity: its sizes and corner radius, outline, explode, offset, grips and record.
#include "entities/rectangle.h"

#include "database/grip.h"
#include "database/prop_desc.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "foundation/ge_line.h"
#include "foundation/ge_rect.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_cells.h"

#include "polyline_test_support.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace kx;
using polyline_test_support::VertexSpec;

// Covers the rectangle entity away from the screen: its size rules, measures, outline, explode,
// offset, grips, transforms, stored record and properties. A test makes a rectangle centred on the
// origin with MakeRect, changes it through one entry point and reads the fields back. The same
// size rules are met from several sides, by the setters directly, by typed text and by values
// passed through the shared value cells. The property tests depend on that shared state: a cell is
// filled before PutProp and read after GetPropValue.
class RectangleTest : public polyline_test_support::PolylineFixture {
protected:
    // The default arguments give a sharp, unrotated rectangle, so a 10 by 4 one has its corners at
    // (±5, ±2).
    KxDbRect* MakeRect(double width, double height, double radius = 0, uint8_t style = kRectFillet, double rotation = 0)
    {
        return AddRect(*block, {0, 0}, style, width, height, rotation, radius);
    }
};

TEST_F(RectangleTest, CornerRadiusIsCutToHalfTheSmallerSide)
{
    KxDbRect* rect = MakeRect(10, 4);
    // The limit is half the smaller side: 4 / 2 = 2, so 3 is cut down instead of being refused.
    rect->SetCornerRadius(3);
    EXPECT_EQ(rect->cornerRadius, 2);
    // Shrinking a side applies the limit again, now 2 / 2 = 1. The radius has to follow the sides,
    // or the corner arcs would overlap.
    ASSERT_TRUE(rect->SetWidth(2));
    EXPECT_EQ(rect->cornerRadius, 1);
    // Sizes that are too small or negative are refused and the old size stays, as the two checks
    // below confirm.
    EXPECT_FALSE(rect->SetWidth(0.00001));
    EXPECT_FALSE(rect->SetHeight(-1));
    EXPECT_EQ(rect->width, 2);
    EXPECT_EQ(rect->height, 4);
    // A radius this small turns into exactly 0, so the corners count as sharp.
    rect->SetCornerRadius(0.000001);
    EXPECT_EQ(rect->cornerRadius, 0);
}

TEST_F(RectangleTest, PerimeterAndAreaOfRoundedAndCutCorners)
{
    // For radius 1, the four fillets replace 8 units of side by a full circle of length 2 pi: 28 -
    // 8 + 6.2832 = 26.2832, and the area loses 4 - pi. Chamfers replace the same 8 units by four
    // diagonals of length sqrt(2), giving 20 + 5.6569, and cut off four triangles of area 0.5.
    const struct {
        double radius;
        uint8_t style;
        double perimeter, area;
    } cases[] = {
        {0, kRectFillet, 28, 40},
        {1, kRectFillet, 26.2831853071795865, 39.1415926535897932},
        {1, kRectChamfer, 25.6568542496, 38},
    };
    for (const auto& c : cases) {
        const KxDbRect* rect = MakeRect(10, 4, c.radius, c.style);
        EXPECT_NEAR(rect->GetPerimeter(), c.perimeter, 1e-9) << c.radius << int(c.style);
        EXPECT_NEAR(rect->GetArea(), c.area, 1e-9) << c.radius << int(c.style);
    }
}

TEST_F(RectangleTest, OutlineRunsClockwiseAndNeverTakesMoreThanFiftySegmentsFromTheSetting)
{
    KxDbRect* rect = MakeRect(10, 4, 1);
    // The number is the count of points per corner, plus one closing point: 5 gives 4 * 5 + 1 =
    // 21. A request of -1 takes the setting, which is capped at 50 and so gives 201 for 500. At 2
    // a corner is a straight cut.
    const struct {
        int segmentsFromSetting, segmentsAsked;
        size_t points;
    } cases[] = {
        {30, 5, 21}, {30, 2, 9}, {2, -1, 9}, {30, -1, 121}, {500, -1, 201},
    };
    for (const auto& c : cases) {
        CurrentOptions().splineSegments = c.segmentsFromSetting;
        const std::vector<CGePoint> outline = rect->GetOutlinePoints(false, c.segmentsAsked);
        ASSERT_EQ(outline.size(), c.points) << c.segmentsFromSetting << " " << c.segmentsAsked;
        // The outline starts where the bottom side meets the lower left corner, and the ring
        // closes on exactly that point.
        EXPECT_POINT_NEAR(outline.front(), -4, -2, 1e-12);
        EXPECT_EQ(outline.back(), outline.front());
        CGeVertexList ring;
        rect->GetGeOutline(ring, c.segmentsAsked);
        uint8_t clockwise = 0;
        // The direction is read through a polyline built from the ring, whose GetArea reports it
        // in the flag. The flag is reset to 0 in each round, so a 1 must come from that call.
        KxDbPolyline* copy = NewPolyline(*block);
        copy->SetFromPointList(ring);
        copy->GetArea(clockwise);
        EXPECT_EQ(clockwise, 1);
    }
    double distance = 0;
    // Distances are positive outside and negative inside: the top side is at y = 2, so (0, 5)
    // gives 3 and (0, 1) gives -1.
    ASSERT_TRUE(rect->GetSignedDistance({0, 5}, distance));
    EXPECT_NEAR(distance, 3, 1e-12);
    ASSERT_TRUE(rect->GetSignedDistance({0, 1}, distance));
    EXPECT_NEAR(distance, -1, 1e-12);
}

TEST_F(RectangleTest, ExplodeGivesTheCornerVerticesAndTheFilletBulges)
{
    // A bulge is the tangent of a quarter of the arc's angle: tan(22.5°) for a quarter circle. It
    // is negative because the outline runs clockwise.
    const double b = -0.41421356;
    const struct {
        double radius;
        uint8_t style;
        // A bulge belongs to the segment that leaves its vertex, so it stands on the first vertex
        // of each corner pair. A chamfer gives the same eight vertices without bulges, and a
        // radius of 0 collapses each pair into one corner.
        std::vector<VertexSpec> vertices;
    } cases[] = {
        {1,
         kRectFillet,
         {{-4, -2, 0, b, 0, 0, 0},
          {-5, -1, 0, 0, 0, 0, 0},
          {-5, 1, 0, b, 0, 0, 0},
          {-4, 2, 0, 0, 0, 0, 0},
          {4, 2, 0, b, 0, 0, 0},
          {5, 1, 0, 0, 0, 0, 0},
          {5, -1, 0, b, 0, 0, 0},
          {4, -2, 0, 0, 0, 0, 0}}},
        {1,
         kRectChamfer,
         {{-4, -2, 0, 0, 0, 0, 0},
          {-5, -1, 0, 0, 0, 0, 0},
          {-5, 1, 0, 0, 0, 0, 0},
          {-4, 2, 0, 0, 0, 0, 0},
          {4, 2, 0, 0, 0, 0, 0},
          {5, 1, 0, 0, 0, 0, 0},
          {5, -1, 0, 0, 0, 0, 0},
          {4, -2, 0, 0, 0, 0, 0}}},
        {0,
         kRectFillet,
         {{-5, -2, 0, 0, 0, 0, 0}, {-5, 2, 0, 0, 0, 0, 0}, {5, 2, 0, 0, 0, 0, 0}, {5, -2, 0, 0, 0, 0, 0}}},
    };
    // Straight corner cuts on screen still explode into arcs.
    CurrentOptions().splineSegments = 2;
    for (const auto& c : cases) {
        KxDbRect* rect = MakeRect(10, 4, c.radius, c.style);
        rect->SetColor(6);
        int count = 0;
        KxDbEntity* made = nullptr;
        ASSERT_TRUE(rect->Explode(&count, &made));
        ASSERT_EQ(count, 1);
        const auto* polyline = dynamic_cast<const KxDbPolyline*>(made);
        ASSERT_NE(polyline, nullptr);
        // The ring is closed by the flag, so the vertex list does not repeat its first point as
        // the outline does.
        EXPECT_TRUE(polyline->IsClosed());
        EXPECT_EQ(polyline->fitType, kPlineFitBulge);
        EXPECT_EQ(polyline->Color(), 6u);
        EXPECT_EQ(Vertices(*polyline), c.vertices) << c.radius << int(c.style);
    }
}

TEST_F(RectangleTest, OffsetGrowsEverySideOrRefusesAVanishingOne)
{
    KxDbRect* rect = MakeRect(5, 4, 1, kRectChamfer, 0.5);
    int count = 7;
    KxDbEntity* made = nullptr;
    // Each side changes by twice the distance: at -2.5 the width would be 5 - 5 = 0 and the height
    // 4 - 5 = -1, so the offset is refused.
    EXPECT_FALSE(rect->Offset(-2.5, &count, &made));
    ASSERT_TRUE(rect->Offset(-1.9, &count, &made));
    const auto* inner = dynamic_cast<const KxDbRect*>(made);
    ASSERT_NE(inner, nullptr);
    // At -1.9 the sides are 5 - 3.8 = 1.2 and 4 - 3.8 = 0.2. The radius would be 1 - 1.9, below
    // zero, and ends at 0.
    EXPECT_NEAR(inner->width, 1.2, 1e-12);
    EXPECT_NEAR(inner->height, 0.2, 1e-12);
    EXPECT_EQ(inner->cornerRadius, 0);
    EXPECT_EQ(inner->cornerStyle, kRectChamfer);
    EXPECT_EQ(inner->rotation, 0.5);
    ASSERT_TRUE(rect->Offset(1, &count, &made));
    // Growing outwards adds the distance to the radius, 1 + 1 = 2, which is still under the limit
    // of the 7 by 6 result.
    EXPECT_EQ(static_cast<const KxDbRect*>(made)->cornerRadius, 2);
}

TEST_F(RectangleTest, GripStretchesKeepTheCornerRatio)
{
    // Points given in the rectangle's own frame, which is turned a quarter and centred on (1, 1).
    const struct {
        int grip;
        CGePoint own;
        // The centre stays put, so a side becomes twice the distance of the dragged point from it,
        // whichever side of the centre the point is on. At a corner the larger demand wins and the
        // other side follows the 2 to 1 ratio: (1, 3) asks for 2 by 6, and the height 6 gives a
        // width of 12.
        double width, height;
    } cases[] = {
        {2, {-3, -1}, 6, 3}, // corner: the width reaches first
        {6, {1, 3}, 12, 6},  // corner: the height reaches first
        {4, {4, 1}, 8, 4},   //
        {3, {-5, 9}, 10, 2}, // side midpoint: width only
        {9, {7, 1.5}, 4, 3}, // bottom midpoint: height only
    };
    for (const auto& c : cases) {
        KxDbRect* rect = MakeRect(4, 2, 0, kRectFillet, std::numbers::pi / 2);
        rect->centre.Set(1, 1);
        // A quarter turn takes (x, y) to (-y, x); adding the centre (1, 1) gives the drawing point
        // for the drag.
        ASSERT_TRUE(rect->MoveGrip(c.grip, {1 - c.own.y, 1 + c.own.x}, 0, true));
        EXPECT_NEAR(rect->width, c.width, 1e-12) << c.grip;
        EXPECT_NEAR(rect->height, c.height, 1e-12) << c.grip;
    }
    KxDbRect* rect = MakeRect(4, 2);
    KxGrip grip;
    ASSERT_TRUE(rect->GetGrip(4, grip));
    EXPECT_POINT_NEAR(grip.GetPoint(1), -2, 1, 0); // upper-left corner
    EXPECT_FALSE(rect->GetGrip(10, grip));
    EXPECT_FALSE(rect->MoveGrip(10, {0, 0}, 0, true));
}

TEST_F(RectangleTest, TransformsKeepARectangle)
{
    KxDbRect* rect = MakeRect(4, 2, 1, kRectFillet, 0.5);
    rect->centre.Set(1, 0);
    // A full turn must bring the angle back to 0.5 and not leave 0.5 + 2 pi, so the stored
    // rotation is kept within one turn.
    rect->Rotate(nullptr, 2 * std::numbers::pi);
    EXPECT_POINT_NEAR(rect->centre, 1, 0, 1e-12);
    EXPECT_NEAR(rect->rotation, 0.5, 1e-12);
    const CGePoint base(1, 1);
    rect->Rotate(&base, std::numbers::pi / 2);
    // Seen from the base (1, 1) the centre lies at (0, -1); a quarter turn makes that (1, 0),
    // which is (2, 1) in the drawing.
    EXPECT_POINT_NEAR(rect->centre, 2, 1, 1e-12);
    EXPECT_NEAR(rect->rotation, 0.5 + std::numbers::pi / 2, 1e-12);
    rect->Mirror(CGeLine(0, 0, 1, 0));
    EXPECT_POINT_NEAR(rect->centre, 2, -1, 1e-12);
    // Mirroring in the x axis negates the angle, and a full turn is added to keep it from being
    // negative.
    EXPECT_NEAR(rect->rotation, 2 * std::numbers::pi - 0.5 - std::numbers::pi / 2, 1e-9);
    // Without a base point the scaling is about the origin: (2, -1) becomes (4, -3). The two
    // factors go to the width and the height even though the rectangle is turned, so it stays a
    // rectangle.
    rect->Scale(nullptr, 2, 3);
    EXPECT_POINT_NEAR(rect->centre, 4, -3, 1e-12);
    EXPECT_EQ(rect->width, 8);
    EXPECT_EQ(rect->height, 6);
    EXPECT_EQ(rect->cornerRadius, 3);
    // With a default window the whole rectangle is moved, with no single corner pulled out of
    // shape.
    rect->Stretch(CGeRect(), {1, 1});
    EXPECT_POINT_NEAR(rect->centre, 5, -2, 1e-12);
}

TEST_F(RectangleTest, RecordRoundTripAndOldElevation)
{
    KxDbRect* rect = MakeRect(6, 3, 1, kRectChamfer, 0.25);
    rect->centre.Set(-2, 7);
    auto* copy = dynamic_cast<KxDbRect*>(RoundTrip(*rect, StreamForm::textFile));
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT_NEAR(copy->centre, -2, 7, 0);
    EXPECT_EQ(copy->width, 6);
    EXPECT_EQ(copy->height, 3);
    EXPECT_EQ(copy->rotation, 0.25);
    EXPECT_EQ(copy->cornerRadius, 1);
    EXPECT_EQ(copy->cornerStyle, kRectChamfer);

    for (int version : {40, 53}) {
        KxDbRect* read = nullptr;
        ThroughStream(
            StreamForm::binaryFile, version,
            [&](CVyStream& s) {
                WriteCommonRecord(s, version);
                // Records up to version 40 carry three more numbers before the centre. The value
                // 99 makes a misread obvious, as it would turn up in the centre.
                if (version <= 40)
                    for (int i = 0; i < 3; ++i)
                        s.WriteFloat8(99);
                s.WriteFloat8(1);
                s.WriteFloat8(2);
                s.WriteFloat8(6); // the old elevation
                for (double v : {3.0, 4.0, 0.0, 0.0})
                    s.WriteFloat8(v);
                // The stored style is not one of the two known values here; any such number is
                // expected to read as a chamfer in this case, not to make the read fail.
                s.WriteInt1(5);
            },
            [&](CVyStream& s) {
                read = NewRect(*OtherBlock());
                EXPECT_TRUE(read->ReadCommon(s));
            });
        ASSERT_NE(read, nullptr);
        EXPECT_POINT_NEAR(read->centre, 1, 2, 0);
        EXPECT_EQ(read->width, 3) << version;
        EXPECT_EQ(read->Z(), 6) << version;
        EXPECT_EQ(read->cornerStyle, kRectChamfer) << version;
    }
}

TEST_F(RectangleTest, PropertyRowsAndTheirTexts)
{
    // Captions are looked up in the registered strings, so this has to come before the rows are
    // listed.
    RegisterEntityStrings();
    drawing->units.luprec = 2;
    KxDbRect* rect = MakeRect(10, 4, 1, kRectFillet, std::numbers::pi / 2);
    // Rows run from 0 to 14, so row 15 is the first one refused. The measures in rows 9 and 10 are
    // read-only because they follow from the sizes.
    ASSERT_EQ(rect->GetSubCount(), 15);
    const struct {
        int row, id, kind;
        uint8_t readOnly;
        const char16_t* caption;
    } rows[] = {
        {0, 0, kPropKindHeader, 1, u"Rectangle"},
        {3, kxPropEntZ, kPropKindText, 0, u"Z"},
        {6, kxPropRectRotation, kPropKindText, 0, u"Rotation"},
        {8, kxPropRectChamfer, kPropKindSwitch, 0, u"Chamfer"},
        {9, kxPropRectPerimeter, kPropKindText, 1, u"Perimeter"},
        {10, kxPropRectArea, kPropKindText, 1, u"Area"},
        {12, kxPropRectBorder, kPropKindSwitch, 0, u"Has a border"},
        {13, kxPropEntBorderColor, kPropKindChoice, 0, u"Border Color"},
        {14, kxPropEntFillAlpha, kPropKindText, 0, u"Transparency (1-255)"},
    };
    for (const auto& r : rows) {
        KxPropDesc row;
        ASSERT_TRUE(rect->ListProps(r.row, row)) << r.row;
        EXPECT_EQ(row.id, r.id) << r.row;
        EXPECT_EQ(row.kind, r.kind) << r.row;
        EXPECT_EQ(row.readOnly, r.readOnly) << r.row;
        EXPECT_EQ(row.caption, r.caption) << r.row;
    }
    KxPropDesc row;
    EXPECT_FALSE(rect->ListProps(15, row));

    // The precision of 2 shortens the perimeter to 26.28 but not the area, and whole numbers keep
    // one decimal. The rotation is stored in radians and shown in degrees.
    const struct {
        int id;
        const char16_t* text;
    } texts[] = {
        {kxPropRectWidth, u"10.0"},      {kxPropRectRadius, u"1.0"},    {kxPropRectRotation, u"90.0"},
        {kxPropRectPerimeter, u"26.28"}, {kxPropRectArea, u"39.14159"}, {kxPropRectChamfer, u"0"},
        {kxPropRectFilled, u"0"},        {kxPropEntFillAlpha, u"255"},
    };
    for (const auto& t : texts) {
        std::u16string text;
        ASSERT_TRUE(rect->GetPropText(t.id, text)) << t.id;
        EXPECT_EQ(text, t.text) << t.id;
    }
    std::u16string text;
    EXPECT_FALSE(rect->GetPropText(kxPropRectCenterX + 2, text)); // 3373 is not the rectangle's
}

TEST_F(RectangleTest, TypedTextsGoThroughTheSetters)
{
    KxDbRect* rect = MakeRect(10, 4, 1);
    EXPECT_TRUE(rect->SetPropText(kxPropRectWidth, u"3"));
    EXPECT_EQ(rect->width, 3);
    EXPECT_TRUE(rect->SetPropText(kxPropRectHeight, u"0")); // refused by the setter, still answered
    EXPECT_EQ(rect->height, 4);
    EXPECT_TRUE(rect->SetPropText(kxPropRectRadius, u"9"));
    // The width is 3 by now, so the typed 9 is cut to 3 / 2 = 1.5.
    EXPECT_EQ(rect->cornerRadius, 1.5);
    EXPECT_TRUE(rect->SetPropText(kxPropRectRotation, u"450"));
    // Typed angles are degrees: 450 is a full turn and 90 more, and is stored as pi / 2.
    EXPECT_NEAR(rect->rotation, std::numbers::pi / 2, 1e-12);
    EXPECT_TRUE(rect->SetPropText(kxPropRectChamfer, u"2"));
    EXPECT_EQ(rect->cornerStyle, kRectChamfer);
    EXPECT_TRUE(rect->SetPropText(kxPropRectFilled, u"1"));
    EXPECT_TRUE(rect->HasFlag(kEntFlagFilled));
    EXPECT_TRUE(rect->SetPropText(kxPropEntFillAlpha, u"0"));
    // Zero lies outside the 1 to 255 range of the property: the text is answered, but the alpha
    // reads 255.
    EXPECT_EQ(rect->Alpha(), 255);
    EXPECT_TRUE(rect->SetPropText(kxPropEntZ, u"7"));
    EXPECT_EQ(rect->Z(), 7);
    EXPECT_FALSE(rect->SetPropText(kxPropRectArea, u"5"));
    EXPECT_FALSE(rect->SetPropText(kxPropRectPerimeter, u"5"));
    // Text that is not a number is turned down, unlike the 0 above, which parses and is then
    // refused by the setter.
    EXPECT_FALSE(rect->SetPropText(kxPropRectWidth, u"wide"));
    EXPECT_EQ(rect->width, 3);
}

TEST_F(RectangleTest, TypedValuesByPropertyId)
{
    KxDbRect* rect = MakeRect(10, 4);
    // Values travel through a cell shared by all properties, so it must be filled just before
    // PutProp. A refused size makes PutProp return false, where the typed text route answers true.
    ValueCells().floatValue = 0;
    EXPECT_FALSE(rect->PutProp(kxPropRectWidth, PropCellKind::Float));
    ValueCells().floatValue = 6;
    EXPECT_TRUE(rect->PutProp(kxPropRectHeight, PropCellKind::Float));
    EXPECT_EQ(rect->height, 6);
    ValueCells().boolValue = true;
    EXPECT_TRUE(rect->PutProp(kxPropRectChamfer, PropCellKind::Bool));
    EXPECT_EQ(rect->cornerStyle, kRectChamfer);
    EXPECT_FALSE(rect->PutProp(kxPropRectArea, PropCellKind::Float));
    EXPECT_FALSE(rect->PutProp(kxPropRectCenterX + 2, PropCellKind::Float));
    EXPECT_FALSE(rect->GetPropValue(kxPropRectCenterX + 2));
    ASSERT_TRUE(rect->GetPropValue(kxPropRectArea));
    // The height was set to 6 above, so the area is 10 * 6. The chamfer takes nothing off because
    // the radius is 0.
    EXPECT_EQ(ValueCells().floatValue, 60);
    ASSERT_TRUE(rect->GetPropValue(kxPropRectPerimeter));
    EXPECT_EQ(ValueCells().floatValue, 32);
    ASSERT_TRUE(rect->GetPropValue(kxPropRectChamfer));
    EXPECT_TRUE(ValueCells().boolValue);
}

} // namespace
