/*
 * Checks the shapefile reader, the shapefile writer and their attribute table from three sides:
 * fixtures compared with known values, files read back after cShape or cShpDbf wrote them, and raw
 * bytes or listings set against shapelib and GDAL. Tests that make files work in a ScratchFolder
 * of their own, so none relies on what another left behind. Where a test writes and then reads,
 * the writer sits in an inner block or is closed first, because the bytes on disk are complete
 * only after that. ASSERT guards the counts that later indexing depends on, while EXPECT lets the
 * remaining checks go on.
 */
#include "app/gis/dbf_file.h"
#include "app/gis/shape_records.h"
#include "app/gis/shape_writer.h"

#include "app/gis/shapefile_files.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace shapefile_test {

using shapefile_files::Fixture;
using shapefile_files::PeerListing;

// Uses EXPECT because ASSERT needs a function returning void. A failed read therefore still
// returns, and callers assert the record count before they index. The error is narrowed one unit
// at a time, so its accents may be garbled in the failure text.
std::vector<ShapeRecord> ReadFixture(const char* name)
{
    std::vector<ShapeRecord> records;
    std::u16string error;
    EXPECT_TRUE(ReadShapeFile(Fixture(name), records, error)) << std::string(error.begin(), error.end());
    return records;
}

// Copies through memcpy because the offset need not be aligned. The bytes are taken in the host's
// own order, so the result is right only on a little-endian machine, and the caller must make sure
// that four bytes exist at the offset.
int32_t LittleInt(const std::string& bytes, size_t offset)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

double LittleDouble(const std::string& bytes, size_t offset)
{
    double value;
    std::memcpy(&value, bytes.data() + offset, 8);
    return value;
}

// Each byte passes through unsigned char so that values from 0x80 up do not spread their sign over
// the higher bytes, and the top one is widened to uint32_t before its shift by 24. For instance 00
// 00 27 0A gives 0x27 * 256 + 10 = 9994.
int32_t BigInt(const std::string& bytes, size_t offset)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset])) << 24 |
                                static_cast<unsigned char>(bytes[offset + 1]) << 16 |
                                static_cast<unsigned char>(bytes[offset + 2]) << 8 |
                                static_cast<unsigned char>(bytes[offset + 3]));
}

TEST(ShapefileDbf, ReadsAPeersFieldsAndTextsWithAccentsQuotesAndAmpersand)
{
    cShpDbf dbf;
    // Only the lower-case companion exists: it is the one found.
    ASSERT_EQ(DbfPathBeside(Fixture("points.shp")), Fixture("points.dbf"));
    ASSERT_TRUE(dbf.Open(Fixture("points.dbf")));
    ASSERT_EQ(dbf.GetFieldCount(), 3);
    EXPECT_EQ(dbf.GetFieldName(0), u"NOM");
    EXPECT_EQ(dbf.GetFieldKind(0), cShpDbf::kText);
    EXPECT_EQ(dbf.GetFieldKind(1), cShpDbf::kInteger);
    EXPECT_EQ(dbf.GetFieldKind(2), cShpDbf::kRealDecimals);
    EXPECT_EQ(dbf.GetFieldSizeText(0), u"80");
    // Size text is the width, a dot and the number of decimals; a text field shows its width
    // alone.
    EXPECT_EQ(dbf.GetFieldSizeText(2), u"24.15");
    EXPECT_EQ(dbf.ReadValueText(0, 0), u"Église Saint-Étienne");
    EXPECT_EQ(dbf.ReadValueText(1, 0), u"Dupont & Fils");
    EXPECT_EQ(dbf.ReadValueText(2, 0), u"Le \"Moulin\"");
    EXPECT_EQ(dbf.ReadValueText(0, 1), u"12");
    // The field has 15 decimals, yet the value comes back without its trailing zeros.
    EXPECT_EQ(dbf.ReadValueText(0, 2), u"45.5");
    EXPECT_EQ(dbf.ReadValueText(3, 0), u"");
}

