#include "app/gis/mif_file.h"

#include "platform/core/code_page.h"
#include "platform/core/dynamic_library.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mif_file_test {

using Mif::Object;
using Kind = Mif::Object::Kind;

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Fixture(const std::string& name)
{
    return FileBytes(std::string(std::getenv("VELDRA_TEST_DATA")) + "/mif/" + name);
}

std::u16string SystemTable()
{
    return platform::AnsiToUtf16(FileBytes(platform::Utf16ToAnsi(platform::ProgramFolder()) + "/FormatMIF.dat"));
}

Mif::Contents ReadFixture(const std::string& stem)
{
    const std::string mid = Fixture(stem + ".mid");
    const std::string_view midView = mid;
    Mif::Contents contents;
    EXPECT_EQ(Mif::Read(Fixture(stem + ".mif"), &midView, u"x.mif", contents), u"");
    return contents;
}

Mif::Contents ReadText(std::string_view mif, std::string_view mid)
{
    Mif::Contents contents;
    EXPECT_EQ(Mif::Read(mif, &mid, u"t.mif", contents), u"");
    return contents;
}

TEST(MifRead, PointsKeepTheirCoordinatesAndTheirValuesWithAccentsQuotesAndAmpersand)
{
    const Mif::Contents contents = ReadFixture("points");
    EXPECT_EQ(Mif::SystemNameOfClause(SystemTable(), contents.coordSys), u"LAMB93");
    EXPECT_EQ(Mif::ColumnDefinitions(contents.columns), u"000NOM\\S\\254\\NOM|001NUM\\I\\\\NUM|002ALT|");
    ASSERT_EQ(contents.objects.size(), 2u);
    const Object& first = contents.objects[0];
    EXPECT_EQ(first.kind, Kind::Point);
    EXPECT_EQ(first.number, 1);
    EXPECT_DOUBLE_EQ(first.paths[0][0].x, 652000.125);
    EXPECT_DOUBLE_EQ(first.paths[0][0].y, 6862000.5);
    EXPECT_EQ(first.values, (std::vector<std::u16string>{u"Borne \"A\" & fils", u"1", u"101.5"}));
    EXPECT_EQ(contents.objects[1].values[0], u"\u00C9glise");
    EXPECT_EQ(contents.objects[1].values[2], u"-3.25");
}

TEST(MifRead, AMultiplePlineIsOnePolylineWithOnePathPerSection)
{
    const Mif::Contents contents = ReadFixture("lines");
    ASSERT_EQ(contents.objects.size(), 2u);
    EXPECT_EQ(contents.objects[0].paths.size(), 1u);
    EXPECT_EQ(contents.objects[0].paths[0].size(), 3u);
    const Object& multiple = contents.objects[1];
    EXPECT_EQ(multiple.kind, Kind::Polyline);
    EXPECT_FALSE(multiple.closed);
    ASSERT_EQ(multiple.paths.size(), 2u);
    EXPECT_EQ(multiple.paths[0].size(), 2u);
    EXPECT_EQ(multiple.paths[1].size(), 3u);
    EXPECT_DOUBLE_EQ(multiple.paths[1][1].y, 105);
    EXPECT_EQ(multiple.values, (std::vector<std::u16string>{u"Rue \"du Puits\"", u"8"}));
    EXPECT_EQ(contents.objects[0].values[0], u"All\u00E9e des Ch\u00E2taigniers");
}

TEST(MifRead, ARegionWithAHoleIsOneClosedPolylineOfTwoPaths)
{
    const Mif::Contents contents = ReadFixture("polygons");
    ASSERT_EQ(contents.objects.size(), 1u);
    const Object& region = contents.objects[0];
    EXPECT_TRUE(region.closed);
    ASSERT_EQ(region.paths.size(), 2u);
    EXPECT_EQ(region.paths[1].size(), 5u);
    EXPECT_DOUBLE_EQ(region.paths[1][1].y, 4);
    EXPECT_EQ(region.values[0], u"Parc & Jardin");
}

TEST(MifRead, EveryGraphicObjectTakesTheNextRowAndTextClausesTakeNone)
{
    const Mif::Contents contents = ReadText("Columns 1\n  Name Char(10)\nData\n"
                                            "Point 1 2\nArc 0 0 1 1\n  0 90\n"
                                            "Text \"Nord\"\n  5 6 9 8\n  Justify Center\n  Angle 90\n"
                                            "Line 0 0 3 4\nNone\nPoint 7 8 \n",
                                            "a\nb\nc\nd\ne\nf\n");
    ASSERT_EQ(contents.objects.size(), 4u);
    EXPECT_EQ(contents.objects[0].values[0], u"a");
    const Object& text = contents.objects[1];
    EXPECT_EQ(text.kind, Kind::Text);
    EXPECT_EQ(text.text, u"Nord");
    EXPECT_EQ(text.align, 1);
    EXPECT_NEAR(text.angle, M_PI / 2, 1e-12);
    EXPECT_DOUBLE_EQ(text.paths[0][0].x, 5);
    EXPECT_EQ(contents.objects[2].number, 4);
    EXPECT_EQ(contents.objects[2].values[0], u"d");
    EXPECT_EQ(contents.objects[3].number, 6);
    EXPECT_EQ(contents.objects[3].values[0], u"f");
}

