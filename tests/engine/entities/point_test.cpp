/*
 * Checks the point entity from creation through setters, stream records, snapping, grips and
 * transforms to its property rows and texts. A point's mode and size come either from the drawing
 * it lives in or from its own style, and many of the tests turn on which of the two applies. The
 * mode packs a shape number in its low bits with separate bits for circle, square, rhomb and fill,
 * so a setter must leave the other parts alone. Setters and transforms also report to a shared
 * event log. It has to be emptied just before the call under test, or the events of the setup
 * would be compared as well.
 */
#include "entities/point.h"

#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_rect.h"
#include "foundation/property_cells.h"

#include "entity_test_support.h"

namespace {

using kx::CGePoint;
using kx::KxDbPoint;

class PointTest : public EntityTest {
protected:
    // Adding a point may log events of its own, so the log is emptied here and a test can compare
    // it right after its first change.
    KxDbPoint* MakePoint(double x, double y)
    {
        KxDbPoint* point = kx::AddPoint(*block, {x, y});
        FiredEvents().clear();
        return point;
    }
};

// The drawing's values are set before the point is made, and the point reports them without having
// a style of its own.
TEST_F(PointTest, NewPointTakesTheDrawingsModeAndSize)
{
    drawing->units.pointMode = 34;
    drawing->units.pointSize = 2.5;
    KxDbPoint* point = kx::NewPoint(*block);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->TypeCode(), kx::kEntPoint);
    EXPECT_EQ(point->Mode(), 34u);
    EXPECT_EQ(point->Size(), 2.5);
    EXPECT_FALSE(point->HasOwnStyle());
    EXPECT_POINT_NEAR(point->Position(), 0, 0, 0);
}

TEST_F(PointTest, AddPoint2GivesThePointItsOwnStyle)
{
    // The negative size must come back with its sign, neither made positive nor replaced by the
    // drawing's size.
    KxDbPoint* point = kx::AddPoint2(*block, {3, 4}, 35, -5);
    EXPECT_POINT_NEAR(point->Position(), 3, 4, 0);
    EXPECT_TRUE(point->HasOwnStyle());
    EXPECT_EQ(point->Mode(), 35u);
    EXPECT_EQ(point->Size(), -5);
}

TEST_F(PointTest, SettersAndTheirProperties)
{
    // Pairs a setter with the property id it has to announce and the mode it has to leave,
    // starting from mode 0x22.
    struct Case {
        int id;
        void (*set)(KxDbPoint&);
        uint32_t mode;
    };
    // From 0x22, SetShape(7) swaps the low digit only and gives 0x27. SetShape(0x43) gives 0x23:
    // the 0x40 in the argument is dropped, and the 0x20 already in the mode stays. The switches
    // touch one bit each: circle 0x20, square 0x40, rhomb 0x80, fill 0x100.
    const Case cases[] = {
        {kx::kPropPointPosition,
         [](KxDbPoint& p) {
             p.SetPosition({1, 2});
         },
         0x22},
        {kxPropPointX, [](KxDbPoint& p) { p.SetX(1); }, 0x22},
        {kxPropPointY, [](KxDbPoint& p) { p.SetY(1); }, 0x22},
        {kxPropPointSize, [](KxDbPoint& p) { p.SetSize(1); }, 0x22},
        {kxPropPointMode, [](KxDbPoint& p) { p.SetMode(0x104); }, 0x104},
        {kxPropPointMode, [](KxDbPoint& p) { p.SetShape(7); }, 0x27},
        {kxPropPointMode, [](KxDbPoint& p) { p.SetShape(0x43); }, 0x23},
        {kxPropPointMode, [](KxDbPoint& p) { p.SetCircle(false); }, 0x02},
        {kxPropPointMode, [](KxDbPoint& p) { p.SetSquare(true); }, 0x62},
        {kxPropPointMode, [](KxDbPoint& p) { p.SetRhomb(true); }, 0xA2},
        {kxPropPointMode, [](KxDbPoint& p) { p.SetFilled(true); }, 0x122},
        {kxPropPointStyleOverride, [](KxDbPoint& p) { p.SetStyleOverride(3, 0x22); }, 0x22},
    };
    for (const Case& c : cases) {
        KxDbPoint* point = MakePoint(0, 0);
        // This is a logged change too, hence the second clearing before the setter under test
        // runs.
        point->SetMode(0x22);
        FiredEvents().clear();
        c.set(*point);
        EXPECT_EQ(point->Mode(), c.mode) << c.id;
        EXPECT_EQ(FiredEvents(), SetterEvents(point, c.id));
    }
}

