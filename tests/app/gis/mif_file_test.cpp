/*
 * Checks the MIF/MID reader, the writer and the coordinate-system lookups of the Mif namespace on
 * text held in memory. Input is either a fixture pair loaded as raw bytes from the folder
 * VELDRA_TEST_DATA names or a short text spelled out in the test, and both go through Mif::Read,
 * which answers an empty message on success and fills a Mif::Contents. The write tests go the
 * other way: they build a Contents, pass it to Mif::Write and read the two texts back, and some
 * also save the pair in a scratch folder and search the report of a peer reader. Tests that use
 * the full system table need it in the program folder.
 */
#include "app/gis/mif_file.h"

#include "app/peer_reader.h"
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

// Binary mode keeps CR and LF exactly as they are on disk, which the line-ending test rests on. A
// file that cannot be opened gives an empty string and no error, so a missing fixture shows up
// later as a failed expectation about its contents.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// VELDRA_TEST_DATA must be set before the tests run: std::getenv answers null otherwise, and a
// std::string may not be built from null.
std::string Fixture(const std::string& name)
{
    return FileBytes(std::string(std::getenv("VELDRA_TEST_DATA")) + "/mif/" + name);
}

// FileBytes takes a narrow path, so the program folder goes through the ANSI code page; the bytes
// of the table are then converted the other way, to the UTF-16 that the lookups take.
std::u16string SystemTable()
{
    return platform::AnsiToUtf16(
        FileBytes(platform::Utf16ToAnsi(platform::ProgramFolder()) + "/general/FormatMIF.dat"));
}

// Reads stem.mif with stem.mid and expects an empty message. The check is an EXPECT because
// gtest's fatal assertions need a function returning void; after a failure the contents are still
// returned and the caller's own checks run on them.
Mif::Contents ReadFixture(const std::string& stem)
{
    const std::string mid = Fixture(stem + ".mid");
    // The view only points into mid, so the string has a name and lives until Read has returned.
    const std::string_view midView = mid;
    Mif::Contents contents;
    EXPECT_EQ(Mif::Read(Fixture(stem + ".mif"), &midView, u"x.mif", contents), u"");
    return contents;
}

// Does the same for texts spelled out in a test. The address of mid is passed even when the text
// is empty, so an empty string here is a .MID without rows, whereas a null pointer tells Read that
// there is no .MID.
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
    // Each column becomes a three-digit index, the name, a type letter, a width and the name
    // again, ended by a bar. The width is left empty when the type has none, as for ALT.
    EXPECT_EQ(Mif::ColumnDefinitions(contents.columns), u"000NOM\\S\\254\\NOM|001NUM\\I\\\\NUM|002ALT\\R\\\\ALT|");
    // A fatal assertion, here and before the other indexed checks, because reading past a shorter
    // vector would be undefined rather than a plain failure.
    ASSERT_EQ(contents.objects.size(), 2u);
    const Object& first = contents.objects[0];
    EXPECT_EQ(first.kind, Kind::Point);
    // Numbers count from 1 and are the rank of the object's row in the .MID, not an index into
    // objects.
    EXPECT_EQ(first.number, 1);
    EXPECT_DOUBLE_EQ(first.paths[0][0].x, 652000.125);
    EXPECT_DOUBLE_EQ(first.paths[0][0].y, 6862000.5);
    // Values stay text whatever the type of their column, so 101.5 is compared as characters and
    // not as a number.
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
    // Lines of several sections and regions of several rings share Kind::Polyline and the same
    // list of paths; closed is what tells them apart.
    EXPECT_FALSE(multiple.closed);
    ASSERT_EQ(multiple.paths.size(), 2u);
    EXPECT_EQ(multiple.paths[0].size(), 2u);
    EXPECT_EQ(multiple.paths[1].size(), 3u);
    // The second section starts a path of its own, so its middle vertex is [1][1] and not the
    // fourth of one long list.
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
    // A ring repeats its first vertex at its end: the square hole (2,2), (2,4), (4,4), (4,2),
    // (2,2) counts five vertices, and its second one has y 4.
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
    // Six objects meet six rows: Point a, Arc b, Text c, Line d, None e, Point f. None uses up row
    // e but adds nothing to the vector, which therefore holds five objects while the last one is
    // number 6 with the value f.
    ASSERT_EQ(contents.objects.size(), 5u);
    EXPECT_EQ(contents.objects[0].values[0], u"a");
    EXPECT_EQ(contents.objects[1].kind, Kind::Arc);
    EXPECT_EQ(contents.objects[1].values[0], u"b");
    const Object& text = contents.objects[2];
    EXPECT_EQ(text.kind, Kind::Text);
    EXPECT_EQ(text.text, u"Nord");
    // The value 1 is what Justify Center reads as. The Justify and Angle lines belong to the text
    // before them; if either took a row, the Line below would no longer get d.
    EXPECT_EQ(text.align, 1);
    // A text's Angle is in degrees in the file and in radians in the object, so 90 becomes pi/2.
    // The angles of an arc, in contrast, are kept in degrees.
    EXPECT_NEAR(text.angle, M_PI / 2, 1e-12);
    EXPECT_DOUBLE_EQ(text.paths[0][0].x, 5);
    EXPECT_EQ(contents.objects[3].number, 4);
    EXPECT_EQ(contents.objects[3].values[0], u"d");
    EXPECT_EQ(contents.objects[4].number, 6);
    EXPECT_EQ(contents.objects[4].values[0], u"f");
}

