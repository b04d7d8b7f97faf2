/*
 * Builds vector-font files byte by byte and checks what the font object gives back from them. A
 * font comes from a memory image, whose glyphs are loaded at once, or from a file, which is either
 * read whole and let go or held while glyphs are read at first use. The header supplies the name,
 * version and directory, and glyphs are then asked for by code, by character or by name. A damaged
 * header refuses the font, while a damaged record costs only its own glyph. The last test reads
 * the same facts through the property table and the shared value cells.
 */
#include "foundation/font.h"

#include "database/prop_table.h"
#include "engine/api/font_properties.h"
#include "engine/api/kadrix_ids.h"
#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "foundation/property_cells.h"
#include "scratch_folder.h"
#include "vector_font_builder.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using font_test::FontBytes;
using font_test::FontImage;
using font_test::SimplexLike;
using font_test::TestFont;
using font_test::TestGlyph;

// Each test gets a new fixture with its own scratch folder, which also serves as the engine's
// fonts folder: a file written through `folder` is the one FromFontsFolder then opens by its bare
// name.
class VectorFontFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the folder is set, so the test starts from a clean context that
        // already knows its fonts folder. A failed ASSERT here keeps the test body from running.
        ResetEngineContext();
        ASSERT_TRUE(SetEngineFolder(folder.Path("").u16string(), kFontsFolder));
    }

    ScratchFolder folder;
};

// A font of many glyphs spread over several search blocks: codes 40, 43, 46, ...
TestFont ManyGlyphs(size_t count)
{
    TestFont font;
    // The second point's x is the glyph's index, which tells a test exactly which record was read:
    // index 50 has code 190 and x 50. Codes are 16 bits wide, so a count above 21832 would wrap
    // them and break their rising order.
    for (size_t i = 0; i < count; ++i)
        font.glyphs.push_back({uint16_t(40 + 3 * i), 5000, 6000, "", {{{0, 0}, {int16_t(i), 100}}}});
    return font;
}

TEST_F(VectorFontFileTest, MemoryImageGivesTheHeaderAndEveryGlyph)
{
    const std::vector<uint8_t> image = FontImage(SimplexLike());
    // The empty name lets the header's own name through, and the last argument becomes the font's
    // id.
    std::unique_ptr<KxFont> font = KxFont::FromMemory(image, u"", 7);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Name(), u"simplex");
    EXPECT_EQ(font->FileName(), u"<embedded>");
    EXPECT_EQ(font->id, 7u);
    EXPECT_EQ(font->marker, kFontMarker);
    EXPECT_EQ(font->Version(), 2);
    EXPECT_EQ(font->DesignHeight(), 10000);
    EXPECT_FALSE(font->HasPointFlags());
    EXPECT_EQ(font->GlyphCount(), 2u);
    EXPECT_EQ(font->GlyphsLoaded(), 2u);
    EXPECT_EQ(font->Directory()[0].offset, 112u); // the first record starts at the base offset

    const KxGlyph* space = font->GetGlyph(32);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->ContourCount(), 0);
    EXPECT_DOUBLE_EQ(space->advance, 0.905);

    const KxGlyph* a = font->GetGlyph(65);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->code, 65);
    EXPECT_EQ(a->name, u"A");
    // Record values come back divided by 10000, the design height of this font: 7610 becomes
    // 0.761.
    EXPECT_DOUBLE_EQ(a->width, 0.761);
    EXPECT_DOUBLE_EQ(a->advance, 1.048);
    EXPECT_EQ(a->contourSizes, (std::vector<int32_t>{3, 2}));
    EXPECT_DOUBLE_EQ(a->points[1].x, 0.38);
    EXPECT_DOUBLE_EQ(a->points[1].y, 1.0);
    // The points of all contours lie in one run, so index 4 is past the three points of the first
    // contour and is the second point of the other one, 6190 / 10000.
    EXPECT_DOUBLE_EQ(a->points[4].x, 0.619);
    // The total counts 6 bytes for each directory entry, 12 for the two here, plus the glyphs
    // already loaded.
    EXPECT_EQ(font->MemoryTotal(), 12 + space->MemorySize() + a->MemorySize());

    // A name given by the caller wins over the one in the header.
    EXPECT_EQ(KxFont::FromMemory(image, u"Stroke", 8)->Name(), u"Stroke");
}

