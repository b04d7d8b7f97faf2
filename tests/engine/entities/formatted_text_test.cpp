// The formatted text's format codes, stacks, wrapping and alignment, measured with the engine's
// built-in stroke fonts.
#include "entities/formatted_text.h"

#include "database/text_style.h"
#include "database/text_style_table.h"
#include "foundation/builtin_fonts.h"
#include "foundation/font.h"
#include "foundation/font_manager.h"
#include "foundation/ge_angle.h"

#include "text_test_support.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace formatted_text_test {

namespace {

using namespace kx;

TEST(FormatParameterTest, ReadsUpToTheSemicolon)
{
    const struct {
        const char16_t* text;
        int length;
        const char16_t* parameter;
        size_t end; // where the position stands afterwards
    } cases[] = {
        {u"\\H2.5;A", 3, u"2.5", 6}, {u"\\H;A", 0, u"", 3}, // empty: the semicolon is consumed
        {u"\\H2.5", 0, u"", 5},                             // the end first
        {u"\\H2\\PA", 0, u"", 3},                           // a backslash first
        {u"\\H2{A;", 0, u"", 3},                            // a brace first
        {u"\\H2}A;", 0, u"", 3},
    };
    for (const auto& c : cases) {
        size_t position = 2;
        std::u16string parameter = u"old";
        EXPECT_EQ(ReadFormatParameter(c.text, position, parameter), c.length) << std::u16string(c.text).size();
        EXPECT_EQ(parameter, c.parameter);
        EXPECT_EQ(position, c.end);
    }
    // 80 characters at most.
    const std::u16string eighty = u"\\F" + std::u16string(80, u'a') + u";";
    size_t position = 2;
    std::u16string parameter;
    EXPECT_EQ(ReadFormatParameter(eighty, position, parameter), 80);
    const std::u16string longer = u"\\F" + std::u16string(81, u'a') + u";";
    position = 2;
    EXPECT_EQ(ReadFormatParameter(longer, position, parameter), 0);
    EXPECT_EQ(position, 82u);
}

TEST(FormatParameterTest, StackedTextSplitsAtItsSeparators)
{
    const struct {
        const char16_t* text;
        const char16_t *upper, *lower;
        int kind;
        size_t end;
    } cases[] = {
        {u"1/2;x", u"1", u"2", 1, 4}, {u"a^b", u"a", u"b", 0, 3},    {u"3#4;", u"3", u"4", 2, 4},
        {u"12;", u"12", u"", -1, 3},  {u"1/2^3;", u"1", u"3", 0, 6}, // a later separator starts the lower part again
    };
    for (const auto& c : cases) {
        size_t position = 0;
        std::u16string upper, lower;
        int kind = 9;
        const int kept = ParseStackedText(c.text, position, upper, lower, kind);
        EXPECT_EQ(kept, int(upper.size() + lower.size()));
        EXPECT_EQ(upper, c.upper);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(position, c.end);
    }
    size_t position = 0;
    std::u16string upper, lower;
    int kind = 0;
    ParseStackedText(std::u16string(40, u'9') + u"/" + std::u16string(35, u'8'), position, upper, lower, kind);
    EXPECT_EQ(upper.size(), 30u);
    EXPECT_EQ(lower.size(), 30u);
}

class FormattedTextTest : public TextFontTest {
protected:
    void SetUp() override
    {
        TextFontTest::SetUp();
        text.style = style;
    }

    const std::vector<KxLayoutItem>& LayOut(std::u16string_view string)
    {
        EXPECT_TRUE(text.SetText(string));
        text.Layout();
        return text.Items();
    }
    // The codes laid out, a line feed between lines.
    std::u16string Codes(std::u16string_view string)
    {
        std::u16string codes;
        int line = 0;
        for (const KxLayoutItem& item : LayOut(string)) {
            for (; line < item.line; ++line)
                codes += u'\n';
            codes += char16_t(item.code);
        }
        return codes;
    }
    double Advance(char16_t c, double size = 1) const { return style->Font()->GetGlyph(c)->advance * size; }
    double Width(char16_t c, double size = 1) const { return style->Font()->GetGlyph(c)->width * size; }