TEST(MifRead, MidRowsSplitAtTheDeclaredDelimiterOrATabAndKeepQuotedDelimiters)
{
    // Three points, but each .MID below has fewer rows than that, and the second point carries a
    // third number.
    const char* mif =
        "Columns 3\n  A Char(9)\n  B Integer\n  C Decimal(10,2)\nData\nPoint 0 0\nPoint 1 1 5\nPoint 2 2\n";
    // Without a Delimiter clause the tab separates the values. A doubled quote inside quotes is
    // one quote, so "y""z" reads as y"z, and two tabs in a row enclose an empty value.
    const Mif::Contents tabbed = ReadText(mif, "x\t1\t2.5\n\"y\"\"z\"\t\t3\n");
    EXPECT_EQ(tabbed.objects[0].values, (std::vector<std::u16string>{u"x", u"1", u"2.5"}));
    EXPECT_EQ(tabbed.objects[1].values, (std::vector<std::u16string>{u"y\"z", u"", u"3"}));
    // An object past the last row has no values at all, which differs from having three empty
    // ones.
    EXPECT_TRUE(tabbed.objects[2].values.empty());
    // The 5 of "Point 1 1 5" is not taken as an elevation.
    EXPECT_DOUBLE_EQ(tabbed.objects[1].paths[0][0].z, 0);
    const Mif::Contents commas = ReadText(std::string("Delimiter \",\"\n") + mif, "\"Paris, 75\",12\n");
    // The quoted comma belongs to its value, so the row has two fields for three columns; the
    // missing one is filled with an empty string so that values and columns keep the same indexes.
    EXPECT_EQ(commas.objects[0].values, (std::vector<std::u16string>{u"Paris, 75", u"12", u""}));
    EXPECT_EQ(Mif::ColumnDefinitions(commas.columns), u"000A\\S\\9\\A|001B\\I\\\\B|002C\\R\\10.2\\C|");
}

TEST(MifRead, AMissingMidReadsTheGeometryWithoutValues)
{
    Mif::Contents contents;
    EXPECT_EQ(Mif::Read("Columns 1\n N Integer\nData\nPline 2\n1 2 3\n4 5\n", nullptr, u"t.mif", contents), u"");
    ASSERT_EQ(contents.objects.size(), 1u);
    EXPECT_TRUE(contents.objects[0].values.empty());
    // Unlike a Point, a Pline vertex does take a third number as its elevation: "1 2 3" has z 3.
    EXPECT_DOUBLE_EQ(contents.objects[0].paths[0][0].z, 3);
}

TEST(MifRead, DamagedFilesAreRefusedWholeWithAMessageNamingTheFileAndTheFault)
{
    // Several cases begin with a good Point, so an object read before the fault would show if it
    // were kept. Counts are checked against the lines that remain: "Pline 5" with two lines after
    // it is refused on its own line, and 900000000 vertices fail the same way. "Columns 3" is
    // followed by four lines, two of them blank, so it passes that check and fails at the end of
    // the file instead. 1e999 overflows a double and counts as unreadable, and a Transform may not
    // have a zero scale.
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
        {"Transform 0, 1, 5, 5\nPoint 1 1\n", u"d.mif : Transform illisible : Transform 0, 1, 5, 5"},
        {"Transform 1, 1, 5\nPoint 1 1\n", u"d.mif : Transform illisible : Transform 1, 1, 5"},
        {"Arc 0 0 1 1\n0 x\n", u"d.mif : angles d'arc illisibles : 0 x"},
        {"Collection 1\nCollection 1\nPoint 1 1\n", u"d.mif : collection dans une collection : Collection 1"},
    };
    for (const auto& c : cases) {
        Mif::Contents contents;
        // Set before the call so that the last check proves that Read empties what it was given,
        // and not only that it adds nothing.
        contents.coordSys = u"left over";
        EXPECT_EQ(Mif::Read(c.mif, nullptr, u"d.mif", contents), c.message) << c.mif;
        EXPECT_TRUE(contents.objects.empty() && contents.coordSys.empty()) << c.mif;
    }
}