TEST_F(VectorFontFileTest, HeadersThatAreNotFontsAreRefused)
{
    // The signature fills bytes 0 to 5 and the two version digits bytes 6 and 7, so writing '3' at
    // 7 turns "02" into "03". The 99-byte case is one byte short of the fixed header.
    const std::string good = FontBytes(SimplexLike());
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"version 03",
         [&] {
             std::string b = good;
             b[7] = '3';
             return b;
         }()},
        {"version 1 and a letter",
         [&] {
             std::string b = good;
             b[6] = '1';
             b[7] = 'x';
             return b;
         }()},
        {"version 10",
         [&] {
             std::string b = good;
             b[6] = '1';
             b[7] = '0';
             return b;
         }()},
        {"another signature",
         [&] {
             std::string b = good;
             b[0] = 'X';
             return b;
         }()},
        {"99 bytes", good.substr(0, 99)},
        {"nothing", ""},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> image(c.bytes.begin(), c.bytes.end());
        EXPECT_FALSE(KxFont::FromMemory(image, u"", 1)) << c.what;
        folder.Write("bad.kxf", c.bytes);
        // The same bytes are tried as a file. A refused header must leave the font as it was, with
        // the name it was given and no glyphs.
        std::unique_ptr<KxFont> font = KxFont::Named(u"kept", 1);
        EXPECT_FALSE(font->ReadHeader(folder.WidePath("bad.kxf"), true)) << c.what;
        EXPECT_EQ(font->Name(), u"kept") << c.what;
        EXPECT_EQ(font->GlyphCount(), 0u) << c.what;
    }
}

TEST_F(VectorFontFileTest, VersionOneRecordsHaveNoAdvanceAndNoName)
{
    TestFont font = SimplexLike();
    font.version = "01";
    std::unique_ptr<KxFont> read = KxFont::FromMemory(FontImage(font), u"", 1);
    ASSERT_TRUE(read);
    const KxGlyph* a = read->GetGlyph(65);
    ASSERT_TRUE(a);
    // With no advance in the record, the width takes its place.
    EXPECT_DOUBLE_EQ(a->advance, a->width);
    EXPECT_TRUE(a->name.empty());
    EXPECT_EQ(a->PointCount(), 5);
    // Version 1: 5-byte header and 5 points of 4 bytes after the two contour counts.
    EXPECT_EQ(read->Directory()[1].offset - read->Directory()[0].offset, 5u);
}

TEST_F(VectorFontFileTest, RecordSizesFollowThePointFormat)
{
    for (bool pointFlags : {false, true}) {
        TestFont font;
        font.pointFlags = pointFlags;
        font.glyphs.push_back({65, 100, 100, "abc", {{{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}}, 1});
        // The second glyph is there for its offset: records follow each other without gaps, so the
        // difference between the two offsets is the size of the first record.
        font.glyphs.push_back({66, 100, 100, "", {}});
        std::unique_ptr<KxFont> read = KxFont::FromMemory(FontImage(font), u"", 1);
        ASSERT_TRUE(read);
        // The 8 fixed bytes are width, advance, height, contour count and name length. With 3
        // bytes of name and 2 contour sizes that makes 13, and the 7 points add 28 or, with flags,
        // 35: 41 or 48 bytes in all.
        EXPECT_EQ(read->Directory()[1].offset - read->Directory()[0].offset, 8u + 3 + 2 + 7 * (pointFlags ? 5 : 4));
        const KxGlyph* glyph = read->GetGlyph(65);
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->HasFlags(), pointFlags);
        EXPECT_EQ(glyph->name, u"abc");
        EXPECT_DOUBLE_EQ(glyph->points[6].y, 4.0 / 10000);
    }
}

