#include "foundation/builtin_fonts.h"

#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "foundation/font_manager.h"
#include "foundation/font_replacements.h"
#include "platform/core/code_page.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace kx {
namespace {

class BuiltInFontsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineContext(); }
    // As the engine's start-up does it.
    static void StartFonts()
    {
        InitFontLists();
        AddBuiltInFonts();
        ScanFontsAndReplacements();
    }
};

TEST_F(BuiltInFontsTest, ThreeStrokeFontsCoverLatin1AndTheSymbolsOfControlCodes)
{
    EXPECT_TRUE(BuiltInFontResource(108).empty());
    EXPECT_TRUE(BuiltInFontResource(112).empty());
    AddBuiltInFonts();
    const char16_t* names[] = {u"simplex", u"complex", u"monotxt"};
    int index = 0;
    for (const CVyObject* member = LoadedFonts().Head(); member; member = member->Next(), ++index) {
        auto* font = const_cast<KxFont*>(static_cast<const KxFont*>(member));
        ASSERT_LT(index, 3);
        EXPECT_EQ(font->Name(), names[index]);
        EXPECT_EQ(font->FileName(), u"<embedded>");
        EXPECT_EQ(font->Version(), 2);
        EXPECT_EQ(font->DesignHeight(), 10000);
        EXPECT_FALSE(font->HasPointFlags());
        // Printable ASCII, Latin-1, the rest of Windows-1252 and the empty set.
        EXPECT_EQ(font->GlyphCount(), 95u + 96u + 27u + 1u);
        EXPECT_EQ(font->Directory()[0].offset, 100 + 6 * font->GlyphCount()); // records right after the directory
        for (char16_t code = 32; code < 127; ++code) {
            const KxGlyph* glyph = font->GetGlyph(code);
            ASSERT_TRUE(glyph) << char(code);
            EXPECT_GT(glyph->advance, glyph->width) << char(code);
            EXPECT_EQ(glyph->ContourCount() == 0, code == u' ') << char(code);
            for (const CGePoint& point : glyph->points) {
                EXPECT_TRUE(point.x >= 0 && point.x <= glyph->width) << char(code);
                EXPECT_TRUE(point.y >= -0.3 && point.y <= 1.1) << char(code);
            }
            if (index == 2) {
                EXPECT_DOUBLE_EQ(glyph->advance, 0.9) << char(code);
            }
        }
        // Accents stand over capitals, up to a quarter height above them.
        std::vector<char16_t> symbols{u'\u2205'};
        for (char16_t code = 0xA0; code <= 0xFF; ++code)
            symbols.push_back(code);
        // The dashes, quotes and ligatures of French texts ("–", "Œ").
        for (unsigned char byte = 0x80; byte < 0xA0; ++byte)
            if (const char16_t code = platform::AnsiByteToUtf16(byte); code > 0xFF)
                symbols.push_back(code);
        for (char16_t code : symbols) {
            const KxGlyph* glyph = font->GetGlyph(code);
            ASSERT_TRUE(glyph) << int(code);
            EXPECT_GT(glyph->advance, glyph->width) << int(code);
            EXPECT_EQ(glyph->ContourCount() == 0, code == 0xA0) << int(code);
            for (const CGePoint& point : glyph->points) {
                EXPECT_TRUE(point.x >= 0 && point.x <= glyph->width) << int(code);
                EXPECT_TRUE(point.y >= -0.3 && point.y <= 1.25) << int(code);
            }
        }
        // An accented letter is its base letter and its accent.
        const KxGlyph* e = font->GetGlyph(u'e');
        const KxGlyph* eAcute = font->GetGlyph(u'\u00E9');
        ASSERT_TRUE(e && eAcute);
        EXPECT_EQ(eAcute->ContourCount(), e->ContourCount() + (index == 1 ? 2 : 1));
    }
    EXPECT_EQ(index, 3);
    EXPECT_EQ(DefaultFont()->Name(), u"simplex");
    const KxGlyph* a = FindOrLoadFont(u"SIMPLEX")->GetGlyph(u'A');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ContourCount(), 2);
    EXPECT_DOUBLE_EQ(a->points[1].y, 1.0);
    uint16_t code = 0;
    EXPECT_EQ(DefaultFont()->FindGlyphByName(u"7", code), DefaultFont()->GetGlyph(u'7'));
    EXPECT_EQ(code, u'7');
}

TEST_F(BuiltInFontsTest, StartAndStopCarryTheReplacementFile)
{
    ScratchFolder config;
    ASSERT_TRUE(SetEngineFolder(config.Path("").u16string(), kConfigFolder));
    config.Write("Kadrix.fmp", "Romans;simplex\n");
    StartFonts();
    EXPECT_EQ(DefaultFont()->Name(), u"simplex");
    EXPECT_TRUE(FindAvailableFont(u"DejaVu Sans"));
    ASSERT_FALSE(FontReplacements().IsEmpty());
    EXPECT_EQ(static_cast<const KxRepFont*>(FontReplacements().Head())->replacement, u"simplex");

    AddFontReplacement(u"Txt", u"monotxt");
    StopFonts(false);
    EXPECT_EQ(config.Read("Kadrix.fmp"), "Romans;simplex\n");
    EXPECT_FALSE(DefaultFont());

    StartFonts();
    AddFontReplacement(u"Txt", u"monotxt");
    StopFonts(true);
    EXPECT_EQ(config.Read("Kadrix.fmp"), "Romans;simplex\r\nTxt;monotxt\r\n");
    EXPECT_TRUE(FontReplacements().IsEmpty());
}

} // namespace
} // namespace kx