// Rectangles as the format writes them take their rows, so that the objects after them keep theirs.
TEST(MifRead, RectAndRoundrectAreRectanglesEachTakingItsRow)
{
    const Mif::Contents contents = ReadFixture("rectangles");
    ASSERT_EQ(contents.objects.size(), 3u);
    const Kind kinds[] = {Kind::Rectangle, Kind::Rectangle, Kind::Point};
    const char16_t* names[] = {u"first", u"second", u"third"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(contents.objects[i].kind, kinds[i]) << i;
        // With at(), an object without values throws and fails the test, where [] on an empty
        // vector would be undefined.
        EXPECT_EQ(contents.objects[i].values.at(0), names[i]) << i;
    }
    // A rectangle is held as two opposite corners in one path, here running from x 20 to x 30 and
    // up to y 10.
    const auto& roundCorners = contents.objects[1].paths.at(0);
    EXPECT_DOUBLE_EQ(roundCorners.at(0).x, 20);
    EXPECT_DOUBLE_EQ(roundCorners.at(1).x, 30);
    EXPECT_DOUBLE_EQ(roundCorners.at(1).y, 10);
    EXPECT_DOUBLE_EQ(roundCorners.at(1).z, 0) << "the corner radius is no elevation";
    EXPECT_EQ(contents.leftOut, 0);
    // The radius alone on the next line, as the format allows, is read with its rectangle.
    const Mif::Contents apart =
        ReadText("Columns 1\n  A Char(5)\nData\nRoundrect 0 0 4 4\n  1.5\nPoint 1 1\n", "a\nb\n");
    // The lone 1.5 is neither an object nor a row: the point after it still gets b.
    ASSERT_EQ(apart.objects.size(), 2u);
    EXPECT_EQ(apart.objects[1].values.at(0), u"b");
}

// Files ended LF, CR LF or CR alone read the same: the points fixture with carriage returns alone,
// and a .MID whose quoted value holds a lone carriage return.
TEST(MifRead, TheThreeLineEndingsReadTheSame)
{
    const Mif::Contents plain = ReadFixture("points");
    const Mif::Contents returns = ReadFixture("cr_points");
    ASSERT_EQ(returns.objects.size(), plain.objects.size());
    EXPECT_EQ(returns.coordSys, plain.coordSys);
    // Nothing left out means that the carriage returns produced no surplus rows or unknown
    // objects.
    EXPECT_EQ(returns.leftOut, 0);
    for (size_t i = 0; i < plain.objects.size(); ++i) {
        EXPECT_EQ(returns.objects[i].values, plain.objects[i].values) << i;
        EXPECT_DOUBLE_EQ(returns.objects[i].paths[0][0].y, plain.objects[i].paths[0][0].y) << i;
    }
    // The quoted value holds a carriage return in all three rounds, also in the one where a
    // carriage return ends the lines, so only the quotes can keep it from ending the row.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string e = end;
        const Mif::Contents read =
            ReadText("Delimiter \",\"" + e + "Columns 2" + e + "  A Char(5)" + e + "  B Char(5)" + e + "Data" + e +
                         "Pline 2" + e + "0 0" + e + "1 1" + e + "Point 2 2" + e,
                     "\"a\r b\",1" + e + "c,2" + e);
        ASSERT_EQ(read.objects.size(), 2u) << end;
        EXPECT_EQ(read.objects[0].paths.at(0).size(), 2u) << end;
        EXPECT_EQ(read.objects[0].values, (std::vector<std::u16string>{u"a\r b", u"1"})) << end;
        EXPECT_EQ(read.objects[1].values, (std::vector<std::u16string>{u"c", u"2"})) << end;
        EXPECT_EQ(read.leftOut, 0) << end;
    }
}

