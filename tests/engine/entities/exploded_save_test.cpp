// The exploded save: a drawing of every kind written as points, lines, arcs and circles, block
// references followed, texts as the strokes of their glyphs, and read back from the file.
#include "database/block_table.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "entities/arc.h"
#include "entities/block_ref.h"
#include "entities/circle.h"
#include "entities/ellipse.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/mtext.h"
#include "entities/point.h"
#include "entities/polyline.h"
#include "entities/text.h"
#include "foundation/color_value.h"
#include "foundation/engine_options.h"
#include "foundation/font.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_glyph.h"

#include "text_test_support.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace kx;

// Coordinates to six places, without a sign for zero.
std::string Num(double value)
{
    char text[32];
    // Rounding a tiny negative value gives minus zero, and adding 0.0 turns that into plus zero.
    // Thus -1e-9 becomes -0.001, then -0.0, then 0.0, and prints as "0.000000". Without this step,
    // equal points could differ as text by a minus sign.
    std::snprintf(text, sizeof text, "%.6f", std::round(value * 1e6) / 1e6 + 0.0);
    return text;
}

std::string Pt(const CGePoint& p)
{
    return Num(p.x) + "," + Num(p.y);
}

std::string Utf8(std::u16string_view text)
{
    // Each 16-bit unit is narrowed to one char, so this holds for ASCII text only, which the layer
    // names of these tests are.
    return std::string(text.begin(), text.end());
}

// What a piece is, where it lies, and its layer and colour.
std::string Describe(const KxDbEntity& entity)
{
    // The blanks at both ends matter: "line" plus this owner has to give the same text that Line()
    // builds from an owner without blanks, since the tests compare whole strings.
    const std::string owner =
        " " + Utf8(entity.Layer() ? entity.Layer()->Name() : u"?") + " " + std::to_string(entity.Color()) + " ";
    switch (entity.TypeCode()) {
    case kEntLine: {
        const auto& line = static_cast<const KxDbLine&>(entity);
        return "line" + owner + Pt(line.Start()) + " " + Pt(line.End());
    }
    case kEntCircle: {
        const auto& circle = static_cast<const KxDbCircle&>(entity);
        return "circle" + owner + Pt(circle.center) + " r" + Num(circle.radius);
    }
    case kEntArc: {
        const auto& arc = static_cast<const KxDbArc&>(entity);
        return "arc" + owner + Pt(arc.GetStartPoint()) + " " + Pt(arc.GetEndPoint()) + " c" + Pt(arc.center) + " r" +
            Num(arc.radius) + " sweep " + Num(arc.sweep);
    }
    case kEntPoint:
        return "point" + owner + Pt(static_cast<const KxDbPoint&>(entity).Position());
    default:
        // A piece of a kind that the save should not produce gets a text that no expectation
        // holds, so the comparison fails and shows its type code.
        return "kind " + std::to_string(entity.TypeCode()) + owner;
    }
}

// Builds the text that Describe() gives for a line, where owner is the layer name, a blank and the
// colour number, such as "0 " followed by the number of kColorByLayer.
std::string Line(const std::string& owner, const CGePoint& a, const CGePoint& b)
{
    return "line " + owner + " " + Pt(a) + " " + Pt(b);
}

