/*
 * Checks the desktop helpers and the text and colour helpers beside them: numbers as typed and
 * shown, the user's folders, settings, file lists, reports and zip archives. The file tests share
 * a fixture that builds a small installation and an empty documents folder under one scratch root.
 * The program's context names the user's folders only after a test has called Prepare, so tests
 * that need them call it first. Message boxes and dialogs are answered by scripts queued before
 * the call that opens them, and the texts shown are compared afterwards.
 */
#include "app/program_context_fixture.h"
#include "app/shell_fixture.h"

#include "app/desktop/tools.h"
#include "app/desktop/user_folders.h"
#include "app/program_context_fixture.h"
#include "scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using program_context_fixture::TestProgram;

namespace {

TEST(ShellNumbers, TypedNumbersAreReadWithThePointOrTheUsersSeparator)
{
    // kUnread is the fallback handed in, and it comes back when any part of the text cannot be
    // read, as with the trailing x. Empty text reads as 0 instead. A comma separator still lets a
    // point through, but a point separator refuses the comma.
    struct Case {
        char16_t separator;
        std::u16string text;
        double expected;
    } cases[] = {
        {u'.', u"12.5x", kUnread}, {u'.', u"", 0},      {u'.', u"1e3", 1000}, {u'.', u"-2.25", -2.25},
        {u'.', u"1,5", kUnread},   {u',', u"1,5", 1.5}, {u',', u"1.5", 1.5},  {u',', u"1,5,0", kUnread},
    };
    for (const Case& c : cases) {
        // Narrowing character by character is enough for the trace, since the texts are all ASCII.
        EXPECT_EQ(TextToFloat(c.separator, c.text, kUnread), c.expected) << std::string(c.text.begin(), c.text.end());
    }
    // The arguments are the separator, the number of decimals, whether a plus sign is wanted, and
    // the value; an exact zero does get its plus.
    EXPECT_EQ(FormatDecimal(u',', 2, true, 0), u"+0,00");
    // Three decimals turn -12.3456 into -12,346, which reads back as -12.346.
    EXPECT_EQ(TextToFloat(u',', FormatDecimal(u',', 3, false, -12.3456), kUnread), -12.346)
        << "what the program writes it reads";
    // The tie at 2.5 gives 2, not 3.
    EXPECT_EQ(FormatDecimal(u'.', 0, false, 2.5), u"2");
    // Seven decimals do not pad the value to 0.1000000.
    EXPECT_EQ(FormatDecimal(u'.', 7, false, 0.1), u"0.1") << "the general float text";
    EXPECT_EQ(FormatDecimal(u'.', 1, true, -0.04), u"0.0") << "no sign on a value that shows as zero";
    EXPECT_EQ(DialogAnswer(7), 2);
    EXPECT_EQ(DialogAnswer(6), 1);
    EXPECT_EQ(DialogAnswer(0), -1);
}

TEST(ShellNumbers, AProgramStartsWithTheLocalesSeparator)
{
    // The separator depends on the machine running the test, so either one is accepted and the
    // rest is checked against whichever it is.
    const char16_t locale = LocaleDecimalSeparator();
    EXPECT_TRUE(locale == u',' || locale == u'.');
    EXPECT_EQ(ProgramContext().decimalSeparator, locale);
    EXPECT_EQ(TextToFloat(locale, FormatDecimal(locale, 1, false, 2.5), kUnread), 2.5);
}

// Lays out install/general and install/Modeles with one file each, and an empty docs folder.
// Nothing is prepared yet, so each test chooses when a start of the program happens and can change
// the files before it.
class UserFoldersTest : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        program = std::make_unique<TestProgram>();
        root = scratch.Root();
        fs::create_directories(root / "install" / "general");
        fs::create_directories(root / "install" / "Modeles");
        fs::create_directories(root / "docs");
        std::ofstream(root / "install" / "general" / "codes.txt") << "original";
        std::ofstream(root / "install" / "Modeles" / "plan.kxd") << "modele";
    }
    void TearDown() override
    {
        // The program goes before the shell fixture is torn down, the reverse of the order in
        // which they were set up.
        program.reset();
        ShellTest::TearDown();
    }
    bool Prepare(const char* documents = "docs")
    {
        // The installation folder is passed with its closing slash and the documents folder
        // without one. Another name for documents lets a test point at something that is not a
        // folder.
        return PrepareUserFoldersIn(program->context, u"Veldra", (root / "install").u16string() + u"/",
                                    (root / documents).u16string());
    }
    std::unique_ptr<TestProgram> program;
    ScratchFolder scratch;
    fs::path root;
};