// A collection is one object: its parts all take its row, and the objects after it keep theirs.
TEST(MifRead, TheRegionLineAndPointsOfACollectionAllTakeItsOneRow)
{
    const Mif::Contents contents = ReadFixture("collection");
    ASSERT_EQ(contents.objects.size(), 5u);
    // Three rows give five objects. The region, the line and the multipoint of the collection are
    // all number 1 with its value; the point after it is number 2 and the last line number 3.
    // Number is therefore not unique among the objects.
    const struct {
        Kind kind;
        bool closed;
        size_t vertices;
        int number;
        const char16_t* name;
    } expected[] = {
        {Kind::Polyline, true, 5, 1, u"collection"}, {Kind::Polyline, false, 2, 1, u"collection"},
        {Kind::Point, false, 2, 1, u"collection"},   {Kind::Point, false, 1, 2, u"point"},
        {Kind::Polyline, false, 2, 3, u"ligne"},
    };
    for (size_t i = 0; i < 5; ++i) {
        const Object& object = contents.objects[i];
        EXPECT_EQ(object.kind, expected[i].kind) << i;
        EXPECT_EQ(object.closed, expected[i].closed) << i;
        EXPECT_EQ(object.paths.at(0).size(), expected[i].vertices) << i;
        EXPECT_EQ(object.number, expected[i].number) << i;
        EXPECT_EQ(object.values, std::vector<std::u16string>{expected[i].name}) << i;
    }
    // The multipoint is a single Point object with two vertices in one path, so its second point
    // is at [0][1].
    EXPECT_DOUBLE_EQ(contents.objects[2].paths[0][1].x, 41);
    EXPECT_EQ(contents.leftOut, 0);
    // A collection of no part leaves its row out; the next object keeps its own.
    const Mif::Contents empty = ReadText("Columns 1\n  A Char(5)\nData\nCollection 0\nPoint 1 1\n", "a\nb\n");
    ASSERT_EQ(empty.objects.size(), 1u);
    EXPECT_EQ(empty.objects[0].values.at(0), u"b");
    // Row a went with the empty collection and is counted here, which is why the point above has
    // b.
    EXPECT_EQ(empty.leftOut, 1);
}

TEST(MifRead, MultipointsArcsAndEllipsesAreReadWithTheirRows)
{
    const Mif::Contents contents = ReadFixture("curves");
    ASSERT_EQ(contents.objects.size(), 5u);
    EXPECT_EQ(contents.leftOut, 0);
    const Kind kinds[] = {Kind::Point, Kind::Arc, Kind::Arc, Kind::Ellipse, Kind::Point};
    const char16_t* names[] = {u"multi", u"arc", u"arcell", u"ellipse", u"point"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(contents.objects[i].kind, kinds[i]) << i;
        EXPECT_EQ(contents.objects[i].number, int(i) + 1) << i;
        EXPECT_EQ(contents.objects[i].values.at(0), names[i]) << i;
    }
    // Three points under one row stay one object here; it is the layer import that makes an entity
    // of each of them.
    EXPECT_EQ(contents.objects[0].paths.at(0).size(), 3u);
    EXPECT_DOUBLE_EQ(contents.objects[0].paths[0][2].y, 3);
    const Object& arc = contents.objects[2];
    // An arc is held as the two opposite corners of the box of its whole ellipse, not as its end
    // points; the second corner here is (40, 20).
    EXPECT_DOUBLE_EQ(arc.paths.at(0).at(1).x, 40);
    EXPECT_DOUBLE_EQ(arc.paths[0][1].y, 20);
    // Arc angles stay in degrees as they are in the file.
    EXPECT_DOUBLE_EQ(arc.arcStart, 0);
    EXPECT_DOUBLE_EQ(arc.arcEnd, 90);
    EXPECT_DOUBLE_EQ(contents.objects[3].paths.at(0).at(0).x, 100);

    // Written back and read again, each is the same object.
    const Mif::Written written = Mif::Write(contents, true);
    const Mif::Contents again = ReadText(written.mif, written.mid);
    ASSERT_EQ(again.objects.size(), 5u);
    EXPECT_EQ(again.objects[0].paths.at(0).size(), 3u);
    EXPECT_EQ(again.objects[2].kind, Kind::Arc);
    EXPECT_DOUBLE_EQ(again.objects[2].arcEnd, 90);
    EXPECT_EQ(again.objects[3].kind, Kind::Ellipse);
    EXPECT_EQ(again.objects[3].values.at(0), u"ellipse");
}

// The header's Transform scales and moves every coordinate: a file of small numbers lands where its
// objects are.
TEST(MifRead, TheTransformOfTheHeaderPlacesEveryCoordinate)
{
    const Mif::Contents contents = ReadFixture("transform");
    ASSERT_EQ(contents.objects.size(), 2u);
    // The values expected are those after the transform; objects keep no trace of the small
    // numbers in the file.
    EXPECT_DOUBLE_EQ(contents.objects[0].paths.at(0).at(0).x, 652010);
    EXPECT_DOUBLE_EQ(contents.objects[0].paths[0][0].y, 6862020);
    const std::vector<Mif::Vertex>& line = contents.objects[1].paths.at(0);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_DOUBLE_EQ(line[0].x, 652000);
    EXPECT_DOUBLE_EQ(line[1].x, 652030);
    EXPECT_DOUBLE_EQ(line[1].y, 6862040);
    // The four numbers are the x and y scales, then the x and y offsets, applied in that order.
    // The rectangle's second corner has x 2 * 2 + 1 = 5 and the arc's has y 1 * 3 + 1 = 4, so
    // boxes are transformed like vertices.
    const Mif::Contents boxes = ReadText("Transform 2, 3, 1, 1\nData\nRect 1 1 2 2\nArc 0 0 1 1\n 0 90\n", "");
    ASSERT_EQ(boxes.objects.size(), 2u);
    EXPECT_DOUBLE_EQ(boxes.objects[0].paths[0][1].x, 5);
    EXPECT_DOUBLE_EQ(boxes.objects[1].paths[0][1].y, 4);
}

