/*
 * Opens DejaVu faces at given heights and checks their outlines, metrics and character coverage.
 * The height of a glyph is compared with one computed through FreeType directly from the same font
 * file, so the expected value does not come from the code under test. Other checks rest on known
 * traits of the fonts, such as 2048 design units to the em, or a character that Sans has and Serif
 * lacks. The last test covers blank glyphs and files that cannot be opened as fonts.
 */
#include "platform/fonts/font_face.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>

using platform::FontFace;

namespace {

// Off-curve points count too, which agrees with the control box that FreeTypeGlyphTop reads.
double MaxY(const platform::GlyphOutline& glyph)
{
    // Starts far below any real coordinate, so a glyph lying wholly under the baseline still gives
    // its true top.
    double top = -1e300;
    for (const auto& contour : glyph.contours)
        for (const auto& p : contour)
            top = std::max(top, p.y);
    return top;
}

// What FreeType itself says of the top of a glyph, at a cell height of `height` pixels.
double FreeTypeGlyphTop(const platform::InstalledFace& face, char32_t code, int height)
{
    FT_Library library = nullptr;
    FT_Face ft = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, face.file.c_str(), face.indexInFile, &ft), 0);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    // The cell height spans the Windows ascent and descent together, so this is pixels per design
    // unit: were their sum 2500 units, a height of 10000 would give 4. The table belongs to the
    // face and must be read before FT_Done_Face.
    double scale = height / double(os2->usWinAscent + os2->usWinDescent);
    // FT_LOAD_NO_SCALE leaves the outline in design units, so no hinting or pixel rounding spoils
    // the comparison to 1e-9.
    EXPECT_EQ(FT_Load_Char(ft, code, FT_LOAD_NO_SCALE), 0);
    FT_BBox box;
    FT_Outline_Get_CBox(&ft->glyph->outline, &box);
    FT_Done_Face(ft);
    FT_Done_FreeType(library);
    return box.yMax * scale;
}

} // namespace

TEST(FontFace, OutlineOfCapitalIAtHeight10000HasTheHeightFreeTypeReports)
{
    auto sans = FontFace::Open(u"DejaVu Sans", 10000);
    ASSERT_TRUE(sans);
    auto glyph = sans->Outline(U'I');
    ASSERT_TRUE(glyph);
    EXPECT_NEAR(MaxY(*glyph), FreeTypeGlyphTop(sans->Face(), U'I', 10000), 1e-9);
    EXPECT_GT(MaxY(*glyph), 5000); // a capital fills most of the ascent
    EXPECT_LT(MaxY(*glyph), sans->TextMetrics().ascent);

    // "I" is one rectangle: four corners on the curve, the closing line implied.
    ASSERT_EQ(glyph->contours.size(), 1u);
    EXPECT_EQ(glyph->contours[0].size(), 4u);
    for (const auto& p : glyph->contours[0])
        EXPECT_TRUE(p.onCurve);
    // The origin is the top rounded up to a whole pixel: a top of 7290.2 would give 7291.
    EXPECT_EQ(glyph->metrics.originY, static_cast<int>(std::ceil(MaxY(*glyph))));
    EXPECT_EQ(glyph->metrics.blackBoxHeight, glyph->metrics.originY); // it stands on the baseline
    EXPECT_GT(glyph->metrics.cellIncX, glyph->metrics.blackBoxWidth);
}

TEST(FontFace, TextMetricsFollowTheSignOfTheHeight)
{
    auto cell = FontFace::Open(u"DejaVu Sans", 10000);
    // A positive height asks for the whole cell, ascent plus descent; a negative one asks for the
    // em, which is the cell less its internal leading.
    auto em = FontFace::Open(u"DejaVu Sans", -2048);
    ASSERT_TRUE(cell && em);
    const auto& c = cell->TextMetrics();
    EXPECT_EQ(c.height, 10000);
    EXPECT_EQ(c.ascent + c.descent, 10000);
    EXPECT_GT(c.ascent, 3 * c.descent);
    EXPECT_GT(c.internalLeading, 0);
    EXPECT_GT(c.averageCharWidth, 0);
    EXPECT_GT(c.maxCharWidth, c.averageCharWidth);
    EXPECT_EQ(c.externalLeading, 0); // DejaVu's line gap is inside its Windows ascent and descent

    // DejaVu has 2048 design units to the em: at em height 2048 a pixel is a design unit.
    EXPECT_DOUBLE_EQ(em->Scale(), 1.0);
    EXPECT_EQ(em->TextMetrics().height - em->TextMetrics().internalLeading, 2048);
}

