/*
 * Tests reading and writing language files, both in memory and on disk. The helpers build the
 * expected bytes by hand: a signature of eight UTF-16 units, a counted name, counted key and text
 * pairs, and an end marker. Tests compare these bytes with the writer's output or feed damaged
 * variants to the reader. The last two tests go through the engine's current table and real files
 * in a scratch folder, and check that refused saves and failed loads leave the earlier state in
 * place.
 */
#include "foundation/lang_file.h"

#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "foundation/lang_tables.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {
// Puts the low byte first by hand, so the expected bytes do not depend on the machine's byte
// order.
std::string Utf16Le(std::u16string_view text)
{
    std::string bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// Prefixes the text with its length as one 16-bit unit. The length counts UTF-16 units, so a
// character outside the basic plane counts as 2.
std::string Counted(std::u16string_view text)
{
    return Utf16Le(std::u16string(1, static_cast<char16_t>(text.size()))) + Utf16Le(text);
}

// The bytes are low first: 0x7A65 is 31333. The marker stands where the next key's length would
// be.
const std::string kEndMarker = "\x65\x7A"; // 31333

std::string Header(std::u16string_view name = u"Test")
{
    // The explicit length of 8 keeps the closing zero unit, which a constructor taking just the
    // pointer would drop.
    return Utf16Le(std::u16string(u"KXLNG01\0", 8)) + Counted(name);
}

using RecordList = std::vector<std::pair<std::u16string, std::u16string>>;

// Keys and texts of the table, in order.
RecordList Records(const CVyLangTable& table)
{
    RecordList records;
    for (const CVyLangStr* entry = table.FirstEntry(); entry; entry = entry->NextEntry())
        records.emplace_back(entry->Key(), entry->Text());
    return records;
}

class LangFile : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineContext(); }
};

TEST_F(LangFile, BytesAreExactlyTheFileLayout)
{
    CVyLangTable table;
    table.SetName(u"Français");
    table.Append(u"YES", u"Oui");
    table.Append(u"EMPTY", u"");
    std::string bytes;
    ASSERT_TRUE(WriteLangFile(table, false, bytes));
    EXPECT_EQ(bytes,
              Header(u"Français") + Counted(u"YES") + Counted(u"Oui") + Counted(u"EMPTY") + Counted(u"") + kEndMarker);
    // The literal is split because \0 followed directly by 1 would be read as the single octal
    // escape \01. The length 16 keeps the embedded zeros.
    EXPECT_EQ(bytes.substr(0, 16),
              std::string("K\0X\0L\0N\0G\0"
                          "0\0"
                          "1\0\0\0",
                          16));
}

TEST_F(LangFile, FrenchTextsAndAnAstralCharacterRoundTrip)
{
    CVyLangTable written;
    written.languageNumber = 12;
    written.SetName(u"Français (Québec)");
    written.Append(u"PROP_LAYER", u"Calque");
    written.Append(u"DG_OPT_ERR_LOAD", u"Erreur à l'ouverture du fichier\n%s — réessayez ?");
    written.Append(u"SYMBOL", u"Clé \U0001D11E œuvre « été » ÉÀÇ");
    written.Append(u"NO_TEXT", u"");
    // A repeated key must not make the records read back differ from those of the written table.
    written.Append(u"PROP_LAYER", u"doublon");
    std::string bytes;
    ASSERT_TRUE(WriteLangFile(written, false, bytes));

    CVyLangTable read;
    // Must be gone after the read, which replaces the table's entries here.
    read.Append(u"OLD", u"gone");
    ASSERT_TRUE(ReadLangFile(read, true, bytes));
    EXPECT_EQ(read.languageNumber, 12);
    EXPECT_EQ(read.Name(), written.Name());
    EXPECT_EQ(Records(read), Records(written));
}

TEST_F(LangFile, SignatureCarriesTheLanguageNumber)
{
    struct Case {
        int32_t number;
        std::u16string signature;
    };
    // The number takes at least two characters and up to three: 1 becomes "01", while 123 fills
    // the signature and leaves no closing zero.
    const Case cases[] = {{1, std::u16string(u"KXLNG01\0", 8)},
                          {42, std::u16string(u"KXLNG42\0", 8)},
                          {123, u"KXLNG123"},
                          {-5, std::u16string(u"KXLNG-5\0", 8)}};
    for (const auto& c : cases) {
        CVyLangTable table;
        table.languageNumber = c.number;
        std::string bytes;
        ASSERT_TRUE(WriteLangFile(table, false, bytes));
        EXPECT_EQ(bytes.substr(0, 16), Utf16Le(c.signature)) << c.number;
        CVyLangTable read;
        ASSERT_TRUE(ReadLangFile(read, true, bytes));
        EXPECT_EQ(read.languageNumber, c.number);
    }
}