// Supplies a source drawing with three special layers and the means to save it exploded, reopen it
// and compare the pieces as text. A test fills the model space, calls SaveAndReopen(), then checks
// the returned texts and the layers of `back`.
class ExplodedSaveTest : public TextFontTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the layers below are added to the drawing it
        // prepares.
        TextFontTest::SetUp();
        // The exact chain lengths in the reference test rest on this value: a stretched full
        // circle gives 4 * 8 = 32 lines and a stretched quarter arc gives 8.
        CurrentOptions().splineSegments = 8;
        // As the checks on the reopened layer show, 50 is the lineweight, the first flag locks the
        // layer and the second turns it on. Being locked does not keep its entities out of the
        // exploded copy.
        walls = drawing->Layers().Add(u"Walls", IndexColor(1), nullptr, 50, true, true);
        notes = drawing->Layers().Add(u"Notes", IndexColor(2), nullptr, 18, false, true);
        // This is what keeps entities on the layer, and whole references on it, out of the
        // exploded copy. The layer itself is on.
        notes->SetPrintable(false);
        // Off, but not barred from printing: the second test expects a line on it to be saved, and
        // the layer to come back still off.
        dark = drawing->Layers().Add(u"Dark", IndexColor(4), nullptr, 25, false, false);
    }

    // The exploded copy, saved to a drawing file and read back; the pieces described in order.
    std::vector<std::string> SaveAndReopen()
    {
        KxDbDrawing exploded;
        // The steps are checked with EXPECT because the function returns a value, and the ASSERT
        // macros of GoogleTest work only in functions returning void.
        EXPECT_TRUE(KxDbDrawing::SaveExploded(*drawing, exploded));
        const std::u16string path = scratch.WidePath("exploded.kxd");
        EXPECT_TRUE(exploded.SaveFile(path, nullptr, 0, nullptr));
        EXPECT_TRUE(back.LoadFile(path, nullptr));
        std::vector<std::string> pieces;
        // The tests address pieces by index, so they depend on the model space keeping the order
        // in which the source entities were added.
        for (const KxDbEntity* entity = back.ModelSpace()->FirstEntity(); entity; entity = entity->NextEntity())
            pieces.push_back(Describe(*entity));
        return pieces;
    }

    KxDbText* AddText(KxDbBlock& into, std::u16string_view string, const CGePoint& at, double height)
    {
        KxDbText* text = NewText(into);
        // The expected strokes are computed from the same string and height, so a refusal by
        // either setter has to show up here and not as a puzzling difference in coordinates later.
        EXPECT_TRUE(text->SetText(string));
        EXPECT_TRUE(text->SetHeight(height));
        text->SetPosition(at);
        return text;
    }

    // The strokes of the character's glyph (a stroke font: straight segments from point to point,
    // contour by contour), each glyph point placed by `place`.
    std::vector<std::string> Strokes(char16_t c, const std::string& owner,
                                     const std::function<CGePoint(const CGePoint&)>& place) const
    {
        // Glyph points are in units of the text height with the insertion point as origin, so
        // `place` has to apply the height, the position and any block placement.
        const KxGlyph* glyph = style->Font()->GetGlyph(c);
        EXPECT_NE(glyph, nullptr);
        EXPECT_FALSE(glyph->HasFlags()) << "the built-in fonts are made of strokes";
        std::vector<std::string> lines;
        size_t index = 0;
        for (int32_t size : glyph->contourSizes) {
            // A contour of n points gives n - 1 segments, and one of a single point gives none.
            // With sizes {2, 2} the lines join points 0-1 and 2-3, never 1-2, because index moves
            // on by the whole contour.
            for (int32_t k = 1; k < size; ++k)
                lines.push_back(Line(owner, place(glyph->points[index + k - 1]), place(glyph->points[index + k])));
            index += size_t(size);
        }
        // An empty result would let the callers' comparisons pass without having compared a
        // stroke.
        EXPECT_FALSE(lines.empty());
        return lines;
    }

    // Lines from `first` on that follow each other end to start, all of the owner; their count.
    static size_t ChainOf(const std::vector<std::string>& pieces, size_t first, const std::string& owner,
                          const std::function<void(double x, double y)>& checkPoint)
    {
        size_t k = first;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The blank after the owner keeps colour 1 from matching colour 10. The chain ends
        // at the first piece of another kind, layer or colour.
        for (; k < pieces.size() && pieces[k].rfind("line " + owner + " ", 0) == 0; ++k) {
            double x1, y1, x2, y2;
            const std::string coordinates = pieces[k].substr(("line " + owner + " ").size());
            EXPECT_EQ(std::sscanf(coordinates.c_str(), "%lf,%lf %lf,%lf", &x1, &y1, &x2, &y2), 4) << pieces[k];
            checkPoint(x1, y1);
            checkPoint(x2, y2);
            // What follows the last blank of the previous piece is its end point, and what
            // precedes the first blank here is the start point. Both went through Num(), so
            // comparing them as text is enough.
            if (k > first) {
                EXPECT_EQ(pieces[k - 1].substr(pieces[k - 1].rfind(' ') + 1),
                          coordinates.substr(0, coordinates.find(' ')))
                    << "a chain, at " << k;
            }
        }
        // Zero when the piece at `first` does not belong to the owner. Whether the chain closes is
        // left to the caller to check.
        return k - first;
    }

    KxDbLayer* walls = nullptr;
    KxDbLayer* notes = nullptr;
    KxDbLayer* dark = nullptr;
    // Kept in the fixture so that its layers can still be examined after SaveAndReopen() has
    // returned the pieces.
    KxDbDrawing back;
};