TEST(ShapefileDbf, ReadsUtf8TextsWhenTheCodePageFileSaysSo)
{
    cShpDbf dbf;
    ASSERT_TRUE(dbf.Open(Fixture("utf8.dbf")));
    // In UTF-8 ÿ takes two bytes and € three, so decoding one byte per character would give a
    // longer, different text.
    EXPECT_EQ(dbf.ReadValueText(0, 0), u"Église Saint-Étienne ÿ €");
}

TEST(ShapefileDbf, WritesRowsByFieldKindAndReadsThemBack)
{
    ScratchFolder scratch;
    // Create must replace an existing file: leftovers would disturb the field and record counts
    // read below.
    scratch.Write("table.dbf", "old bytes that must go");
    {
        // No Close is called here, so the end of the block alone has to bring the rows and the
        // header to disk before the file is opened again.
        cShpDbf dbf;
        ASSERT_TRUE(dbf.Create(scratch.Path("table.dbf")));
        EXPECT_EQ(dbf.GetFieldCount(), 0);
        EXPECT_EQ(dbf.AddField(u"CODE", cShpDbf::kInteger, 5, 0), 0);
        EXPECT_EQ(dbf.AddField(u"NOM", cShpDbf::kText, 30, 0), 1);
        EXPECT_EQ(dbf.AddField(u"SURFACE", cShpDbf::kReal, 3, 7), 2);
        // A refused field answers -1 and uses up no column number: the next one added is still 3.
        EXPECT_EQ(dbf.AddField(u"NOM", 9, 30, 0), -1);
        // Names past ten characters are cut, and two cut alike stay apart.
        EXPECT_EQ(dbf.AddField(u"DESIGNATION_A", cShpDbf::kText, 10, 0), 3);
        EXPECT_EQ(dbf.AddField(u"DESIGNATION_B", cShpDbf::kText, 10, 0), 4);
        // Three values for five fields: the fields left over stay blank and read back as empty
        // text, as does the empty number.
        EXPECT_TRUE(dbf.WriteRow({u"12", u"abc", u""}));
        // A tab or "|" in a value is only text; a number with a decimal comma reads as one.
        EXPECT_TRUE(dbf.WriteRow({u"7", u"a\tb|c", u"12,5", u"x", u"y"}));
        // Text that is no number is stored as none in a numeric field; the row itself is still
        // accepted.
        EXPECT_TRUE(dbf.WriteRow({u"pas un nombre", u"ÿ€", u"0.25"}));
    }
    cShpDbf dbf;
    ASSERT_TRUE(dbf.Open(scratch.Path("table.dbf")));
    // The 3 and 7 asked for above are not kept: this kReal field ends up 10 wide with 2 decimals.
    EXPECT_EQ(dbf.GetFieldSizeText(2), u"10.2");
    EXPECT_EQ(dbf.GetFieldName(3), u"DESIGNATIO");
    // DESIGNATION_B cut to ten characters would equal field 3, so the stem shrinks to eight to
    // make room for the suffix: DESIGNAT + _1 is again ten.
    EXPECT_EQ(dbf.GetFieldName(4), u"DESIGNAT_1");
    ASSERT_EQ(dbf.GetRecordCount(), 3);
    const std::vector<std::vector<std::u16string>> expected = {
        {u"12", u"abc", u"", u"", u""},
        {u"7", u"a\tb|c", u"12.5", u"x", u"y"},
        {u"", u"ÿ€", u"0.25", u"", u""},
    };
    for (int row = 0; row < 3; ++row)
        for (int field = 0; field < 5; ++field)
            EXPECT_EQ(dbf.ReadValueText(row, field), expected[row][field]) << row << "," << field;
}