TEST_F(UserFoldersTest, FirstStartMakesAndSeedsTheFoldersAndLaterStartsNeverOverwrite)
{
    // The first start copies the installed files into general and Modeles; Temp has nothing to be
    // seeded from and stays empty.
    EXPECT_TRUE(Prepare());
    const fs::path mine = root / "docs" / "Veldra";
    EXPECT_EQ(fs::path(program->context.generalFolder), mine / "general");
    EXPECT_EQ(fs::path(program->context.modelesFolder), mine / "Modeles");
    EXPECT_EQ(fs::path(program->context.tempFolder), mine / "Temp");
    EXPECT_TRUE(fs::exists(mine / "general" / "codes.txt"));
    EXPECT_TRUE(fs::exists(mine / "Modeles" / "plan.kxd"));
    EXPECT_TRUE(fs::is_empty(mine / "Temp"));

    // Seeding goes file by file: the edited codes.txt must survive the second start, while
    // added.txt, new in the installation, must still arrive although the folder already exists.
    std::ofstream(mine / "general" / "codes.txt") << "edited";
    std::ofstream(root / "install" / "general" / "added.txt") << "new";
    EXPECT_TRUE(Prepare());
    std::ifstream edited(mine / "general" / "codes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(edited), {}), "edited");
    EXPECT_TRUE(fs::exists(mine / "general" / "added.txt"));
    EXPECT_TRUE(boxes.Shown().empty());
}

// The MIF coordinate-system table is one of the general files: the installation's copy seeds the
// user's general folder, where the program reads it and where the user's own edits stay.
TEST_F(UserFoldersTest, TheMifSystemTableIsReadFromTheUsersGeneralFolder)
{
    // An empty general folder stands for the time before the folders are prepared, when the table
    // is looked up beside the program itself.
    program->context.generalFolder.clear();
    const fs::path installed = fs::path(GetProgramFolder()) / "general" / "FormatMIF.dat";
    EXPECT_EQ(fs::path(MifSystemTablePath(program->context.generalFolder)), installed)
        << "before the folders are known";
    ASSERT_TRUE(fs::exists(installed)) << "installed with the general files";
    // The real table is put into the small installation so that Prepare has it to seed from.
    fs::copy_file(installed, root / "install" / "general" / "FormatMIF.dat");

    EXPECT_TRUE(Prepare());
    const fs::path mine = root / "docs" / "Veldra" / "general" / "FormatMIF.dat";
    EXPECT_EQ(fs::path(MifSystemTablePath(program->context.generalFolder)), mine);
    ASSERT_TRUE(fs::exists(mine));
    EXPECT_EQ(fs::file_size(mine), fs::file_size(installed));
    // The added line makes the user's copy longer than the installed one, so comparing sizes is
    // enough to show whether a later start overwrote it.
    std::ofstream(mine, std::ios::app) << "MONSYS|Mon systeme|NonEarth Units \"m\"\r\n";
    EXPECT_TRUE(Prepare());
    EXPECT_GT(fs::file_size(mine), fs::file_size(installed)) << "the user's table is kept";
}

TEST_F(UserFoldersTest, ADocumentsFolderThatTakesNoFolderKeepsEveryFolderInTheInstallation)
{
    // No folder can be made beneath an ordinary file, so every creation under this path fails.
    std::ofstream(root / "blocked") << "a file where the documents folder should be";
    // One answer for each of the five messages expected below.
    for (int i = 0; i < 5; ++i)
        boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_FALSE(Prepare("blocked"));
    const std::u16string mine = (root / "blocked" / "Veldra").u16string();
    const std::u16string message = u"Impossible de créer le répertoire :\n";
    // The user's main folder is reported twice, then each of its three subfolders once.
    EXPECT_EQ(ShownTexts(),
              (std::vector<std::u16string>{message + mine, message + mine, message + mine + u"/general",
                                           message + mine + u"/Modeles", message + mine + u"/Temp"}));
    // Only the paths are compared; the fixture itself makes no Temp folder in the installation.
    EXPECT_EQ(fs::path(program->context.generalFolder), root / "install" / "general");
    EXPECT_EQ(fs::path(program->context.modelesFolder), root / "install" / "Modeles");
    EXPECT_EQ(fs::path(program->context.tempFolder), root / "install" / "Temp");
}

} // namespace

#include "app/desktop/program_settings.h"
#include "app/fake_engine.h"
#include "app/model/colour_texts.h"
#include "app/model/text_fields.h"

#include "platform/core/file_system.h"
#include "platform/ui/file_dialog.h"

