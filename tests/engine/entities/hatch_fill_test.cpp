// Hatch patterns from definition text and pattern files, and the fill generated from them.
#include "entities/hatch.h"
#include "entities/hatch_pattern_file.h"

#include "entities/entity_creation.h"
#include "foundation/engine_folders.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_cells.h"
#include "platform/core/utf.h"

#include "entity_test_support.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using kx::CGePoint;
using kx::KxDbHatch;
using kx::KxHatchDash;

class HatchFillTest : public EntityTest {
protected:
    // A hatch of the given loops (each a list of corners) and definition text, at scale 1 and angle 0.
    KxDbHatch* MakeHatch(const std::vector<std::vector<CGePoint>>& loops, std::u16string_view definition)
    {
        KxDbHatch* hatch = kx::NewHatch(*block);
        hatch->BoundaryStart();
        for (const auto& loop : loops) {
            for (const CGePoint& point : loop)
                hatch->BoundaryPoint(point);
            hatch->BoundaryEndLoop();
        }
        hatch->BoundaryEnd();
        EXPECT_TRUE(hatch->SetPattern(1, 0, u"", definition));
        return hatch;
    }

    static std::vector<CGePoint> Square(double x, double y, double side)
    {
        return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    }

    // Writes a pattern file in the scratch folder and answers its path.
    std::u16string PatternFile(const std::string& text)
    {
        std::ofstream(scratch.Path("patterns.pat"), std::ios::binary) << text;
        return scratch.WidePath("patterns.pat");
    }
};

TEST_F(HatchFillTest, DefinitionTextGivesFamiliesInRadiansWithTheirDashes)
{
    KxDbHatch* hatch = kx::NewHatch(*block);
    ASSERT_TRUE(hatch->ParsePattern(u"45, 0,0, 0,3.175\r\n0, 1,2, 0.5,1, 2,-1, 0\nxx\n30, 0,0, 0,1, 1,2,3,4,5,6,7,8"));
    const auto& lines = hatch->PatternLines();
    ASSERT_EQ(lines.size(), 3u) << "a line of 3 characters or fewer is no family";
    EXPECT_FALSE(hatch->IsSolid());
    EXPECT_NEAR(lines[0].angle, kx::kPi / 4, 1e-12);
    EXPECT_EQ(lines[0].dy, 3.175);
    EXPECT_EQ(lines[0].dashCount, 0);
    EXPECT_EQ(lines[1].x0, 1);
    EXPECT_EQ(lines[1].y0, 2);
    EXPECT_EQ(lines[1].dx, 0.5);
    ASSERT_EQ(lines[1].dashCount, 3);
    EXPECT_EQ(lines[1].dashes[1], -1);
    EXPECT_EQ(lines[1].totalDashLength, 3);
    EXPECT_EQ(lines[2].dashCount, KxDbHatch::kMaxTextDashes) << "dashes past six are ignored";
    EXPECT_EQ(hatch->PatternSize(), 6);
    EXPECT_TRUE(hatch->IsCustom());
    EXPECT_EQ(hatch->GetPatternName(), u"CUSTOM");
}

TEST_F(HatchFillTest, DefinitionTextEdgeCases)
{
    KxDbHatch* hatch = kx::NewHatch(*block);
    EXPECT_FALSE(hatch->ParsePattern(u"45"));
    EXPECT_TRUE(hatch->IsSolid());

    std::u16string many;
    for (int k = 0; k < 23; ++k)
        many += u"0, 0,0, 0," + platform::Utf8ToUtf16(std::to_string(k + 1)) + u"\n";
    ASSERT_TRUE(hatch->ParsePattern(many));
    ASSERT_EQ(hatch->PatternLines().size(), 22u);
    EXPECT_EQ(hatch->PatternLines().back().dy, 22);

    // An angle that does not read repeats the previous one; a dash that does not read is a dot.
    ASSERT_TRUE(hatch->ParsePattern(u"30, 0,0, 0,1\nx, 0,0, 0,1, 2,y"));
    ASSERT_EQ(hatch->PatternLines().size(), 2u);
    EXPECT_NEAR(hatch->PatternLines()[1].angle, kx::kPi / 6, 1e-12);
    ASSERT_EQ(hatch->PatternLines()[1].dashCount, 2);
    EXPECT_EQ(hatch->PatternLines()[1].dashes[1], 0);
}

