/*
 * Looks up linetypes by name in linetype files, both from fixture files on disk and from text in
 * memory. An entry is a header line with a star, a name, a comma and a description, followed by a
 * definition line. The reader only finds and delivers the two texts; the definition parser then
 * turns the second one into elements. The result code tells a missing file, a missing name, a bad
 * definition and an overlong line apart.
 */
#include "database/linetype_definition.h"
#include "database/linetype_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using kx::LinetypeFileEntry;
using kx::LinetypeFileResult;

namespace {

// VELDRA_TEST_DATA must be set to the directory that contains "linetypes". Each byte of the path
// becomes one UTF-16 unit, which suits ASCII paths.
std::u16string Fixture(std::string_view name)
{
    std::string path = std::string(std::getenv("VELDRA_TEST_DATA")) + "/linetypes/" + std::string(name);
    return std::u16string(path.begin(), path.end());
}

} // namespace

TEST(LinetypeFile, ReadsEveryDefinitionOfTheHandWrittenFiles)
{
    // The element count and total length belong to the parsed definition, so a row checks the
    // reader and the parser together.
    struct Case {
        std::string_view file;
        std::u16string_view name;
        std::u16string_view description;
        int elements;
        double total;
    } cases[] = {
        {"imperial.lin", u"border", u"Border __ __ . __ __ . __ __ . __ __ . __ __ .", 6, 1.75},
        {"imperial.lin", u"CENTER", u"Center ____ _ ____ _ ____ _ ____ _ ____", 4, 2.0},
        {"imperial.lin", u"Fence", u"Fence ----x----x----x----", 4, 0.7},
        {"imperial.lin", u"GAS_LINE", u"Gas line ----GAS----GAS----GAS----", 3, 0.95},
        {"imperial.lin", u"WATER_PIPE", u"Water pipe ----W----W----", 3, 0.9},
        {"imperial.lin", u"TRACKS", u"Tracks -|-|-|-|-|-|-|-|-|-|-|-|-", 2, 0.3},
        {"metric.lin", u"BORDER", u"Border __ __ . __ __ .", 6, 44.45},
        {"metric.lin", u"hedge", u"Hedge -o-o-o-", 3, 15.0},
        {"metric.lin", u"HOT_WATER", u"Hot water ---- HW ---- HW ----", 3, 22.86},
        {"metric.lin", u"MARKS", u"Two marks at one place", 3, 15.00000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        LinetypeFileEntry entry;
        ASSERT_EQ(kx::ReadLinetypeEntryFromFile(Fixture(c.file), c.name, entry), LinetypeFileResult::Found);
        EXPECT_EQ(entry.description, c.description);
        // The line end must not be part of the definition, whichever kind the file uses.
        EXPECT_EQ(entry.definition.find_first_of(u"\r\n"), std::u16string::npos);
        kx::KxLinetypeElements elements;
        ASSERT_TRUE(kx::ParseLinetypeDefinition(entry.definition, elements));
        EXPECT_EQ(elements.count, c.elements);
        // The tolerance is a tenth of the 0.00000001 by which the last row exceeds 15, so losing
        // that tiny length would still be noticed.
        EXPECT_NEAR(elements.TotalLength(), c.total, 1e-9);
    }
}

TEST(LinetypeFile, ElementsOfTheFixturesCarryTheirShapesAndTexts)
{
    LinetypeFileEntry entry;
    kx::KxLinetypeElements e;
    ASSERT_EQ(kx::ReadLinetypeEntryFromFile(Fixture("imperial.lin"), u"FENCE", entry), LinetypeFileResult::Found);
    ASSERT_TRUE(kx::ParseLinetypeDefinition(entry.definition, e));
    // The shape sits in slot 1 because its bracket follows the second length of the definition.
    EXPECT_EQ(e.slots[1].shapeName, u"X");
    EXPECT_EQ(e.slots[1].source, u"ltshapes.shx");
    EXPECT_DOUBLE_EQ(e.slots[1].xOffset, -0.05);

    ASSERT_EQ(kx::ReadLinetypeEntryFromFile(Fixture("metric.lin"), u"HOT_WATER", entry), LinetypeFileResult::Found);
    ASSERT_TRUE(kx::ParseLinetypeDefinition(entry.definition, e));
    EXPECT_EQ(e.slots[1].text, u"HW");
    EXPECT_DOUBLE_EQ(e.slots[1].scale, 2.54);
    EXPECT_DOUBLE_EQ(e.slots[1].yOffset, -1.27);
}

TEST(LinetypeFile, FailuresAnswerWhatWentWrong)
{
    LinetypeFileEntry entry;
    // A file that cannot be found and a name that is not in an existing file give different
    // answers.
    EXPECT_EQ(kx::ReadLinetypeEntryFromFile(Fixture("missing.lin"), u"BORDER", entry), LinetypeFileResult::FileMissing);
    EXPECT_EQ(kx::ReadLinetypeEntryFromFile(Fixture("metric.lin"), u"DASHDOT", entry), LinetypeFileResult::NameMissing);
    // The last definition of the file has no line end.
    EXPECT_EQ(kx::ReadLinetypeEntryFromFile(Fixture("metric.lin"), u"NO_END", entry),
              LinetypeFileResult::BadDefinition);

    // Each text stands for a whole file. A header needs both its comma and its line end to count,
    // otherwise the name is missing. Once the header matches, a short, empty or absent line below
    // it is a bad definition. The last row passes its length of 21 explicitly because the zero
    // byte would otherwise end the string early.
    struct Case {
        std::string text;
        LinetypeFileResult result;
    } cases[] = {
        {"*L,Too short\n.5\n", LinetypeFileResult::BadDefinition},
        {"*L,Empty line under the header\n\nA,1,-1\n", LinetypeFileResult::BadDefinition},
        {"*L,At the end\n", LinetypeFileResult::BadDefinition},
        {"*L,Long\nA" + std::string(600, '1') + "\n", LinetypeFileResult::LineTooLong},
        {"*L\nA,1,-1\n", LinetypeFileResult::NameMissing},
        {"*L,Header without line end", LinetypeFileResult::NameMissing},
        {"", LinetypeFileResult::NameMissing},
        {std::string("*L,Zero byte\nA,1\0,-1\n", 21), LinetypeFileResult::BadDefinition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kx::ReadLinetypeEntry(c.text, u"L", entry), c.result);
    }
}

TEST(LinetypeFile, HeaderRules)
{
    LinetypeFileEntry entry;
    // A comment directly under the wanted header is the definition.
    ASSERT_EQ(kx::ReadLinetypeEntry("*C,Commented\n;; comment\nA,1,-1\n", u"c", entry), LinetypeFileResult::Found);
    // The reader does not look further to "A,1,-1", though that line would make a usable
    // definition.
    EXPECT_EQ(entry.definition, u";; comment");

    // The match stays through later headers; the definition is the next line that is no header.
    ASSERT_EQ(kx::ReadLinetypeEntry("*FIRST,One\n*SECOND,Two\nA,2,-2\n", u"first", entry), LinetypeFileResult::Found);
    // FIRST has no definition line of its own and therefore receives the one under SECOND, while
    // its own description is kept.
    EXPECT_EQ(entry.definition, u"A,2,-2");
    EXPECT_EQ(entry.description, u"One");

    // Descriptions keep their blanks and commas; the name ends at the first comma; Windows-1252 text.
    ASSERT_EQ(kx::ReadLinetypeEntry("*ROAD, Route, bord \xE9tendu \r\nA,1,-1\r\n", u"ROAD", entry),
              LinetypeFileResult::Found);
    // Byte E9 becomes U+00E9. The carriage return is removed, but the blank before it belongs to
    // the description.
    EXPECT_EQ(entry.description, u" Route, bord \u00E9tendu ");

    // An over-long comment line is skipped whole: its tail is not read as a line of its own.
    std::string longComment = ";;" + std::string(700, 'x') + "*TAIL,Tail\n";
    // Were the tail taken for a line, its "*TAIL" header would match first and the description
    // would be "Tail".
    ASSERT_EQ(kx::ReadLinetypeEntry(longComment + "*TAIL,Real\nA,3,-3\n", u"TAIL", entry), LinetypeFileResult::Found);
    EXPECT_EQ(entry.description, u"Real");

    // The longest line that fits.
    std::string longest = "A," + std::string(kx::kMaxLinetypeFileLine - 2, '1');
    ASSERT_EQ(kx::ReadLinetypeEntry("*MAX,Max\n" + longest + "\n", u"MAX", entry), LinetypeFileResult::Found);
    // "A," and the digits together reach the limit exactly, so the line end is not counted; one
    // more digit below is too long.
    EXPECT_EQ(entry.definition.size(), kx::kMaxLinetypeFileLine);
    EXPECT_EQ(kx::ReadLinetypeEntry("*MAX,Max\n" + longest + "1\n", u"MAX", entry), LinetypeFileResult::LineTooLong);
}