TEST_F(VectorFontFileTest, DamagedRecordsLeaveTheirGlyphsAbsent)
{
    TestFont font = SimplexLike();
    std::string bytes = FontBytes(font);
    // Cut inside the points of the last glyph (A).
    std::string truncated = bytes.substr(0, bytes.size() - 1);
    std::unique_ptr<KxFont> read = KxFont::FromMemory(std::vector<uint8_t>(truncated.begin(), truncated.end()), u"", 1);
    // The header and directory are whole, so the font itself is accepted, and the space, whose
    // record lies before the cut, still loads.
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetGlyph(32));
    EXPECT_FALSE(read->GetGlyph(65));
    EXPECT_EQ(read->GlyphsLoaded(), 1u);

    // A record offset far beyond the file, and one that wraps around 32 bits with the base.
    for (uint32_t offset : {0x7FFFFFF0u, 0xFFFFFFFFu}) {
        // The second directory entry starts at byte 106 and its offset field at 108, lowest byte
        // first. Offsets are relative to the base of 112, so 0xFFFFFFFF added in 32 bits would
        // give 111, a place inside the file that must not be read as a glyph.
        std::string far = bytes;
        for (int i = 0; i < 4; ++i)
            far[100 + 6 + 2 + i] = char(offset >> (8 * i));
        read = KxFont::FromMemory(std::vector<uint8_t>(far.begin(), far.end()), u"", 1);
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->GetGlyph(65));
    }

    // A directory shorter than its count: the header is read, no glyph can be.
    std::string shortDirectory = bytes.substr(0, 100 + 6 + 3);
    // These 109 bytes hold the first entry whole and half of the second, yet even code 32 is not
    // found: a directory cut short gives no entries. Code 0 is asked for as well, since a zeroed
    // entry would carry it.
    read = KxFont::FromMemory(std::vector<uint8_t>(shortDirectory.begin(), shortDirectory.end()), u"", 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GlyphCount(), 2u);
    EXPECT_FALSE(read->GetGlyph(0));
    EXPECT_FALSE(read->GetGlyph(32));
}

TEST_F(VectorFontFileTest, FileFontReadsGlyphsOnFirstUse)
{
    folder.Write("many.kxf", FontBytes(ManyGlyphs(120)));
    std::unique_ptr<KxFont> font = KxFont::FromFontsFolder(u"many.kxf", 3);
    EXPECT_EQ(font->Name(), u"simplex");
    EXPECT_EQ(font->FileName(), u"many.kxf");
    EXPECT_TRUE(font->IsFileHeld());
    EXPECT_EQ(font->GlyphCount(), 120u);
    EXPECT_EQ(font->GlyphsLoaded(), 0u);
    // Before the first request just the directory counts, 120 entries of 6 bytes.
    EXPECT_EQ(font->MemoryTotal(), 720u);
    EXPECT_EQ(font->FileSize(), FontBytes(ManyGlyphs(120)).size());

    // Every code in each block of 50, the ends of the blocks and the last (partial) block.
    for (size_t i : {0, 1, 48, 49, 50, 99, 100, 119}) {
        // The index doubles as the expected x, so a search that lands one entry off is caught.
        // Index 49, the last of the first block, is code 187, and index 50 is code 190.
        const KxGlyph* glyph = font->GetGlyph(uint32_t(40 + 3 * i));
        ASSERT_TRUE(glyph) << i;
        EXPECT_DOUBLE_EQ(glyph->points[1].x, double(i) / 10000) << i;
    }
    // One load for each code asked for: the search does not load the glyphs it passes over.
    EXPECT_EQ(font->GlyphsLoaded(), 8u);
    EXPECT_EQ(font->GetGlyph(40), font->GetGlyph(40)); // kept once read
    EXPECT_EQ(font->GlyphsLoaded(), 8u);

    // Codes before the first, in a gap of the first block (41) and of the second (191), one step
    // past the last code of 397, and one that does not fit in 16 bits.
    for (uint32_t missing : {0u, 39u, 41u, 191u, 40u + 3 * 120, 0x10000u})
        EXPECT_FALSE(font->GetGlyph(missing)) << missing;

    // Held file: a second read is refused; the font still answers.
    EXPECT_FALSE(font->ReadHeader(u"", false));
    EXPECT_TRUE(font->GetGlyph(43));
}