namespace {

TEST(ShellTexts, FieldsQuotesAndBytes)
{
    // Fields count from 1, and a number below or past them gives empty text. Between semicolons an
    // empty field counts, so field 2 of a;;c is empty. A run of spaces is one separator, yet a
    // leading run still ends an empty first field, which makes a the second field of the indented
    // text.
    struct Case {
        std::u16string text;
        int n;
        std::u16string separator, field;
    } cases[] = {
        {u"a;b;c", 2, u";", u"b"},  {u"a;b;c", 4, u";", u""},   {u"abc", 1, u";", u"abc"},
        {u"a;;c", 2, u";", u""},    {u"a;b;c", 0, u";", u""},   {u"  a  b", 1, u" ", u""},
        {u"  a  b", 2, u" ", u"a"}, {u"  a  b", 3, u" ", u"b"}, {u"a;b;c", 3, u";", u"c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetField(c.text, c.n, c.separator), c.field) << c.n;
    // Returns the rest of the text from field n on. Trimming comes first here, so a is field 1,
    // unlike in GetField.
    EXPECT_EQ(GetFieldsFrom(u"a;b;c", 2, u";"), u"b;c");
    EXPECT_EQ(GetFieldsFrom(u"  a  b  ", 1, u" "), u"a  b") << "trimmed first";
    EXPECT_EQ(GetFieldsFrom(u"  a  b  ", 3, u" "), u"");
    EXPECT_EQ(GetFieldsFrom(u"", 1, u";"), u"");
    EXPECT_EQ(GetLastSlashField(u"dir/sub/icon.png"), u"icon.png");
    EXPECT_EQ(GetLastSlashField(u""), u"");
    // The opening quote is dropped but the closing one becomes a space, so the result keeps a
    // trailing blank.
    EXPECT_EQ(Unquote(u"\"abc\""), u"abc ");
    EXPECT_EQ(QuotesToSpaces(u"a\"b\""), u"a b ");
    EXPECT_EQ(SwapInt32(0x01020304), 0x04030201);
    // On a little-endian machine reading big-endian undoes the swap; the negative value checks
    // that the sign bit survives.
    EXPECT_EQ(FromBigEndian32(SwapInt32(-5)), -5);
}

TEST(ShellTexts, ColourValuesAndTheirTexts)
{
    EXPECT_EQ(ColorToRgbText(255), u"255,0,0");
    // Red is the lowest byte, then green, then blue: 3 * 65536 + 2 * 256 + 1 gives 1,2,3.
    EXPECT_EQ(ColorToRgbText(65536 * 3 + 256 * 2 + 1), u"1,2,3");
    // The values sit on both sides of each byte boundary, where two ways of splitting the colour
    // would first disagree.
    for (int value : {0, 1, 255, 256, 65535, 65536, 0x123456, 0xFFFFFF})
        EXPECT_EQ(ColorToRgbText(value), ColorRefToRgbText(value)) << value;
    // The fake has to be in place before Load, so that the engine's calls reach it, and it is
    // removed only after Unload.
    fake_engine::Install();
    EngineApi::Load();
    EXPECT_EQ(ColorNameToRgb(u"ByLayer"), 0);
    EXPECT_EQ(ColorNameToRgb(u"ByBlock"), 0);
    EXPECT_EQ(fake_engine::CallIndex("kxColorToVal"), -1) << "no engine call for the by-layer and by-block texts";
    // The colour returned does not matter here, only that a numbered colour does ask the engine.
    ColorNameToRgb(u"1");
    EXPECT_GE(fake_engine::CallIndex("kxColorToVal"), 0);
    EngineApi::Unload();
    fake_engine::Remove();
}

TEST_F(UserFoldersTest, SettingsWaitForTheUserFolders)
{
    // Not prepared yet: no settings file anywhere, least of all at the root of the file system.
    EXPECT_FALSE(WriteSetting(u"", u"CLOUD", u"PATH", u"/partage"));
    EXPECT_EQ(ReadSetting(u"", u"CLOUD", u"PATH", u"none"), u"none");
    EXPECT_FALSE(fs::exists("/Brevanne.ini"));

    ASSERT_TRUE(Prepare());
    EXPECT_TRUE(WriteSetting(program->context.generalFolder, u"CLOUD", u"PATH", u"/partage"));
    EXPECT_TRUE(fs::exists(root / "docs" / "Veldra" / "general" / "Brevanne.ini"));
}

TEST_F(UserFoldersTest, SettingsFileAndOrdinaryFilesOfAFolder)
{
    const std::u16string general = (root / "install" / "general").u16string();
    EXPECT_EQ(ReadSetting(general, u"CLOUD", u"PATH", u"none"), u"none");
    WriteSetting(general, u"CLOUD", u"PATH", u"/partage");
    // The default is empty this time, so the value can only have come from the file.
    EXPECT_EQ(ReadSetting(general, u"CLOUD", u"PATH", u""), u"/partage");
    EXPECT_TRUE(fs::exists(root / "install" / "general" / "Brevanne.ini"));

    const fs::path cloud = root / "cloud";
    fs::create_directories(cloud);
    // The steps are queued before ChooseCloudFolder opens the dialog: the first types the folder,
    // the second confirms it.
    platform::ScriptDialog(
        platform::kBrowseFolderTemplate,
        {[&](platform::DialogDriver& d) { d.Type(platform::file_dialog_id::FileName, cloud.u16string()); },
         [](platform::DialogDriver& d) { d.Click(platform::kIdOk); }});
    EXPECT_EQ(fs::path(ChooseCloudFolder(nullptr, general)), cloud);
    // The choice is also written to the settings, replacing /partage, and that is what the
    // cancelled dialog below falls back on.
    EXPECT_EQ(fs::path(ReadSetting(general, u"CLOUD", u"PATH", u"")), cloud);
    platform::ScriptDialog(platform::kBrowseFolderTemplate,
                           {[](platform::DialogDriver& d) { d.Click(platform::kIdCancel); }});
    EXPECT_EQ(fs::path(ChooseCloudFolder(nullptr, general)), cloud) << "without a choice, the kept one";

    std::ofstream(root / "install" / ".cache.txt") << "hidden";
    std::vector<std::u16string> list{u"earlier"};
    // The result is the length of the whole list, not the number of files added: it is 1 for the
    // earlier entry alone, then 2 once codes.txt joins it. The folder may be given with or without
    // a closing slash.
    EXPECT_EQ(ListFiles((root / "install").u16string() + u"/", u"*.*", list), 1) << "folders and hidden files skipped";
    EXPECT_EQ(ListFiles((root / "install" / "general").u16string(), u"*.txt", list), 2);
    EXPECT_EQ(list.back(), u"codes.txt");
}

} // namespace

#include "app/desktop/report_file.h"
#include "app/desktop/zip_single_file.h"

namespace {

TEST_F(UserFoldersTest, ReportFileRewritesOrAppendsAndZipHoldsOneDeflatedEntry)
{
    const std::u16string name = (root / "rapport.txt").u16string();
    // Longer than the new line, so a rewrite that did not empty the file first would leave a tail
    // behind.
    std::ofstream(root / "rapport.txt") << "a much longer earlier text";
    cRapport report;
    ASSERT_TRUE(report.Open(name));
    *report.stream << "ligne 1\n";
    report.Close();
    // The setting stays on the report object and applies from the next Open, so the second line
    // lands after the first.
    report.append = 1;
    ASSERT_TRUE(report.Open(name));
    *report.stream << "ligne 2\n";
    report.Close();
    std::ifstream written(root / "rapport.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "ligne 1\nligne 2\n");
    // Open does not create missing folders, and after a failure the stream is null, so callers
    // must check the result before writing.
    EXPECT_FALSE(report.Open((root / "absent" / "x.txt").u16string()));
    EXPECT_EQ(report.stream, nullptr);

    // Independent readers test the archive and list its one deflated entry.
    const std::string kmz = (root / "plan.kmz").string();
    // An archive already there must be replaced, not added to.
    std::ofstream(root / "plan.kmz") << "an earlier archive";
    EXPECT_TRUE(ZipSingleFile(name, (root / "plan.kmz").u16string()));
    EXPECT_EQ(std::system(("unzip -tq " + kmz + " >/dev/null").c_str()), 0);
    // The script exits with 0 only if there is a single entry, named without its folder,
    // compressed with method 8 (deflate) and holding exactly the report's bytes.
    const std::string read = "/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                             "i=z.infolist()[0]; sys.exit(0 if len(z.infolist())==1 and i.filename=='rapport.txt' "
                             "and i.compress_type==8 and z.read(i)==b'ligne 1\\nligne 2\\n' else 1)\" " +
        kmz;
    EXPECT_EQ(std::system(read.c_str()), 0);

    // A missing source must leave an existing archive alone; its three bytes are checked at the
    // end.
    std::ofstream(root / "keep.kmz") << "old";
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_FALSE(ZipSingleFile((root / "absent.kml").u16string(), (root / "keep.kmz").u16string()));
    EXPECT_EQ(ShownTexts(),
              std::vector<std::u16string>{u"Fichier '" + (root / "absent.kml").u16string() + u"' inconnu"});
    // An archive that cannot be written is no success and leaves no half-written file.
    boxes.Answer(platform::MessageAnswer::Ok);
    // The parent folder does not exist, so the source can be read but the archive cannot be
    // created.
    const fs::path unwritable = root / "absent" / "plan.kmz";
    EXPECT_FALSE(ZipSingleFile(name, unwritable.u16string()));
    EXPECT_FALSE(fs::exists(unwritable));
    EXPECT_EQ(ShownTexts().back(), u"Archive '" + unwritable.u16string() + u"' non écrite");
    EXPECT_EQ(fs::file_size(root / "keep.kmz"), 3u);
}

} // namespace