// Numbers as another program stores them: padded, with zeros, starred or blank for none, wider than 32 bits.
TEST(ShapefileDbf, ReadsStoredNumbersInTheirShortestFormAndBlankOrStarredAsNone)
{
    ScratchFolder scratch;
    // Plain notation holds up to 15 digits, and 1000000000000000 turns into 1e+15. At the small
    // end 0.00001 is still written out, where printf's %g would already give 1e-05, and the
    // exponent starts at 1e-06. A negative zero keeps its sign.
    const std::vector<std::pair<const char*, std::u16string>> cases = {
        {"12.50", u"12.5"},   {"  007", u"7"},  {"-0.25", u"-0.25"},     {"1.00", u"1"},
        {"12345678901", u"12345678901"},        {"", u""},               {"*****", u""},
        {"   ", u""},         {"100000", u"100000"}, {"2500000.50", u"2500000.5"}, {"+3", u"3"},
        {"0.00001", u"0.00001"}, {"0.000001", u"1e-06"}, {"1.5E+20", u"1.5e+20"},
        {"999999999999999", u"999999999999999"}, {"1000000000000000", u"1e+15"}, {"-0.5", u"-0.5"},
        {"-0.00", u"-0"},     {"0.0000100", u"0.00001"}, {"120.000", u"120"},
    };
    DBFHandle peer = DBFCreate(scratch.Path("numbers.dbf").string().c_str());
    ASSERT_NE(peer, nullptr);
    DBFAddField(peer, "VALEUR", FTDouble, 19, 2);
    // DBFWriteAttributeDirectly stores the text without formatting it as a number, which is how
    // stars, leading zeros and a plus sign get into a numeric field.
    for (size_t row = 0; row < cases.size(); ++row)
        DBFWriteAttributeDirectly(peer, static_cast<int>(row), 0, const_cast<char*>(cases[row].first));
    DBFClose(peer);
    cShpDbf dbf;
    ASSERT_TRUE(dbf.Open(scratch.Path("numbers.dbf")));
    for (size_t row = 0; row < cases.size(); ++row)
        EXPECT_EQ(dbf.ReadValueText(static_cast<int>(row), 0), cases[row].second) << cases[row].first;
}

// A table larger than what the reader keeps of it in memory, read backwards and then across.
TEST(ShapefileDbf, ReadsEveryRowOfALargeTableInAnyOrder)
{
    ScratchFolder scratch;
    constexpr int kRows = 5000;
    {
        cShpDbf dbf;
        ASSERT_TRUE(dbf.Create(scratch.Path("large.dbf")));
        dbf.AddField(u"NUMERO", cShpDbf::kInteger, 9, 0);
        dbf.AddField(u"NOM", cShpDbf::kText, 30, 0);
        for (int row = 0; row < kRows; ++row) {
            // Decimal digits are ASCII, so copying them char by char into a u16string gives the
            // same text.
            const std::string n = std::to_string(row);
            ASSERT_TRUE(dbf.WriteRow({std::u16string(n.begin(), n.end()), u"ligne " + std::u16string(n.begin(), n.end())}));
        }
    }
    cShpDbf dbf;
    ASSERT_TRUE(dbf.Open(scratch.Path("large.dbf")));
    ASSERT_EQ(dbf.GetRecordCount(), kRows);
    std::vector<int> order;
    for (int row = kRows - 1; row >= 0; --row)
        order.push_back(row);
    // The second pass visits rows 0, 997, 1994 and so on up to 4985; at 40 bytes a row each step
    // jumps 39,880 bytes forward.
    for (int row = 0; row < kRows; row += 997)
        order.push_back(row);
    for (int row : order) {
        const std::string n = std::to_string(row);
        EXPECT_EQ(dbf.ReadValueText(row, 0), std::u16string(n.begin(), n.end()));
        EXPECT_EQ(dbf.ReadValueText(row, 1), u"ligne " + std::u16string(n.begin(), n.end()));
    }
}