// A clause is the table's system when every word is the same and every number agrees to 1e-9 of
// its size, as a peer writes the parameters of Lambert II étendu with other digits.
TEST(MifSystems, ClausesWhoseNumbersAgreeAreTheSameSystem)
{
    const Mif::Contents gdal = ReadFixture("gdal_default");
    EXPECT_EQ(Mif::SystemNameOfClause(SystemTable(), gdal.coordSys), u"LAMB2C") << platform::Utf16ToAnsi(gdal.coordSys);
    // A table line is a name, a label and a clause, separated by bars.
    const std::u16string table = u"A|a|Earth Projection 3, 33, \"m\", 3, 46.5, 44, 49, 700000, 6600000\n";
    // 46.5000000000001 is off by about 2e-15 of its size and still matches; 46.500001 is off by
    // about 2e-8 and does not. Spaces after commas do not count. A missing last number or another
    // unit gives the empty name, since a near match must not be taken for the system.
    const struct {
        const char16_t* clause;
        const char16_t* name;
    } cases[] = {
        {u"Earth Projection 3,33,\"m\",3,46.5000000000001,44,49,700000.0000001,6600000", u"A"},
        {u"Earth Projection 3, 33, \"m\", 3, 46.500001, 44, 49, 700000, 6600000", u""},
        {u"Earth Projection 3, 33, \"m\", 3, 46.5, 44, 49, 700000", u""},
        {u"Earth Projection 3, 33, \"km\", 3, 46.5, 44, 49, 700000, 6600000", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mif::SystemNameOfClause(table, c.clause), c.name) << platform::Utf16ToAnsi(c.clause);
}

TEST(MifSystems, TheTableAnswersNameAndClauseBothWays)
{
    const std::u16string table = u"A|first|Earth Projection 1, 104\nB|second|Earth Projection 1, 104\nC||x, y\n";
    // A and B have the same clause, and the first line of the table wins.
    EXPECT_EQ(Mif::SystemNameOfClause(table, u"Earth Projection 1, 104"), u"A");
    // Words are compared with their case, unlike the word Bounds, which is recognised below in
    // either case.
    EXPECT_EQ(Mif::SystemNameOfClause(table, u"earth projection 1, 104"), u"");
    // The optional Bounds part bounds the coordinates, not the system, on either side.
    EXPECT_EQ(Mif::SystemNameOfClause(table, u"Earth Projection 1, 104 Bounds (-180, -90) (180, 90)"), u"A");
    EXPECT_EQ(
        Mif::SystemNameOfClause(u"W|x|Earth Projection 1, 104 bounds (0, 0) (1, 1)\n", u"Earth Projection 1, 104"),
        u"W");
    EXPECT_EQ(Mif::SystemNameOfClause(SystemTable(), ReadFixture("bounds").coordSys), u"LAMB93")
        << "a Lambert 93 file written with its Bounds";
    EXPECT_EQ(Mif::ClauseOfSystemName(table, u"C"), u"x, y");
    // An unknown name and an unknown clause are both answered with an empty string.
    EXPECT_EQ(Mif::ClauseOfSystemName(table, u"D"), u"");
}

} // namespace mif_file_test