TEST(FontFace, CurvedGlyphsStartOnTheCurveAndMissingGlyphsAreReportedMissing)
{
    auto sans = FontFace::Open(u"DejaVu Sans", 1000);
    auto serif = FontFace::Open(u"DejaVu Serif", 1000);
    ASSERT_TRUE(sans && serif);
    // Makes sure that Serif itself was opened: with another face in its place, the checks for
    // missing characters below would prove nothing.
    ASSERT_EQ(serif->Face().family, u"DejaVu Serif");

    EXPECT_TRUE(sans->Covers(U'\u2205'));
    EXPECT_FALSE(serif->Covers(U'\u2205'));
    auto inRanges = [](const FontFace& f, char32_t code) {
        auto ranges = f.UnicodeRanges();
        return std::any_of(ranges.begin(), ranges.end(), [&](const platform::UnicodeRange& r) {
            // A range ends at first + count - 1: with first 65 and count 3, code 67 gives 2 and is
            // inside, 68 gives 3 and is not. The comparison with first comes before the
            // subtraction so that the difference cannot go below zero.
            return code >= r.first && code - r.first < r.count;
        });
    };
    EXPECT_TRUE(inRanges(*sans, U'\u2205'));
    EXPECT_FALSE(inRanges(*serif, U'\u2205'));
    EXPECT_TRUE(inRanges(*serif, U'A'));
    EXPECT_TRUE(inRanges(*serif, U'é'));

    // A missing character draws the face's missing-glyph box, like any other missing character.
    auto missing = serif->Outline(U'\u2205');
    auto alsoMissing = serif->Outline(U'\U0010FFFD');
    ASSERT_TRUE(missing && alsoMissing);
    EXPECT_FALSE(missing->contours.empty());
    EXPECT_EQ(missing->contours.size(), alsoMissing->contours.size());

    auto o = sans->Outline(U'O');
    ASSERT_TRUE(o);
    // The outer edge and the hole are a contour each.
    ASSERT_EQ(o->contours.size(), 2u);
    for (const auto& contour : o->contours) {
        ASSERT_GE(contour.size(), 3u);
        EXPECT_TRUE(contour.front().onCurve);
        EXPECT_TRUE(contour.back().onCurve);
        EXPECT_TRUE(std::any_of(contour.begin(), contour.end(), [](const auto& p) { return !p.onCurve; }));
    }
}

TEST(FontFace, BlankGlyphsAndUnreadableFiles)
{
    auto sans = FontFace::Open(u"DejaVu Sans", 100);
    ASSERT_TRUE(sans);
    auto space = sans->Outline(U' ');
    ASSERT_TRUE(space);
    EXPECT_TRUE(space->contours.empty());
    // A blank glyph has no contours but still reports a black box of one pixel by one, and it
    // still advances the pen.
    EXPECT_EQ(space->metrics.blackBoxWidth, 1);
    EXPECT_EQ(space->metrics.blackBoxHeight, 1);
    EXPECT_GT(space->metrics.cellIncX, 0);

    platform::InstalledFace notAFont;
    notAFont.file = std::string(std::getenv("VELDRA_TEST_DATA")) + "/fonts/fonts.conf";
    // A file that is no font and a path that does not exist both give null, with no fallback face.
    EXPECT_EQ(FontFace::Open(notAFont, 100), nullptr);
    notAFont.file = "/nonexistent/font.ttf";
    EXPECT_EQ(FontFace::Open(notAFont, 100), nullptr);
}