// The rows go out through a buffer of their own: a table larger than the buffer holds the bytes that
// shapelib writes when it writes the same rows itself, its date of writing aside.
TEST(ShapefileDbf, ATableLargerThanTheWriteBufferHoldsTheBytesShapelibWritesAlone)
{
    ScratchFolder scratch;
    constexpr int kRows = 40000; // 40 bytes a row: past the megabyte of the buffer
    const auto name = [](int row) { return "ligne " + std::to_string(row); };
    {
        cShpDbf dbf;
        ASSERT_TRUE(dbf.Create(scratch.Path("ours.dbf")));
        dbf.AddField(u"NUMERO", cShpDbf::kInteger, 9, 0);
        dbf.AddField(u"NOM", cShpDbf::kText, 30, 0);
        for (int row = 0; row < kRows; ++row) {
            const std::string n = std::to_string(row), text = name(row);
            ASSERT_TRUE(dbf.WriteRow({std::u16string(n.begin(), n.end()), std::u16string(text.begin(), text.end())}));
        }
        // Closed explicitly so that a failure to write the last buffered rows shows up here and
        // not as a puzzling byte difference below.
        EXPECT_TRUE(dbf.Close());
    }
    // The code page named here is recorded in the header, so it has to agree with the one
    // cShpDbf::Create uses, or the files would differ whatever their rows hold.
    DBFHandle peer = DBFCreateEx(scratch.Path("shapelib.dbf").string().c_str(), "LDID/87");
    ASSERT_NE(peer, nullptr);
    DBFAddField(peer, "NUMERO", FTInteger, 9, 0);
    DBFAddField(peer, "NOM", FTString, 30, 0);
    for (int row = 0; row < kRows; ++row) {
        DBFWriteDoubleAttribute(peer, row, 0, row);
        DBFWriteStringAttribute(peer, row, 1, name(row).c_str());
    }
    DBFClose(peer);
    std::string ours = scratch.Read("ours.dbf"), alone = scratch.Read("shapelib.dbf");
    // A row is 1 deletion flag + 9 + 30 = 40 bytes, so 40000 rows make 1,600,000 bytes against
    // 1,048,576. Cutting the row count or the widths too far fails here, before the comparison
    // loses its point.
    ASSERT_GT(ours.size(), size_t(1) << 20);
    // Bytes 1 to 3 of a dbf header are the year, month and day of the last update. They are
    // blanked in both strings without changing their length.
    ours.replace(1, 3, 3, '\0');
    alone.replace(1, 3, 3, '\0');
    // Compared inside EXPECT_TRUE so that a mismatch prints two sizes and not two files of over a
    // megabyte.
    EXPECT_TRUE(ours == alone) << ours.size() << " bytes beside " << alone.size();
}