namespace mif_file_test {

// Leaves number at its default; callers that need one set it themselves.
Object Shape(Kind kind, std::vector<std::vector<Mif::Vertex>> paths, std::vector<std::u16string> values,
             bool closed = false)
{
    Object object;
    object.kind = kind;
    object.paths = std::move(paths);
    object.values = std::move(values);
    object.closed = closed;
    return object;
}

// A drawing's table holding every kind of object, with values that could break a row.
Mif::Contents EveryKind()
{
    Mif::Contents contents;
    // Looked up in the table and not spelled out here, so the peer's report can be checked for the
    // national code of that system.
    contents.coordSys = Mif::ClauseOfSystemName(SystemTable(), u"LAMB93");
    contents.columns = {{u"NOM", u"Char(80)"}, {u"SURF", u"Decimal(10,2)"}, {u"NUM", u"Integer"}};
    // The values hold what could split or end a row: quotes, a tab, a bar, a comma and empty
    // fields. The shapes cover a point, a line of two sections, a region with a hole and a single
    // line with six decimals.
    contents.objects = {
        Shape(Kind::Point, {{{652000.123456, 6862000.654321, 0}}}, {u"\u00C9glise \"A\" & Co", u"12.5", u"3"}),
        Shape(Kind::Polyline, {{{0, 0, 0}, {10, 0, 0}}, {{20, 0, 0}, {30, 5.5, 0}, {40, 0, 0}}},
              {u"tab\there|bar, comma", u"", u"-4"}),
        Shape(Kind::Polyline,
              {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}},
               {{2, 2, 0}, {2, 4, 0}, {4, 4, 0}, {4, 2, 0}, {2, 2, 0}}},
              {u"Parc", u"96", u"1"}, true),
        Shape(Kind::Polyline, {{{1.000001, 2, 0}, {3, 4.000001, 0}}}, {u"", u"0.25", u""}),
    };
    Object text = Shape(Kind::Text, {{{100, 200, 0}}}, {u"Nord", u"", u""});
    text.text = u"Nord \"N\"";
    text.height = 2;
    text.extent = 10;
    text.align = 4;
    contents.objects.push_back(text);
    // Numbers follow the position, from 1, as a reader would give them.
    for (size_t i = 0; i < contents.objects.size(); ++i)
        contents.objects[i].number = static_cast<int>(i + 1);
    return contents;
}

TEST(MifWrite, OurExportReadsBackThroughTheReaderAsTheSameObjectsAndValues)
{
    const Mif::Contents written = EveryKind();
    const Mif::Written files = Mif::Write(written, true);
    const std::string_view mid = files.mid;
    Mif::Contents read;
    ASSERT_EQ(Mif::Read(files.mif, &mid, u"e.mif", read), u"");
    EXPECT_EQ(read.coordSys, written.coordSys);
    ASSERT_EQ(read.objects.size(), written.objects.size());
    EXPECT_EQ(Mif::ColumnDefinitions(read.columns), u"000NOM\\S\\80\\NOM|001SURF\\R\\10.2\\SURF|002NUM\\I\\\\NUM|");
    // Texts carry no values and read back with the second corner of their box.
    const Object& text = read.objects.back();
    EXPECT_EQ(text.text, u"Nord \"N\"");
    // The alignment does not survive as it was: 4 comes back as 1, the value Justify Center reads
    // as.
    EXPECT_EQ(text.align, 1);
    // The box written is taller than the letters: a height of 2 at y 200 gives an upper edge at
    // 203.4.
    EXPECT_DOUBLE_EQ(text.paths[0][1].y, 203.4);
    // Leaves only the four shapes that have rows for the loop below. The reference text points at
    // the object destroyed here and must not be used after this.
    read.objects.pop_back();
    for (size_t i = 0; i < read.objects.size(); ++i) {
        EXPECT_EQ(read.objects[i].values, written.objects[i].values) << i;
        EXPECT_EQ(read.objects[i].closed, written.objects[i].closed) << i;
        ASSERT_EQ(read.objects[i].paths.size(), written.objects[i].paths.size()) << i;
        for (size_t p = 0; p < read.objects[i].paths.size(); ++p)
            for (size_t v = 0; v < read.objects[i].paths[p].size(); ++v) {
                // Six decimals were given, so a difference of at most 1e-6 is accepted.
                EXPECT_NEAR(read.objects[i].paths[p][v].x, written.objects[i].paths[p][v].x, 1e-6);
                EXPECT_NEAR(read.objects[i].paths[p][v].y, written.objects[i].paths[p][v].y, 1e-6);
            }
    }
}

TEST(MifWrite, ThePeerReaderSeesTheSameGeometryColumnsValuesAndLambert93)
{
    ScratchFolder folder;
    const Mif::Written files = Mif::Write(EveryKind(), true);
    folder.Write("export.mif", files.mif);
    folder.Write("export.mid", files.mid);
    // Only the .mif is named to the peer, so the .mid must lie beside it under the same stem.
    const std::string report = PeerReport(folder.Path("export.mif"));
    // The peer prints text as UTF-8; each line below must come in this order.
    const char* expected[] = {
        "ID[\"EPSG\",2154]",
        "NOM: String (80.0)",
        "SURF: Real (10.2)",
        "NUM: Integer",
        "NOM (String) = \u00C9glise \"A\" & Co",
        "SURF (Real) = 12.50",
        "NUM (Integer) = 3",
        "POINT (652000.123456 6862000.654321)",
        "NOM (String) = tab\there|bar, comma",
        "NUM (Integer) = -4",
        "MULTILINESTRING ((0 0,10 0),(20 0,30.0 5.5,40 0))",
        "NOM (String) = Parc",
        "POLYGON ((0 0,10 0,10 10,0 10,0 0),(2 2,2 4,4 4,4 2,2 2))",
        "SURF (Real) = 0.25",
        "LINESTRING (1.000001 2.0,3.0 4.000001)",
        "LABEL(t:\"Nord \\\"N\\\"\",a:0.000000",
        "POINT (100 200)",
    };
    // Each search starts where the line before was found, which is what checks the order. No
    // expected line is the beginning of the next one, so one match cannot serve for two.
    size_t at = 0;
    for (const char* line : expected) {
        const size_t found = report.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << report;
        at = found;
    }
}