TEST_F(PointTest, StyleOverrideClearsTheOtherBitsOfItsFlagsByte)
{
    KxDbPoint* point = MakePoint(0, 0);
    // One bit goes into the top byte of the flags and one below it. Setting the override must wipe
    // the first, leaving the own-style bit alone in that byte, and spare the second.
    point->SetFlagBits(0x2000000 | kx::kEntFlagFilled, true);
    point->SetStyleOverride(1, 3);
    EXPECT_EQ(point->Flags() & 0xFF000000, kx::kEntFlagPointOwnStyle);
    EXPECT_TRUE(point->HasFlag(kx::kEntFlagFilled));
    // PutProp takes its value from the shared value cells, so the cell has to be filled before the
    // call.
    kx::ValueCells().boolValue = false;
    FiredEvents().clear();
    EXPECT_TRUE(point->PutProp(kxPropPointStyleOverride, kx::PropCellKind::Bool));
    EXPECT_FALSE(point->HasOwnStyle());
    // The setter announces this property, but the same change made through PutProp logs nothing.
    EXPECT_TRUE(FiredEvents().empty());
}

// Runs its tests once for each stream form.
class PointRecordTest : public PointTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(PointRecordTest, RecordRoundTripWithAndWithoutItsOwnStyle)
{
    // The two drawings differ in both mode and size, so the values found after reading show which
    // drawing they came from.
    drawing->units.pointMode = 3;
    drawing->units.pointSize = -3;
    KxDbPoint* plain = MakePoint(2.5, -7.75);
    plain->SetZ(1.5);
    plain->SetMode(66); // kept in memory, not written without the override
    other = std::make_unique<kx::KxDbDrawing>();
    other->InitDefaults();
    other->units.pointMode = 0;
    other->units.pointSize = 4;
    auto* copy = dynamic_cast<KxDbPoint*>(RoundTrip(*plain, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT_NEAR(copy->Position(), 2.5, -7.75, 0);
    EXPECT_EQ(copy->Z(), 1.5);
    EXPECT_FALSE(copy->HasOwnStyle());
    // Neither 66 from the source point nor 3 from its drawing arrives: without the override, mode
    // and size are those of the drawing read into.
    EXPECT_EQ(copy->Mode(), 0u);
    EXPECT_EQ(copy->Size(), 4);

    // With the override the point's own mode and size travel in the record and win over the
    // reading drawing's 0 and 4.
    KxDbPoint* styled = kx::AddPoint2(*block, {1, 1}, 0x1A3, 6.5);
    copy = dynamic_cast<KxDbPoint*>(RoundTrip(*styled, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->HasOwnStyle());
    EXPECT_EQ(copy->Mode(), 0x1A3u);
    EXPECT_EQ(copy->Size(), 6.5);
}

INSTANTIATE_TEST_SUITE_P(Forms, PointRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(PointTest, OldLayoutKeepsPositionAndElevationOnly)
{
    // The old record gives the point no mode, so the 2 expected at the end can only come from the
    // reading drawing.
    OtherBlock()->Drawing()->units.pointMode = 2;
    KxDbPoint* read = nullptr;
    ThroughStream(
        StreamForm::binaryFile, 40,
        [&](kx::CVyStream& s) {
            WriteCommonRecord(s, 40);
            s.WriteInt4(12);
            s.WriteInt4(0);
            // Position and elevation come first. The four reals and the label after them are part
            // of the layout but leave no trace in the values checked.
            s.WriteFloat8(3);
            s.WriteFloat8(4);
            s.WriteFloat8(9);
            for (int i = 0; i < 4; ++i)
                s.WriteFloat8(1);
            s.WriteText(u"label");
        },
        [&](kx::CVyStream& s) {
            read = static_cast<KxDbPoint*>(kx::CreateEntityForCode(*OtherBlock(), kx::kEntPoint));
            EXPECT_TRUE(read->ReadCommon(s));
        });
    ASSERT_NE(read, nullptr);
    EXPECT_POINT_NEAR(read->Position(), 3, 4, 0);
    EXPECT_EQ(read->Z(), 9);
    EXPECT_EQ(read->Mode(), 2u);
}

TEST_F(PointTest, OldLayoutWithAnOverlongLabelFails)
{
    // Starts as true so that a read that never ran cannot pass for a failed one.
    bool result = true;
    ThroughStream(
        StreamForm::memory, 40,
        [&](kx::CVyStream& s) {
            WriteCommonRecord(s, 40);
            s.WriteInt8(12);
            for (int i = 0; i < 7; ++i)
                s.WriteFloat8(1);
            // The fields before the label are well formed; its 255 characters are what makes
            // ReadCommon answer false.
            s.WriteText(std::u16string(255, u'x'));
        },
        [&](kx::CVyStream& s) { result = kx::CreateEntityForCode(*OtherBlock(), kx::kEntPoint)->ReadCommon(s); });
    EXPECT_FALSE(result);
}

TEST_F(PointTest, Versions41To53HandTheirElevationOverAndReadTheOwnStyle)
{
    // Both ends of the version range are read, since a wrong bound in the reader would show there
    // first.
    for (int version : {41, 53}) {
        KxDbPoint* read = nullptr;
        ThroughStream(
            StreamForm::textFile, version,
            [&](kx::CVyStream& s) {
                // The own-style flag travels in the common part; with it set, the size and mode at
                // the end of the record become the point's own.
                WriteCommonRecord(s, version, kx::kEntFlagPointOwnStyle);
                s.WriteFloat8(1);
                s.WriteFloat8(2);
                s.WriteFloat8(7);
                s.WriteFloat8(0.5);
                s.WriteInt2(-2);
            },
            [&](kx::CVyStream& s) {
                read = static_cast<KxDbPoint*>(kx::CreateEntityForCode(*OtherBlock(), kx::kEntPoint));
                EXPECT_TRUE(read->ReadCommon(s)) << version;
            });
        ASSERT_NE(read, nullptr);
        EXPECT_POINT_NEAR(read->Position(), 1, 2, 0);
        EXPECT_EQ(read->Z(), 7) << version;
        EXPECT_EQ(read->Size(), 0.5) << version;
        EXPECT_EQ(read->Mode(), 0xFFFFFFFEu) << version; // the 16-bit mode is sign-extended
    }
}

TEST_F(PointTest, SnapsOnlyToTheNodeMode)
{
    KxDbPoint* point = MakePoint(3, 4);
    kx::KxSnapQuery query;
    // Three other modes at once must not find the point, not even the nearest-point mode.
    query.modes = kx::kSnapEndpoint | kx::kSnapCenter | kx::kSnapNearest;
    EXPECT_FALSE(point->HitTest(query));
    query.modes = kx::kSnapNode;
    ASSERT_TRUE(point->HitTest(query));
    EXPECT_EQ(query.kind, kx::kSnapNode);
    EXPECT_POINT_NEAR(query.result, 3, 4, 0);
    // The query's own point was left untouched, and the plain distance is reported: the root of 9
    // + 16, not 25.
    EXPECT_EQ(query.distance, 5);
}

TEST_F(PointTest, OneGripAtThePosition)
{
    KxDbPoint* point = MakePoint(3, 4);
    kx::KxGrip grip;
    ASSERT_TRUE(point->GetGrip(0, grip));
    EXPECT_POINT_NEAR(grip.point, 3, 4, 0);
    EXPECT_FALSE(point->GetGrip(1, grip));
    EXPECT_TRUE(point->MoveGrip(0, {1, 1}, 0, false));
    // Dragging the grip logs the same events as setting the position.
    EXPECT_EQ(FiredEvents(), SetterEvents(point, kx::kPropPointPosition));
    EXPECT_FALSE(point->MoveGrip(1, {2, 2}, 0, false));
    // The refused move of grip 1 must leave the result of the first move in place.
    EXPECT_POINT_NEAR(point->Position(), 1, 1, 0);
}

TEST_F(PointTest, TransformsMoveThePosition)
{
    struct Case {
        const char* what;
        void (*apply)(KxDbPoint&);
        CGePoint at;
    };
    // All start from (2, 1). A null base point stands for the origin: scaling by 2 and 3 gives (4,
    // 3), and half a turn gives (-2, -1). The mirror line is the y axis, so only x changes sign.
    const Case cases[] = {
        {"move",
         [](KxDbPoint& p) {
             p.Move({1, 1});
         },
         {3, 2}},
        {"stretch moves it wherever the window lies",
         [](KxDbPoint& p) {
             p.Stretch(kx::CGeRect(), {1, 1});
         },
         {3, 2}},
        {"scale", [](KxDbPoint& p) { p.Scale(nullptr, 2, 3); }, {4, 3}},
        {"rotate", [](KxDbPoint& p) { p.Rotate(nullptr, kx::kPi); }, {-2, -1}},
        {"mirror", [](KxDbPoint& p) { p.Mirror(kx::CGeLine(0, 0, 0, 1)); }, {-2, 1}},
    };
    for (const Case& c : cases) {
        KxDbPoint* point = MakePoint(2, 1);
        c.apply(*point);
        // The small tolerance allows for rounding, since the sine of kPi is not exactly 0 in
        // floating point.
        EXPECT_POINT_NEAR(point->Position(), c.at.x, c.at.y, 1e-12);
        EXPECT_EQ(FiredEvents(), ModifiedOnly()) << c.what;
    }
    KxDbPoint* point = MakePoint(2, 1);
    int count = 0;
    kx::KxDbEntity* made = nullptr;
    // A point has no side to offset to and no parts to fall into, so both calls answer false.
    EXPECT_FALSE(point->Offset(1, &count, &made));
    EXPECT_FALSE(point->Explode(&count, &made));
}

TEST_F(PointTest, OwnStyleRowsAreGreyedWithoutTheOverride)
{
    KxDbPoint* point = MakePoint(0, 0);
    ASSERT_EQ(point->GetSubCount(), 13);
    kx::KxPropDesc row;
    // Rows 5 to 12 depend on the override. Row 4, just before them, stays open without it.
    for (int r = 5; r <= 12; ++r) {
        ASSERT_TRUE(point->ListProps(r, row));
        EXPECT_EQ(row.locked, 1) << r;
        EXPECT_EQ(row.readOnly, 1) << r;
    }
    ASSERT_TRUE(point->ListProps(4, row));
    EXPECT_EQ(row.locked, 0);
    point->SetStyleOverride(1, 0);
    // Row 6 stands for the group here: once the override is on it is unlocked and offers the five
    // shape numbers.
    ASSERT_TRUE(point->ListProps(6, row));
    EXPECT_EQ(row.locked, 0);
    EXPECT_EQ(row.choices, (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(PointTest, PropertyTexts)
{
    KxDbPoint* point = MakePoint(0, 0);
    // 0x43 is shape 3 with the square bit. Writing the text 7 replaces the shape alone, giving
    // 0x47, and reading gives back 7 rather than the whole mode.
    point->SetMode(0x43);
    EXPECT_TRUE(point->SetPropText(kxPropPointMode, u"7"));
    EXPECT_EQ(point->Mode(), 0x47u);
    std::u16string text;
    ASSERT_TRUE(point->GetPropText(kxPropPointMode, text));
    EXPECT_EQ(text, u"7");
    ASSERT_TRUE(point->GetPropText(kx::kPropPointSquare, text));
    EXPECT_EQ(text, u"1");
    EXPECT_TRUE(point->SetPropText(kxPropEntFilled, u"1"));
    // The fill bit 0x100 is added to 0x47.
    EXPECT_EQ(point->Mode(), 0x147u);
    EXPECT_FALSE(point->HasFlag(kx::kEntFlagFilled)); // the point's own fill bit, not the entity's
    EXPECT_TRUE(point->SetPropText(kxPropPointSize, u"2.25"));
    ASSERT_TRUE(point->GetPropText(kxPropPointSize, text));
    EXPECT_EQ(text, u"2.25");
    FiredEvents().clear();
    EXPECT_TRUE(point->SetPropText(kxPropPointStyleOverride, u"1"));
    EXPECT_TRUE(point->HasOwnStyle());
    // Like PutProp, the text route changes the override without logging an event.
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_FALSE(point->SetPropText(3104, u"1")); // a gap in the point's numbers
}

} // namespace