// A write refused by the system (here the process's file size limit) is told when the table is
// closed, and by the shapefile's Finish, though shapelib itself says nothing of it.
TEST(ShapefileDbf, ARefusedWriteIsToldAtTheClose)
{
    ScratchFolder scratch;
    // The size limit holds for a whole process and cannot easily be lifted again, so only a child
    // takes it on and the other tests keep writing normally.
    const pid_t child = fork();
    if (child == 0) {
        // By default SIGXFSZ kills the process that passes the limit; once ignored, the write
        // fails with an error the code can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the table passes 16384 bytes: 200 rows of 1 + 200 bytes make 40,200, while the shp
        // needs 100 + 200 * 28 = 5,700 and the shx 100 + 200 * 8 = 1,700.
        const rlimit limit{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limit);
        cShape writer;
        bool told = writer.Create(scratch.Path("export.shp"), kShapePoint);
        writer.attributes.AddField(u"NOM", cShpDbf::kText, 200, 0);
        // Every single write has to claim success, since the refusal is expected at Finish alone.
        // One false here skips Finish and makes the child exit with 1.
        for (int row = 0; row < 200; ++row)
            told = told && writer.WritePoint(row + 1, row, row) && writer.attributes.WriteRow({u"un nom"});
        told = told && !writer.Finish();
        // _exit skips destructors, exit handlers and stdio flushing, so the child neither runs the
        // ScratchFolder's cleanup nor repeats the parent's buffered test output.
        _exit(told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ShapefileDbf, AFileThatCannotBeMadeOrOpenedReadsAndWritesNothing)
{
    ScratchFolder scratch;
    cShpDbf dbf;
    // Create does not make missing folders. The same object is then used on, to show that a failed
    // Create or Open leaves it empty and callable.
    EXPECT_FALSE(dbf.Create(scratch.Path("missing/table.dbf")));
    EXPECT_EQ(dbf.AddField(u"NOM", cShpDbf::kText, 10, 0), -1);
    EXPECT_FALSE(dbf.WriteRow({u"x"}));
    EXPECT_FALSE(dbf.Open(scratch.Path("none.dbf")));
    EXPECT_EQ(dbf.GetFieldCount(), 0);
    EXPECT_EQ(dbf.ReadValueText(0, 0), u"");
}

TEST(ShapefileReader, ReadsEachPeerFixture)
{
    const auto points = ReadFixture("points.shp");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].type, kShapePoint);
    EXPECT_DOUBLE_EQ(points[1].points.at(0).x, -3.25);
    EXPECT_DOUBLE_EQ(points[1].points.at(0).y, 7.125);

    const auto pointsZ = ReadFixture("pointsz.shp");
    ASSERT_EQ(pointsZ.size(), 1u);
    EXPECT_EQ(pointsZ[0].type, kShapePointZ);
    EXPECT_DOUBLE_EQ(pointsZ[0].points.at(0).z, 3);

    const auto lines = ReadFixture("lines.shp");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].partStarts, std::vector<int>{0});
    ASSERT_EQ(lines[0].points.size(), 3u);
    EXPECT_DOUBLE_EQ(lines[0].points[2].y, 10);

    const auto multi = ReadFixture("multilines.shp");
    ASSERT_EQ(multi.size(), 1u);
    // Part starts are indexes into the one shared list of points: part 0 has points 0 and 1, part
    // 1 has points 2 to 4.
    EXPECT_EQ(multi[0].partStarts, (std::vector<int>{0, 2}));
    EXPECT_EQ(multi[0].points.size(), 5u);

    const auto polygons = ReadFixture("polygons.shp");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].type, kShapePolygon);
    EXPECT_EQ(polygons[0].partStarts, (std::vector<int>{0, 5}));
    EXPECT_EQ(polygons[0].points.size(), 10u);
}

