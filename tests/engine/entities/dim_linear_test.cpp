/*
 * Builds rotated and aligned dimensions in a drawing and checks what they measure, what they draw
 * and what they keep through edits, saves and loads. The tests share the fixture's style, which is
 * the drawing's active one, and change its values before the dimension is drawn. Geometry is
 * checked either on the dimension itself or on the drawn paths, grouped by dimension part. The
 * record tests write fields to a stream by hand or through a round trip, then read them into a new
 * entity, and the last test loads a whole drawing from memory.
 */
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/grip.h"
#include "database/prop_desc.h"
#include "entities/dim_linear.h"
#include "entities/entity_creation.h"
#include "foundation/ge_line.h"
#include "foundation/property_cells.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include "dim_test_support.h"
#include "entity_test_support.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace dim_linear_test {

namespace {

using namespace kx;

constexpr double kPi = std::numbers::pi;

class DimLinearTest : public EntityTest {
protected:
    // The style can be looked up only once the base fixture is set up, and a missing one stops the
    // test here rather than at the first use of the pointer.
    void SetUp() override
    {
        EntityTest::SetUp();
        style = static_cast<KxDbDimStyle*>(drawing->DimStyles().Active());
        ASSERT_NE(style, nullptr);
    }

    // The result is keyed by dimension part. A part that draws nothing may have no entry, so such
    // a part needs a count check before at(), which throws on a missing key.
    std::map<uint32_t, DrawnDimPart> Drawn(KxDbEntity* entity) { return DrawnDimParts(*drawing, entity); }

    // The geometry is brought up to date before the dimension is handed back, so callers can
    // measure it at once. The angle is in radians.
    KxDbDimRot* Rotated(CGePoint d1, CGePoint d2, CGePoint text, double angle = 0)
    {
        KxDbDimRot* dim = AddDimRot(*block, d1, d2, text, angle);
        dim->UpdateGeometry();
        return dim;
    }