TEST_F(HatchFillTest, PatternTextRoundTripsThroughTheTextCell)
{
    KxDbHatch* hatch = kx::NewHatch(*block);
    ASSERT_TRUE(hatch->ParsePattern(u"45, 0,0, 0,3.175\n0, 0,0, 0,1, 2,-1"));
    ASSERT_TRUE(hatch->GetPatternText());
    const std::u16string text(kx::TextCell());
    EXPECT_EQ(text, u"45.0, 0.0,0.0, 0.0,3.175\n0.0, 0.0,0.0, 0.0,1.0,  2.0,-1.0");
    KxDbHatch* copy = kx::NewHatch(*block);
    ASSERT_TRUE(copy->ParsePattern(text));
    ASSERT_EQ(copy->PatternLines().size(), 2u);
    EXPECT_NEAR(copy->PatternLines()[0].angle, kx::kPi / 4, 1e-9);
    EXPECT_EQ(copy->PatternLines()[1].dashes[0], 2);
}

TEST_F(HatchFillTest, PatternFileFindsTheNamedDefinitionOnly)
{
    const std::u16string path = PatternFile("; patterns\n"
                                            "*NAME\n"
                                            "90, 0,0, 0,9\n"
                                            "*NAME,the one\n"
                                            "0, 0,0, 0,1\n"
                                            "; a comment inside\n"
                                            "90, 0,0, 0,2\n"
                                            "\n"
                                            "45, 0,0, 0,5\n"
                                            "*OTHER,\n"
                                            "30, 0,0, 0,1\n");
    std::u16string definition;
    ASSERT_TRUE(kx::ReadPatternDefinitionFromFile(path, u"NAME", definition));
    EXPECT_EQ(definition, u"0, 0,0, 0,1\n90, 0,0, 0,2\n") << "the comment is skipped, the empty line ends it";
    EXPECT_FALSE(kx::ReadPatternDefinitionFromFile(path, u"name", definition)) << "letter case counts";
    EXPECT_FALSE(kx::ReadPatternDefinitionFromFile(path, u"MISSING", definition));
    EXPECT_FALSE(kx::ReadPatternDefinitionFromFile(scratch.WidePath("none.pat"), u"NAME", definition));

    KxDbHatch* hatch = kx::NewHatch(*block);
    ASSERT_TRUE(hatch->LoadPatternFromFile(u"OTHER", path, true));
    EXPECT_EQ(hatch->GetPatternName(), u"OTHER");
    EXPECT_EQ(hatch->PatternLines().size(), 1u);
    EXPECT_FALSE(hatch->LoadPatternFromFile(u"MISSING", path, false));
    EXPECT_EQ(hatch->GetPatternName(), u"OTHER") << "kept without the solid switch";
    EXPECT_FALSE(hatch->LoadPatternFromFile(u"MISSING", path, true));
    EXPECT_TRUE(hatch->IsSolid());
}

TEST_F(HatchFillTest, TheEnginesPatternFileHoldsItsPatterns)
{
    // The file is copied beside the engine, which is this executable here.
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    kx::InitEngineFolders(platform::Utf8ToUtf16(folder.string()));
    for (const char16_t* name : {u"HORIZONTAL", u"DIAGONAL", u"CROSSED", u"GRID", u"DASHED", u"DOTTED", u"BRICKS",
                                 u"BETON", u"GRAVIER", u"SABLE", u"HERBE", u"EAU", u"TERRE", u"CROIX"}) {
        KxDbHatch* hatch = MakeHatch({Square(0, 0, 10)}, u"");
        ASSERT_TRUE(hatch->LoadPatternFromFile(name, u"hatches.pat", true)) << platform::Utf16ToUtf8(name);
        hatch->UpdateFill();
        EXPECT_GT(hatch->DashCount(), 0) << platform::Utf16ToUtf8(name);
    }
}

TEST_F(HatchFillTest, SquareGivesOnePiecePerLineBetweenItsSides)
{
    KxDbHatch* hatch = MakeHatch({Square(0, 0, 10)}, u"0, 0,0, 0,1");
    const auto& dashes = hatch->Dashes();
    ASSERT_EQ(dashes.size(), 10u) << "lines at y = 0.00002 + k, k = 0..9";
    for (const KxHatchDash& dash : dashes) {
        EXPECT_NEAR(std::fmin(dash.start.x, dash.end.x), 0, 1e-9);
        EXPECT_NEAR(std::fmax(dash.start.x, dash.end.x), 10, 1e-9);
    }
}

TEST_F(HatchFillTest, SquareWithAHoleGivesTwoPiecesPerLineThroughTheHole)
{
    KxDbHatch* hatch = MakeHatch({Square(0, 0, 10), Square(3, 3, 4)}, u"0, 0,0, 0,1");
    int through = 0, beside = 0;
    for (const KxHatchDash& dash : hatch->Dashes()) {
        const double y = dash.start.y;
        const double length = std::fabs(dash.end.x - dash.start.x);
        if (y > 3 && y < 7) {
            EXPECT_NEAR(length, 3, 1e-6);
            ++through;
        } else {
            EXPECT_NEAR(length, 10, 1e-6);
            ++beside;
        }
    }
    EXPECT_EQ(through, 8) << "four lines cross the hole, two pieces each";
    EXPECT_EQ(beside, 6);
}