    KxMText text;
};

TEST_F(FormattedTextTest, FormatAndPercentCodesBecomeCharacters)
{
    const struct {
        const char16_t* typed;
        const char16_t* laid;
    } cases[] = {
        {u"100%%%", u"100%"},
        {u"%%c%%C", u"\u2205\u2205"},
        {u"45%%d", u"45\u00B0"},
        {u"%%p1", u"\u00B11"},
        {u"%%065%%0651", u"AA1"},
        {u"%%256", u"%%256"}, // beyond a byte: the first percent sign as it is
        {u"%%000", u"%%000"},
        {u"%%o%%uX", u"%%o%%uX"}, // O and U are no codes here
        {u"a%%", u"a%%"},
        {u"a\\", u"a"}, // a backslash at the end is dropped
        {u"\\\\\\{x\\}", u"\\{x}"},
        {u"{a}{b", u"ab"},
        {u"\\\\{a}", u"\\{a"}, // a brace after a backslash is an ordinary character
        {u"caf\\U+00E9", u"caf\u00E9"},
        {u"\\U+41zzq", u"Aq"}, // seven characters go, the leading digits read
        {u"\\U+zzz", u"+zzz"}, // no number: the backslash and letter go
        {u"\\U+41", u"U+41"},  // fewer than three characters after the plus sign
        {u"\\Xy", u"Xy"},      // an unknown code: only the backslash goes
        {u"\\M+1234", u"M+1234"},
        {u"a\\Tskip;b\\Trest", u"ab"},
        {u"a\\~b",
         u"a\x01"
         u"b"},
        {u"\\H2;\\W0.5;\\Q10;\\C1;\\A1;\\Fsimplex;\\L\\O\\l\\oA", u"A"},
        {u"\\H;\\Hx;\\Fsimplex|b0;A", u"A"},
        {u"\\H2\\PA", u"\nA"}, // the missing parameter ends at the backslash
        {u"\\Hbad words\\PA", u"\nA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Codes(c.typed), c.laid) << std::u16string(c.typed).size() << " " << Codes(c.typed).size();
}

TEST_F(FormattedTextTest, LineBreaksAndAnEmptyString)
{
    EXPECT_EQ(Codes(u"a\\Pb\\p;c\\pxi1,l2;d\\p;e"), u"a\nb\ncd\ne");
    EXPECT_EQ(text.LineCount(), 4);
    EXPECT_EQ(Codes(u"a\\P\\P"), u"a"); // breaks at the end are dropped
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_TRUE(LayOut(u"").empty());
    EXPECT_EQ(text.LineCount(), 0);
    EXPECT_EQ(text.TotalHeight(), 0);
    EXPECT_TRUE(LayOut(u"\\P\\H2;").empty());
}

TEST_F(FormattedTextTest, CodesSetTheItemValuesAndBracesRestoreThem)
{
    text.height = 2;
    text.oblique = 0.1;
    const std::vector<KxLayoutItem>& items =
        LayOut(u"A{\\H3;\\W2;\\Q20;\\C3;\\Fcomplex;\\LB}C\\H0.5x;\\C999;\\Fnowhere;D\\Q;\\Hjunk;\\Wjunk;E\\Hinf;F");
    ASSERT_EQ(items.size(), 6u);
    KxFont* complex = FindFont(u"complex");
    ASSERT_NE(complex, nullptr);
    ASSERT_NE(complex, style->Font());
    const struct {
        double height, width, oblique;
        int colour, flags;
        KxFont* font;
    } expected[] = {
        {2, 1, 0.1, 0, 0, style->Font()},
        {3, 2, 20 * kRadiansPerDegree, 3, kLayoutUnderline, complex},
        {2, 1, 20 * kRadiansPerDegree, 0, 0, style->Font()}, // the oblique angle stays after the group
        {1, 1, 20 * kRadiansPerDegree, 0, 0, style->Font()}, // a font that is missing gives the base font
        {1, 1, 0.1, 0, 0, style->Font()},
        {1, 1, 0.1, 0, 0, style->Font()}, // an infinite height is refused
    };
    double pen = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        SCOPED_TRACE(k);
        const KxLayoutItem& item = items[k];
        EXPECT_FLOAT_EQ(item.height, float(expected[k].height));
        EXPECT_FLOAT_EQ(item.widthFactor, float(expected[k].width));
        EXPECT_FLOAT_EQ(item.oblique, float(expected[k].oblique));
        EXPECT_EQ(item.colour, expected[k].colour);
        EXPECT_EQ(item.flags, expected[k].flags);
        EXPECT_EQ(item.font, expected[k].font);
        const KxGlyph* glyph = item.font->GetGlyph(item.code);
        const double size = expected[k].height * expected[k].width;
        EXPECT_FLOAT_EQ(item.width, float(size * glyph->width));
        EXPECT_FLOAT_EQ(item.advance, float(size * glyph->advance));
        EXPECT_NEAR(item.x, pen, 1e-5);
        pen += item.advance;
    }

    // The line switches come back as they were at the opening brace; char spacing adds to advances.
    text.charSpacing = 0.5;
    const std::vector<KxLayoutItem>& lines = LayOut(u"\\OA{\\L\\oB}C");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].flags, kLayoutOverline);
    EXPECT_EQ(lines[1].flags, kLayoutUnderline);
    EXPECT_EQ(lines[2].flags, kLayoutOverline);
    EXPECT_FLOAT_EQ(lines[0].advance, float(2 * (Advance(u'A') + 0.5)));
}

