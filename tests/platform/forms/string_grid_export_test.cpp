// The string grid's file exports read back by readers no one here wrote (Python's csv and HTML
// parsers, openpyxl, xmllint, tidy) or by plain parsing, and the sheet reader on workbooks written by
// the export and by openpyxl.
#include "answer_within.h"
#include "child_processor_seconds.h"
#include "command_output.h"
#include "platform/forms/sheet_reader.h"
#include "platform/forms/string_grid_export.h"
#include "platform/forms/xls_cell_stream.h"
#include "platform/forms/xls_cells/workbook_cell_writer.h"

#include "folder_bytes.h"
#include "platform/core/utf.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <tuple>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace string_grid_export_test {

using namespace platform::forms;
using Rows = std::vector<std::vector<std::u16string>>;

// Titles and a filter row, then values a naive writer gets wrong: separators, quotes, line breaks,
// markup, accents, RTF braces, a character beyond the basic plane, numbers with and without
// meaningful zeros.
StringGrid SampleGrid()
{
    const Rows rows = {
        {u"", u"NOM", u"SURF", u"CODE"},
        {u"", u"", u"", u""},
        {u"12", u"Pré; \"vert\"", u"12.5", u"007"},
        {u"13", u"ligne 1\nligne 2", u"10.00", u"<a&b>"},
        {u"14", u"{x}\\y \U0001F600", u"-3", u""},
    };
    StringGrid grid(2, 1);
    grid.SetColumnCount(4);
    grid.SetRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            grid.SetCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    return grid;
}

Rows CellsOf(const StringGrid& grid)
{
    Rows rows(grid.RowCount());
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColumnCount(); ++c)
            rows[r].emplace_back(grid.Cell(c, r));
    return rows;
}

std::string RunPeer(const std::string& command, int* status = nullptr)
{
    const CommandResult result = RunCommand(command);
    if (status)
        *status = result.status;
    return result.output;
}

// A Python reader's rows, printed one cell per line as row, column and the value with its line
// breaks escaped; empty rows missing from the output come back empty.
Rows PythonRows(const std::string& script, const std::filesystem::path& file)
{
    const std::string command = "/usr/bin/python3 -c '" + script + "' '" + file.string() + "'";
    std::istringstream lines(RunPeer(command));
    Rows rows;
    for (std::string line; std::getline(lines, line);) {
        const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
            continue;
        const size_t r = std::stoul(line.substr(0, tab1)), c = std::stoul(line.substr(tab1 + 1, tab2 - tab1 - 1));
        std::string value;
        for (size_t i = tab2 + 1; i < line.size(); ++i)
            value += line[i] == '\\' && i + 1 < line.size() ? (line[++i] == 'n' ? '\n' : line[i]) : line[i];
        rows.resize(std::max(rows.size(), r + 1));
        rows[r].resize(std::max(rows[r].size(), c + 1));
        rows[r][c] = platform::Utf8ToUtf16(value);
    }
    return rows;
}

const std::string kPrintCells = "def put(r, c, v):\n"
                                "    v = \"\" if v is None else v\n"
                                "    if isinstance(v, float) and v.is_integer(): v = int(v)\n"
                                "    v = str(v).replace(\"\\\\\", \"\\\\\\\\\").replace(\"\\n\", \"\\\\n\")\n"
                                "    sys.stdout.buffer.write((\"%d\\t%d\\t%s\\n\" % (r, c, v)).encode())\n";

const std::string kReadCsv = "import csv, sys\n" + kPrintCells +
    "rows = csv.reader(open(sys.argv[1], encoding=\"utf-8-sig\", newline=\"\"), "
    "delimiter=\";\")\n"
    "for r, row in enumerate(rows):\n"
    "    for c, v in enumerate(row): put(r, c, v)\n";

const std::string kReadWorkbook = "import openpyxl, sys\n" + kPrintCells +
    "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
    "for r, row in enumerate(ws.iter_rows(values_only=True)):\n"
    "    for c, v in enumerate(row): put(r, c, v)\n";

// Cell texts of the tables' rows; a <br> reads as a line break.
const std::string kReadHtml = "import html.parser, sys\n" + kPrintCells +
    "class P(html.parser.HTMLParser):\n"
    "    r = -1; c = -1; cell = None\n"
    "    def handle_starttag(self, tag, attrs):\n"
    "        if tag == \"tr\": self.r += 1; self.c = -1\n"
    "        if tag in (\"td\", \"th\"): self.c += 1; self.cell = \"\"\n"
    "        if tag == \"br\": self.cell += \"\\n\"\n"
    "    def handle_endtag(self, tag):\n"
    "        if tag in (\"td\", \"th\"): put(self.r, self.c, self.cell); self.cell = None\n"
    "    def handle_data(self, data):\n"
    "        if self.cell is not None: self.cell += data\n"
    "P().feed(open(sys.argv[1], encoding=\"utf-8\").read())\n";