TEST_F(HatchFillTest, DashesAndDotsFollowTheSequence)
{
    KxDbHatch* dashed = MakeHatch({Square(0, 0, 30)}, u"0, 0,0, 0,1, 2,-1");
    for (const KxHatchDash& dash : dashed->Dashes()) {
        if (dash.start.x > 0.1 && dash.end.x < 29.9) {
            EXPECT_NEAR(dash.start.DistanceTo(dash.end), 2, 1e-6);
        }
    }

    KxDbHatch* dotted = MakeHatch({Square(0, 0, 30)}, u"0, 0,0, 0,1, 0,-1");
    std::vector<double> row;
    for (const KxHatchDash& dash : dotted->Dashes()) {
        EXPECT_TRUE(dash.IsDot());
        if (dash.start.y < 1)
            row.push_back(dash.start.x);
    }
    ASSERT_GT(row.size(), 25u);
    for (size_t k = 1; k < row.size(); ++k)
        EXPECT_NEAR(row[k] - row[k - 1], 1, 1e-6) << "dots spaced one unit apart";
}

TEST_F(HatchFillTest, ScaleIsClampedToTheBoundarysSize)
{
    struct Case {
        double side, scale, expected;
    };
    const Case cases[] = {
        {1000, 0.01, 0.2},   // 100000 pattern units across: clamped to 5000
        {10, 100, 10.0 / 3}, // a tenth of a unit across: clamped to 3
        {10, 1, 1},          // within the range
    };
    for (const Case& c : cases) {
        KxDbHatch* hatch = MakeHatch({Square(0, 0, c.side)}, u"0, 0,0, 0,1");
        ASSERT_TRUE(hatch->SetScale(c.scale));
        hatch->UpdateFill();
        EXPECT_NEAR(hatch->GetScale(), c.expected, 1e-12) << c.side << " at " << c.scale;
    }
}

TEST_F(HatchFillTest, DegeneratePatternsEndWithoutHangingOrDividingByZero)
{
    // Dashes that are all dots give the walk nothing to advance by: one dot per span.
    KxDbHatch* dots = MakeHatch({Square(0, 0, 10)}, u"0, 0,0, 0,1, 0,0");
    EXPECT_EQ(dots->DashCount(), 10);
    // A pattern of zeros has no size and no spacing: the scale stays and no line is drawn.
    KxDbHatch* zeros = MakeHatch({Square(0, 0, 10)}, u"0, 0,0, 0,0");
    EXPECT_EQ(zeros->PatternSize(), 0);
    EXPECT_EQ(zeros->GetScale(), 1);
    EXPECT_EQ(zeros->DashCount(), 0);
    // A boundary without extent keeps the scale.
    KxDbHatch* flat = MakeHatch({{{0, 0}, {5, 0}, {10, 0}}}, u"0, 0,0, 0,1");
    EXPECT_EQ(flat->GetScale(), 1);
}

TEST_F(HatchFillTest, FillsBeyondTheBudgetAreDroppedAsTooDenseInBoundedWork)
{
    struct Case {
        const char16_t* definition;
        bool tooDense;
    };
    std::u16string sixFamilies;
    for (int k = 0; k < 6; ++k)
        sixFamilies += u"0, 0,0, 0,2, 2e-4,-2e-4\n";
    const Case cases[] = {
        // One huge dash sets the scale clamp: the other family's dashes become billionths of the
        // boundary (this made 20000 lines of 100000 pieces each).
        {u"0, 0,0, 0,1, 1e9,-1\n0, 0,0, 0,1, 1,-1", true},
        // Dashes a few hundred-thousandths of the spacing.
        {u"0, 0,0, 0,1, 3e-5,-3e-5", true},
        // Families within the budget one by one but not together.
        {sixFamilies.c_str(), true},
        {u"0, 0,0, 0,2, 2e-4,-2e-4", false},
        // A huge dash alone: 20000 lines a few billionths apart, a few pieces each.
        {u"0, 0,0, 0,1, 1e9,-1,1,-1", false},
        {u"0, 0,0, 0,1, 2,-1", false},
    };
    for (const Case& c : cases) {
        KxDbHatch* hatch = MakeHatch({Square(0, 0, 10)}, c.definition);
        const std::string label = platform::Utf16ToUtf8(c.definition);
        EXPECT_EQ(hatch->IsTooDense(), c.tooDense) << label;
        if (c.tooDense)
            EXPECT_EQ(hatch->DashCount(), 0) << label;
        else
            EXPECT_GT(hatch->DashCount(), 0) << label;
        EXPECT_LE(size_t(hatch->DashCount()), KxDbHatch::kMaxFillPieces) << label;
    }
    // A fill within the budget again clears the mark.
    KxDbHatch* hatch = MakeHatch({Square(0, 0, 10)}, u"0, 0,0, 0,1, 3e-5,-3e-5");
    ASSERT_TRUE(hatch->IsTooDense());
    ASSERT_TRUE(hatch->SetPattern(1, 0, u"", u"0, 0,0, 0,1"));
    EXPECT_FALSE(hatch->IsTooDense());
    EXPECT_EQ(hatch->DashCount(), 10);
}