    // Belongs to the drawing. Changing its values affects the dimensions that use it, so a test
    // sets them before it draws.
    KxDbDimStyle* style = nullptr;
};

// The size is asserted first because the two index reads would run past a shorter path. A failed
// ASSERT returns from the calling function, so the macro fits only in functions returning void.
#define EXPECT_PATH(path, x0, y0, x1, y1)                                                                              \
    do {                                                                                                               \
        ASSERT_EQ((path).size(), 2u);                                                                                  \
        EXPECT_POINT_NEAR((path)[0], x0, y0, 1e-6);                                                                    \
        EXPECT_POINT_NEAR((path)[1], x1, y1, 1e-6);                                                                    \
    } while (0)

TEST_F(DimLinearTest, TheDimensionLineRunsThroughTheTextPointAlongTheAngle)
{
    // At angle 0 the line is level and takes its height from the text point, y = 8. The definition
    // points are projected onto it, giving (0, 8) and (10, 8), so the 5 units between them in y do
    // not count. Turned by a quarter, the same points measure those 5 units instead.
    KxDbDimRot* dim = Rotated({0, 0}, {10, 5}, {5, 8});
    CGePoint e1, e2;
    dim->GetDimLine(e1, e2);
    EXPECT_POINT_NEAR(e1, 0, 8, 1e-12);
    EXPECT_POINT_NEAR(e2, 10, 8, 1e-12);
    EXPECT_DOUBLE_EQ(dim->Measured(), 10);
    EXPECT_EQ(dim->DimensionText(), u"10,0");
    dim->SetAngle(kPi / 2);
    EXPECT_NEAR(dim->Measured(), 5, 1e-12);

    // An aligned dimension is given no angle: it derives one from its definition points. From (0,
    // 0) to (3, 4) that is atan2(4, 3), and the length is 5.
    KxDbDimAli* aligned = AddDimAli(*block, {0, 0}, {3, 4}, {0, 10});
    EXPECT_DOUBLE_EQ(aligned->angle, std::atan2(4, 3));
    EXPECT_NEAR(aligned->Measured(), 5, 1e-12);
    aligned->GetDimLine(e1, e2);
    EXPECT_NEAR(std::atan2(e2.y - e1.y, e2.x - e1.x), std::atan2(4, 3), 1e-12);
    EXPECT_EQ(aligned->DimensionText(), u"5");
}

TEST_F(DimLinearTest, ATextPointNearTheMiddleSnapsThereAndStaysCentred)
{
    KxDbDimRot* dim = Rotated({0, 0}, {10, 0}, {2, 5});
    // The point is 0.5 above the line at y = 5 and 1 to the right of the middle at x = 5, so both
    // distances are in range and the text lands on (5, 5).
    dim->SetTextPoint({6, 5.5}, false, -1); // within 1.25 of the line and of its middle
    EXPECT_POINT_NEAR(dim->textPoint, 5, 5, 1e-12);
    EXPECT_TRUE(dim->DimFlags() & kDimTextCentred);
    // Centred text follows the middle: with the second point at x = 20 the middle moves from 5 to
    // 10, and the text goes with it.
    dim->SetDefPoint2({20, 0});
    EXPECT_POINT_NEAR(dim->textPoint, 10, 5, 1e-12);

    dim->MoveGrip(2, {3, 9}, 0, false); // far from the line: placed as dropped
    EXPECT_POINT_NEAR(dim->textPoint, 3, 9, 1e-12);
    EXPECT_FALSE(dim->DimFlags() & kDimTextCentred);
    // The middle is at x = 10. A text at x = 14 is 4 away and stays, while one at x = 11 is 1 away
    // and snaps. In both cases y stays 9.5, so only the position along the line is adjusted.
    dim->SetTextPoint({14, 9.5}, true, 2); // along the line only
    EXPECT_POINT_NEAR(dim->textPoint, 14, 9.5, 1e-12);
    dim->SetTextPoint({11, 9.5}, true, 2);
    EXPECT_POINT_NEAR(dim->textPoint, 10, 9.5, 1e-12);
}

TEST_F(DimLinearTest, ArrowheadsThatDoNotFitGoOutsideWithLinesBeyond)
{
    style->values.textHeight = 0.1;
    // Two arrowheads of 2.5 with the factor 1.15 need 5.75 units, and the line has only 5.
    KxDbDimRot* dim = Rotated({0, 0}, {5, 0}, {2.5, 5}); // 5 < (2.5 + 2.5) x 1.15
    const auto drawn = Drawn(dim);
    const auto& lines = drawn.at(kDimPartLine).paths;
    ASSERT_EQ(lines.size(), 3u);
    // The outer pieces start where the arrowhead bodies end, 2.5 beyond the ends of the line, and
    // run another 2.5: from -2.5 to -5 on the left and from 7.5 to 10 on the right. The middle
    // piece is still drawn between the extension lines.
    EXPECT_PATH(lines[0], -5, 5, -2.5, 5);
    EXPECT_PATH(lines[1], 0, 5, 5, 5);
    EXPECT_PATH(lines[2], 7.5, 5, 10, 5);
    // Both arrowheads point inwards from outside: tips on the ends, bodies away from the line.
    const auto& arrows = drawn.at(kDimPartArrow);
    ASSERT_EQ(arrows.paths.size(), 2u);
    EXPECT_EQ(arrows.filledShapes, 2);
    EXPECT_POINT_NEAR(arrows.paths[0][0], 0, 5, 1e-9);
    EXPECT_NEAR(arrows.paths[0][1].x, -2.5, 1e-9);
    EXPECT_NEAR(arrows.paths[1][1].x, 7.5, 1e-9);

    const auto& extensions = drawn.at(kDimPartExtension).paths;
    ASSERT_EQ(extensions.size(), 4u);
    EXPECT_EQ(extensions[0].size(), 1u); // the definition point's dot
    // The extension lines follow the dots. They start 0.625 from the definition point and run 1.25
    // past the dimension line at y = 5, up to 6.25.
    EXPECT_PATH(extensions[2], 0, 0.625, 0, 6.25);
    EXPECT_PATH(extensions[3], 5, 0.625, 5, 6.25);
}

TEST_F(DimLinearTest, ClosedArrowheadsTrimTheLineAndNoneDrawsNothing)
{
    style->values.textHeight = 0.1;
    struct Case {
        int64_t arrow;
        double from, to;
        size_t arrowheads;
    } const cases[] = {{1, 2.5, 7.5, 2}, {2, 0, 10, 2}, {19, 0, 10, 0}};
    for (const Case& c : cases) {
        style->values.arrow1 = style->values.arrow2 = c.arrow;
        KxDbDimRot* dim = Rotated({0, 0}, {10, 0}, {5, 5});
        const auto drawn = Drawn(dim);
        const auto& lines = drawn.at(kDimPartLine).paths;
        ASSERT_EQ(lines.size(), 1u) << c.arrow;
        EXPECT_PATH(lines[0], c.from, 5, c.to, 5);
        EXPECT_EQ(drawn.count(kDimPartArrow) ? drawn.at(kDimPartArrow).paths.size() : 0u, c.arrowheads) << c.arrow;
        dim->Erase(true);
    }
}

TEST_F(DimLinearTest, ALineRunningToTextBesideTheExtensionLineIsCutByTheFrame)
{
    style->values.textVertical = 0;
    style->values.textGap = -0.625; // framed
    // The text sits at x = -10, well to the left of the first end of the line at (0, 5), so the
    // line has to be extended out to reach it.
    KxDbDimRot* dim = Rotated({0, 0}, {10, 0}, {-10, 5});
    const auto drawn = Drawn(dim);
    const auto& lines = drawn.at(kDimPartLine).paths;
    // The frame, the piece before the text's left edge, the piece from its right edge to E1, the middle.
    const auto toE1 = std::find_if(lines.begin(), lines.end(), [](const auto& path) {
        return path.size() == 2 && std::fabs(path[1].x) < 1e-9 && std::fabs(path[1].y - 5) < 1e-9;
    });
    ASSERT_NE(toE1, lines.end());
    EXPECT_GT((*toE1)[0].x, -10);
    EXPECT_LT((*toE1)[0].x, 0);
    // The frame is a closed rectangle of five points, which tells it from the two-point line
    // pieces. Its third point lies on the right edge, where the line piece must begin.
    const auto frame = std::find_if(lines.begin(), lines.end(), [](const auto& path) { return path.size() == 5; });
    ASSERT_NE(frame, lines.end());
    EXPECT_NEAR((*toE1)[0].x, (*frame)[2].x, 1e-9);
}

TEST_F(DimLinearTest, GripsAndTransformsKeepTheMeasurementTiedToThePoints)
{
    KxDbDimRot* dim = Rotated({0, 0}, {10, 0}, {5, 5});
    KxGrip grip;
    // Grip indices run from 0 to 4, and index 5 is refused. Grip 4 is the end of the dimension
    // line on the second point's side.
    ASSERT_TRUE(dim->GetGrip(4, grip));
    EXPECT_POINT_NEAR(grip.point, 10, 5, 1e-12);
    EXPECT_FALSE(dim->GetGrip(5, grip));

    // Of the drop point (7, 9) only the part across the line counts: the text goes from y = 5 to y
    // = 9 and keeps x = 5.
    dim->MoveGrip(3, {7, 9}, 0, false); // the line moves across only
    EXPECT_POINT_NEAR(dim->textPoint, 5, 9, 1e-12);
    // Grip 1 is the second definition point. At angle 0 its y of 3 adds nothing, so the
    // measurement is 20, and halving the scale then brings it to 10.
    dim->MoveGrip(1, {20, 3}, 0, false);
    EXPECT_DOUBLE_EQ(dim->Measured(), 20);

    dim->Scale(nullptr, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(dim->Measured(), 10);
    // The angle turns along with the points. If it stayed at 0, the points, now one above the
    // other, would measure nothing.
    dim->Rotate(nullptr, kPi / 2);
    EXPECT_NEAR(dim->angle, kPi / 2, 1e-12);
    dim->UpdateGeometry();
    EXPECT_NEAR(dim->Measured(), 10, 1e-9);
    // Mirroring in the line y = x swaps the axes, so the upright dimension becomes level again,
    // with its angle back at 0 and its length unchanged.
    dim->Mirror(CGeLine(CGePoint(0, 0), CGePoint(1, 1)));
    EXPECT_NEAR(dim->angle, 0, 1e-9);
    dim->UpdateGeometry();
    EXPECT_NEAR(dim->Measured(), 10, 1e-9);

    KxDbDimAli* aligned = AddDimAli(*block, {0, 0}, {3, 4}, {0, 10});
    aligned->Rotate(nullptr, kPi / 2);
    EXPECT_NEAR(aligned->angle, std::atan2(4, 3) + kPi / 2, 1e-12);
    EXPECT_NEAR(aligned->Measured(), 5, 1e-12);
    aligned->Mirror(CGeLine(CGePoint(0, 0), CGePoint(0, 1)));
    EXPECT_NEAR(aligned->Measured(), 5, 1e-12);
    EXPECT_FALSE(aligned->Explode(nullptr, nullptr));
}

TEST_F(DimLinearTest, SettersFireTheirPropertyAndTransformsOnlyTheModifiedEvent)
{
    KxDbDimAli* dim = AddDimAli(*block, {0, 0}, {3, 4}, {0, 10});
    // Creating the dimension may have fired events of its own, so the list is emptied before each
    // action under test.
    FiredEvents().clear();
    dim->SetDefPoint1({1, 1});
    EXPECT_EQ(FiredEvents(), SetterEvents(dim, kPropDimAliDef1));
    FiredEvents().clear();
    dim->Move({1, 0});
    EXPECT_EQ(FiredEvents(), ModifiedOnly());
}

TEST_F(DimLinearTest, PropertyRowsShowAndTakeTheValues)
{
    KxDbDimRot* dim = Rotated({0, 0}, {10, 5}, {5, 8});
    // Twelve rows mean indices 0 to 11, which is why asking for row 12 fails below.
    EXPECT_EQ(dim->GetSubCount(), 12);
    KxPropDesc row;
    ASSERT_TRUE(dim->ListProps(2, row));
    EXPECT_EQ(row.id, kxPropDimRotAngle);
    ASSERT_TRUE(dim->ListProps(10, row));
    EXPECT_EQ(row.id, kxPropDimMeasured);
    EXPECT_TRUE(row.readOnly);
    EXPECT_FALSE(dim->ListProps(12, row));

    std::u16string text;
    ASSERT_TRUE(dim->GetPropText(kxPropDimMeasured, text));
    // The property row writes the number with a point, whereas the dimension's own text uses a
    // comma.
    EXPECT_EQ(text, u"10.0");
    // The row takes degrees, while the field holds radians. At 90 degrees the dimension measures
    // the 5 units between the points in y.
    EXPECT_TRUE(dim->SetPropText(kxPropDimRotAngle, u"90"));
    EXPECT_NEAR(dim->angle, kPi / 2, 1e-12);
    EXPECT_NEAR(dim->Measured(), 5, 1e-12);
    // Setting one coordinate leaves the other alone, so y remains 5.
    EXPECT_TRUE(dim->SetPropText(kxPropDimRotDef2X, u"4"));
    EXPECT_POINT_NEAR(dim->defPoint2, 4, 5, 0);
    // The measured value follows from the points and is read-only, so it is refused, as is text
    // that is not a number.
    EXPECT_FALSE(dim->SetPropText(kxPropDimMeasured, u"3"));
    EXPECT_FALSE(dim->SetPropText(kxPropDimRotDef2X, u"abc"));

    KxDbDimAli* aligned = AddDimAli(*block, {0, 0}, {3, 4}, {0, 10});
    EXPECT_EQ(aligned->GetSubCount(), 11);
    // With x = 0 the second point is straight above the first, and the aligned dimension works out
    // its angle again as 90 degrees.
    EXPECT_TRUE(aligned->SetPropText(kxPropDimAliDef2X, u"0"));
    EXPECT_POINT_NEAR(aligned->defPoint2, 0, 4, 0);
    EXPECT_NEAR(aligned->angle, kPi / 2, 1e-12);

    // Values pass through shared cells: PutPropValue takes its input from there and GetPropValue
    // leaves its result there.
    ValueCells().floatValue = 7;
    EXPECT_TRUE(aligned->PutPropValue(kxPropDimAliTextY, PropCellKind::Float));
    EXPECT_TRUE(aligned->GetPropValue(kxPropDimAliTextY));
    EXPECT_DOUBLE_EQ(ValueCells().floatValue, 7);
    EXPECT_TRUE(aligned->SetPropText(kxPropDimStyle, u"abc") == false);
}

TEST_F(DimLinearTest, OverridesAreKeptWithinWhatAFileGivesBack)
{
    KxDbDimRot* dim = Rotated({0, 0}, {12, 0}, {6, 5});
    // The code %%c is stored as the diameter sign, and <> stands for the measured text, so a
    // length of 12 reads as the sign followed by 12,0.
    EXPECT_TRUE(dim->SetTextOverride(u"%%c<>"));
    EXPECT_EQ(dim->DimensionText(), u"\u220512,0");
    // The code works in either case. Of three percent signs the last two belong to it, and the
    // first stays as text.
    EXPECT_TRUE(dim->SetTextOverride(u"%%%C"));
    EXPECT_EQ(dim->TextOverride(), u"%\u2205");

    // An override holds at most 251 characters. A longer one is refused whole, not cut, and the
    // previous override stays in place.
    EXPECT_FALSE(dim->SetTextOverride(std::u16string(252, u'x')));
    EXPECT_EQ(dim->TextOverride(), u"%\u2205");
    EXPECT_TRUE(dim->SetTextOverride(std::u16string(251, u'x')));
    // An empty override clears the one there was.
    EXPECT_TRUE(dim->SetTextOverride(u""));
    EXPECT_EQ(dim->TextOverride(), u"");
    EXPECT_EQ(dim->DimensionText(), u"12,0");

    // With no override the style's template supplies the text, and its <> is filled in the same
    // way.
    style->SetTextTemplate(u"L=<>mm");
    EXPECT_EQ(dim->DimensionText(), u"L=12,0mm");
}

class DimLinearRecordTest : public DimLinearTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(DimLinearRecordTest, BothKindsRoundTrip)
{
    KxDbDimRot* rotated = Rotated({1, 2}, {10, 5}, {5, 8}, 0.25);
    rotated->SetTextOverride(u"<> max");
    // The cast also checks that the record came back as the same kind of entity.
    auto* copy = dynamic_cast<KxDbDimRot*>(RoundTrip(*rotated, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT_NEAR(copy->defPoint1, 1, 2, 0);
    EXPECT_POINT_NEAR(copy->textPoint, rotated->textPoint.x, rotated->textPoint.y, 0);
    EXPECT_DOUBLE_EQ(copy->angle, 0.25);
    EXPECT_EQ(copy->TextOverride(), u"<> max");
    EXPECT_NE(copy->DimStyle(), nullptr);
    // A dimension that has just been read is marked for a refresh, so its geometry is still to be
    // rebuilt.
    EXPECT_TRUE(copy->HasFlag(kEntFlagRefresh));
    EXPECT_EQ(other->danglingDimStyles, 0);

    KxDbDimAli* aligned = AddDimAli(*block, {0, 0}, {3, 4}, {0, 10});
    auto* alignedCopy = dynamic_cast<KxDbDimAli*>(RoundTrip(*aligned, GetParam()));
    ASSERT_NE(alignedCopy, nullptr);
    EXPECT_DOUBLE_EQ(alignedCopy->angle, std::atan2(4, 3));
    alignedCopy->RefreshGeometry();
    EXPECT_NEAR(alignedCopy->Measured(), 5, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Forms, DimLinearRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

// A rotated dimension's record as a file of that version holds it.
void WriteOldRotated(CVyStream& s, int version, uint64_t styleId, size_t overrideLength = 3)
{
    // The fields must be written in the order in which ReadCommon takes them, as the stream
    // carries nothing to realign a reader that is out of step.
    WriteCommonRecord(s, version);
    // Above version 48 the style identifier takes eight bytes. Up to 48 it takes four, followed
    // from version 40 on by another four-byte value.
    if (version > 48) {
        s.WriteInt8(int64_t(styleId));
    } else {
        s.WriteInt4(int32_t(styleId));
        if (version >= 40)
            s.WriteInt4(0);
    }
    // The flags, which the test expects back as 1, followed by three points as x and y pairs: (0,
    // 0), (10, 0) and (5, 5).
    s.WriteInt4(1);
    for (double v : {0.0, 0.0, 10.0, 0.0, 5.0, 5.0})
        s.WriteFloat8(v);
    // Before version 54 the elevation stands between the points and the angle. From 54 on the
    // angle follows the points directly.
    if (version < 54)
        s.WriteFloat8(7.5);
    s.WriteFloat8(0.5);
    s.WriteText(std::u16string(overrideLength, u'x'));
}

TEST_F(DimLinearTest, OldRecordsReadTheirIdentifierAndElevation)
{
    const uint64_t styleId = style->id;
    // The versions cover the combinations in use: 48 has the short identifier and an elevation, 53
    // the long identifier and an elevation, and 60 the long identifier and no elevation here.
    for (int version : {48, 53, 60}) {
        KxDbEntity* read = nullptr;
        ThroughStream(
            StreamForm::binaryFile, version, [&](CVyStream& s) { WriteOldRotated(s, version, styleId); },
            [&](CVyStream& s) {
                read = CreateEntityForCode(*block, kEntDimRot);
                EXPECT_TRUE(read->ReadCommon(s)) << version;
            });
        auto* dim = dynamic_cast<KxDbDimRot*>(read);
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->DimStyle(), style) << version;
        EXPECT_EQ(dim->DimFlags(), 1u) << version;
        EXPECT_DOUBLE_EQ(dim->angle, 0.5) << version;
        EXPECT_DOUBLE_EQ(dim->Z(), version < 54 ? 7.5 : 4) << version;
        EXPECT_EQ(dim->TextOverride(), u"xxx") << version;
    }
}

TEST_F(DimLinearTest, ADanglingStyleFallsBackToTheStandardStyleAndALongOverrideFails)
{
    KxDbEntity* read = nullptr;
    // No style in the drawing has the identifier 987654. The read still succeeds: the dimension
    // takes the fallback style and the drawing counts one dangling reference.
    ThroughStream(
        StreamForm::memory, kCurrentVersion, [&](CVyStream& s) { WriteOldRotated(s, kCurrentVersion, 987654); },
        [&](CVyStream& s) {
            read = CreateEntityForCode(*block, kEntDimRot);
            EXPECT_TRUE(read->ReadCommon(s));
        });
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<KxDbDim*>(read)->DimStyle(), style);
    EXPECT_EQ(drawing->danglingDimStyles, 1);

    // Here the style is valid but the override has 252 characters, one over the limit, and this
    // makes the read itself fail.
    ThroughStream(
        StreamForm::memory, kCurrentVersion, [&](CVyStream& s) { WriteOldRotated(s, kCurrentVersion, style->id, 252); },
        [&](CVyStream& s) {
            read = CreateEntityForCode(*block, kEntDimRot);
            EXPECT_FALSE(read->ReadCommon(s));
        });
}

TEST_F(DimLinearTest, ALoadWithDanglingStylesWarnsOnce)
{
    // Two dimensions name a style of another drawing, whose identifier this drawing does not have.
    KxDbDrawing foreign;
    foreign.InitDefaults();
    auto* stray = static_cast<KxDbDimStyle*>(foreign.DimStyles().Active());
    stray->id = 987654;
    for (int i = 0; i < 2; ++i)
        Rotated({0, 0}, {10, 0}, {5, 5})->SetDimStyle(stray);
    // Called without a buffer, SaveMem returns the size needed, and the second call fills a buffer
    // of that size. The foreign drawing must still exist at this point, as both dimensions refer
    // to its style.
    std::vector<uint8_t> bytes(drawing->SaveMem(nullptr, 0));
    ASSERT_GT(drawing->SaveMem(bytes.data(), uint32_t(bytes.size())), 0u);

    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    // The answer is lined up before the load, because the load itself shows the message box and
    // needs a reply.
    boxes.Answer(platform::MessageAnswer::Ok);
    KxDbDrawing loaded;
    ASSERT_TRUE(loaded.LoadMem(bytes.data(), uint32_t(bytes.size())));
    // Two dangling dimensions give one warning, not two. After a full load the count is back at 0,
    // whereas reading a single record leaves it at 1.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(loaded.danglingDimStyles, 0);
    const auto* dim = static_cast<const KxDbDim*>(loaded.ModelSpace()->FirstEntity());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->DimStyle(), loaded.DimStyles().First());
}

} // namespace

} // namespace dim_linear_test