// Pads the rows a reader left short (trailing empty cells) to the grid's width.
Rows Padded(Rows rows, size_t width)
{
    for (auto& row : rows)
        row.resize(width);
    return rows;
}

// The cells of an RTF table: the text between each "\intbl " and its "\cell", with the escapes
// this writer uses undone.
Rows RtfRows(const std::string& rtf)
{
    Rows rows(1);
    for (size_t at = 0; (at = rtf.find("\\intbl ", at)) != std::string::npos;) {
        at += 7;
        std::u16string cell;
        while (rtf.compare(at, 5, "\\cell") != 0) {
            if (rtf.compare(at, 3, "{\\b") == 0 || rtf[at] == '}') {
                at += rtf[at] == '}' ? 1 : 4;
            } else if (rtf.compare(at, 6, "\\line ") == 0) {
                cell += u'\n';
                at += 6;
            } else if (rtf.compare(at, 2, "\\u") == 0) {
                size_t used = 0;
                cell += static_cast<char16_t>(std::stoi(rtf.substr(at + 2), &used));
                at += 2 + used + 1;
            } else if (rtf[at] == '\\') {
                cell += static_cast<char16_t>(rtf[at + 1]);
                at += 2;
            } else {
                cell += static_cast<char16_t>(rtf[at++]);
            }
        }
        rows.back().push_back(cell);
        if (rtf.compare(at, 11, "\\cell\r\n\\row") == 0)
            rows.emplace_back();
    }
    rows.pop_back();
    return rows;
}

Rows TextRows(const std::string& text)
{
    Rows rows;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        rows.emplace_back();
        std::istringstream line(text.substr(at, end - at));
        for (std::string cell; std::getline(line, cell, '\t');)
            rows.back().push_back(platform::Utf8ToUtf16(cell));
    }
    return rows;
}

class StringGridExportTest : public ::testing::Test {
protected:
    std::u16string PathOf(const char* name) const { return scratch.WidePath(name); }
    ScratchFolder scratch;
    StringGrid grid = SampleGrid();
};

TEST_F(StringGridExportTest, EveryFormatReadsBackWithTheSameCells)
{
    const Rows expected = CellsOf(grid);
    ASSERT_TRUE(ExportGrid(grid, GridFileFormat::Csv, PathOf("t.csv")));
    EXPECT_EQ(Padded(PythonRows(kReadCsv, scratch.Path("t.csv")), 4), expected) << "csv";
    ASSERT_TRUE(ExportGrid(grid, GridFileFormat::Workbook, PathOf("t.xlsx"), u"Regards"));
    EXPECT_EQ(Padded(PythonRows(kReadWorkbook, scratch.Path("t.xlsx")), 4), expected) << "workbook";
    ASSERT_TRUE(ExportGrid(grid, GridFileFormat::Html, PathOf("t.htm"), u"Table <Regards>"));
    EXPECT_EQ(Padded(PythonRows(kReadHtml, scratch.Path("t.htm")), 4), expected) << "html";
    ASSERT_TRUE(ExportGrid(grid, GridFileFormat::Rtf, PathOf("t.doc")));
    EXPECT_EQ(RtfRows(scratch.Read("t.doc")), expected) << "rtf";
    ASSERT_TRUE(ExportGrid(grid, GridFileFormat::Text, PathOf("t.txt")));
    Rows flattened = expected;
    flattened[3][1] = u"ligne 1 ligne 2";
    EXPECT_EQ(Padded(TextRows(scratch.Read("t.txt")), 4), flattened) << "a line break in a text cell";

    EXPECT_FALSE(ExportGrid(grid, GridFileFormat::Csv, scratch.WidePath("missing/t.csv")));
    EXPECT_FALSE(ExportGrid(grid, GridFileFormat::Workbook, scratch.WidePath("missing/t.xlsx")));
    grid.SetCell(1, 2, std::u16string(40000, u'x'));
    EXPECT_FALSE(ExportGrid(grid, GridFileFormat::Workbook, PathOf("long.xlsx")))
        << "a text longer than a workbook cell holds is no silent loss";
}

