/*
 * Checks how fonts enter the engine's list of loaded fonts and its list of available ones, and how
 * a name is resolved against both. Test font images come from a builder and go in from memory,
 * from files in a scratch folder or by a scan of that folder, which also lists installed TrueType
 * faces. Both lists belong to the engine context shared by the whole process, so the fixture
 * resets it before each test and points the fonts folder at the scratch folder. Ids, counts and
 * list order depend on the sequence of calls in a test.
 */
#include "foundation/font_manager.h"

#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "scratch_folder.h"
#include "vector_font_builder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kx {
namespace {

using font_test::FontBytes;
using font_test::FontImage;
using font_test::SimplexLike;
using font_test::TestFont;

std::vector<std::u16string> AvailableNames()
{
    std::vector<std::u16string> names;
    for (const CVyObject* member = AvailableFonts().Head(); member; member = member->Next())
        names.push_back(static_cast<const KxAvaFont*>(member)->name);
    return names;
}

size_t LoadedCount()
{
    size_t count = 0;
    for (const CVyObject* member = LoadedFonts().Head(); member; member = member->Next())
        ++count;
    return count;
}

// Only the name in the header changes; the glyphs stay those of the sample font. This lets a test
// give a file one title and its font another name.
TestFont Named(const char* name)
{
    TestFont font = SimplexLike();
    font.name = name;
    return font;
}

class FontManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come first: fonts left by an earlier test would shift the ids and
        // counts, and the folder set on the next line belongs to the fresh context.
        ResetEngineContext();
        ASSERT_TRUE(SetEngineFolder(folder.Path("").u16string(), kFontsFolder));
    }

    // The three fonts the engine starts with.
    void AddBuiltIns()
    {
        for (const char* name : {"simplex", "complex", "monotxt"})
            ASSERT_TRUE(AddFontFromResource(FontImage(Named(name)), u""));
    }

    ScratchFolder folder;
};

TEST_F(FontManagerTest, FontsFromMemoryAreListedInOrderWithTheirIds)
{
    // With nothing loaded there is no default to fall back on, so even the lookup that otherwise
    // ends at the default font gives null.
    EXPECT_FALSE(DefaultFont());
    EXPECT_FALSE(FindOrLoadFont(u"simplex"));
    AddBuiltIns();
    ASSERT_EQ(LoadedCount(), 3u);
    EXPECT_EQ(DefaultFont()->Name(), u"simplex");
    // Ids count from 1 in the order of loading, and the first font loaded serves as the default.
    EXPECT_EQ(DefaultFont()->id, 1u);
    EXPECT_EQ(static_cast<KxFont*>(LoadedFonts().Tail())->id, 3u);

    // Zeros in place of a font image are refused before anything is listed, so the count stays at
    // 3.
    const std::vector<uint8_t> notAFont(120, 0);
    EXPECT_FALSE(AddFontFromResource(notAFont, u"broken"));
    EXPECT_EQ(LoadedCount(), 3u);

    KxFont* renamed = AddFontFromResource(FontImage(SimplexLike()), u"Host font");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->Name(), u"Host font");
}

TEST_F(FontManagerTest, NamesResolveToLoadedAvailableOrDefaultFonts)
{
    folder.Write("romans.kxf", FontBytes(Named("romans")));
    // File title and header name differ on purpose, so that the later lookup by "italic triplex"
    // can succeed through the header's name alone.
    folder.Write("italict.kxf", FontBytes(Named("Italic Triplex")));
    AddBuiltIns();
    // The scan comes after the files are written; they are listed as available but not loaded, so
    // the next font loaded still gets id 4.
    ScanFonts();

    EXPECT_EQ(FindOrLoadFont(u"SIMPLEX")->Name(), u"simplex");
    EXPECT_EQ(FindOrLoadFont(u"MonoTxt"), static_cast<KxFont*>(LoadedFonts().Tail()));

    // A shape file of another program is looked for as the vector font of the same title.
    KxFont* romans = FindOrLoadFont(u"Romans.shx");
    ASSERT_TRUE(romans);
    EXPECT_EQ(romans->Name(), u"romans");
    EXPECT_EQ(romans->FileName(), u"romans.kxf");
    EXPECT_EQ(romans->id, 4u);
    EXPECT_TRUE(romans->IsFileHeld());
    EXPECT_TRUE(FindAvailableFont(u"romans")->loaded);
    // Other spellings of the same font return the object already loaded, so the count stays at 4:
    // three built-ins and this one.
    EXPECT_EQ(FindOrLoadFont(u"ROMANS.KXF"), romans);
    EXPECT_EQ(FindOrLoadFont(u"romans"), romans);
    EXPECT_EQ(LoadedCount(), 4u);

    // An available font by its header's name, then a loaded one loosely ("monot" in place).
    EXPECT_EQ(FindOrLoadFont(u"italic triplex")->FileName(), u"italict.kxf");
    EXPECT_EQ(FindOrLoadFont(u"monotext")->Name(), u"monotxt");

    // Nothing matches: the default font, and no lookup result for text styles.
    EXPECT_EQ(FindOrLoadFont(u"txt.shx"), DefaultFont());
    // FindOrLoadFont hides a failed lookup behind the default font, while FindFont reports it as
    // null. Neither adds a font: the fifth one counted below is Italic Triplex.
    EXPECT_EQ(FindOrLoadFont(u"zz"), DefaultFont());
    EXPECT_FALSE(FindFont(u"zz"));
    EXPECT_EQ(LoadedCount(), 5u);
}