// A font drawn for Windows-1252 keeps its dashes, quotes and ligatures at their byte: a text's "–" and
// "Œ" find the glyphs of 0x96 and 0x8C there.
TEST_F(VectorFontFileTest, AWindows1252FontGivesItsGlyphsToTheirCharacters)
{
    TestFont drawn;
    for (uint16_t code : {uint16_t(0x41), uint16_t(0x8C), uint16_t(0x96)})
        drawn.glyphs.push_back({code, 5000, 6000, "", {{{0, 0}, {int16_t(code), 100}}}});
    std::unique_ptr<KxFont> font = KxFont::FromMemory(FontImage(drawn), u"", 1);
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->GetGlyph(0x96));
    // Equal pointers show that the character leads to the very glyph kept for the byte, not to a
    // second copy.
    EXPECT_EQ(font->GetGlyph(u'\u2013'), font->GetGlyph(0x96));
    EXPECT_EQ(font->GetGlyph(u'\u0152'), font->GetGlyph(0x8C));
    // Byte 0xE9 was not drawn, U+2014 belongs to byte 0x97, which was not drawn either, and U+03A9
    // has no byte in Windows-1252.
    for (uint32_t missing : {0xE9u, 0x2014u, 0x3A9u})
        EXPECT_FALSE(font->GetGlyph(missing)) << missing;
}

TEST_F(VectorFontFileTest, ReadingFromAPath)
{
    folder.Write("other.kxf", FontBytes(SimplexLike()));
    // With a path and a name already set, the name stays; every glyph is read and the file let go.
    std::unique_ptr<KxFont> font = KxFont::Named(u"MyStroke", 1);
    ASSERT_TRUE(font->ReadHeader(folder.WidePath("other.kxf"), true));
    EXPECT_EQ(font->Name(), u"MyStroke");
    EXPECT_EQ(font->FileName(), u"other.kxf");
    EXPECT_FALSE(font->IsFileHeld());
    EXPECT_EQ(font->GlyphsLoaded(), 2u);
    // Read again from the same path: the glyphs are those of the new read, counted once.
    ASSERT_TRUE(font->ReadHeader(folder.WidePath("other.kxf"), true));
    EXPECT_EQ(font->GlyphsLoaded(), 2u);

    std::unique_ptr<KxFont> unnamed = KxFont::Named(u"", 2);
    // An empty name is filled from the header, and with false the glyphs wait for their first use,
    // so the file stays held.
    ASSERT_TRUE(unnamed->ReadHeader(folder.WidePath("other.kxf"), false));
    EXPECT_EQ(unnamed->Name(), u"simplex");
    EXPECT_TRUE(unnamed->IsFileHeld());

    // A file that is not there still gives a font object, one without glyphs that answers null to
    // each request.
    std::unique_ptr<KxFont> missing = KxFont::FromFontsFolder(u"absent.kxf", 3);
    EXPECT_EQ(missing->GlyphCount(), 0u);
    EXPECT_FALSE(missing->GetGlyph(65));
    EXPECT_FALSE(missing->IsFileHeld());
    // A folder of that name is no font file.
    std::filesystem::create_directory(folder.Path("folder.kxf"));
    EXPECT_FALSE(KxFont::Named(u"x", 4)->ReadHeader(folder.WidePath("folder.kxf"), true));
}