// A quoted value may hold line breaks; the rows after it keep their own values.
TEST(MifRead, QuotedMidValuesHoldLineBreaksAndStrayCharactersLeaveColumnTypesAlone)
{
    // Characters that do not belong in a width are dropped: 2=0 and 2|0 give 20, and 1x0,,2 gives
    // 10.2. The equal sign, the bar and the FF byte would otherwise collide with the separators of
    // a layer's description. The literal is cut after \xFF because a hex escape also takes the
    // digits that follow it.
    const Mif::Contents contents = ReadText("Delimiter \",\"\nColumns 4\n  A Char(2=0)\n  B Char(2\xFF"
                                            "0)\n  C Char(2|0)\n  D Decimal(1x0,,2)\n"
                                            "Data\nPoint 0 0\nPoint 1 1\n",
                                            "\"ligne 1\r\nligne 2, \"\"fin\"\"\",x,y,1.5\r\n\"b\",\"\",\"\",2\r\n");
    ASSERT_EQ(contents.objects.size(), 2u);
    EXPECT_EQ(contents.objects[0].values,
              (std::vector<std::u16string>{u"ligne 1\r\nligne 2, \"fin\"", u"x", u"y", u"1.5"}));
    // Two quotes alone are an empty value and not a quote character.
    EXPECT_EQ(contents.objects[1].values, (std::vector<std::u16string>{u"b", u"", u"", u"2"}));
    EXPECT_EQ(Mif::ColumnDefinitions(contents.columns),
              u"000A\\S\\20\\A|001B\\S\\20\\B|002C\\S\\20\\C|003D\\R\\10.2\\D|");
}