TEST_F(FormattedTextTest, StacksPlaceTheirPartsAndBars)
{
    text.height = 3;
    const double n = 3, o = 0.333 * n;
    // Hp is the height before the last height code: 6 here, then 3.
    const struct {
        const char16_t* typed;
        double upper, lower, bar; // raises; NAN: no bar
    } cases[] = {
        {u"1\\S1/2;", o, 0, o / 2},
        {u"1\\S1^2;", o, 0, NAN},
        {u"\\H6;\\H3;1\\A1;\\S1#2;", 3 + o / 2, 3 + o / 2 - o - n, 3},
        {u"\\H6;\\H3;1\\A2;\\S1/2;", 6 - n, 6 - 2 * n - o, 6 - n - o / 2},
        {u"1\\A2;\\S1/2;", 0, -n - o, -o / 2}, // no earlier stack: the bar is still between the parts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::u16string(c.typed).size());
        const std::vector<KxLayoutItem>& items = LayOut(c.typed);
        ASSERT_EQ(items.size(), std::isnan(c.bar) ? 3u : 4u);
        const KxLayoutItem &upper = items[1], &lower = items[2];
        EXPECT_EQ(upper.code, u'1');
        EXPECT_EQ(lower.code, u'2');
        EXPECT_NEAR(upper.yOffset, c.upper, 1e-12);
        EXPECT_NEAR(lower.yOffset, c.lower, 1e-12);
        EXPECT_EQ(upper.x, lower.x); // both parts start at the same pen
        EXPECT_EQ(upper.flags | lower.flags, 0);
        if (std::isnan(c.bar))
            continue;
        const KxLayoutItem& bar = items[3];
        EXPECT_EQ(bar.code, kLayoutFractionBar);
        EXPECT_EQ(bar.font, nullptr);
        EXPECT_EQ(bar.height, 0);
        EXPECT_EQ(bar.x, upper.x);
        EXPECT_NEAR(bar.yOffset, c.bar, 1e-12);
        EXPECT_FLOAT_EQ(bar.width, float(std::max(Width(u'1', n), Width(u'2', n))));
    }
    // The pen goes on after the longer part; blanks count by their advance in a part's length.
    const std::vector<KxLayoutItem>& items = LayOut(u"\\S1 /22;x");
    ASSERT_EQ(items.size(), 6u);
    EXPECT_FLOAT_EQ(items[4].width, float(std::max(Width(u'1', n) + Advance(u' ', n), 2 * Width(u'2', n))));
    EXPECT_NEAR(items[5].x, std::max(Advance(u'1', n) + Advance(u' ', n), 2 * Advance(u'2', n)), 1e-5);
    EXPECT_EQ(Codes(u"a\\S;b\\S/;c"), u"abc");       // nothing to stack, nothing added
    EXPECT_EQ(Codes(u"\\S%%d/\\P;"), u"%%d\\P\x07"); // no codes inside a stack
}

TEST_F(FormattedTextTest, WrapsAtWordsAndDropsTheBlanksBeforeThem)
{
    const double ab = Advance(u'A') + Width(u'B');
    const double aSpaceB = Advance(u'A') + Advance(u' ') + Width(u'B');
    const struct {
        const char16_t* typed;
        double wrap;
        const char16_t* laid;
    } cases[] = {
        {u"AB AB AB", 0, u"AB AB AB"},
        {u"AB AB AB", ab + 0.01, u"AB\nAB\nAB"},
        {u"AB  AB", ab + 0.01, u"AB\nAB"},
        {u"A B AB", aSpaceB + 0.01, u"A B\nAB"}, // blanks inside a line stay
        {u"ABABAB A", ab, u"ABABAB\nA"},         // a word wider than the width overruns it
        {u"A ABABAB", ab, u"A\nABABAB"},         // and moves to a line of its own
        {u"AB A B", ab + 0.01, u"AB\nA\nB"},
        {u"AB A\\~B", ab + 0.01,
         u"AB\nA\x01"
         u"B"}, // a non-breaking space holds the word together
    };
    for (const auto& c : cases) {
        text.wrapWidth = c.wrap;
        EXPECT_EQ(Codes(c.typed), c.laid) << std::u16string(c.typed).size() << " " << c.wrap;
        for (const KxLayoutItem& item : text.Items()) {
            if (item.x == 0) {
                EXPECT_NE(item.code, u' '); // every line starts at x 0 with a character
            }
        }
    }
    // Moved words start their line at 0.
    text.wrapWidth = ab + 0.01;
    const std::vector<KxLayoutItem>& items = LayOut(u"AB AB");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2].line, 1);
    EXPECT_NEAR(items[2].x, 0, 1e-12);
    EXPECT_NEAR(items[3].x, Advance(u'A'), 1e-6);
}

