/*
 * Feeds settings text to kx::CVyProfile, from a scratch file through Load or from a string through
 * Parse, and checks what the lookups answer. A line becomes an entry when it has a line end and an
 * equals sign; the first equals sign divides the key from the value. Keys match without case, and
 * the first entry of a name wins. A failed lookup empties the caller's string, and a failed Load
 * or Parse leaves no entries behind.
 */
#include "foundation/vy_profile.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

using kx::CVyProfile;

namespace {
// The starting text exposes a lookup that reports success without writing a value. Keys are
// narrowed unit by unit for the message, which suits the ASCII keys used here.
std::u16string Value(const CVyProfile& profile, std::u16string_view key, size_t size = 256)
{
    std::u16string value = u"untouched";
    EXPECT_TRUE(profile.GetString(key, value, size)) << std::string(key.begin(), key.end());
    return value;
}
} // namespace

TEST(VyProfile, ReadsKeyValueLinesAsTheyStand)
{
    ScratchFolder folder;
    // The five entries are the lines with an equals sign and a line end, the one with the empty
    // key included. CR LF and bare LF are mixed on purpose, as both must end a line.
    folder.Write("kadrix.cfg",
                 "ZOOMSTEP = 2\r\nPDSIZE=5\nno equals sign\nCMDFONT=Tahoma=8\n=empty key\n"
                 "TITLE=Caf\xE9 \x80\nSHOWRECENT=1");
    CVyProfile profile;
    ASSERT_TRUE(profile.Load(folder.WidePath("kadrix.cfg")));
    EXPECT_EQ(profile.Count(), 5u) << "the last line has no line end and is not read";
    EXPECT_EQ(Value(profile, u"ZOOMSTEP "), u" 2");
    std::u16string value = u"x";
    EXPECT_FALSE(profile.GetString(u"ZOOMSTEP", value, 256)) << "the key keeps its blank";
    EXPECT_EQ(value, u"");
    EXPECT_EQ(Value(profile, u"pdsize"), u"5") << "keys match without case";
    EXPECT_EQ(Value(profile, u"CMDFONT"), u"Tahoma=8");
    EXPECT_EQ(Value(profile, u""), u"empty key");
    // The file holds the bytes E9 and 80, which Windows code page 1252 maps to é and €.
    EXPECT_EQ(Value(profile, u"title"), u"Café €") << "ANSI text";
    EXPECT_FALSE(profile.GetString(u"SHOWRECENT", value, 256));
}

TEST(VyProfile, CarriageReturnsBeforeTheLineEndAreNoPartOfTheValue)
{
    CVyProfile profile;
    // The first value is followed by two carriage returns, and both must go.
    ASSERT_TRUE(profile.Parse("CMDFONT=a\r\r\nB=x\ry\r\n"));
    EXPECT_EQ(Value(profile, u"CMDFONT"), u"a");
    EXPECT_EQ(Value(profile, u"B"), u"x\ry") << "a CR within the value stays";
    // The line comes back with the key spelled as in the text, not as in the request. An unknown
    // key gives an empty line.
    EXPECT_EQ(profile.Line(u"cmdfont"), u"CMDFONT=a");
    EXPECT_EQ(profile.Line(u"MISSING"), u"");
}

TEST(VyProfile, BufferSizeCutsTheValue)
{
    CVyProfile profile;
    ASSERT_TRUE(profile.Parse("KEY=abcdef\nKEY=second\n"));
    // A size of 4 yields three characters, one fewer than the size.
    EXPECT_EQ(Value(profile, u"KEY", 4), u"abc") << "the first entry wins";
    std::u16string value = u"x";
    // A size of 3 is refused outright and does not give a shorter cut.
    EXPECT_FALSE(profile.GetString(u"KEY", value, 3));
    EXPECT_EQ(value, u"");
}

TEST(VyProfile, KeepsTheFirstThousandSettings)
{
    std::string text;
    // GCC 12 at -O2 wrongly sees oversized, overlapping copies in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    for (int i = 0; i < 1200; ++i)
        text += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
#pragma GCC diagnostic pop
    CVyProfile profile;
    ASSERT_TRUE(profile.Parse(text));
    // Surplus settings are dropped while Parse still succeeds. K999 is the thousandth entry and
    // the last one kept.
    EXPECT_EQ(profile.Count(), CVyProfile::kMaxEntries);
    EXPECT_EQ(Value(profile, u"K999"), u"999");
    std::u16string value;
    EXPECT_FALSE(profile.GetString(u"K1000", value, 256));
}

