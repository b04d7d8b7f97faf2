/*
 * Exercises the lookup of interface texts by key, with an English default table and a current
 * table that language files translate. The fixture empties both tables and registers two keys
 * before each test. A test then builds a file as bytes in memory, reads it into the current table
 * and asks GetLangText what a user would see. The second argument of ReadLangFile picks between
 * updating registered entries and replacing the table.
 */
#include "foundation/lang_tables.h"

#include "foundation/engine_context.h"
#include "foundation/lang_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kx;

namespace {
class LangTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables are reached through free functions and outlive a test, so they are reset
        // before the two keys are registered. Otherwise entries of an earlier test would still be
        // found.
        ResetEngineContext();
        ResetLangTables();
        AddLangString(u"UNKNOWN_COMMAND", u"Unknown command");
        AddLangString(u"SELECT_OBJECTS", u"Select objects");
    }

    // A language file giving the texts, in the order given.
    static std::string FileWith(std::initializer_list<std::pair<std::u16string, std::u16string>> records)
    {
        CVyLangTable table;
        for (const auto& [key, text] : records)
            table.Append(key, text);
        std::string bytes;
        // With false the texts are written beside the keys; the keys-only test passes true
        // instead.
        EXPECT_TRUE(WriteLangFile(table, false, bytes));
        return bytes;
    }
};

TEST_F(LangTables, ResetNamesBothTablesAndKeepsTheirNumbers)
{
    CurrentLangTable().languageNumber = 7;
    ResetLangTables();
    EXPECT_EQ(DefaultLangTable().Name(), u"English");
    EXPECT_EQ(CurrentLangTable().Name(), u"unknown");
    // ResetLangTables empties and renames the table but leaves the 7 in place; InitLangTables
    // below is what brings the number back to 1.
    EXPECT_EQ(CurrentLangTable().languageNumber, 7);
    EXPECT_TRUE(DefaultLangTable().entries.IsEmpty());
    EXPECT_TRUE(CurrentLangTable().entries.IsEmpty());
    InitLangTables();
    EXPECT_EQ(CurrentLangTable().languageNumber, 1);
    EXPECT_EQ(CurrentLangTable().Name(), u"");
}

TEST_F(LangTables, RegistrationPutsEveryKeyInBothTables)
{
    EXPECT_EQ(FindLangString(DefaultLangTable(), u"SELECT_OBJECTS")->Text(), u"Select objects");
    // Registration gives the current table an empty text, so GetLangText finds the key there and
    // falls back to the English one.
    EXPECT_EQ(FindLangString(CurrentLangTable(), u"SELECT_OBJECTS")->Text(), u"");
    EXPECT_EQ(FindLangString(CurrentLangTable(), u"select_objects"), nullptr) << "keys compare with case";
    EXPECT_EQ(GetLangText(u"SELECT_OBJECTS"), u"Select objects");
    EXPECT_EQ(GetLangText(u"NEVER_REGISTERED"), u"NEVER_REGISTERED");
    EXPECT_EQ(GetLangText(u""), u"");
}

TEST_F(LangTables, UpdateLoadTranslatesOnlyRegisteredKeys)
{
    std::string file = FileWith(
        {{u"SELECT_OBJECTS", u"Sélectionnez les objets"}, {u"UNKNOWN_COMMAND", u""}, {u"NOT_REGISTERED", u"ignoré"}});
    ASSERT_TRUE(ReadLangFile(CurrentLangTable(), false, file));
    EXPECT_EQ(GetLangText(u"SELECT_OBJECTS"), u"Sélectionnez les objets");
    EXPECT_EQ(GetLangText(u"UNKNOWN_COMMAND"), u"Unknown command") << "an empty text falls back to English";
    EXPECT_EQ(GetLangText(u"NOT_REGISTERED"), u"NOT_REGISTERED");
}

TEST_F(LangTables, UpdateLoadTranslatesTheFirstEntryOfARepeatedKey)
{
    AddLangString(u"SELECT_OBJECTS", u"Select them");
    ASSERT_TRUE(ReadLangFile(CurrentLangTable(), false, FileWith({{u"SELECT_OBJECTS", u"Choisir"}})));
    std::vector<std::u16string> texts;
    for (const CVyLangStr* entry = CurrentLangTable().FirstEntry(); entry; entry = entry->NextEntry())
        if (entry->Key() == u"SELECT_OBJECTS")
            texts.push_back(entry->Text());
    // The key now has two entries in the current table, and the single record of the file fills
    // the earlier one.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Choisir", u""}));
}

TEST_F(LangTables, ReplaceLoadShowsTheBareTagOfKeysTheFileLacks)
{
    ASSERT_TRUE(ReadLangFile(CurrentLangTable(), true, FileWith({{u"SELECT_OBJECTS", u"Choisir"}})));
    EXPECT_EQ(GetLangText(u"SELECT_OBJECTS"), u"Choisir");
    // Replacing dropped this key from the current table, and a key missing there yields itself,
    // although the default table still holds an English text for it.
    EXPECT_EQ(GetLangText(u"UNKNOWN_COMMAND"), u"UNKNOWN_COMMAND");
}

TEST_F(LangTables, KeysOnlyFileMakesEveryLookupFallBackToEnglish)
{
    FindLangString(CurrentLangTable(), u"SELECT_OBJECTS")->SetText(u"Choisir");
    std::string file;
    ASSERT_TRUE(WriteLangFile(CurrentLangTable(), true, file));
    // Writing leaves the table as it was; the translation goes when the file's empty texts are
    // read back.
    EXPECT_EQ(GetLangText(u"SELECT_OBJECTS"), u"Choisir");
    ASSERT_TRUE(ReadLangFile(CurrentLangTable(), false, file));
    EXPECT_EQ(GetLangText(u"SELECT_OBJECTS"), u"Select objects");
    EXPECT_EQ(GetLangText(u"UNKNOWN_COMMAND"), u"Unknown command");
}

} // namespace