// Column names, values and texts are read in the header's character set.
TEST(MifRead, TextsAreReadInTheCharsetTheHeaderNames)
{
    // Under "Neutral" the bytes decide: C9 followed by g is not valid UTF-8 and is read as the
    // single-byte É, while C3 89 is valid UTF-8 for the same letter.
    const struct {
        const char* charset;
        const char* bytes;
        const char16_t* text;
    } cases[] = {
        {"WindowsCyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2", u"Привет"},
        {"UTF-8", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", u"Привет"},
        {"WindowsLatin2", "Hn\xECvo\x9Aick\xFD", u"Hněvošický"},
        {"WindowsLatin1", "\xC9glise", u"Église"},
        {"Neutral", "\xC9glise", u"Église"},
        // As a peer writes it by default: UTF-8 bytes under "Neutral".
        {"Neutral", "\xC3\x89glise", u"Église"},
    };
    for (const auto& c : cases) {
        // The same bytes serve as column name, value and text, so a place where the character set
        // is not applied fails on its own line.
        const std::string mif = std::string("Charset \"") + c.charset + "\"\nColumns 1\n  " + c.bytes +
            " Char(20)\nData\nPoint 1 2\nText \"" + c.bytes + "\"\n  0 0 1 1\n";
        const Mif::Contents contents = ReadText(mif, std::string("\"") + c.bytes + "\"\n");
        ASSERT_EQ(contents.objects.size(), 2u) << c.charset;
        EXPECT_EQ(contents.columns[0].name, c.text) << c.charset;
        EXPECT_EQ(contents.objects[0].values[0], c.text) << c.charset;
        EXPECT_EQ(contents.objects[1].text, c.text) << c.charset;
    }
}

// Objects "none", kinds the layer cannot hold and rows past the last object are counted, each row
// still going with its own object.
TEST(MifRead, RowsWithoutAnObjectTheLayerHoldsAreCounted)
{
    const Mif::Contents none = ReadText("Columns 1\n  A Char(5)\nData\nNone\nNone\nNone\n", "a\nb\nc\n");
    EXPECT_TRUE(none.objects.empty());
    EXPECT_EQ(none.leftOut, 3);
    const Mif::Contents mixed = ReadText("Columns 1\n  A Char(5)\nData\nNone\nPoint 1 1\n", "a\nb\nc\nd\n");
    ASSERT_EQ(mixed.objects.size(), 1u);
    EXPECT_EQ(mixed.objects[0].values[0], u"b");
    // The None object counts for one, and rows c and d, which have no object, for two more.
    EXPECT_EQ(mixed.leftOut, 3);
}

// Texts Windows-1252 cannot hold are written in UTF-8 and the header says so; coordinates keep every
// digit of their number.
TEST(MifWrite, ForeignTextsGoInUtf8AndCoordinatesKeepEveryDigit)
{
    Mif::Contents contents;
    contents.columns = {{u"Имя", u"Char(20)"}};
    Object& point = contents.objects.emplace_back();
    point.number = 1;
    // 0.1 + 0.2 is the double just above 0.3. It needs 17 significant digits to come back, so a
    // writer with fewer would return a neighbouring number.
    point.paths = {{{-108.6328125, 0.1 + 0.2, 0}}};
    point.values = {u"Привет"};
    const Mif::Written files = Mif::Write(contents, true);
    EXPECT_NE(files.mif.find("Charset \"UTF-8\""), std::string::npos) << files.mif;
    const std::string_view mid = files.mid;
    Mif::Contents read;
    ASSERT_EQ(Mif::Read(files.mif, &mid, u"u.mif", read), u"");
    EXPECT_EQ(read.columns[0].name, u"Имя");
    EXPECT_EQ(read.objects.at(0).values[0], u"Привет");
    // Compared exactly and without a tolerance, since the very same double has to return.
    EXPECT_EQ(read.objects[0].paths[0][0].x, -108.6328125);
    EXPECT_EQ(read.objects[0].paths[0][0].y, 0.1 + 0.2);

    ScratchFolder folder;
    folder.Write("u.mif", files.mif);
    folder.Write("u.mid", files.mid);
    const std::string report = PeerReport(folder.Path("u.mif"));
    for (const char* expected : {"Имя (String) = Привет", "POINT (-108.6328125 0.3)"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;

    // Both the column name and the value are replaced, because one Cyrillic text left anywhere
    // would keep the file in UTF-8.
    contents.columns[0].name = u"Nom";
    contents.objects[0].values[0] = u"Église";
    EXPECT_NE(Mif::Write(contents, true).mif.find("Charset \"WindowsLatin1\""), std::string::npos);
}

// A character past the Basic Multilingual Plane is written whole, and a value's line breaks stay in
// it: the reader takes a quoted value over several lines, and so does the peer.
TEST(MifWrite, CharactersOutsideTheBasicPlaneAndLineBreaksInValuesComeBackAsTheyWere)
{
    Mif::Contents contents;
    contents.columns = {{u"NOM", u"Char(80)"}, {u"N", u"Integer"}};
    const std::u16string values[] = {u"Caf\u00E9 \U0001F600", u"ligne 1\r\nligne 2", u"a\nb \U0001F5FA"};
    for (const std::u16string& value : values) {
        // Taken anew in each round, as the next emplace_back may move the vector's storage and
        // leave an older reference dangling.
        Object& point = contents.objects.emplace_back();
        point.number = static_cast<int>(contents.objects.size());
        point.paths = {{{1.0 * point.number, 2, 0}}};
        point.values = {value, u"7"};
    }
    Object& text = contents.objects.emplace_back(Shape(Kind::Text, {{{5, 6, 0}}}, {}));
    text.number = 4;
    text.text = u"Carte \U0001F5FA";
    const Mif::Written files = Mif::Write(contents, true);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. It would appear if the two
    // UTF-16 halves of an emoji were converted one at a time.
    EXPECT_EQ(files.mid.find("\xEF\xBF\xBD"), std::string::npos) << files.mid;
    const std::string_view mid = files.mid;
    Mif::Contents read;
    ASSERT_EQ(Mif::Read(files.mif, &mid, u"p.mif", read), u"");
    ASSERT_EQ(read.objects.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(read.objects[i].values, (std::vector<std::u16string>{values[i], u"7"})) << i;
    EXPECT_EQ(read.objects[3].text, u"Carte \U0001F5FA");

    ScratchFolder folder;
    folder.Write("p.mif", files.mif);
    folder.Write("p.mid", files.mid);
    // The texts searched for run on into the N field, so a line break that pushed a value out of
    // its row would be seen.
    const std::string report = PeerReport(folder.Path("p.mif"));
    // The peer reads the quoted value line by line, its CR LF coming back as a line feed.
    for (const char* expected : {"NOM (String) = Caf\u00E9 \U0001F600\n  N (Integer) = 7",
                                 "NOM (String) = ligne 1\nligne 2\n  N (Integer) = 7",
                                 "NOM (String) = a\nb \U0001F5FA\n  N (Integer) = 7", "LABEL(t:\"Carte \U0001F5FA\""})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
}

} // namespace mif_file_test