TEST(VyProfile, SignatureLineIsRequiredAndSkipped)
{
    const std::string_view signature = "Kadrix profile";
    CVyProfile profile;
    // The signature needs to match only the start of the line, so the version after it does no
    // harm.
    EXPECT_TRUE(profile.Parse("Kadrix profile 2.0\r\nGRIPSIZE=4\r\n", signature));
    EXPECT_EQ(profile.Count(), 1u);
    EXPECT_EQ(Value(profile, u"GRIPSIZE"), u"4");

    // These fail by letter case, by a missing signature line, by empty input and by a line shorter
    // than the signature. The entry read before must be gone after each.
    for (std::string_view wrong : {"kadrix profile\nGRIPSIZE=4\n", "GRIPSIZE=4\n", "", "Kadrix\n"}) {
        EXPECT_FALSE(profile.Parse(wrong, signature)) << wrong;
        EXPECT_EQ(profile.Count(), 0u) << wrong;
    }
    EXPECT_TRUE(profile.Parse("Kadrix profile=1\nA=2\n")) << "without a signature the first line is a setting";
    EXPECT_EQ(profile.Count(), 2u);
}

TEST(VyProfile, LongLinesAreReadInPieces)
{
    // A line of 320 bytes: the first 309 bytes have no line end and are dropped, the rest is a line.
    std::string tail = "TAIL=ok";
    // The line is 313 times x followed by TAIL=ok. Dropping 309 bytes leaves four of the x, which
    // become part of the key.
    std::string line = std::string(320 - tail.size(), 'x') + tail + "\n";
    CVyProfile profile;
    // The second line is 2 + 306 + 1 = 309 bytes, the longest that is read in one piece.
    ASSERT_TRUE(profile.Parse(line + "A=" + std::string(306, 'v') + "\n"));
    EXPECT_EQ(profile.Count(), 2u);
    EXPECT_EQ(Value(profile, u"xxxxTAIL"), u"ok");
    EXPECT_EQ(Value(profile, u"A", 400).size(), 306u) << "a line of exactly 309 bytes with its line end is whole";
}

TEST(VyProfile, GetRealChecksTheRangeOnlyWhenOneIsGiven)
{
    CVyProfile profile;
    ASSERT_TRUE(profile.Parse("A=60\nB=50\nC=1\nD=abc\nE=2.5e1xyz\nF=nan\nG=0000000000000000000000000000001.5\n"));
    struct Case {
        double def, min, max;
        std::u16string key;
        double result;
    };
    // Equal limits, such as 0 and 0 or 5 and 5, switch the range check off, so 60 passes.
    // Otherwise both limits are allowed values and anything outside gives the default 7. Text
    // without a number reads as 0, which is then checked like other values: 0 without a range, 7
    // with 1 to 50. Characters after the number are ignored, so 2.5e1xyz is 25.
    const Case cases[] = {
        {7, 1, 50, u"A", 7}, {7, 1, 50, u"B", 50}, {7, 1, 50, u"C", 1}, {7, 0, 0, u"A", 60}, {7, 5, 5, u"A", 60},
        {7, 0, 0, u"D", 0},  {7, 1, 50, u"D", 7},  {7, 0, 0, u"E", 25}, {7, 1, 50, u"F", 7}, {7, 1, 50, u"MISSING", 7},
        {7, 1, 50, u"G", 1.5}, // read whole however long
    };
    for (const auto& c : cases)
        EXPECT_EQ(profile.GetReal(c.def, c.min, c.max, c.key), c.result) << std::string(c.key.begin(), c.key.end());
}

TEST(VyProfile, MissingFileFailsAndAReloadReplacesEntries)
{
    ScratchFolder folder;
    CVyProfile profile;
    // Gives the profile an entry, so that the failed load can be seen to remove it.
    ASSERT_TRUE(profile.Parse("A=1\n"));
    EXPECT_FALSE(profile.Load(folder.WidePath("missing.kxp")));
    EXPECT_EQ(profile.Count(), 0u);
    folder.Write("b.kxp", "B=2\n");
    ASSERT_TRUE(profile.Load(folder.WidePath("b.kxp")));
    profile.Close();
    EXPECT_EQ(profile.Count(), 0u);
    ASSERT_TRUE(profile.Load(folder.WidePath("b.kxp"))) << "loads again after Close";
    EXPECT_EQ(Value(profile, u"B"), u"2");
}