// An export that meets a full disk leaves the earlier file of its name as it was, and nothing of its
// own; one through a link writes the file the link leads to, as a drawing's save does.
TEST_F(StringGridExportTest, AFailedExportLeavesTheEarlierFileAndALinkIsFollowed)
{
    StringGrid larger = SampleGrid();
    larger.SetRowCount(3000);
    for (int row = 2; row < larger.RowCount(); ++row)
        larger.SetCell(1, row, u"ligne " + platform::Utf8ToUtf16(std::to_string(row * 7919)));
    for (const auto& [format, name] : {std::pair{GridFileFormat::Csv, "t.csv"}, {GridFileFormat::Workbook, "t.xlsx"}}) {
        ASSERT_TRUE(ExportGrid(grid, format, PathOf(name))) << name;
        const auto before = FolderBytes(scratch.Root());
        const int full = AnswerOnAFullDisk(before.at(name).size(), [&, format = format, name = name] {
            return ExportGrid(larger, format, PathOf(name)) ? 1 : 0;
        });
        EXPECT_EQ(full, 0) << name << ": the full disk told";
        EXPECT_TRUE(FolderBytes(scratch.Root()) == before) << name;
    }

    ScratchFolder elsewhere;
    elsewhere.Write("real.csv", "earlier");
    std::filesystem::create_symlink(elsewhere.Path("real.csv"), scratch.Path("link.csv"));
    ASSERT_TRUE(ExportGrid(grid, GridFileFormat::Csv, PathOf("link.csv")));
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.Path("link.csv")));
    EXPECT_EQ(elsewhere.Read("real.csv"), scratch.Read("t.csv"));
}

TEST_F(StringGridExportTest, TheHtmlPageIsValidAndTheWorkbookKeepsNumbersAsNumbers)
{
    ASSERT_TRUE(ExportGrid(grid, GridFileFormat::Html, PathOf("t.htm"), u"Table <Regards>"));
    const std::string page = scratch.Path("t.htm").string();
    int status = -1;
    EXPECT_EQ(RunPeer("xmllint --html --noout '" + page + "' 2>&1", &status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RunPeer("tidy -q -e '" + page + "' 2>&1", &status), "");
    EXPECT_EQ(status, 0);

    ASSERT_TRUE(ExportGrid(grid, GridFileFormat::Workbook, PathOf("t.xlsx"), u"Regards"));
    const std::string types = "import openpyxl, sys\n"
                              "wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.worksheets[0]\n"
                              "print(ws.title, ws[\"C3\"].data_type, ws[\"D3\"].data_type, ws[\"C4\"].data_type, "
                              "ws[\"B1\"].font.b, ws[\"B3\"].font.b)\n";
    EXPECT_EQ(RunPeer("/usr/bin/python3 -c '" + types + "' '" + scratch.Path("t.xlsx").string() + "'"),
              "Regards n s s True False\n")
        << "12.5 is a number; 007 and 10.00 keep their text; titles are bold";
}

TEST_F(StringGridExportTest, TheSheetReaderReadsOurWorkbookAndSheetsWrittenElsewhere)
{
    ASSERT_TRUE(ExportGrid(grid, GridFileFormat::Workbook, PathOf("t.xlsx")));
    StringGrid read(0, 0);
    ASSERT_TRUE(ReadSheet(PathOf("t.xlsx"), read));
    Rows expected = CellsOf(grid);
    expected.erase(expected.begin() + 1); // the empty filter row is no row of the sheet...
    Rows got = CellsOf(read);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[1], (std::vector<std::u16string>(4)));
    got.erase(got.begin() + 1); // ...but keeps its place
    EXPECT_EQ(got, expected);

    // Shared strings, numbers, a gap of rows and columns, a second sheet.
    const std::string write = "import openpyxl, sys\n"
                              "wb = openpyxl.Workbook(); ws = wb.active; ws.title = \"Une\"\n"
                              "ws[\"A1\"] = \"Été\"; ws[\"B1\"] = 0.1 + 0.2; ws[\"C1\"] = 42\n"
                              "ws[\"B2\"] = \"<a> & b\"\n"
                              "ws[\"E4\"] = \"fin\"\n"
                              "wb.create_sheet(\"Deux\")[\"A1\"] = \"autre\"\n"
                              "wb.save(sys.argv[1])\n";
    RunPeer("/usr/bin/python3 -c '" + write + "' '" + scratch.Path("o.xlsx").string() + "'");
    ASSERT_TRUE(ReadSheet(PathOf("o.xlsx"), read));
    ASSERT_EQ(read.RowCount(), 4);
    ASSERT_EQ(read.ColumnCount(), 5);
    EXPECT_EQ(CellsOf(read)[0], (std::vector<std::u16string>{u"Été", u"0.3", u"42", u"", u""}));
    EXPECT_EQ(read.Cell(1, 1), u"<a> & b");
    EXPECT_EQ(read.Cell(4, 3), u"fin");

    // Written by hand: rich and inline strings, a shared index out of range, cells without
    // references, a first sheet found through its relation.
    const std::u16string data = platform::Utf8ToUtf16(std::getenv("VELDRA_TEST_DATA")) + u"/sheets/";
    ASSERT_TRUE(ReadSheet(data + u"inline.xlsx", read));
    EXPECT_EQ(CellsOf(read), (Rows{{u"gras ici", u"en ligne", u"", u"", u""}, {u"", u"", u"1500", u"1", u"formule"}}));

    // An old binary sheet: shared strings and numbers.
    ASSERT_TRUE(ReadSheet(data + u"table.xls", read));
    EXPECT_EQ(CellsOf(read), (Rows{{u"", u"NOM", u"SURF"}, {u"12", u"Nord", u"12.5"}, {u"13", u"Été", u"0.1"}}));

    // A sheet declaring 4,294,967,294 rows and no column is empty, and read at once: walking its
    // rows took the reader seconds of processor time.
    const double before = ChildProcessorSeconds();
    ASSERT_TRUE(ReadSheet(data + u"no_columns.xls", read));
    EXPECT_LT(ChildProcessorSeconds() - before, 1.0);
    EXPECT_EQ(read.RowCount() * read.ColumnCount(), 0);
}