// Entities that leave pieces are added first and those that leave none after them. The first six
// pieces can then be compared by index, the ellipse starts at index 6, and the text strokes have
// to take up exactly what remains.
TEST_F(ExplodedSaveTest, EveryKindReopensAsPointsLinesArcsCirclesAndTextStrokes)
{
    KxDbLayer* zero = static_cast<KxDbLayer*>(drawing->Layers().FindByName(u"0"));
    // A colour set by hand lets the end of the test tell whether layer 0 of the copy took over the
    // source's colour.
    zero->SetColor(IndexColor(6));
    KxDbLine* line = AddLinePts(*block, {0, 0}, {10, 5});
    line->SetLayer(walls);
    line->SetColor(IndexColor(3));
    AddCircleAt(*block, {3, 3}, true, 2)->SetColor(kColorByLayer);
    // Starts at angle 0.5 and sweeps 1.5, so the expected end point below lies at angle 2.0.
    AddArcCenter(*block, {1, 1}, 4, 0.5, 1.5)->SetColor(0x123456);
    KxDbPoint* point = AddPoint(*block, {7, 8});
    point->SetLayer(walls);
    point->SetColor(IndexColor(7));
    KxDbPolyline* polyline = NewPolyline(*block);
    // The 1 is a bulge, the tangent of a quarter of the included angle, so this segment is a half
    // circle: from (0, 0) to (4, 0) with centre (2, 0), radius 2 and sweep pi. The next segment
    // has bulge 0 and becomes a line.
    polyline->AddVertex({0, 0}, 1, 0, 0);
    polyline->AddVertex({4, 0}, 0, 0, 0);
    polyline->AddVertex({4, 3}, 0, 0, 0);
    polyline->SetColor(IndexColor(4));
    AddEllipse(*block, {20, 0}, 2, 1, 0, 0, 0)->SetColor(IndexColor(5));
    AddText(*block, u"T", {5, 5}, 2)->SetColor(IndexColor(2));
    // A style that hides its texts leaves nothing, as does a text of blanks.
    KxDbTextStyle* hiding = drawing->TextStyles().Add(u"Hiding", u"");
    hiding->styleFlag = 1;
    AddText(*block, u"hidden", {0, 0}, 1)->SetTextStyle(hiding);
    AddText(*block, u"   ", {0, 0}, 1);
    // Kinds that are not taken apart, an erased line and a line on a layer that does not print.
    AddXline(*block, {0, 0}, 1, false);
    AddRect(*block, {0, 0}, 0, 4, 2, 0, 0);
    NewHatch(*block);
    NewMText(*block)->SetText(u"multi");
    NewTextWin(*block);
    NewArcText(*block);
    NewAttDef(*block);
    NewImageRef(*block);
    JoinViewport(*block);
    AddBezier(*block, {0, 0}, {10, 0}, kPi / 4, 7 * kPi / 4);
    AddFace(*block, {0, 0, 1}, {4, 0, 2}, {4, 3, 3}, 4);
    NewMline(*block);
    AddDimRot(*block, {0, 0}, {4, 0}, {2, 3}, 0);
    AddDimAli(*block, {0, 0}, {3, 4}, {0, 10});
    AddDimRad(*block, {0, 0}, {2, 0}, {3, 1});
    AddDimDia(*block, {0, 0}, {2, 0}, {3, 1});
    AddDimOrd(*block, {1, 1}, {3, 4}, true);
    AddDimAng(*block, {0, 0}, {4, 0}, {0, 4}, {2, 2}, 0.5);
    AddLeader(*block, {0, 0}, {3, 3}, u"note", 1);
    NewCustom(*block, 999);
    AddLinePts(*block, {1, 1}, {2, 2})->Erase(true);
    AddLinePts(*block, {1, 1}, {2, 2})->SetLayer(notes);

    const std::vector<std::string> pieces = SaveAndReopen();
    const std::string byLayer = std::to_string(kColorByLayer);
    const std::vector<std::string> expected = {
        Line("Walls " + std::to_string(IndexColor(3)), {0, 0}, {10, 5}),
        "circle 0 " + byLayer + " 3.000000,3.000000 r2.000000",
        "arc 0 " + std::to_string(0x123456) + " " + Pt({1 + 4 * std::cos(0.5), 1 + 4 * std::sin(0.5)}) + " " +
            Pt({1 + 4 * std::cos(2.0), 1 + 4 * std::sin(2.0)}) + " c1.000000,1.000000 r4.000000 sweep 1.500000",
        "point Walls " + std::to_string(IndexColor(7)) + " 7.000000,8.000000",
        "arc 0 " + std::to_string(IndexColor(4)) +
            " 0.000000,0.000000 4.000000,0.000000 c2.000000,0.000000 "
            "r2.000000 sweep 3.141593",
        Line("0 " + std::to_string(IndexColor(4)), {4, 0}, {4, 3}),
    };
    // Has to stop the test when there are fewer pieces, since the range below reads six of them.
    ASSERT_GE(pieces.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.begin() + 6), expected);

    // The ellipse: a closed chain of lines on its outline.
    const std::string ellipseOwner = "0 " + std::to_string(IndexColor(5));
    const size_t chain = ChainOf(pieces, 6, ellipseOwner, [](double x, double y) {
        // Semi-axes are 2 and 1 about (20, 0); the start (22, 0) gives 4 / 4 + 0 = 1. The
        // tolerance leaves room for coordinates rounded to six places.
        EXPECT_NEAR((x - 20) * (x - 20) / 4 + y * y, 1, 1e-5) << x << "," << y;
    });
    // Also guards the accesses below, which need a chain that is not empty.
    ASSERT_GE(chain, 32u);
    EXPECT_EQ(pieces[6].substr(0, pieces[6].rfind(' ')), "line " + ellipseOwner + " 22.000000,0.000000");
    // The chain fills indexes 6 to 5 + chain, so this is the end point of its last line.
    EXPECT_EQ(pieces[5 + chain].substr(pieces[5 + chain].rfind(' ') + 1), "22.000000,0.000000") << "closed";

    // The text: the strokes of its glyph, height 2 from (5, 5).
    const std::vector<std::string> strokes = Strokes(u'T', "0 " + std::to_string(IndexColor(2)), [](const CGePoint& p) {
        // A glyph point (0.5, 1) lands on (6, 7).
        return CGePoint(5 + 2 * p.x, 5 + 2 * p.y);
    });
    ASSERT_EQ(pieces.size(), 6 + chain + strokes.size()) << "nothing from the other kinds";
    EXPECT_EQ(std::vector<std::string>(pieces.begin() + long(6 + chain), pieces.end()), strokes);

    // The layers: those used, made like the source's; layer 0 in the source's colour.
    EXPECT_EQ(static_cast<KxDbLayer*>(back.Layers().FindByName(u"0"))->Color(), IndexColor(6));
    // Found under another letter case, while the name itself keeps the spelling of the source.
    auto* wallsBack = static_cast<KxDbLayer*>(back.Layers().FindByName(u"WALLS"));
    ASSERT_NE(wallsBack, nullptr);
    EXPECT_EQ(wallsBack->Name(), u"Walls");
    EXPECT_EQ(wallsBack->Color(), IndexColor(1));
    EXPECT_EQ(wallsBack->Lineweight(), 50);
    EXPECT_FALSE(wallsBack->IsUnlocked());
    EXPECT_TRUE(wallsBack->IsOn());
    EXPECT_EQ(back.Layers().FindByName(u"Notes"), nullptr);
    EXPECT_EQ(back.Layers().FindByName(u"Dark"), nullptr);
}