TEST_F(HatchFillTest, CustomPatternCallsTakeAtMostEightDashesAndAHundredFamilies)
{
    KxDbHatch* hatch = MakeHatch({Square(0, 0, 10)}, u"");
    hatch->PatternStart();
    const double dashes[kx::kPatternDashes] = {1, -1, 1, -1, 1, -1, 1, -1};
    ASSERT_TRUE(hatch->PatternLine(dashes, 0, 0, 0, 0, 1, 40));
    EXPECT_EQ(hatch->PatternLines()[0].dashCount, kx::kPatternDashes);
    EXPECT_EQ(hatch->PatternLines()[0].totalDashLength, 8);
    for (int k = 1; k < KxDbHatch::kMaxCustomFamilies; ++k)
        ASSERT_TRUE(hatch->PatternLine(dashes, 0, 0, 0, 0, 1, 2));
    EXPECT_FALSE(hatch->PatternLine(dashes, 0, 0, 0, 0, 1, 2));
    EXPECT_TRUE(hatch->IsSolid()) << "until the end of the pattern";
    hatch->PatternEnd();
    EXPECT_FALSE(hatch->IsSolid());
    EXPECT_EQ(hatch->PatternSize(), 1);
    hatch->UpdateFill();
    EXPECT_GT(hatch->DashCount(), 0);
}

TEST_F(HatchFillTest, AFillMadeWithoutACountIsTheFillMadeAfterOne)
{
    // 200 lines of 0.05-unit dashes: the square's four sides bound its steps within the budget, so it
    // is made at once; the same square with thirty points down each side could give thirty spans a
    // line, which only a count settles.
    const std::u16string_view dashes = u"0, 0,0, 0,0.05, 0.05,-0.05";
    std::vector<CGePoint> manySided = {{0, 0}, {10, 0}};
    for (int k = 1; k < 30; ++k)
        manySided.push_back({10, k / 3.0});
    manySided.push_back({10, 10});
    manySided.push_back({0, 10});
    for (int k = 29; k > 0; --k)
        manySided.push_back({0, k / 3.0});
    const KxDbHatch* bounded = MakeHatch({Square(0, 0, 10)}, dashes);
    const KxDbHatch* counted = MakeHatch({manySided}, dashes);
    ASSERT_FALSE(bounded->IsTooDense());
    ASSERT_FALSE(counted->IsTooDense());
    ASSERT_GT(bounded->DashCount(), 15000);
    ASSERT_EQ(bounded->DashCount(), counted->DashCount());
    for (size_t k = 0; k < bounded->Dashes().size(); ++k) {
        ASSERT_LT(bounded->Dashes()[k].start.DistanceTo(counted->Dashes()[k].start), 1e-9) << k;
        ASSERT_LT(bounded->Dashes()[k].end.DistanceTo(counted->Dashes()[k].end), 1e-9) << k;
    }
    // Room for at most twice the pieces is kept, however the room was taken.
    EXPECT_LE(bounded->Dashes().capacity(), 2 * bounded->Dashes().size());
    EXPECT_LE(counted->Dashes().capacity(), 2 * counted->Dashes().size());
}

TEST_F(HatchFillTest, RotatedPatternAndRotatedHatchAgree)
{
    // A 90-degree family is a 0-degree family in a hatch turned a quarter: same number of pieces.
    // (The square lies off the lines, which lean a little from the vertical.)
    KxDbHatch* vertical = MakeHatch({Square(0.5, 0.5, 10)}, u"90, 0,0, 0,1");
    KxDbHatch* turned = MakeHatch({Square(0.5, 0.5, 10)}, u"0, 0,0, 0,1");
    turned->SetAngle(kx::kHalfPi);
    turned->UpdateFill();
    EXPECT_EQ(vertical->DashCount(), 10);
    EXPECT_EQ(turned->DashCount(), 10);
    for (const KxHatchDash& dash : turned->Dashes())
        EXPECT_NEAR(std::fabs(dash.end.y - dash.start.y), 10, 1e-6);
}

} // namespace