TEST_F(StringGridExportTest, TheSheetReaderRefusesWhatIsNoSheetWithTheReason)
{
    StringGrid read(0, 0);
    read.SetColumnCount(2);
    read.SetRowCount(2);
    const std::u16string damaged = u"fichier endommagé ou illisible";
    // GCC 12 at -O2 wrongly sees copies out of bounds in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    const std::tuple<const char*, std::string, std::u16string> files[] = {
        {"vide.xlsx", "", damaged},
        {"texte.xls", "NOM;SURF\r\n", damaged},
        {"zip.xlsx", std::string("PK\x03\x04", 4) + "tronqué", damaged},
        {"ole.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'), damaged},
    };
#pragma GCC diagnostic pop
    std::u16string failure;
    for (const auto& [name, bytes, reason] : files) {
        scratch.Write(name, bytes);
        EXPECT_FALSE(ReadSheet(PathOf(name), read, &failure)) << name;
        EXPECT_EQ(failure, reason) << name;
        EXPECT_EQ(read.RowCount() * read.ColumnCount(), 0) << name;
    }
    const std::u16string absent = u"fichier absent, ou qui n'est pas un fichier ordinaire";
    EXPECT_FALSE(ReadSheet(PathOf("absent.xlsx"), read, &failure));
    EXPECT_EQ(failure, absent);
    // A pipe would keep the reading waiting without end.
    ASSERT_EQ(mkfifo(scratch.Path("tube.xls").c_str(), 0600), 0);
    EXPECT_FALSE(ReadSheet(PathOf("tube.xls"), read, &failure));
    EXPECT_EQ(failure, absent);
}

// Workbooks are read under the limits of a program of their own, and their parts' sizes checked
// before they are inflated: 24 KB inflating to 9 MB of shared strings is refused at once (163 KB to
// 64 MB froze the program 75 seconds and took 1.6 GB), and shared strings that cannot be read are no
// blank texts.
TEST_F(StringGridExportTest, AWorkbookThatInflatesFarOrWhoseStringsCannotBeReadIsRefused)
{
    const std::u16string data = platform::Utf8ToUtf16(std::getenv("VELDRA_TEST_DATA")) + u"/sheets/";
    const std::pair<const char16_t*, std::u16string> files[] = {
        {u"shared_strings_bomb.xlsx", u"classeur trop volumineux une fois décompressé"},
        {u"damaged_shared_strings.xlsx", u"fichier endommagé ou illisible"},
    };
    StringGrid read(0, 0);
    std::u16string failure;
    for (const auto& [name, reason] : files) {
        const double before = ChildProcessorSeconds();
        EXPECT_FALSE(ReadSheet(data + name, read, &failure)) << platform::Utf16ToUtf8(name);
        EXPECT_LT(ChildProcessorSeconds() - before, 1.0) << platform::Utf16ToUtf8(name);
        EXPECT_EQ(failure, reason) << platform::Utf16ToUtf8(name);
        EXPECT_EQ(read.RowCount() * read.ColumnCount(), 0) << platform::Utf16ToUtf8(name);
    }
}