// The fixture block holds a circle, a quarter arc, a line on Notes, a nested reference and a text,
// and is placed four times. Pieces come placement by placement and in block order within each, so
// k walks through the first, stretched placement and `expected` gathers the rest.
TEST_F(ExplodedSaveTest, ReferencedEntitiesKeepTheirOwnLayersAndColoursThroughEveryPlacement)
{
    KxDbLayer* refs = drawing->Layers().Add(u"Refs", IndexColor(6), nullptr, 25, false, true);
    KxDbBlock* inner = drawing->Blocks().Add(nullptr, u"Inner");
    AddLinePts(*inner, {0, 0}, {1, 1})->SetLayer(dark);
    KxDbBlock* fixture = drawing->Blocks().Add(nullptr, u"Fixture");
    KxDbCircle* circle = AddCircleAt(*fixture, {0, 0}, false, 1);
    circle->SetLayer(walls);
    circle->SetColor(IndexColor(3));
    // The colour has to stay "by block" in the copy; it is not replaced by the colour 5 of the
    // reference.
    AddArcCenter(*fixture, {0, 0}, 1, 0, kPi / 2)->SetColor(kColorByBlock);
    AddLinePts(*fixture, {0, 0}, {1, 0})->SetLayer(notes);
    AddBlockRefAt(*fixture, {0, 2}, 1, 1, 0, inner);
    AddText(*fixture, u"T", {0, 0}, 1)->SetColor(IndexColor(2));
    const auto insert = [&](const CGePoint& at, double sx, double sy, double angle) {
        KxDbBlockRef* reference = AddBlockRefAt(*block, at, sx, sy, angle, fixture);
        reference->SetLayer(refs);
        reference->SetColor(IndexColor(5));
        return reference;
    };
    insert({10, 0}, 4, 1, 0);
    // A block point (x, y) lands on (20 - 2y, 2x), so the nested line from (0, 2) to (1, 3)
    // becomes (16, 0) to (14, 2).
    insert({20, 0}, 2, 2, kPi / 2);
    // A block point (x, y) lands on (30 - x, y): the arc from (1, 0) to (0, 1) now runs from (29,
    // 0) to (30, 1), which makes its sweep negative.
    insert({30, 0}, -1, 1, 0);
    insert({40, 0}, 1, 1, 0)->SetLayer(notes);

    const std::vector<std::string> pieces = SaveAndReopen();
    const std::string wallsOwner = "Walls " + std::to_string(IndexColor(3));
    const std::string byBlockOwner = "0 " + std::to_string(kColorByBlock);
    const std::string darkOwner = "Dark " + std::to_string(kColorByLayer);
    const std::string textOwner = "0 " + std::to_string(IndexColor(2));
    std::vector<std::string> expected;
    const auto add = [&](const std::vector<std::string>& more) {
        expected.insert(expected.end(), more.begin(), more.end());
    };

    // Stretched 4 by 1: the circle becomes 4 x SPLINESEGS lines on the ellipse it is drawn as, the
    // arc SPLINESEGS lines for its quarter turn; the pieces keep the layer and colour of the
    // entities they come from, not the reference's.
    size_t k = 0;
    EXPECT_EQ(ChainOf(pieces, k, wallsOwner,
                      [](double x, double y) { EXPECT_NEAR((x - 10) * (x - 10) / 16 + y * y, 1, 1e-5); }),
              32u);
    EXPECT_EQ(pieces[k].substr(0, pieces[k].rfind(' ')), "line " + wallsOwner + " 14.000000,0.000000");
    EXPECT_EQ(pieces[k + 31].substr(pieces[k + 31].rfind(' ') + 1), "14.000000,0.000000") << "closed";
    k += 32;
    EXPECT_EQ(ChainOf(pieces, k, byBlockOwner,
                      [](double x, double y) { EXPECT_NEAR((x - 10) * (x - 10) / 16 + y * y, 1, 1e-5); }),
              8u);
    EXPECT_EQ(pieces[k].substr(0, pieces[k].rfind(' ')), "line " + byBlockOwner + " 14.000000,0.000000");
    // The arc ends at (0, 1) in the block, which the placement takes to (10 + 4 * 0, 1).
    EXPECT_EQ(pieces[k + 7].substr(pieces[k + 7].rfind(' ') + 1), "10.000000,1.000000");
    k += 8;
    ASSERT_LT(k, pieces.size());
    // Inner sits at (0, 2) in the fixture, so its line runs from (0, 2) to (1, 3) there, and the
    // stretch by 4 at (10, 0) makes that (10, 2) to (14, 3).
    EXPECT_EQ(pieces[k++], Line(darkOwner, {10, 2}, {14, 3})) << "the nested reference, chained";
    const std::vector<std::string> stretched =
        Strokes(u'T', textOwner, [](const CGePoint& p) { return CGePoint(10 + 4 * p.x, p.y); });
    ASSERT_LE(k + stretched.size(), pieces.size());
    EXPECT_EQ(std::vector<std::string>(pieces.begin() + long(k), pieces.begin() + long(k + stretched.size())),
              stretched);
    k += stretched.size();

    // Doubled and turned a quarter: a circle and an arc twice as large.
    add({"circle " + wallsOwner + " 20.000000,0.000000 r2.000000",
         "arc " + byBlockOwner + " 20.000000,2.000000 18.000000,0.000000 c20.000000,0.000000 r2.000000 sweep 1.570796",
         Line(darkOwner, {16, 0}, {14, 2})});
    add(Strokes(u'T', textOwner, [](const CGePoint& p) { return CGePoint(20 - 2 * p.y, 2 * p.x); }));
    // Mirrored: the arc turns the other way between the mirrored ends.
    add({"circle " + wallsOwner + " 30.000000,0.000000 r1.000000",
         "arc " + byBlockOwner + " 29.000000,0.000000 30.000000,1.000000 c30.000000,0.000000 r1.000000 sweep -1.570796",
         Line(darkOwner, {30, 2}, {29, 3})});
    add(Strokes(u'T', textOwner, [](const CGePoint& p) { return CGePoint(30 - p.x, p.y); }));
    // Nothing from the reference on the layer that does not print.
    EXPECT_EQ(std::vector<std::string>(pieces.begin() + long(std::min(k, pieces.size())), pieces.end()), expected);

    auto* darkBack = static_cast<KxDbLayer*>(back.Layers().FindByName(u"Dark"));
    ASSERT_NE(darkBack, nullptr);
    EXPECT_FALSE(darkBack->IsOn());
    EXPECT_EQ(darkBack->Color(), IndexColor(4));
    EXPECT_EQ(darkBack->Lineweight(), 25);
    EXPECT_EQ(back.Layers().FindByName(u"Notes"), nullptr);
    EXPECT_EQ(back.Layers().FindByName(u"Refs"), nullptr) << "no piece is on the references' layer";
}

} // namespace
