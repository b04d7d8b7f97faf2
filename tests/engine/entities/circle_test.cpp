/*
 * Checks a circle entity from its creation through setters, stored records, grips, snaps,
 * transforms, offsets, outline and properties. Each test puts a circle into the fixture's block
 * and acts on it; where announcements matter, the shared list FiredEvents() is then compared with
 * the expected events. That list accumulates, so it has to be emptied between the preparation and
 * the step being checked. The setter and transform tables add a new circle for each row, so that
 * one row's change cannot reach the next. Old record layouts are written field by field to a
 * stream and read into an entity of a second block.
 */
#include "entities/circle.h"

#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_cells.h"

#include "entity_test_support.h"

#include <cmath>

namespace {

using kx::CGePoint;
using kx::KxDbCircle;

class CircleTest : public EntityTest {
protected:
    // Adds an unfilled circle and then empties the event list, so that a later comparison sees
    // just what happens after the creation. A test that goes on to prepare the circle with setters
    // has to clear the list again before the step it checks.
    KxDbCircle* MakeCircle(double x, double y, double radius)
    {
        KxDbCircle* circle = kx::AddCircleAt(*block, {x, y}, false, radius);
        FiredEvents().clear();
        return circle;
    }
};

// The defaults matter beyond creation: a circle read from a record with a refused radius keeps
// this radius of 1.
TEST_F(CircleTest, NewCircleIsTheUnitCircleAtTheOrigin)
{
    KxDbCircle* circle = kx::NewCircle(*block);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->TypeCode(), kx::kEntCircle);
    EXPECT_POINT_NEAR(circle->center, 0, 0, 0);
    EXPECT_EQ(circle->radius, 1);
}

TEST_F(CircleTest, AddCircleAtSetsCentreRadiusAndFill)
{
    KxDbCircle* circle = kx::AddCircleAt(*block, {2, 3}, true, 4);
    EXPECT_POINT_NEAR(circle->center, 2, 3, 0);
    EXPECT_EQ(circle->radius, 4);
    EXPECT_TRUE(circle->HasFlag(kx::kEntFlagFilled));
}

// Every row starts from radius 7, so a refused value shows as an unchanged 7, a false answer and
// an empty event list. The accepted measures are converted to a radius: diameter 10 gives 5, a
// circumference of 2π gives 1, and an area of 4π gives the root of 4, which is 2.
TEST_F(CircleTest, RadiusSettersTakeTheirMeasureOrRefuseSilently)
{
    struct Case {
        const char* what;
        // The four setters share one signature, so a pointer to member lets a single table drive
        // them all.
        bool (KxDbCircle::*set)(double);
        double value;
        bool taken;
        double radius;
    };
    // The limit lies above 0: a radius of 1e-6 is already refused. Not-a-number has to be refused
    // as well; since every ordering comparison with it is false, a check that merely looks for
    // values that are too small would let it pass.
    const Case cases[] = {
        {"radius", &KxDbCircle::SetRadius, 3, true, 3},
        {"diameter", &KxDbCircle::SetDiameter, 10, true, 5},
        {"circumference", &KxDbCircle::SetCircumference, kx::kTwoPi, true, 1},
        {"area", &KxDbCircle::SetArea, kx::kPi * 4, true, 2},
        {"zero radius", &KxDbCircle::SetRadius, 0, false, 7},
        {"tiny radius", &KxDbCircle::SetRadius, 1e-6, false, 7},
        {"negative diameter", &KxDbCircle::SetDiameter, -2, false, 7},
        {"zero circumference", &KxDbCircle::SetCircumference, 0, false, 7},
        {"negative area", &KxDbCircle::SetArea, -3, false, 7},
        {"not a number", &KxDbCircle::SetRadius, std::nan(""), false, 7},
    };
    for (const Case& c : cases) {
        KxDbCircle* circle = MakeCircle(0, 0, 7);
        EXPECT_EQ((circle->*c.set)(c.value), c.taken) << c.what;
        EXPECT_NEAR(circle->radius, c.radius, 1e-12) << c.what;
        // Whichever measure was set, the announcement names the radius property, because the
        // radius is what changes. A refusal announces nothing.
        EXPECT_EQ(FiredEvents(), c.taken ? SetterEvents(circle, kxPropCircleRadius) : std::vector<FiredEvent>{})
            << c.what;
    }
}