TEST(MifRead, MidRowsSplitAtTheDeclaredDelimiterOrATabAndKeepQuotedDelimiters)
{
    const char* mif =
        "Columns 3\n  A Char(9)\n  B Integer\n  C Decimal(10,2)\nData\nPoint 0 0\nPoint 1 1 5\nPoint 2 2\n";
    const Mif::Contents tabbed = ReadText(mif, "x\t1\t2.5\n\"y\"\"z\"\t\t3\n");
    EXPECT_EQ(tabbed.objects[0].values, (std::vector<std::u16string>{u"x", u"1", u"2.5"}));
    EXPECT_EQ(tabbed.objects[1].values, (std::vector<std::u16string>{u"y\"z", u"", u"3"}));
    EXPECT_TRUE(tabbed.objects[2].values.empty());
    EXPECT_DOUBLE_EQ(tabbed.objects[1].paths[0][0].z, 0);
    const Mif::Contents commas = ReadText(std::string("Delimiter \",\"\n") + mif, "\"Paris, 75\",12\n");
    EXPECT_EQ(commas.objects[0].values, (std::vector<std::u16string>{u"Paris, 75", u"12", u""}));
    EXPECT_EQ(Mif::ColumnDefinitions(commas.columns), u"000A\\S\\9\\A|001B\\I\\\\B|002C\\F\\10.2\\C|");
}

TEST(MifRead, AMissingMidReadsTheGeometryWithoutValues)
{
    Mif::Contents contents;
    EXPECT_EQ(Mif::Read("Columns 1\n N Integer\nData\nPline 2\n1 2 3\n4 5\n", nullptr, u"t.mif", contents), u"");
    ASSERT_EQ(contents.objects.size(), 1u);
    EXPECT_TRUE(contents.objects[0].values.empty());
    EXPECT_DOUBLE_EQ(contents.objects[0].paths[0][0].z, 3);
}

TEST(MifRead, DamagedFilesAreRefusedWholeWithAMessageNamingTheFileAndTheFault)
{
    const struct {
        const char* mif;
        const char16_t* message;
    } cases[] = {
        {"Point 1 1\nPline\n1 2\n", u"d.mif : Mauvais nombre de point :Pline"},
        {"Point 1 1\nRegion x\n", u"d.mif : Mauvais nombre de régions : Region x"},
        {"Point 1 1\nPoint 1e999 2\n", u"d.mif : coordonnées illisibles : Point 1e999 2"},
        {"Pline 2\n1 2\nabc 3\n", u"d.mif : coordonnées illisibles : abc 3"},
        {"Pline 5\n1 2\n3 4\n", u"d.mif : nombre au-delà de la fin du fichier : Pline 5"},
        {"Pline Multiple 2\n 1\n1 2\n 900000000\n", u"d.mif : nombre au-delà de la fin du fichier : Pline Multiple 2"},
        {"Columns 2\n A Char(2)\n", u"d.mif : nombre au-delà de la fin du fichier : Columns 2"},
        {"Columns 3\n A Char(2)\n\n\nB Integer\n", u"d.mif : fin de fichier avant la liste des colonnes"},
        {"Text \"a\"\n", u"d.mif : fin de fichier avant le cadre d'un texte"},
        {"Line 1 2 3\n", u"d.mif : coordonnées illisibles : Line 1 2 3"},
    };
    for (const auto& c : cases) {
        Mif::Contents contents;
        contents.coordSys = u"left over";
        EXPECT_EQ(Mif::Read(c.mif, nullptr, u"d.mif", contents), c.message) << c.mif;
        EXPECT_TRUE(contents.objects.empty() && contents.coordSys.empty()) << c.mif;
    }
}

TEST(MifSystems, TheTableAnswersNameAndClauseBothWays)
{
    const std::u16string table = u"A|first|Earth Projection 1, 104\nB|second|Earth Projection 1, 104\nC||x, y\n";
    EXPECT_EQ(Mif::SystemNameOfClause(table, u"Earth Projection 1, 104"), u"A");
    EXPECT_EQ(Mif::SystemNameOfClause(table, u"earth projection 1, 104"), u"");
    EXPECT_EQ(Mif::ClauseOfSystemName(table, u"C"), u"x, y");
    EXPECT_EQ(Mif::ClauseOfSystemName(table, u"D"), u"");
}

} // namespace mif_file_test
