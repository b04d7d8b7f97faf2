#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/sel_set.h"
#include "entities/entity_creation.h"
#include "entities/leader.h"
#include "entities/text_shared.h"
#include "foundation/color_resolve.h"
#include "foundation/color_value.h"
#include "foundation/ge_line.h"
#include "foundation/lang_tables.h"
#include "foundation/property_cells.h"
#include "foundation/vy_stream.h"

#include "dim_test_support.h"
#include "text_test_support.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace leader_test {

namespace {

using namespace kx;

constexpr double kPi = std::numbers::pi;
constexpr double kGap = 0.625;     // the standard style's text gap
constexpr double kArrowSize = 2.5; // and arrow size

class LeaderTest : public TextFontTest {
protected:
    KxDbDimStyle& Style() { return *static_cast<KxDbDimStyle*>(drawing->DimStyles().Active()); }

    KxDbLeader* Make(std::u16string_view text, CGePoint origin = {0, 0}, CGePoint textPoint = {20, 10},
                     double landing = 3)
    {
        KxDbLeader* leader = AddLeader(*block, origin, textPoint, text, landing);
        EXPECT_NE(leader, nullptr);
        leader->UpdateGeometry();
        return leader;
    }

    // The left and right ends of each laid-out line, placed.
    static std::vector<std::pair<double, double>> LineEnds(const KxDbLeader& leader)
    {
        std::vector<std::pair<double, double>> ends;
        for (const KxLayoutItem& item : leader.text.Items()) {
            if (ends.size() <= item.line)
                ends.resize(item.line + 1, {HUGE_VAL, -HUGE_VAL});
            const double left = leader.TextOrigin().x + item.x;
            ends[item.line].first = std::min(ends[item.line].first, left);
            ends[item.line].second = std::max(ends[item.line].second, left + item.width);
        }
        return ends;
    }
};

TEST(LeaderLandingTest, TheLandingLeavesTheTextOnTheSideFacingTheArrow)
{
    struct Case {
        const char* name;
        CGePoint origin;
        uint32_t flags;
        double gap;
        CGePoint end, knee;
    };
    // Text block 8 wide and 2.5 high on (20, 10), landing 3.
    const Case cases[] = {
        {"from the left", {0, 0}, 0, 0.625, {15.375, 10}, {12.375, 10}},
        {"from the right", {30, 0}, 0, 0.625, {24.625, 10}, {27.625, 10}},
        {"from straight below", {20, 0}, 0, 0.625, {15.375, 10}, {12.375, 10}},
        {"corner, from below", {0, 0}, kLeaderCorner, 0.625, {15.375, 8.125}, {12.375, 8.125}},
        {"corner, from above", {30, 20}, kLeaderCorner, 0.625, {24.625, 11.875}, {27.625, 11.875}},
        {"vertical, from below", {0, 0}, kLeaderVertical, 0.625, {20, 8.125}, {20, 5.125}},
        {"vertical corner, from above right",
         {30, 20},
         kLeaderVertical | kLeaderCorner,
         0.625,
         {24.625, 11.875},
         {24.625, 14.875}},
        {"no gap", {0, 0}, 0, 0, {16, 10}, {13, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KxLeaderLanding landing = LeaderLanding(c.origin, {20, 10}, 3, 8, 2.5, c.gap, c.flags);
        EXPECT_POINT_NEAR(landing.end, c.end.x, c.end.y, 1e-12);
        EXPECT_POINT_NEAR(landing.knee, c.knee.x, c.knee.y, 1e-12);
    }
}

TEST_F(LeaderTest, TheTextIsLaidOutInTheStyleAndCentredOnTheTextPoint)
{
    KxDbLeader* leader = Make(u"NORTH");
    EXPECT_EQ(leader->DimStyle(), &Style());
    EXPECT_EQ(leader->text.style, Style().TextStyle());
    EXPECT_DOUBLE_EQ(leader->text.height, Style().values.textHeight);
    const double w = leader->text.ActualWidth();
    ASSERT_GT(w, 0);
    EXPECT_NEAR(leader->LandingEnd().x, 20 - w / 2 - kGap, 1e-9);
    EXPECT_NEAR(leader->Knee().x, 20 - w / 2 - kGap - 3, 1e-9);
    EXPECT_DOUBLE_EQ(leader->Knee().y, 10);
    EXPECT_NEAR(leader->ArrowDirection(), std::atan2(10, leader->Knee().x), 1e-12);
    const auto ends = LineEnds(*leader);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].first, 20 - w / 2, 1e-9);

    // An empty text adds no gap: the landing ends on the text point.
    KxDbLeader* empty = Make(u"");
    EXPECT_POINT_NEAR(empty->LandingEnd(), 20, 10, 1e-12);
    EXPECT_POINT_NEAR(empty->Knee(), 17, 10, 1e-12);
}

TEST_F(LeaderTest, TheAlignmentJustifiesTheLinesInsideACentredBlock)
{
    struct Case {
        int alignment;
        int justified; // 0 the left ends line up, 1 the middles, 2 the right ends
    };
    for (const Case& c : {Case{KxDbLeader::kCentre, 1}, Case{KxDbLeader::kLeft, 0}, Case{KxDbLeader::kRight, 2}}) {
        SCOPED_TRACE(c.alignment);
        KxDbLeader* leader = Make(u"W\\PWWWW");
        ASSERT_TRUE(leader->SetAlignment(c.alignment));
        leader->UpdateGeometry();
        const double w = leader->text.ActualWidth();
        const auto ends = LineEnds(*leader);
        ASSERT_EQ(ends.size(), 2u);
        const double block0 = std::min(ends[0].first, ends[1].first);
        const double block1 = std::max(ends[0].second, ends[1].second);
        EXPECT_NEAR(block0, 20 - w / 2, 1e-9);
        EXPECT_NEAR(block1, 20 + w / 2, 1e-9);
        const auto at = [&](int line) {
            const auto [l, r] = ends[size_t(line)];
            return c.justified == 0 ? l : c.justified == 2 ? r : (l + r) / 2;
        };
        EXPECT_NEAR(at(0), at(1), 1e-9);
        const KxDimPath frame = leader->TextFrame();
        EXPECT_NEAR(frame[0].x, 20 - w / 2 - (kGap - 0.0001), 1e-9);
        EXPECT_NEAR(frame[2].x, 20 + w / 2 + (kGap - 0.0001), 1e-9);
        EXPECT_NEAR(frame[0].y + frame[1].y, 20, 1e-9);
    }
}

TEST_F(LeaderTest, SettersRefuseBadValuesAndFireTheirProperties)
{
    KxDbLeader* leader = Make(u"A");
    leader->RefreshGeometry();
    FiredEvents().clear();
    EXPECT_FALSE(leader->SetAlignment(3));
    EXPECT_FALSE(leader->SetLandingDistance(-1));
    EXPECT_FALSE(leader->SetText(std::u16string(kMaxTextStringLength + 1, u'a')));
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_EQ(leader->Alignment(), 0);
    EXPECT_EQ(leader->LandingDistance(), 3);
    EXPECT_EQ(leader->text.Text(), u"A");
    EXPECT_FALSE(leader->HasFlag(kEntFlagRefresh));

    leader->SetLandingFlags(3);
    EXPECT_EQ(leader->DimFlags(), kLeaderVertical | kLeaderCorner);
    EXPECT_EQ(FiredEvents(), SetterEvents(leader, kPropLeaderLandingFlags));
    EXPECT_FALSE(leader->HasFlag(kEntFlagRefresh));
    leader->SetHorizontalLanding(true);
    leader->SetCentreAttachment(true);
    EXPECT_EQ(leader->DimFlags(), 0u);
    EXPECT_TRUE(leader->HasFlag(kEntFlagRefresh));

    FiredEvents().clear();
    // A typed line break stays a line, as the paragraph code; a tab goes.
    EXPECT_TRUE(leader->SetText(u"a\tb\nc"));
    EXPECT_EQ(leader->text.Text(), u"ab\\Pc");
    leader->SetOriginY(4);
    leader->SetTextPointX(7);
    EXPECT_POINT_NEAR(leader->origin, 0, 4, 0);
    EXPECT_POINT_NEAR(leader->textPoint, 7, 10, 0);
    auto expected = SetterEvents(leader, kxPropLeaderText);
    for (int id : {kPropLeaderOrigin, kPropLeaderTextPoint})
        for (const FiredEvent& e : SetterEvents(leader, id))
            expected.push_back(e);
    EXPECT_EQ(FiredEvents(), expected);
}

TEST_F(LeaderTest, GripsMoveTheArrowTheKneeAndTheText)
{
    KxDbLeader* leader = Make(u"");
    KxGrip grip;
    const CGePoint expected[] = {{0, 0}, {17, 10}, {20, 10}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(leader->GetGrip(i, grip));
        EXPECT_POINT_NEAR(grip.point, expected[i].x, expected[i].y, 1e-12);
    }
    EXPECT_FALSE(leader->GetGrip(3, grip));
    EXPECT_FALSE(leader->MoveGrip(3, {0, 0}, 0, false));
    std::vector<uint8_t> undo(KxDbEntity::kGeomSnapshotBytes);
    leader->GetGeomSnapshot(undo.data());

    ASSERT_TRUE(leader->MoveGrip(1, {15, 3}, 0, false)); // 5 before the landing end
    EXPECT_DOUBLE_EQ(leader->LandingDistance(), 5);
    EXPECT_POINT_NEAR(leader->Knee(), 15, 10, 1e-12);
    ASSERT_TRUE(leader->MoveGrip(1, {22, 10}, 0, false)); // beyond the landing end, towards the text
    EXPECT_DOUBLE_EQ(leader->LandingDistance(), 0);

    leader->SetLandingFlags(1); // vertical, the origin below the text
    leader->UpdateGeometry();
    ASSERT_TRUE(leader->MoveGrip(1, {0, 6}, 0, false));
    EXPECT_DOUBLE_EQ(leader->LandingDistance(), 4);
    ASSERT_TRUE(leader->MoveGrip(0, {0, 30}, 0, false)); // now above: the landing leaves the top
    EXPECT_POINT_NEAR(leader->Knee(), 20, 14, 1e-12);
    ASSERT_TRUE(leader->MoveGrip(2, {40, 10}, 0, false));
    EXPECT_POINT_NEAR(leader->Knee(), 40, 14, 1e-12);

    FiredEvents().clear();
    leader->SetGeomSnapshot(undo.data());
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_POINT_NEAR(leader->origin, 0, 0, 0);
    EXPECT_POINT_NEAR(leader->textPoint, 20, 10, 0);
    EXPECT_POINT_NEAR(leader->Knee(), 17, 10, 0);
    EXPECT_EQ(leader->LandingDistance(), 3);
}

TEST_F(LeaderTest, TransformsMoveBothPointsAndMirrorLeavesTheLeader)
{
    KxDbLeader* leader = Make(u"", {1, 1}, {5, 3}, 2);
    FiredEvents().clear();
    leader->Move({1, 1});
    EXPECT_EQ(FiredEvents(), ModifiedOnly());
    leader->Scale(nullptr, 2, 3);
    EXPECT_POINT_NEAR(leader->origin, 4, 6, 1e-12);
    EXPECT_POINT_NEAR(leader->textPoint, 12, 12, 1e-12);
    EXPECT_DOUBLE_EQ(leader->LandingDistance(), 4);
    leader->Scale(nullptr, -1, 1); // a mirroring scale keeps the landing outside the text
    EXPECT_DOUBLE_EQ(leader->LandingDistance(), 4);
    leader->UpdateGeometry();
    EXPECT_POINT_NEAR(leader->Knee(), -8, 12, 1e-12);

    const CGePoint base(0, 0);
    leader->Rotate(&base, kPi / 2);
    EXPECT_POINT_NEAR(leader->origin, -6, -4, 1e-12);
    EXPECT_POINT_NEAR(leader->textPoint, -12, -12, 1e-12);
    leader->UpdateGeometry();
    EXPECT_POINT_NEAR(leader->Knee(), -8, -12, 1e-12); // the landing stays horizontal

    const CGePoint before = leader->origin;
    leader->Mirror(CGeLine(CGePoint(0, 0), CGePoint(1, 1)));
    EXPECT_POINT_NEAR(leader->origin, before.x, before.y, 0);
    EXPECT_FALSE(leader->Explode(nullptr, nullptr));

    // A stretch moves only the points inside its windows, without events.
    block->Selection().AddStretchRect(-7, -5, -5, -3);
    FiredEvents().clear();
    leader->Stretch(CGeRect(), {1, 0});
    EXPECT_POINT_NEAR(leader->origin, -5, -4, 1e-12);
    EXPECT_POINT_NEAR(leader->textPoint, -12, -12, 1e-12);
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(LeaderTest, PropertyRowsTextsAndValues)
{
    KxDbLeader* leader = Make(u"AB");
    EXPECT_EQ(leader->GetSubCount(), 12);
    struct Row {
        int row, id, kind;
    };
    for (Row r : {Row{1, kxPropLeaderText, kPropKindLongText}, Row{2, kxPropLeaderStyle, kPropKindChoice},
                  Row{3, kxPropLeaderAlignment, kPropKindSwitch}, Row{4, kxPropLeaderOriginX, kPropKindText},
                  Row{9, kxPropLeaderVertical, kPropKindSwitch}, Row{11, kxPropEntZ, kPropKindText}}) {
        KxPropDesc row;
        ASSERT_TRUE(leader->ListProps(r.row, row));
        EXPECT_EQ(row.id, r.id);
        EXPECT_EQ(row.kind, r.kind);
        EXPECT_EQ(row.readOnly, 0);
    }
    KxPropDesc row;
    ASSERT_TRUE(leader->ListProps(3, row));
    EXPECT_EQ(row.choiceCaptions[2], GetLangText(u"PROP_RIGHT"));
    ASSERT_TRUE(leader->ListProps(2, row));
    EXPECT_NE(std::find(row.choices.begin(), row.choices.end(), Style().Serial()), row.choices.end());
    EXPECT_FALSE(leader->ListProps(12, row));

    std::u16string text;
    ASSERT_TRUE(leader->GetPropText(kxPropLeaderLandingDistance, text));
    EXPECT_EQ(text, u"3.0");
    EXPECT_TRUE(leader->SetPropText(kxPropLeaderVertical, u"1"));
    EXPECT_TRUE(leader->DimFlags() & kLeaderVertical);
    ASSERT_TRUE(leader->GetPropText(kxPropLeaderVertical, text));
    EXPECT_EQ(text, u"1");
    EXPECT_TRUE(leader->SetPropText(kxPropLeaderOriginX, u"-2.5"));
    EXPECT_EQ(leader->origin.x, -2.5);
    EXPECT_FALSE(leader->SetPropText(kxPropLeaderAlignment, u"3"));
    EXPECT_FALSE(leader->SetPropText(kxPropLeaderKneeX, u"1"));

    // A vertical landing put as a byte reads back and lands below the text for an arrow below it.
    ValueCells().boolValue = false;
    ASSERT_TRUE(leader->PutProp(kxPropLeaderVertical, PropCellKind::Bool));
    ValueCells().boolValue = true;
    ASSERT_TRUE(leader->PutProp(kxPropLeaderVertical, PropCellKind::Bool));
    ClearValueCells();
    ASSERT_TRUE(leader->GetProp(kxPropLeaderVertical));
    EXPECT_TRUE(ValueCells().boolValue);
    leader->UpdateGeometry();
    ASSERT_TRUE(leader->GetProp(kxPropLeaderLandingEndY));
    EXPECT_NEAR(ValueCells().floatValue, 10 - leader->text.TotalHeight() / 2 - kGap, 1e-9);
    ASSERT_TRUE(leader->GetProp(kxPropLeaderKneeX));
    EXPECT_DOUBLE_EQ(ValueCells().floatValue, 20);
    ASSERT_TRUE(leader->GetProp(kxPropLeaderTextWidth));
    EXPECT_EQ(ValueCells().floatValue, leader->text.ActualWidth());
    EXPECT_FALSE(leader->PutProp(kxPropLeaderKneeX, PropCellKind::Float));
    EXPECT_FALSE(leader->GetProp(kxPropDimOverride));

    KxDbDimStyle* second = drawing->DimStyles().Add(u"Fine");
    ASSERT_NE(second, nullptr);
    SetTextCell(u"fine");
    ASSERT_TRUE(leader->PutProp(kxPropLeaderStyle, PropCellKind::Text));
    EXPECT_EQ(leader->DimStyle(), second);
    ClearValueCells();
    ASSERT_TRUE(leader->GetProp(kxPropLeaderStyle));
    EXPECT_EQ(TextCell(), u"Fine");
}

TEST_F(LeaderTest, TheDisplayDrawsTextLineAndArrowheadInTheirParts)
{
    KxDbLeader* leader = Make(u"{\\C1;A}B");
    auto drawn = DrawnDimParts(*drawing, leader);
    EXPECT_EQ(drawn.count(kDimPartText), 1u);
    EXPECT_EQ(drawn.count(kLeaderItemColour + 1), 1u) << "the red character in a part of its own";
    EXPECT_EQ(leader->GetColor(nullptr, int(kLeaderItemColour + 1)), ResolveColorRGB(IndexColor(1), nullptr));
    ASSERT_EQ(drawn.count(kDimPartArrow), 0u) << "the arrowhead is drawn as part of the line";
    const auto& line = drawn.at(kDimPartLine);
    ASSERT_EQ(line.paths.size(), 2u);
    ASSERT_EQ(line.paths[0].size(), 3u);
    CGePoint start;
    start.Set(kArrowSize * std::cos(leader->ArrowDirection()), kArrowSize * std::sin(leader->ArrowDirection()));
    EXPECT_POINT_NEAR(line.paths[0][0], start.x, start.y, 1e-9); // the line starts at the arrowhead's end
    EXPECT_POINT_NEAR(line.paths[0][1], leader->Knee().x, leader->Knee().y, 1e-12);
    EXPECT_POINT_NEAR(line.paths[0][2], leader->LandingEnd().x, leader->LandingEnd().y, 1e-12);
    EXPECT_POINT_NEAR(line.paths[1][0], 0, 0, 1e-12); // the arrowhead's tip
    EXPECT_EQ(line.filledShapes, 1);

    // No landing: straight from the arrowhead to the landing end. A negative gap frames the text.
    Style().values.textGap = -kGap;
    Style().values.leaderArrow = 19;
    ASSERT_TRUE(leader->SetLandingDistance(0));
    drawn = DrawnDimParts(*drawing, leader);
    const auto& framed = drawn.at(kDimPartLine).paths;
    ASSERT_EQ(framed.size(), 2u);
    EXPECT_EQ(framed[0].size(), 5u);
    ASSERT_EQ(framed[1].size(), 2u);
    EXPECT_POINT_NEAR(framed[1][0], 0, 0, 1e-12);
    EXPECT_POINT_NEAR(framed[1][1], leader->LandingEnd().x, leader->LandingEnd().y, 1e-12);
}

class LeaderRecordTest : public LeaderTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(LeaderRecordTest, TheLeaderRoundTrips)
{
    OtherBlock();
    other->BindTextStyleFonts();
    KxDbLeader* leader = Make(u"Hello {\\C2;world}", {1, 2}, {-20, 10}, 1.5);
    leader->SetLandingFlags(2);
    ASSERT_TRUE(leader->SetAlignment(KxDbLeader::kRight));
    auto* copy = dynamic_cast<KxDbLeader*>(RoundTrip(*leader, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->DimFlags(), kLeaderCorner);
    EXPECT_EQ(copy->Alignment(), KxDbLeader::kRight);
    EXPECT_EQ(copy->text.Text(), leader->text.Text());
    EXPECT_POINT_NEAR(copy->origin, 1, 2, 0);
    EXPECT_POINT_NEAR(copy->textPoint, -20, 10, 0);
    EXPECT_EQ(copy->LandingDistance(), 1.5);
    EXPECT_NE(copy->text.style, nullptr);
    EXPECT_TRUE(copy->HasFlag(kEntFlagRefresh));
    copy->RefreshGeometry();
    leader->UpdateGeometry();
    EXPECT_POINT_NEAR(copy->Knee(), leader->Knee().x, leader->Knee().y, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Forms, LeaderRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(LeaderTest, OldRecordsCarryTheirElevationAndOverLongTextsFail)
{
    struct Case {
        int version;
        size_t textLength;
        bool loads;
    };
    for (Case c : {Case{53, 3, true}, Case{48, 3, true}, Case{63, kMaxTextStringLength, true},
                   Case{63, kMaxTextStringLength + 1, false}}) {
        SCOPED_TRACE(c.version);
        bool answer = false;
        KxDbEntity* read = ReadKindRecord(
            kEntLeader, c.version,
            [&](CVyStream& s) {
                WriteRecordIdField(s, c.version, int64_t(OtherBlock()->Drawing()->DimStyles().Active()->id));
                s.WriteInt4(int32_t(kLeaderVertical));
                for (double v : {1.0, 2.0, 3.0, 4.0, 0.5})
                    s.WriteFloat8(v);
                if (c.version < 54)
                    s.WriteFloat8(2.5);
                s.WriteText(std::u16string(c.textLength, u'x'));
                s.WriteInt1(1);
            },
            answer);
        EXPECT_EQ(answer, c.loads);
        if (!c.loads)
            continue;
        auto* leader = dynamic_cast<KxDbLeader*>(read);
        ASSERT_NE(leader, nullptr);
        EXPECT_DOUBLE_EQ(leader->Z(), c.version < 54 ? 2.5 : 4);
        EXPECT_POINT_NEAR(leader->textPoint, 3, 4, 0);
        EXPECT_EQ(leader->LandingDistance(), 0.5);
        EXPECT_EQ(leader->Alignment(), 1);
        EXPECT_EQ(leader->DimFlags(), kLeaderVertical);
        EXPECT_EQ(leader->text.Text().size(), c.textLength);
    }
}

TEST_F(LeaderTest, CopiesKeepEverythingAndFindTheirStylesInAnotherDrawing)
{
    KxDbDimStyle* fine = drawing->DimStyles().Add(u"Fine");
    ASSERT_NE(fine, nullptr);
    fine->SetTextStyle(Style().TextStyle());
    KxDbLeader* leader = Make(u"copy me", {1, 1}, {10, 10}, 2);
    leader->SetDimStyle(fine);
    leader->SetLandingFlags(1);
    ASSERT_TRUE(leader->SetAlignment(KxDbLeader::kLeft));
    leader->UpdateGeometry();

    auto* same = dynamic_cast<KxDbLeader*>(leader->Clone(block));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->DimStyle(), fine);
    EXPECT_EQ(same->text.Text(), u"copy me");
    EXPECT_EQ(same->Alignment(), KxDbLeader::kLeft);
    EXPECT_EQ(same->DimFlags(), kLeaderVertical);
    EXPECT_POINT_NEAR(same->Knee(), leader->Knee().x, leader->Knee().y, 0);

    auto* moved = dynamic_cast<KxDbLeader*>(leader->CloneToDrawing(OtherBlock()));
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(moved->DimStyle(), nullptr);
    EXPECT_EQ(moved->DimStyle()->Drawing(), other.get());
    EXPECT_EQ(moved->DimStyle()->Name(), u"Fine");
    ASSERT_NE(moved->text.style, nullptr);
    EXPECT_EQ(moved->text.style->Drawing(), other.get());
    EXPECT_EQ(moved->text.style->Name(), leader->text.style->Name());
}

TEST_F(LeaderTest, ADrawingFileWithLeadersLoads)
{
    Make(u"one", {0, 0}, {5, 5}, 1)->SetLandingFlags(3);
    Make(u"two", {9, 9}, {1, 1}, 0);
    const std::u16string path = scratch.WidePath("leaders.kxd");
    ASSERT_TRUE(drawing->SaveFile(path, nullptr, 0, nullptr));
    KxDbDrawing back;
    ASSERT_TRUE(back.LoadFile(path, nullptr));
    const auto* first = dynamic_cast<const KxDbLeader*>(back.ModelSpace()->FirstEntity());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text.Text(), u"one");
    EXPECT_EQ(first->DimFlags(), kLeaderVertical | kLeaderCorner);
    const auto* second = dynamic_cast<const KxDbLeader*>(first->NextEntity());
    ASSERT_NE(second, nullptr);
    EXPECT_POINT_NEAR(second->origin, 9, 9, 0);
}

} // namespace

} // namespace leader_test