TEST_F(FontManagerTest, AvailableFontsMatchByFileNameUpToTheFirstDot)
{
    KxAvaFont font;
    // GCC 12 at -O2 wrongly sees an oversized read in the inlined assignment of a literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
    font.name = u"Romans";
#pragma GCC diagnostic pop
    font.fileName = u"romans.kxf";
    EXPECT_TRUE(KxAvaFont::MatchesName(u"romans.kxf", font));
    EXPECT_TRUE(KxAvaFont::MatchesName(u"ROMANS.shx", font));
    EXPECT_TRUE(KxAvaFont::MatchesName(u"romans.anything", font));
    EXPECT_FALSE(KxAvaFont::MatchesName(u"roman.kxf", font));
    // Without a dot the text does not match, although the font's name and its file title have the
    // same letters.
    EXPECT_FALSE(KxAvaFont::MatchesName(u"romans", font));
    // The file title no longer fits, so the match below can come only from the name compared with
    // the part before the dot.
    font.fileName = u"rs1.kxf";
    EXPECT_TRUE(KxAvaFont::MatchesName(u"romans.kxf", font)); // by its name
}

TEST_F(FontManagerTest, FilesAddedByPath)
{
    folder.Write("extra.kxf", FontBytes(SimplexLike()));
    KxFont* font = AddFontFile(u"Extra", folder.WidePath("extra.kxf"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Name(), u"Extra");
    // Unlike a font loaded through FindOrLoadFont, one added by path does not keep its file, and
    // its glyphs are counted as loaded before any is asked for.
    EXPECT_FALSE(font->IsFileHeld());
    EXPECT_EQ(font->GlyphsLoaded(), 2u);
    // Read again under the same name.
    EXPECT_EQ(AddFontFile(u"EXTRA", folder.WidePath("extra.kxf")), font);
    EXPECT_EQ(LoadedCount(), 1u);

    // A file that cannot be read: none, and the empty font stays listed.
    EXPECT_FALSE(AddFontFile(u"Missing", folder.WidePath("missing.kxf")));
    ASSERT_EQ(LoadedCount(), 2u);
    EXPECT_EQ(static_cast<KxFont*>(LoadedFonts().Tail())->Name(), u"Missing");
    EXPECT_EQ(static_cast<KxFont*>(LoadedFonts().Tail())->GlyphCount(), 0u);
}

TEST_F(FontManagerTest, RegisteredTrueTypeFacesBecomeOneFontPerFamily)
{
    // The bold faces reduce to the family name Arial, which is already listed, so the first
    // entry's file and size stay. A name joined by "&" gives one font for each part, both with the
    // same file. The entry not marked TrueType and the one whose file name is a bare extension are
    // left out.
    AddRegistryFont(u"Arial (TrueType)", u"arial.ttf", 100);
    AddRegistryFont(u"Arial Bold (TrueType)", u"arialbd.ttf", 200);
    AddRegistryFont(u"Arial Bold Italic (TrueType)", u"arialbi.ttf", 300);
    AddRegistryFont(u"Cambria & Cambria Math (TrueType)", u"CAMBRIA.TTC", 400);
    AddRegistryFont(u"Modern (All res)", u"modern.fon", 500);
    AddRegistryFont(u"Short (TrueType)", u".ttf", 500);
    EXPECT_EQ(AvailableNames(), (std::vector<std::u16string>{u"Arial", u"Cambria", u"Cambria Math"}));
    const KxAvaFont* arial = FindAvailableFont(u"Arial");
    EXPECT_EQ(arial->fileName, u"arial.ttf");
    EXPECT_EQ(arial->fileSize, 100u);
    EXPECT_EQ(arial->fontKind, KxAvaFont::TrueTypeFont);
    EXPECT_EQ(FindAvailableFont(u"Cambria Math")->fileName, u"CAMBRIA.TTC");
    EXPECT_FALSE(FindAvailableFont(u"arial")); // exact names only

    // Style words are taken off the end and runs of blanks become one. "Black" is no such word
    // here, and of two trailing "Italic" one stays.
    const std::pair<std::u16string_view, std::u16string_view> names[] = {
        {u"Arial", u"Arial"},
        {u"Arial  Black ", u"Arial Black"},
        {u"Segoe UI Extra Bold Italic", u"Segoe UI"},
        {u"Bold Face Bold", u"Bold Face"}, // only after the first blank
        {u"Name   Italic  Italic", u"Name Italic"},
    };
    for (const auto& [raw, clean] : names)
        EXPECT_EQ(CleanFaceName(raw), clean);
}

TEST_F(FontManagerTest, ScanListsVectorFilesThenInstalledFaces)
{
    // Files are written out of order, and one has its extension in capitals, to show that the list
    // is sorted and the extension's case ignored.
    folder.Write("b.kxf", FontBytes(Named("Beta")));
    // Too short to hold a header with a name, this file is still listed, under its file title.
    folder.Write("short.kxf", "QMFONT02");
    folder.Write("a.KXF", FontBytes(Named("Alpha")));
    folder.Write("notes.txt", "not a font");
    ScanFonts();
    std::vector<std::u16string> names = AvailableNames();
    ASSERT_GE(names.size(), 4u);
    // Only the first three names are fixed; the installed faces that follow depend on the system.
    EXPECT_EQ(std::vector<std::u16string>(names.begin(), names.begin() + 3),
              (std::vector<std::u16string>{u"Alpha", u"Beta", u"short"}));
    const KxAvaFont* beta = FindAvailableFont(u"Beta");
    EXPECT_EQ(beta->fontKind, KxAvaFont::VectorFont);
    EXPECT_EQ(beta->fileName, u"b.kxf");
    EXPECT_EQ(beta->fileSize, FontBytes(Named("Beta")).size());
    const KxAvaFont* dejaVu = FindAvailableFont(u"DejaVu Sans");
    ASSERT_TRUE(dejaVu) << "the pinned font configuration lists DejaVu Sans";
    EXPECT_EQ(dejaVu->fontKind, KxAvaFont::TrueTypeFont);
    EXPECT_TRUE(dejaVu->fileName.ends_with(u".ttf"));

    // A second scan starts over.
    ScanFonts();
    // Equal lists show that the second scan replaced the entries instead of adding them again.
    EXPECT_EQ(AvailableNames(), names);
}

TEST_F(FontManagerTest, TrueTypeFontsGiveGlyphsAUnitCapitalHeight)
{
    ScanFonts();
    // The small letters are accepted here, whereas FindAvailableFont wants the exact name.
    KxFont* font = FindOrLoadFont(u"dejavu sans");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->IsTrueType());
    EXPECT_TRUE(font->HasPointFlags());
    EXPECT_EQ(font->HeaderFlag(), 1);
    EXPECT_EQ(font->Name(), u"DejaVu Sans");

    const KxGlyph* capital = font->GetGlyph(u'I');
    ASSERT_TRUE(capital);
    // The highest point of the capital gives its height, which the font's scaling must bring to
    // exactly 1.
    double top = 0;
    for (const CGePoint& point : capital->points)
        top = std::max(top, point.y);
    EXPECT_DOUBLE_EQ(top, 1.0);
    EXPECT_GT(capital->advance, capital->width * 0.5);
    EXPECT_TRUE(capital->HasFlags());

    const KxGlyph* o = font->GetGlyph(u'o');
    ASSERT_TRUE(o);
    EXPECT_EQ(o->ContourCount(), 2);
    EXPECT_EQ(font->GetGlyph(u'o'), o); // read once
    // Two glyphs, not three: the second request for "o" came from the cache. The memory total
    // below is likewise the sum of these two.
    EXPECT_EQ(font->GlyphsLoaded(), 2u);
    EXPECT_EQ(font->MemoryTotal(), capital->MemorySize() + o->MemorySize());

    // A blank has no outline but must still be a glyph with an advance, or words would run
    // together.
    const KxGlyph* space = font->GetGlyph(u' ');
    ASSERT_TRUE(space);
    EXPECT_EQ(space->ContourCount(), 0);
    EXPECT_GT(space->advance, 0);
    EXPECT_TRUE(font->GetGlyph(0x2205));
    EXPECT_FALSE(font->GetGlyph(0x1F600)); // beyond the UTF-16 codes the cache holds
    EXPECT_TRUE(font->MatchesFileName(font->FileName()));
}

} // namespace
} // namespace kx