TEST_F(FormattedTextTest, AttachmentsAndLineSpacingPlaceTheLines)
{
    text.height = 2;
    const double h = 2, pitch = h / 0.6;
    const double end0 = Advance(u'A', h) + Width(u'A', h), end1 = Width(u'B', h);
    // Baselines of the two lines and the left edge of each, by attachment.
    const struct {
        int attachment;
        double first, second, x0, x1;
    } cases[] = {
        {0, pitch, 0, 0, 0},
        {1, pitch, 0, -end0 / 2, -end1 / 2},
        {2, pitch, 0, -end0, -end1},
        {3, -h + (h + pitch) / 2, -h - pitch + (h + pitch) / 2, 0, 0},
        {5, -h + (h + pitch) / 2, -h - pitch + (h + pitch) / 2, -end0, -end1},
        {6, -h, -h - pitch, 0, 0},
        {7, -h, -h - pitch, -end0 / 2, -end1 / 2},
        {8, -h, -h - pitch, -end0, -end1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attachment);
        ASSERT_TRUE(text.SetAlignment(c.attachment));
        const std::vector<KxLayoutItem>& items = LayOut(u"AA\\PB");
        ASSERT_EQ(items.size(), 3u);
        EXPECT_NEAR(items[0].y, c.first, 1e-9);
        EXPECT_NEAR(items[2].y, c.second, 1e-9);
        EXPECT_NEAR(items[0].x, c.x0, 1e-6);
        EXPECT_NEAR(items[2].x, c.x1, 1e-6);
        EXPECT_NEAR(text.TotalHeight(), pitch + h, 1e-9);
        EXPECT_NEAR(text.ActualWidth(), end0, 1e-6);
    }
    EXPECT_FALSE(text.SetAlignment(9));
    EXPECT_FALSE(text.SetAlignment(-1));

    // Spacing 2 doubles the pitch; an empty line takes no height; the tallest item sets its line.
    text.SetAlignment(6);
    text.lineSpacing = 2;
    const std::vector<KxLayoutItem>& spaced = LayOut(u"A\\P\\P\\H4;B");
    ASSERT_EQ(spaced.size(), 2u);
    EXPECT_EQ(text.LineCount(), 3);
    EXPECT_NEAR(spaced[1].y, -h - (2 * h / 0.6 - h) - 4, 1e-9);

    // Mirrored: every x negated, extents as before.
    text.lineSpacing = 1;
    text.mirror = 1;
    const std::vector<KxLayoutItem>& mirrored = LayOut(u"AB");
    ASSERT_EQ(mirrored.size(), 2u);
    EXPECT_EQ(mirrored[0].x, 0);
    EXPECT_NEAR(mirrored[1].x, -Advance(u'A', h), 1e-6);
    EXPECT_NEAR(text.ActualWidth(), Advance(u'A', h) + Width(u'B', h), 1e-6);
}

TEST_F(FormattedTextTest, ByStyleValuesAndTheStringLimit)
{
    style->SetHeight(5);
    text.height = 0;
    const std::vector<KxLayoutItem>& items = LayOut(u"A");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].height, 5);
    // Typed line breaks, in any of their forms, become paragraph codes; other control characters go.
    const std::pair<std::u16string, std::u16string> kept[] = {
        {u"a\tb\r\n", u"ab\\P"},
        {u"Nord\r\nSud", u"Nord\\PSud"},
        {u"1\n2\r3\r\n\r\n4", u"1\\P2\\P3\\P\\P4"},
    };
    for (const auto& [typed, stored] : kept) {
        EXPECT_TRUE(text.SetText(typed));
        EXPECT_EQ(text.Text(), stored);
    }
    LayOut(u"Nord\r\nSud");
    EXPECT_EQ(text.LineCount(), 2);
    // The file readers take 2,045 characters: a longer string is refused, not cut.
    EXPECT_TRUE(text.SetText(std::u16string(2045, u'x')));
    EXPECT_FALSE(text.SetText(std::u16string(2046, u'y')));
    EXPECT_EQ(text.Text(), std::u16string(2045, u'x'));
}

} // namespace

} // namespace formatted_text_test