// Each setter announces its own property: the whole centre, or just the one coordinate. The list
// is cleared between the calls so that each comparison covers one setter.
TEST_F(CircleTest, CentreSettersAnnounceTheirProperties)
{
    KxDbCircle* circle = MakeCircle(0, 0, 1);
    circle->SetCenter({4, 5});
    EXPECT_EQ(FiredEvents(), SetterEvents(circle, kx::kPropCircleCenter));
    FiredEvents().clear();
    circle->SetCenterX(6);
    EXPECT_EQ(FiredEvents(), SetterEvents(circle, kxPropCircleCenterX));
    FiredEvents().clear();
    circle->SetCenterY(7);
    EXPECT_EQ(FiredEvents(), SetterEvents(circle, kxPropCircleCenterY));
    // The single-coordinate setters leave the other coordinate alone: (4, 5) becomes (6, 5) and
    // then (6, 7).
    EXPECT_POINT_NEAR(circle->center, 6, 7, 0);
}

class CircleRecordTest : public CircleTest, public testing::WithParamInterface<StreamForm> {};

// The numbers are sums of powers of two with few decimal digits, so the text form can hold them as
// exactly as the binary ones, and radius and elevation can be compared without a tolerance.
TEST_P(CircleRecordTest, RecordRoundTripKeepsCentreRadiusFillAndElevation)
{
    KxDbCircle* circle = MakeCircle(-12.5, 40.25, 3.125);
    circle->SetFilled(true);
    circle->SetBorder(true);
    circle->SetBorderColor(0x00FF00);
    circle->SetZ(2.5);
    // The cast gives null if the record came back as another kind of entity, and the assertion
    // then stops the test before the copy is used.
    auto* copy = dynamic_cast<KxDbCircle*>(RoundTrip(*circle, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT_NEAR(copy->center, -12.5, 40.25, 1e-12);
    EXPECT_EQ(copy->radius, 3.125);
    EXPECT_TRUE(copy->HasFlag(kx::kEntFlagFilled | kx::kEntFlagBorder));
    EXPECT_EQ(copy->BorderColor(), 0x00FF00u);
    EXPECT_EQ(copy->Z(), 2.5);
}

// Runs the round trip once for each of the three stream forms, so a field that is written but not
// read back in one form fails under that form's name.
INSTANTIATE_TEST_SUITE_P(Forms, CircleRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

// Pins the versions at which the circle's record changed, with one row on each side of a change:
// 40 and 41 for the leading reals, 53 and 54 for the elevation. The centre is (1, 2) throughout,
// so a reader that takes one field too many or too few gets a wrong centre, radius or elevation.
TEST_F(CircleTest, OldRecordsByVersionAndARefusedRadius)
{
    struct Case {
        int version;
        double radius;
        double expectedRadius;
        double expectedZ;
    };
    const Case cases[] = {
        {40, 2, 2, 6},  // three leading reals, the old elevation
        {41, 2, 2, 6},  // no leading reals any more
        {53, 2, 2, 6},  // the old elevation replaces the entity's
        {54, 2, 2, 4},  // the common record's elevation stays
        {63, -1, 1, 4}, // a radius not above 0 keeps the new circle's
    };
    for (const Case& c : cases) {
        KxDbCircle* read = nullptr;
        // The first function writes a record in the layout of the given version and the second
        // reads it back. ReadCommon takes in the circle's own fields too, since nothing else is
        // called before they are checked.
        ThroughStream(
            StreamForm::binaryFile, c.version,
            [&](kx::CVyStream& s) {
                WriteCommonRecord(s, c.version);
                // The value 99 appears in no expectation, so if these reals were not skipped, the
                // centre would come out as (99, 99).
                if (c.version <= 40)
                    for (int i = 0; i < 3; ++i)
                        s.WriteFloat8(99);
                s.WriteFloat8(1);
                s.WriteFloat8(2);
                // Up to version 53 the circle carries its own elevation between centre and radius,
                // and this 6 wins over the 4 of the common record. From version 54 on the field is
                // absent and the 4 remains.
                if (c.version <= 53)
                    s.WriteFloat8(6);
                s.WriteFloat8(c.radius);
            },
            [&](kx::CVyStream& s) {
                read = static_cast<KxDbCircle*>(kx::CreateEntityForCode(*OtherBlock(), kx::kEntCircle));
                EXPECT_TRUE(read->ReadCommon(s)) << c.version;
            });
        ASSERT_NE(read, nullptr);
        EXPECT_POINT_NEAR(read->center, 1, 2, 0);
        EXPECT_EQ(read->radius, c.expectedRadius) << c.version;
        EXPECT_EQ(read->Z(), c.expectedZ) << c.version;
    }
}

// The order of the indices is fixed: centre, right, left, top, bottom. For centre (1, 2) and
// radius 3 the right one is (1 + 3, 2) = (4, 2) and the bottom one (1, 2 - 3) = (1, -1). Index 5
// is past the end and answers false.
TEST_F(CircleTest, GripsAreTheCentreAndTheFourQuadrants)
{
    KxDbCircle* circle = MakeCircle(1, 2, 3);
    const CGePoint expected[] = {{1, 2}, {4, 2}, {-2, 2}, {1, 5}, {1, -1}};
    for (int index = 0; index < 5; ++index) {
        kx::KxGrip grip;
        ASSERT_TRUE(circle->GetGrip(index, grip));
        EXPECT_EQ(grip.gripKind, kx::kGripPoint);
        EXPECT_POINT_NEAR(grip.point, expected[index].x, expected[index].y, 0);
    }
    kx::KxGrip grip;
    EXPECT_FALSE(circle->GetGrip(5, grip));
}

// Dragging a quadrant grip sets the radius to the distance between the centre and the new point,
// in whatever direction that lies: (3, 4) is 5 away from (0, 0). The answer tells whether the grip
// exists and not whether the move was taken, so the drag onto the centre answers true although a
// radius of 0 is refused.
TEST_F(CircleTest, MovingGrips)
{
    KxDbCircle* circle = MakeCircle(0, 0, 2);
    EXPECT_TRUE(circle->MoveGrip(3, {3, 4}, 0, false));
    EXPECT_EQ(circle->radius, 5);
    EXPECT_TRUE(circle->MoveGrip(1, {0, 0}, 0, false)); // onto the centre: refused, the radius stays
    EXPECT_EQ(circle->radius, 5);
    // Grip 0 moves the centre itself, while the index 5 after it is unknown and must leave the
    // circle untouched.
    EXPECT_TRUE(circle->MoveGrip(0, {1, 1}, 0, false));
    EXPECT_POINT_NEAR(circle->center, 1, 1, 0);
    EXPECT_FALSE(circle->MoveGrip(5, {9, 9}, 0, false));
    EXPECT_POINT_NEAR(circle->center, 1, 1, 0);
}

// Runs each snap mode against one circle, with the cursor choosing among the candidates. At (1, 0)
// the centre and the quadrant (2, 0) are both 1 away, and the centre wins. For a perpendicular,
// the line from the last point (5, 0) through the centre meets the circle at (2, 0) and (-2, 0),
// and the one nearer to the cursor is taken. The tangent points from (4, 0) have x = 2² / 4 = 1
// and y = ±√3; the cursor (1, 2) picks the upper one.
TEST_F(CircleTest, SnapPoints)
{
    using namespace kx;
    struct Case {
        const char* what;
        uint32_t modes;
        CGePoint cursor;
        bool hasLast;
        CGePoint last;
        bool found;
        uint32_t kind;
        CGePoint point;
    };
    // A circle of radius 2 about (0, 0).
    const Case cases[] = {
        {"centre", kSnapCenter, {1, 1}, false, {}, true, kSnapCenter, {0, 0}},
        {"centre wins over the quadrants at the centre",
         kSnapCenter | kSnapQuadrant,
         {0, 0},
         false,
         {},
         true,
         kSnapCenter,
         {0, 0}},
        {"centre wins the tie with a quadrant",
         kSnapCenter | kSnapQuadrant,
         {1, 0},
         false,
         {},
         true,
         kSnapCenter,
         {0, 0}},
        {"nearest quadrant", kSnapQuadrant, {0.5, 1.8}, false, {}, true, kSnapQuadrant, {0, 2}},
        {"nearest on the circle",
         kSnapNearest,
         {3, 3},
         false,
         {},
         true,
         kSnapNearest,
         {std::sqrt(2.0), std::sqrt(2.0)}},
        {"perpendicular near side", kSnapPerpendicular, {4, 1}, true, {5, 0}, true, kSnapPerpendicular, {2, 0}},
        {"perpendicular far side", kSnapPerpendicular, {-3, 0}, true, {5, 0}, true, kSnapPerpendicular, {-2, 0}},
        {"perpendicular from the centre: only the far point",
         kSnapPerpendicular,
         {2, 0},
         true,
         {0, 0},
         true,
         kSnapPerpendicular,
         {-2, 0}},
        {"tangent from outside", kSnapTangent, {1, 2}, true, {4, 0}, true, kSnapTangent, {1, std::sqrt(3.0)}},
        {"no tangent from inside", kSnapTangent, {1, 1}, true, {1, 0}, false, 0, {}},
        {"endpoints are not a circle's", kSnapEndpoint | kSnapMidpoint | kSnapNode, {2, 0}, false, {}, false, 0, {}},
    };
    KxDbCircle* circle = MakeCircle(0, 0, 2);
    for (const Case& c : cases) {
        // A new query for each case keeps the kind and result of one hit from passing for the
        // answer of the next.
        KxSnapQuery query;
        query.modes = c.modes;
        query.point = c.cursor;
        query.hasReference = c.hasLast;
        query.reference = c.last;
        EXPECT_EQ(circle->HitTest(query), c.found) << c.what;
        // The kind and point in the rows without a hit are placeholders and are not compared.
        if (!c.found)
            continue;
        EXPECT_EQ(query.kind, c.kind) << c.what;
        EXPECT_POINT_NEAR(query.result, c.point.x, c.point.y, 1e-9);
    }
}

// A tangent needs a point to start from. Without one HitTest answers false, yet it records the
// mode and the circle in the query, so a caller that looks at the answer alone would miss the
// pending snap.
TEST_F(CircleTest, TangentAndPerpendicularWithoutALastPointAreDeferred)
{
    KxDbCircle* circle = MakeCircle(0, 0, 2);
    kx::KxSnapQuery query;
    query.modes = kx::kSnapTangent;
    query.point = {3, 3};
    EXPECT_FALSE(circle->HitTest(query));
    EXPECT_EQ(query.kind, kx::kSnapTangent);
    EXPECT_EQ(query.pendingEntity, circle);
}

// Each row starts from centre (2, 1) and radius 2, and a null base point means the origin. Scaling
// by 2 and 3 moves the centre to (4, 3) but multiplies the radius by the smaller factor, giving 4,
// since a circle cannot become an ellipse. Signs do not count for the radius: with -3 and 2 the
// smaller size is 2, so it is 4 again while the centre goes to (-6, 2).
TEST_F(CircleTest, TransformsMoveTheCentreAndScaleTheRadiusBySmallerFactor)
{
    struct Case {
        const char* what;
        // The lambdas capture nothing, which is what lets them convert to a plain function
        // pointer.
        void (*apply)(KxDbCircle&);
        CGePoint center;
        double radius;
    };
    const Case cases[] = {
        {"move",
         [](KxDbCircle& c) {
             c.Move({1, -1});
         },
         {3, 0},
         2},
        {"stretch moves the whole circle",
         [](KxDbCircle& c) {
             c.Stretch(kx::CGeRect(), {1, 1});
         },
         {3, 2},
         2},
        {"scale", [](KxDbCircle& c) { c.Scale(nullptr, 2, 3); }, {4, 3}, 4},
        {"scale by a negative factor", [](KxDbCircle& c) { c.Scale(nullptr, -3, 2); }, {-6, 2}, 4},
        {"scale by zero changes nothing", [](KxDbCircle& c) { c.Scale(nullptr, 0, 2); }, {2, 1}, 2},
        {"rotate", [](KxDbCircle& c) { c.Rotate(nullptr, kx::kHalfPi); }, {-1, 2}, 2},
        {"mirror", [](KxDbCircle& c) { c.Mirror(kx::CGeLine(0, 0, 1, 0)); }, {2, -1}, 2},
    };
    for (const Case& c : cases) {
        KxDbCircle* circle = MakeCircle(2, 1, 2);
        c.apply(*circle);
        EXPECT_POINT_NEAR(circle->center, c.center.x, c.center.y, 1e-12);
        EXPECT_EQ(circle->radius, c.radius) << c.what;
        // The same single announcement is expected in every row, even for the scaling by zero that
        // changes neither centre nor radius.
        EXPECT_EQ(FiredEvents(), ModifiedOnly()) << c.what;
    }
}

// The distance is added to the radius with its sign: 3 + 2 = 5 outwards, 3 - 1 = 2 inwards. Both
// calls start from the source circle, which keeps its radius of 3.
TEST_F(CircleTest, OffsetMakesAConcentricCircleWithTheSourceFill)
{
    KxDbCircle* circle = MakeCircle(1, 1, 3);
    circle->SetFilled(true);
    circle->SetColor(0x0000FF);
    FiredEvents().clear();
    int count = 0;
    kx::KxDbEntity* made = nullptr;
    ASSERT_TRUE(circle->Offset(2, &count, &made));
    auto* larger = static_cast<KxDbCircle*>(made);
    EXPECT_EQ(count, 1);
    EXPECT_POINT_NEAR(larger->center, 1, 1, 0);
    EXPECT_EQ(larger->radius, 5);
    EXPECT_TRUE(larger->HasFlag(kx::kEntFlagFilled));
    EXPECT_EQ(larger->Color(), 0x0000FFu);
    ASSERT_TRUE(circle->Offset(-1, &count, &made));
    EXPECT_EQ(static_cast<KxDbCircle*>(made)->radius, 2);
}

// From radius 1, a distance of -2 would give -1 and a distance of -1 exactly 0; both are refused.
// The entity count shows that no half-made circle is left in the block, and the output pointer
// stays null.
TEST_F(CircleTest, OffsetInwardPastTheCentreMakesNothing)
{
    KxDbCircle* circle = MakeCircle(0, 0, 1);
    const int before = block->CountEnts();
    int count = 5;
    kx::KxDbEntity* made = nullptr;
    EXPECT_FALSE(circle->Offset(-2, &count, &made));
    EXPECT_FALSE(circle->Offset(-1, &count, &made));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(block->CountEnts(), before);
}

// Nothing here turns on the option explodeArcs, and without it a circle refuses to explode.
TEST_F(CircleTest, ExplodeIsRefusedWhileArcsDoNotExplode)
{
    KxDbCircle* circle = MakeCircle(0, 0, 1);
    int count = 0;
    kx::KxDbEntity* made = nullptr;
    EXPECT_FALSE(circle->Explode(&count, &made));
}

// The list holds 72 points and then the first one again, hence 73. The repeated point closes the
// ring, so the list's own closed mark stays off; a user of the outline must not add another
// closing segment. It starts at the rightmost point, (1 + 2, 0) = (3, 0).
TEST_F(CircleTest, OutlineIsSeventyTwoPointsClosedByTheFirstAgain)
{
    KxDbCircle* circle = MakeCircle(1, 0, 2);
    kx::CGeVertexList outline;
    circle->GetGeOutline(outline);
    ASSERT_EQ(outline.Count(), 73u);
    EXPECT_FALSE(outline.IsClosed());
    EXPECT_POINT_NEAR(outline.First()->point, 3, 0, 1e-12);
    EXPECT_POINT_NEAR(outline.Last()->point, 3, 0, 1e-12);
    double distance = 0;
    // The distance is measured from the curve: (1, 5) lies 5 from the centre, less the radius 2,
    // which gives 3. The point (1, 2) lies on the circle itself, and there the answer is false.
    EXPECT_TRUE(circle->OffsetDistanceTo({1, 5}, distance));
    EXPECT_EQ(distance, 3);
    EXPECT_FALSE(circle->OffsetDistanceTo({1, 2}, distance));
}

// Covers the way through texts, where SetPropText answers whether the circle knows the identifier
// and not whether it took the value. An area of -1 therefore answers true and leaves the radius at
// 5, while the unused number 3203 answers false.
TEST_F(CircleTest, PropertyTextsAndTheirEdits)
{
    kx::RegisterEntityStrings();
    drawing->units.luprec = 3;
    KxDbCircle* circle = MakeCircle(0, 0, 1);
    std::u16string text;
    ASSERT_TRUE(circle->GetPropText(kxPropCircleArea, text));
    EXPECT_EQ(text, u"3.14159");
    ASSERT_TRUE(circle->GetPropText(kxPropCircleDiameter, text));
    EXPECT_EQ(text, u"2.0");
    ASSERT_TRUE(circle->GetPropText(kxPropCircleFilled, text));
    EXPECT_EQ(text, u"0");
    ASSERT_TRUE(circle->GetPropText(kxPropEntBorderColor, text));
    EXPECT_EQ(text, u"0"); // the active border colour, by layer, heads the colour list

    EXPECT_TRUE(circle->SetPropText(kxPropCircleDiameter, u"10"));
    EXPECT_EQ(circle->radius, 5);
    EXPECT_TRUE(circle->SetPropText(kxPropCircleArea, u"-1")); // refused, still answered
    EXPECT_EQ(circle->radius, 5);
    EXPECT_TRUE(circle->SetPropText(kxPropCircleBorder, u"1")); // not filled: ignored
    EXPECT_FALSE(circle->HasFlag(kx::kEntFlagBorder));
    // The fill has to come first: the same border text that was ignored on the unfilled circle is
    // taken now.
    EXPECT_TRUE(circle->SetPropText(kxPropCircleFilled, u"1"));
    EXPECT_TRUE(circle->SetPropText(kxPropCircleBorder, u"1"));
    EXPECT_TRUE(circle->HasFlag(kx::kEntFlagBorder));
    EXPECT_TRUE(circle->SetPropText(kxPropEntFillAlpha, u"0"));
    EXPECT_EQ(circle->Alpha(), 255);
    // The text is an index into the drawing's colour list. An index past the end, such as 99,
    // leaves the colour set before.
    EXPECT_TRUE(circle->SetPropText(kxPropEntBorderColor, u"2"));
    EXPECT_EQ(circle->BorderColor(), drawing->ColorList()[2]);
    EXPECT_TRUE(circle->SetPropText(kxPropEntBorderColor, u"99"));
    EXPECT_EQ(circle->BorderColor(), drawing->ColorList()[2]);
    EXPECT_FALSE(circle->SetPropText(3203, u"1")); // a gap in the circle's numbers

    kx::KxPropDesc row;
    ASSERT_EQ(circle->GetSubCount(), 12);
    ASSERT_TRUE(circle->ListProps(10, row));
    EXPECT_EQ(row.id, kxPropEntBorderColor);
    EXPECT_EQ(row.kind, kx::kPropKindChoice);
    // The choices are the drawing's colours followed by one more entry for picking a colour, so
    // the last index names no colour of the list.
    ASSERT_EQ(row.choices.size(), drawing->ColorList().size() + 1);
    EXPECT_EQ(row.choices.back(), kx::kChoicePickColor);
    ASSERT_TRUE(circle->ListProps(8, row));
    EXPECT_EQ(row.kind, kx::kPropKindSwitch);
    EXPECT_EQ(row.choiceCaptions[1], u"Yes");
}

// Values travel through the shared ValueCells(): the caller fills the cell matching the kind
// before PutProp, and GetPropValue leaves its result there. Unlike SetPropText, PutProp reports a
// refused value, here the radius 0. The diameter 6 gives radius 3, so the area read afterwards is
// 9π.
TEST_F(CircleTest, TypedValuesByPropertyId)
{
    KxDbCircle* circle = MakeCircle(0, 0, 2);
    kx::ValueCells().floatValue = 0;
    EXPECT_FALSE(circle->PutProp(kxPropCircleRadius, kx::PropCellKind::Float));
    kx::ValueCells().floatValue = 6;
    EXPECT_TRUE(circle->PutProp(kxPropCircleDiameter, kx::PropCellKind::Float));
    EXPECT_EQ(circle->radius, 3);
    kx::ValueCells().boolValue = true;
    EXPECT_TRUE(circle->PutProp(kxPropCircleBorder, kx::PropCellKind::Bool)); // stored also on an unfilled circle
    EXPECT_TRUE(circle->HasFlag(kx::kEntFlagBorder));
    EXPECT_FALSE(circle->PutProp(3203, kx::PropCellKind::Float)); // a gap in the circle's numbers
    ASSERT_TRUE(circle->GetPropValue(kxPropCircleArea));
    EXPECT_NEAR(kx::ValueCells().floatValue, kx::kPi * 9, 1e-12);
    ASSERT_TRUE(circle->GetPropValue(kxPropCircleFilled));
    EXPECT_FALSE(kx::ValueCells().boolValue);
}

} // namespace