TEST_F(VectorFontFileTest, GlyphsFoundByName)
{
    folder.Write("shapes.kxf", FontBytes(SimplexLike()));
    std::unique_ptr<KxFont> font = KxFont::FromFontsFolder(u"shapes.kxf", 1);
    uint16_t code = 0;
    // Names are compared without regard to case: "a" finds the glyph named "A" and sets the code
    // to 65.
    const KxGlyph* glyph = font->FindGlyphByName(u"a", code);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(code, 65);
    EXPECT_EQ(glyph, font->GetGlyph(65));
    code = 9;
    // The code is written on success only, so the 9 set before the call must remain.
    EXPECT_FALSE(font->FindGlyphByName(u"TRACK", code));
    EXPECT_EQ(code, 9);
}

TEST_F(VectorFontFileTest, FileNameMatches)
{
    folder.Write("romans.kxf", FontBytes(SimplexLike()));
    std::unique_ptr<KxFont> file = KxFont::FromFontsFolder(u"romans.kxf", 1); // named "simplex"
    std::unique_ptr<KxFont> embedded = KxFont::FromMemory(FontImage(SimplexLike()), u"complex", 2);
    struct Case {
        const KxFont* font;
        std::u16string_view fileName;
        bool matches;
    } cases[] = {
        {file.get(), u"ROMANS.SHX", true},      {file.get(), u"romans.kxf", true},
        {file.get(), u"romans", false},         {file.get(), u"Simplex", true},
        {file.get(), u"simplex.kxf", false},    {embedded.get(), u"complex.shx", true},
        {embedded.get(), u"COMPLEX", true},     {embedded.get(), u"romans.kxf", false},
        {file.get(), u"romans.old.kxf", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.font->MatchesFileName(c.fileName), c.matches) << std::string(c.fileName.begin(), c.fileName.end());
}

// A font's property read through its table, as a host's handle reaches it.
bool ReadFontProperty(const KxFont& font, int id)
{
    return ReadByTable(FontPropTable(), font, id);
}

TEST_F(VectorFontFileTest, PropertiesFillTheValueCells)
{
    TestFont source = SimplexLike();
    source.flagByte = 0xFF; // only bit 0 is the font's flag
    std::unique_ptr<KxFont> font = KxFont::FromMemory(FontImage(source), u"", 1);
    ASSERT_TRUE(font);
    // The glyph properties speak of the current code, which is part of the font's state and has to
    // be set before they are read.
    font->SetCurrentGlyphCode(65);
    ClearValueCells();
    ASSERT_TRUE(ReadFontProperty(*font, kxPropFontFileName));
    EXPECT_EQ(TextCell(), u"<embedded>");
    ASSERT_TRUE(ReadFontProperty(*font, kxPropFontName));
    EXPECT_EQ(TextCell(), u"simplex");
    ASSERT_TRUE(ReadFontProperty(*font, kxPropFontDesignHeight));
    EXPECT_EQ(ValueCells().floatValue, 10000);
    ASSERT_TRUE(ReadFontProperty(*font, kxPropFontHeaderFlag));
    EXPECT_TRUE(ValueCells().boolValue);
    EXPECT_EQ(font->HeaderFlag(), 1);
    ClearValueCells();
    ASSERT_TRUE(ReadFontProperty(*font, kxPropFontPointFlags));
    EXPECT_FALSE(ValueCells().boolValue);
    ASSERT_TRUE(ReadFontProperty(*font, kxPropFontGlyphCount));
    EXPECT_EQ(ValueCells().intValue, 2);
    ASSERT_TRUE(ReadFontProperty(*font, kxPropFontGlyphCode));
    EXPECT_EQ(ValueCells().intValue, 65);
    ASSERT_TRUE(ReadFontProperty(*font, kxPropFontGlyph));
    EXPECT_EQ(ValueCells().handle, font->GetGlyph(65));
    // Code 66 is not in this font. The property still reads successfully, and the null handle must
    // replace the glyph left in the cell by the read before.
    font->SetCurrentGlyphCode(66);
    ASSERT_TRUE(ReadFontProperty(*font, kxPropFontGlyph));
    EXPECT_EQ(ValueCells().handle, nullptr);
    // An identifier the font's table does not hold makes the read fail.
    EXPECT_FALSE(ReadFontProperty(*font, kxPropFontGlyph + 1));
}

} // namespace
} // namespace kx