// A workbook whose first sheet shows one shared string of that many bytes in that many cells, one a
// row: a few kilobytes however large the sheet's texts.
std::string SharedStringWorkbook(const std::filesystem::path& file, size_t stringBytes, int cells)
{
    const std::string write =
        "import sys, zipfile\n"
        "size, cells = int(sys.argv[2]), int(sys.argv[3])\n"
        "ns = \"xmlns=\\\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\\\"\"\n"
        "rows = \"\".join(\"<row r=\\\"%d\\\"><c r=\\\"A%d\\\" t=\\\"s\\\"><v>0</v></c></row>\" % (i, i)"
        " for i in range(1, cells + 1))\n"
        "with zipfile.ZipFile(sys.argv[1], \"w\", zipfile.ZIP_DEFLATED) as z:\n"
        "    z.writestr(\"xl/sharedStrings.xml\", \"<sst %s><si><t>%s</t></si></sst>\" % (ns, \"x\" * size))\n"
        "    z.writestr(\"xl/worksheets/sheet1.xml\", \"<worksheet %s><sheetData>%s</sheetData></worksheet>\" % (ns, rows))\n";
    RunPeer("/usr/bin/python3 -c '" + write + "' '" + file.string() + "' " + std::to_string(stringBytes) + " " +
            std::to_string(cells));
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An old binary sheet (.xls) whose one shared string of that many letters is shown by that many
// cells, one a row.
void OldSheetWithSharedString(const std::filesystem::path& file, size_t length, int cells)
{
    const std::string maker = std::string(std::getenv("VELDRA_TEST_DATA")) + "/sheets/make_old_sheet.py";
    int status = -1;
    RunPeer("/usr/bin/python3 '" + maker + "' '" + file.string() + "' shared " + std::to_string(length) + " " +
                std::to_string(cells),
            &status);
    ASSERT_EQ(status, 0) << file;
}

// A shared string counts against the sheet's texts each time a cell shows it: a 10 KB workbook whose
// one 8 MB string filled 30 cells took the program 17 seconds and 1,255 MB, with 1,000 cells the
// reading program its 2 GB. The sheet, a workbook or an old binary sheet, is refused as soon as its
// texts pass the budget, nothing written; a sheet at the budget is read whole.
TEST_F(StringGridExportTest, ASharedStringShownByManyCellsCountsForEachCell)
{
    using namespace xls_cell_stream;
    constexpr size_t kStringBytes = kMaxSheetTextBytes / 16;
    const std::string atBudget = SharedStringWorkbook(scratch.Path("budget.xlsx"), kStringBytes, 16);
    const std::string overBudget = SharedStringWorkbook(scratch.Path("over.xlsx"), kStringBytes, 17);
    ASSERT_LT(overBudget.size(), 64u * 1024) << "the workbook is small";
    std::string out;
    EXPECT_EQ(WriteWorkbookCells(overBudget, out), TooMuchText);
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(WriteWorkbookCells(atBudget, out), Read);
    EXPECT_GT(out.size(), kMaxSheetTextBytes) << "each of the 16 cells carries the whole string";

    // An old binary sheet holds the same budget: its shared strings are shorter (8 KB here), so
    // more cells show one.
    constexpr size_t kOldStringBytes = 8192;
    constexpr int kOldCellsAtBudget = static_cast<int>(kMaxSheetTextBytes / kOldStringBytes);
    OldSheetWithSharedString(scratch.Path("budget.xls"), kOldStringBytes, kOldCellsAtBudget);
    OldSheetWithSharedString(scratch.Path("over.xls"), kOldStringBytes, kOldCellsAtBudget + 1);
    ASSERT_LT(std::filesystem::file_size(scratch.Path("over.xls")), 256u * 1024) << "the sheet is small";
    StringGrid read(0, 0);
    ASSERT_TRUE(ReadSheet(PathOf("budget.xls"), read));
    ASSERT_EQ(read.RowCount(), kOldCellsAtBudget);
    EXPECT_EQ(read.Cell(0, kOldCellsAtBudget - 1), std::u16string(kOldStringBytes, u'x'));

    std::u16string failure;
    for (const char* over : {"over.xlsx", "over.xls"}) {
        EXPECT_FALSE(ReadSheet(PathOf(over), read, &failure)) << over;
        EXPECT_EQ(failure,
                  u"textes des cellules trop volumineux (plus de 64 Mo pour la feuille, un texte partagé "
                  u"compté pour chaque cellule qui le montre)")
            << over;
        EXPECT_EQ(read.RowCount() * read.ColumnCount(), 0) << over;
    }
}

} // namespace string_grid_export_test
