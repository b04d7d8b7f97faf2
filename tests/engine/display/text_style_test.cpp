/*
 * Checks how a display list hands out text styles and turns them into fonts. DispGetTextStyle
 * looks a style up by its values and adds one to the list when none matches, so the tests compare
 * pointers and ids to tell a found style from a new one. MakeLogFont then derives a font
 * description from a style for a height in pixels and a view angle in degrees, and the tests open
 * or select that font to measure real glyphs. The last test follows the fonts through a paint,
 * from CreateFonts to DeleteFonts on the same canvas.
 */
#include "display/text_style.h"

#include "display/display_builders.h"
#include "foundation/ge_angle.h"
#include "platform/fonts/font_face.h"
#include "text_image_test_support.h"

#include <cmath>

namespace disp_test {
namespace text_style_test {
namespace {

// The style bytes with everything off. A 1 in the first byte gives weight 700 instead of 400, and
// the other three switch on italic, underline and strike-out between them.
constexpr uint8_t kPlain[4] = {0, 0, 0, 0};

using TextStyle = DisplayObjectTest;

TEST_F(TextStyle, SameValuesGiveTheSameStyle)
{
    CDispTStyle* first = DispGetTextStyle(list, u"DejaVu Sans", 2.5, 1.0, 0, kPlain);
    EXPECT_EQ(first->id, 1u);
    EXPECT_EQ(list.defaultTextStyle, first);
    // The factors 1.0, 0 and -3 are all kept as 0, so the three calls find one style. Without that
    // folding the same look would be stored several times.
    EXPECT_EQ(first->widthFactor, 0) << "1.0 is the natural width";
    EXPECT_EQ(DispGetTextStyle(list, u"DejaVu Sans", 2.5, 0, 0, kPlain), first);
    EXPECT_EQ(DispGetTextStyle(list, u"DejaVu Sans", 2.5, -3, 0, kPlain), first);

    const uint8_t bold[4] = {1, 0, 0, 0};
    const uint8_t struck[4] = {0, 0, 0, 1};
    struct Case {
        const char16_t* face;
        double height;
        double widthFactor;
        double angle;
        const uint8_t* bytes;
    };
    // Each row differs from the first style in a single value, so a lookup that ignored that value
    // would answer an existing style. The seven rows must get the ids 2 to 8 in order.
    const Case others[] = {
        {u"DejaVu Serif", 2.5, 1, 0, kPlain}, {u"DejaVu Sans", 2.6, 1, 0, kPlain},
        {u"DejaVu Sans", -2.5, 1, 0, kPlain}, {u"DejaVu Sans", 2.5, 0.8, 0, kPlain},
        {u"DejaVu Sans", 2.5, 1, 15, kPlain}, {u"DejaVu Sans", 2.5, 1, 0, bold},
        {u"DejaVu Sans", 2.5, 1, 0, struck},
    };
    uint64_t number = 1;
    for (const Case& c : others) {
        CDispTStyle* style = DispGetTextStyle(list, c.face, c.height, c.widthFactor, c.angle, c.bytes);
        EXPECT_EQ(style->id, ++number);
        // Asking again must find the style just made. A second copy would also use up an id and
        // put the next row's number out of step.
        EXPECT_EQ(DispGetTextStyle(list, c.face, c.height, c.widthFactor, c.angle, c.bytes), style);
    }
    EXPECT_EQ(list.defaultTextStyle, first);

    // Face names keep 63 characters.
    const std::u16string longName(70, u'x');
    // The 70-character name is cut before the lookup as well as in the stored style, so the name
    // of 63 characters finds the same one.
    CDispTStyle* cut = DispGetTextStyle(list, longName, 1, 0, 0, kPlain);
    EXPECT_EQ(cut->faceName.size(), 63u);
    EXPECT_EQ(DispGetTextStyle(list, longName.substr(0, 63), 1, 0, 0, kPlain), cut);

    list.Clear();
    EXPECT_EQ(list.defaultTextStyle, nullptr);
    EXPECT_EQ(DispGetTextStyle(list, u"DejaVu Sans", 2.5, 1.0, 0, kPlain)->id, 1u) << "numbers start again";
}

// The top of the "I" in a font, in pixels above the baseline.
int CapitalHeight(const platform::FontSpec& spec)
{
    // A face that can't be opened answers 0, which fails the height comparisons instead of
    // dereferencing null.
    const auto face = platform::FontFace::Open(spec.face, spec.height, spec.weight, spec.italic);
    return face ? face->Outline(U'I')->metrics.originY : 0;
}

TEST_F(TextStyle, FontsStandCapitalsAtTheTextHeight)
{
    for (const char16_t* face : {u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono"}) {
        SCOPED_TRACE(std::string(face, face + std::char_traits<char16_t>::length(face)));
        CDispTStyle* style = DispGetTextStyle(list, face, 2.5, 0, 0, kPlain);
        EXPECT_GT(style->capFactor, 0.5);
        EXPECT_LT(style->capFactor, 0.9);
        for (const double pixels : {12.0, 40.0, 100.0})
            EXPECT_NEAR(CapitalHeight(style->MakeLogFont(pixels, 0)), pixels, 1) << pixels;
    }

    // A fixed-pixel style is as high at every scale.
    CDispTStyle* fixed = DispGetTextStyle(list, u"DejaVu Sans", -20, 0, 0, kPlain);
    // The sign of the height is only a switch: -20 is kept as 20 with fixedPixel set, and the
    // pixel height passed to MakeLogFont then has no effect.
    EXPECT_TRUE(fixed->fixedPixel);
    EXPECT_EQ(fixed->height, 20);
    EXPECT_EQ(fixed->MakeLogFont(3, 0), fixed->MakeLogFont(3000, 0));
    EXPECT_NEAR(CapitalHeight(fixed->MakeLogFont(3, 0)), 20, 1);

    // Tiny and huge heights stay drawable.
    CDispTStyle* plain = DispGetTextStyle(list, u"DejaVu Sans", 1, 0, 0, kPlain);
    EXPECT_EQ(plain->MakeLogFont(0.01, 0).height, 1);
    EXPECT_EQ(plain->MakeLogFont(1e12, 0).height, CDispTStyle::kMaxFontPixels);
}

TEST_F(TextStyle, WidthFactorWidensTheAverageCharacter)
{
    CDispTStyle* natural = DispGetTextStyle(list, u"DejaVu Sans", 1, 0, 0, kPlain);
    CDispTStyle* doubled = DispGetTextStyle(list, u"DejaVu Sans", 1, 2, 0, kPlain);
    EXPECT_EQ(natural->MakeLogFont(100, 0).width, 0);
    platform::Canvas dc;
    dc.SelectFont(platform::Font(natural->MakeLogFont(100, 0)));
    const int naturalWidth = dc.TextExtent(u"Veldra survey").width;
    dc.SelectFont(platform::Font(doubled->MakeLogFont(100, 0)));
    const int doubledWidth = dc.TextExtent(u"Veldra survey").width;
    // The tolerance is 3 percent of the natural width: a text 700 pixels wide must come out
    // between 1379 and 1421 when doubled.
    EXPECT_NEAR(doubledWidth, 2.0 * naturalWidth, 0.03 * naturalWidth);
}

TEST_F(TextStyle, FontDescription)
{
    const uint8_t bold[4] = {1, 0, 0, 0};
    const uint8_t decorated[4] = {0, 1, 1, 1};
    CDispTStyle* turned = DispGetTextStyle(list, u"DejaVu Sans", 1, 0, 30, kPlain);
    // Escapement counts tenths of a degree: 30 - (-10) = 40 degrees gives 400, and 30 - 0.04 =
    // 29.96 degrees gives 299.6, rounded to 300.
    EXPECT_EQ(turned->MakeLogFont(10, -10).escapement, 400) << "the view's turn is taken off";
    EXPECT_EQ(turned->MakeLogFont(10, 30).escapement, 0);
    EXPECT_EQ(turned->MakeLogFont(10, 0.04).escapement, 300) << "rounded to a tenth";
    const platform::FontSpec plainSpec = turned->MakeLogFont(10, 0);
    EXPECT_EQ(plainSpec.face, u"DejaVu Sans");
    EXPECT_EQ(plainSpec.weight, 400);
    EXPECT_FALSE(plainSpec.italic || plainSpec.underline || plainSpec.strikeOut);
    EXPECT_EQ(DispGetTextStyle(list, u"DejaVu Sans", 1, 0, 0, bold)->MakeLogFont(10, 0).weight, 700);
    const platform::FontSpec decoratedSpec =
        DispGetTextStyle(list, u"DejaVu Sans", 1, 0, 0, decorated)->MakeLogFont(10, 0);
    EXPECT_TRUE(decoratedSpec.italic && decoratedSpec.underline && decoratedSpec.strikeOut);
}

TEST_F(TextStyle, FontsLiveForOnePaint)
{
    CDispTStyle* small = DispGetTextStyle(list, u"DejaVu Sans", 2, 0, 0, kPlain);
    CDispTStyle* large = DispGetTextStyle(list, u"DejaVu Serif", 8, 0, 45, kPlain);
    // At half a unit a pixel the heights 2 and 8 become 4 and 16 pixels, and the list's quarter
    // turn in radians reaches MakeLogFont as -90 degrees.
    list.unitsPerPixel = 0.5;
    list.SetRotation(kPi / 2);
    // Set to a real colour so that the reset by CreateFonts can be seen.
    list.textColor = 0x123456;
    platform::Canvas dc;
    const platform::Font before(platform::FontSpec{u"DejaVu Sans Mono", 13});
    dc.SelectFont(before);
    dc.SetBackgroundMode(platform::BackgroundMode::Opaque);

    list.CreateFonts(dc);
    ASSERT_TRUE(small->font && large->font);
    EXPECT_EQ(small->font->Spec(), small->MakeLogFont(4, -90));
    EXPECT_EQ(large->font->Spec(), large->MakeLogFont(16, -90));
    EXPECT_EQ(dc.CurrentFont(), *large->font) << "the last style's font is selected";
    // The list points at the font inside the style, so the pointer must be cleared when
    // DeleteFonts drops that font.
    EXPECT_EQ(list.currentFont, &*large->font);
    EXPECT_EQ(list.textColor, CDispList::kNoTextColor);
    EXPECT_EQ(dc.GetBackgroundMode(), platform::BackgroundMode::Transparent);

    list.DeleteFonts(dc);
    EXPECT_FALSE(small->font || large->font);
    // The canvas gets back the font it had before CreateFonts, not a default one.
    EXPECT_EQ(dc.CurrentFont(), before);
    EXPECT_EQ(list.currentFont, nullptr);
}

} // namespace
}  // namespace text_style_test
} // namespace disp_test