TEST_F(LangFile, ReaderLimitsAndBrokenFiles)
{
    const std::u16string key40(40, u'K'), text250(250, u't');
    const std::string good = Counted(u"A") + Counted(u"a");
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        size_t entries;
    };
    // Most broken rows keep the one good record that came before the damage. The row cut inside
    // the name ends at byte 19, after 16 bytes of signature, 2 of length and 1 of text, so the one
    // entry there is the old one.
    const Case cases[] = {
        {"longest key and text", Header() + good + Counted(key40) + Counted(text250) + kEndMarker, true, 2},
        {"key of 41", Header() + good + Counted(key40 + u"K") + Counted(u"x") + kEndMarker, false, 1},
        {"text of 251", Header() + good + Counted(u"B") + Counted(text250 + u"t") + kEndMarker, false, 1},
        {"no end marker", Header() + good, false, 1},
        {"cut inside a record", Header() + good + Counted(u"B").substr(0, 3), false, 1},
        {"odd byte left", Header() + good + "\x65", false, 1},
        {"cut inside the name (nothing replaced yet)", Header().substr(0, 19), false, 1},
        {"name beyond 511 units", Header(std::u16string(600, u'n')) + good + kEndMarker, true, 1},
    };
    for (const auto& c : cases) {
        CVyLangTable table;
        // The old entry must disappear once records are read; otherwise the first row would count
        // 3 entries and not 2.
        table.Append(u"OLD", u"x");
        EXPECT_EQ(ReadLangFile(table, true, c.bytes), c.ok) << c.what;
        EXPECT_EQ(Records(table).size(), c.entries) << c.what;
    }
    CVyLangTable table;
    // A name of 40 units is accepted but cut to 31 when stored.
    ASSERT_TRUE(ReadLangFile(table, true, Header(std::u16string(40, u'n')) + kEndMarker));
    EXPECT_EQ(table.Name(), std::u16string(31, u'n'));
}

TEST_F(LangFile, WrongSignatureLeavesTheTableAlone)
{
    const std::string body = Counted(u"Test") + kEndMarker;
    // The four inputs are a wrong letter, lower case, single-byte text too short for a signature,
    // and no bytes at all.
    for (const std::string& bytes :
         {Utf16Le(std::u16string(u"KXLNX01\0", 8)) + body, Utf16Le(std::u16string(u"kxlng01\0", 8)) + body,
          std::string("KXLNG01"), std::string()}) {
        CVyLangTable table;
        table.languageNumber = 3;
        table.SetName(u"keep");
        table.Append(u"OLD", u"x");
        EXPECT_FALSE(ReadLangFile(table, true, bytes));
        EXPECT_EQ(table.languageNumber, 3);
        EXPECT_EQ(table.Name(), u"keep");
        EXPECT_EQ(Records(table).size(), 1u);
    }
}

TEST_F(LangFile, TablesAReaderCouldNotTakeBackAreNotWritten)
{
    ScratchFolder folder;
    const std::u16string path = folder.WidePath("french.lng");
    ResetLangTables();
    AddLangString(u"PROP_LAYER", u"Layer");
    FindLangString(CurrentLangTable(), u"PROP_LAYER")->SetText(u"Calque");
    ASSERT_TRUE(SaveLangFile(path, false));
    // Keeps the bytes of the good save, to show that the refused saves below do not touch the
    // existing file.
    const std::string saved = folder.Read("french.lng");

    // One unit more than the 40 the reader accepts for a key.
    AddLangString(std::u16string(41, u'K'), u"too long a key");
    EXPECT_FALSE(SaveLangFile(path, false));
    EXPECT_FALSE(SaveLangFile(path, true)) << "a long key is refused in a template too";
    EXPECT_EQ(folder.Read("french.lng"), saved) << "the earlier file is kept";

    ResetLangTables();
    AddLangString(u"LONG", u"");
    // One unit over the reader's limit of 250 for a text. It blocks a normal save, but a template
    // leaves the text out and can be saved.
    FindLangString(CurrentLangTable(), u"LONG")->SetText(std::u16string(251, u't'));
    EXPECT_FALSE(SaveLangFile(path, false));
    EXPECT_TRUE(SaveLangFile(path, true)) << "a template holds no texts";
    ASSERT_TRUE(LoadLangFile(path, true));
    EXPECT_EQ(Records(CurrentLangTable()), (RecordList{{u"LONG", u""}}));
}

TEST_F(LangFile, BareNamesAreTakenInTheLanguagesFolder)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Path("Languages"));
    ASSERT_TRUE(SetEngineFolder(folder.WidePath("Languages"), kLanguagesFolder));
    ResetLangTables();
    AddLangString(u"YES", u"Yes");
    FindLangString(CurrentLangTable(), u"YES")->SetText(u"Oui");
    // With no folder in the name, the file goes to the folder set above, as the next check
    // confirms.
    ASSERT_TRUE(SaveLangFile(u"french.lng", false));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("Languages") / "french.lng"));

    // Empties the text first, so "Oui" can come back only from the file.
    FindLangString(CurrentLangTable(), u"YES")->SetText(u"");
    ASSERT_TRUE(LoadLangFile(u"french.lng", false));
    EXPECT_EQ(GetLangText(u"YES"), u"Oui");
    EXPECT_FALSE(LoadLangFile(u"missing.lng", false));
    EXPECT_FALSE(LoadLangFile(folder.WidePath("missing.lng"), false));
    // The parent folder does not exist, so the save reports failure.
    EXPECT_FALSE(SaveLangFile(folder.WidePath("no/such/folder.lng"), false));
    EXPECT_EQ(GetLangText(u"YES"), u"Oui") << "failed loads change nothing";
}

} // namespace