TEST(ShapefileReader, DamagedFilesAnswerNoRecordAndSayWhatIsWrong)
{
    ScratchFolder scratch;
    std::ifstream in(Fixture("multilines.shp"), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Pins the layout the offsets below rely on: two starts at 152 end at 160, and five points of
    // 16 bytes end at 240. A changed fixture stops here.
    ASSERT_EQ(good.size(), 240u);
    // Starts from the good bytes each time, so a case carries exactly one fault.
    auto patched = [&](size_t offset, int32_t value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    // Record 1 starts at byte 100; its content at 108: type, box, parts (144), points (148), starts (152).
    const struct {
        // The cut at 200 falls inside a record that runs to 240, and three extra bytes cannot hold
        // the eight of a record header. A part count of 0x7fffffff times 4 does not fit in 32
        // bits, so it also tries the size check for overflow. Index 9 is past the five points.
        const char* what;
        std::string bytes;
        const char16_t* message;
    } cases[] = {
        {"short header", good.substr(0, 60), u"n'est pas Un Shape File"},
        {"wrong file code", patched(0, 0), u"n'est pas Un Shape File"},
        {"record cut short", good.substr(0, 200), u"l'enregistrement 1 dépasse la fin du fichier"},
        {"header cut short", good + "abc", u"l'enregistrement 2 est tronqué"},
        {"points past the record", patched(148, 1000), u"plus de parties ou de points"},
        {"parts past the record", patched(144, 0x7fffffff), u"plus de parties ou de points"},
        {"part index past the points", patched(156, 9), u"index de partie hors limites"},
        {"negative part index", patched(152, -1), u"index de partie hors limites"},
    };
    for (const auto& c : cases) {
        // Starts with one record in the list, so finding it empty proves that the parser cleared
        // it and did not merely add nothing.
        std::vector<ShapeRecord> records(1);
        std::u16string error;
        EXPECT_FALSE(ParseShapeFile(c.bytes, u"lignes.shp", records, error)) << c.what;
        EXPECT_TRUE(records.empty()) << c.what;
        EXPECT_NE(error.find(u"lignes.shp"), std::u16string::npos) << c.what;
        EXPECT_NE(error.find(c.message), std::u16string::npos) << c.what;
    }
    std::vector<ShapeRecord> records;
    std::u16string error;
    EXPECT_FALSE(ReadShapeFile(scratch.Path("absent.shp"), records, error));
    EXPECT_NE(error.find(u"absent.shp"), std::u16string::npos);
}

TEST(ShapefileWriter, AnEmptyExportHasOnlyHeadersWithAZeroBox)
{
    ScratchFolder scratch;
    {
        cShape writer;
        // Geometry class 2 gives a polyline type, checked in the header below; the later tests use
        // class 3 for points and class 1 for polygons.
        ASSERT_TRUE(writer.Create(scratch.Path("vide.shp"), ShapeTypeOfGeometryClass(2)));
        // A point does not belong in a polyline file, and a part without points is no shape. Both
        // are refused and must leave no bytes behind, as the 100-byte sizes show.
        EXPECT_FALSE(writer.WritePoint(1, 1, 2));
        EXPECT_FALSE(writer.WriteParts({{}}));
        EXPECT_TRUE(writer.Finish());
    }
    for (const char* name : {"vide.shp", "vide.shx"}) {
        const std::string bytes = scratch.Read(name);
        ASSERT_EQ(bytes.size(), 100u) << name;
        EXPECT_EQ(BigInt(bytes, 0), 9994);
        // Lengths are counted in 16-bit words: 50 words are the 100 bytes of the header. The file
        // code and this length are big-endian, the version and shape type after them
        // little-endian.
        EXPECT_EQ(BigInt(bytes, 24), 50);
        EXPECT_EQ(LittleInt(bytes, 28), 1000);
        EXPECT_EQ(LittleInt(bytes, 32), kShapePolyline);
        // Eight doubles from 36 to 92: the bounds in x and y, then those in z and m. With no shape
        // to measure they must be zero, not the starting values of a minimum and maximum search.
        for (size_t offset = 36; offset < 100; offset += 8)
            EXPECT_EQ(LittleDouble(bytes, offset), 0) << name << " " << offset;
    }
}

TEST(ShapefileWriter, APointFileHasItsRecordIndexAndBox)
{
    ScratchFolder scratch;
    {
        cShape writer;
        ASSERT_TRUE(writer.Create(scratch.Path("point.shp"), ShapeTypeOfGeometryClass(3)));
        EXPECT_FALSE(writer.WriteParts({{{0, 0}, {1, 1}}}));
        // Finish is left out on purpose of this block: leaving it has to complete the header and
        // the index.
        EXPECT_TRUE(writer.WritePoint(42, 10, 20));
    }
    const std::string shp = scratch.Read("point.shp");
    const std::string shx = scratch.Read("point.shx");
    // 100 of header, 8 of record header and 20 of content: a 4-byte type and two doubles. That
    // makes 64 words in all.
    ASSERT_EQ(shp.size(), 128u);
    ASSERT_EQ(shx.size(), 108u);
    EXPECT_EQ(BigInt(shp, 24), 64);
    EXPECT_EQ(BigInt(shx, 24), 54);
    // The index entry is in words as well: the record starts at word 50, byte 100, and its content
    // is 10 words, 20 bytes.
    EXPECT_EQ(BigInt(shx, 100), 50);
    EXPECT_EQ(BigInt(shx, 104), 10);
    // The record carries the number given to WritePoint, 42, although it is the first in the file.
    EXPECT_EQ(BigInt(shp, 100), 42);
    EXPECT_EQ(LittleInt(shp, 108), kShapePoint);
    // The box runs x min, y min, x max, y max from byte 36, so 36 is the lowest x and 60 the
    // highest y.
    EXPECT_EQ(LittleDouble(shp, 36), 10);
    EXPECT_EQ(LittleDouble(shp, 60), 20);
}

TEST(ShapefileWriter, AFileThatCannotBeMadeIsReportedNotSaved)
{
    ScratchFolder scratch;
    cShape writer;
    EXPECT_FALSE(writer.Create(scratch.Path("absent/export.shp"), kShapePoint));
    EXPECT_FALSE(writer.Finish());
}

// Our export read by GDAL gives the same geometry, columns and values, and reads back to the same
// shapes and rows through our own reader.
TEST(ShapefileWriter, APeerAndOurReaderReadOurExport)
{
    ScratchFolder scratch;
    // The outer ring comes anticlockwise and open, the hole clockwise: both are mended.
    const std::vector<std::vector<ShapePoint>> parcel = {
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
        {{2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}},
    };
    {
        cShape writer;
        ASSERT_TRUE(writer.Create(scratch.Path("export.shp"), ShapeTypeOfGeometryClass(1)));
        writer.attributes.AddField(u"NOM", cShpDbf::kText, 40, 0);
        writer.attributes.AddField(u"SURFACE", cShpDbf::kReal, 10, 2);
        // Shapes and rows are matched by position alone, so each WriteParts is followed by the one
        // WriteRow that describes it.
        ASSERT_TRUE(writer.WriteParts(parcel));
        writer.attributes.WriteRow({u"Église \"Saint\" & Cie", u"96.25"});
        ASSERT_TRUE(writer.WriteParts({{{20, 20}, {30, 20}, {30, 31}}}));
        writer.attributes.WriteRow({u"triangle", u""});
        ASSERT_TRUE(writer.Finish());
    }
    const std::string listing = PeerListing(scratch.Path("export.shp"));
    EXPECT_NE(listing.find("NOM: String (40.0)"), std::string::npos) << listing;
    EXPECT_NE(listing.find("SURFACE: Real (10.2)"), std::string::npos) << listing;
    EXPECT_NE(listing.find("NOM (String) = Église \"Saint\" & Cie"), std::string::npos) << listing;
    EXPECT_NE(listing.find("SURFACE (Real) = 96.25"), std::string::npos) << listing;
    // The empty text of the triangle's area must reach GDAL as a null, not as 0.
    EXPECT_NE(listing.find("SURFACE (Real) = (null)"), std::string::npos) << listing;
    // The outer ring is reversed to clockwise and closed on its first point, and the hole is
    // reversed to anticlockwise; both keep their starting point.
    EXPECT_NE(listing.find("POLYGON ((0 0,0 10,10 10,10 0,0 0),(2 2,4 2,4 4,2 4,2 2))"), std::string::npos) << listing;
    EXPECT_NE(listing.find("POLYGON ((20 20,30 31,30 20,20 20))"), std::string::npos) << listing;

    std::vector<ShapeRecord> records;
    std::u16string error;
    ASSERT_TRUE(ReadShapeFile(scratch.Path("export.shp"), records, error));
    ASSERT_EQ(records.size(), 2u);
    // The hole starts at 5, not 4, because closing the outer ring added a point. The triangle
    // likewise grows from three points to four.
    EXPECT_EQ(records[0].partStarts, (std::vector<int>{0, 5}));
    EXPECT_EQ(records[1].points.size(), 4u);
    cShpDbf dbf;
    ASSERT_TRUE(dbf.Open(DbfPathBeside(scratch.Path("export.shp"))));
    EXPECT_EQ(dbf.ReadValueText(0, 0), u"Église \"Saint\" & Cie");
    EXPECT_EQ(dbf.ReadValueText(0, 1), u"96.25");
}

} // namespace shapefile_test
