/*
 * Checks the in-memory form of an INI file: parsing bytes, looking up values, setting them and
 * writing the bytes back. Lookups ignore case and surrounding blanks, and the first of several
 * sections with one name wins. A change touches only the lines it concerns; the others keep their
 * text, though line ends are written as CRLF. Text that could not be read back as the same entry
 * is refused and leaves the document as it was, and the encoding found at parsing is used again
 * for writing.
 */
#include "platform/core/ini_document.h"

#include <gtest/gtest.h>

using platform::IniDocument;

namespace {

// The marker tells an absent key from one with an empty value: "bare line" below gives an empty
// text, while a key that is not there gives the marker.
std::u16string Get(const IniDocument& document, std::u16string_view section, std::u16string_view key)
{
    return document.Find(section, key).value_or(u"<missing>");
}

} // namespace

TEST(IniDocument, ReadsValuesAsTheWindowsProfileFunctionsDo)
{
    // The input mixes both line ends with the awkward cases. One matching pair of quotes is
    // stripped and protects the blanks inside, but an unbalanced pair stays. A section name runs
    // to the last "]" of its line, so "[Lmyweird]layer]" keeps its inner bracket, and a value
    // starts after the first "=", so "a|b\c=d" stays whole.
    const auto document = IniDocument::Parse("orphan=before any section\r\n"
                                             "[CLOUD]\r\n"
                                             "PATH = /home/user/Cloud  \r\n"
                                             "; a comment line\n"
                                             "Quoted=\"  kept blanks  \"\n"
                                             "Single='x'\n"
                                             "Unbalanced=\"x'\n"
                                             "bare line\n"
                                             "[  Spaced Name ]\n"
                                             "k=1\n"
                                             "[CLOUD]\n"
                                             "PATH=second section of that name\n"
                                             "[Lmyweird]layer]\n"
                                             "LIB=a|b\\c=d\n"
                                             "[]\n"
                                             "OK=1\n");
    struct Case {
        std::u16string_view section, key, value;
    };
    // The key "k" exists only under "Spaced Name", so asking for it in CLOUD must not run on into
    // the next section. "orphan" stands before any section and belongs to none.
    const Case cases[] = {
        {u"CLOUD", u"PATH", u"/home/user/Cloud"},
        {u"cloud", u" path ", u"/home/user/Cloud"},
        {u"CLOUD", u"Quoted", u"  kept blanks  "},
        {u"CLOUD", u"Single", u"x"},
        {u"CLOUD", u"Unbalanced", u"\"x'"},
        {u"CLOUD", u"bare line", u""},
        {u"CLOUD", u"orphan", u"<missing>"},
        {u"Spaced Name", u"k", u"1"},
        {u"Lmyweird]layer", u"LIB", u"a|b\\c=d"},
        {u"", u"OK", u"1"},
        {u"CLOUD", u"k", u"<missing>"},
        {u"NONE", u"PATH", u"<missing>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get(document, c.section, c.key), c.value)
            << std::string(c.section.begin(), c.section.end()) << "/" << std::string(c.key.begin(), c.key.end());
}

TEST(IniDocument, WritesChangeOnlyTheirOwnLines)
{
    auto document = IniDocument::Parse("; settings\n[GENERAL]\nTLINE=1\nEPAIS=0\n\n[LZONE]\nOK=1\n");
    // The line takes the caller's spelling, so "EPAIS=0" becomes "epais=1", while the section
    // header keeps its own.
    EXPECT_TRUE(document.Set(u"general", u"epais", u"1")); // replaced in place
    EXPECT_TRUE(document.Set(u"GENERAL", u"COLOR", u"0")); // after the last key, before the blank line
    EXPECT_TRUE(document.Set(u"LNEW", u"OK", u"0"));       // a new section at the end
    EXPECT_TRUE(document.Set(u"LNEW", u"LIB", u"ÿ ligne"));
    // The text read had plain LF line ends and comes out with CRLF throughout. It has no byte
    // order mark, so ÿ is written as the single Windows-1252 byte FF.
    EXPECT_EQ(document.Serialize(),
              "; settings\r\n[GENERAL]\r\nTLINE=1\r\nepais=1\r\nCOLOR=0\r\n\r\n[LZONE]\r\nOK=1\r\n"
              "[LNEW]\r\nOK=0\r\nLIB=\xFF ligne\r\n");
    EXPECT_EQ(Get(IniDocument::Parse(document.Serialize()), u"LNEW", u"LIB"), u"ÿ ligne");
}

TEST(IniDocument, ACopyChangedManyTimesLeavesTheOriginalAndKeepsItsOwnLines)
{
    const auto original = IniDocument::Parse("[A]\nK=short\nL= \"q\" \n[B]\nM=1\n");
    auto copy = original;
    std::u16string value;
    // Fifty rounds over 26 letters set Na to Nz once and then Na to Nx a second time, so both
    // appending and replacing happen. K grows by one character each round, which forces its line
    // to be stored anew again and again.
    for (int round = 0; round < 50; ++round) {
        value += u"é";
        ASSERT_TRUE(copy.Set(u"A", u"K", value));
        // GCC 12 at -O2 wrongly sees oversized, overlapping copies in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
        ASSERT_TRUE(copy.Set(u"B", u"N" + std::u16string(1, char16_t(u'a' + round % 26)), u"v"));
#pragma GCC diagnostic pop
    }
    EXPECT_EQ(Get(original, u"A", u"K"), u"short");
    // Lookup ignores case, so "NA" would find the copy's "Na" if the two documents shared their
    // lines.
    EXPECT_EQ(Get(original, u"B", u"NA"), u"<missing>");
    EXPECT_EQ(Get(copy, u"A", u"K"), value);
    EXPECT_EQ(Get(copy, u"A", u"L"), u"q");
    EXPECT_EQ(Get(copy, u"B", u"M"), u"1");
    // Lines that were never set keep even their blanks and quotes; only the line ends change.
    EXPECT_EQ(original.Serialize(), "[A]\r\nK=short\r\nL= \"q\" \r\n[B]\r\nM=1\r\n");
    // Each key once, in the order first set: a line set again is replaced, not repeated.
    const std::string written = copy.Serialize();
    EXPECT_EQ(written, "[A]\r\nK=" + std::string(50, '\xE9') + "\r\nL= \"q\" \r\n[B]\r\nM=1\r\nNa=v\r\nNb=v\r\nNc=v\r\n"
              "Nd=v\r\nNe=v\r\nNf=v\r\nNg=v\r\nNh=v\r\nNi=v\r\nNj=v\r\nNk=v\r\nNl=v\r\nNm=v\r\nNn=v\r\n"
              "No=v\r\nNp=v\r\nNq=v\r\nNr=v\r\nNs=v\r\nNt=v\r\nNu=v\r\nNv=v\r\nNw=v\r\nNx=v\r\n"
              "Ny=v\r\nNz=v\r\n");
}

TEST(IniDocument, RefusesTextsThatWouldBreakTheFileForm)
{
    auto document = IniDocument::Parse("[S]\nk=v\n");
    const std::string before = document.Serialize();
    struct Case {
        std::u16string_view section, key, value;
    };
    // A line break in the section, key or value would start a new line in the file. A key "a=b"
    // would be read back as key "a" with value "b=v", one starting with "[" would look like a
    // section header, and a blank key could not be looked up.
    const Case refused[] = {
        {u"S", u"k", u"two\r\nlines"}, {u"S", u"k", u"x\n[S]"}, {u"S\n", u"k", u"v"},
        {u"S", u"k\rx", u"v"},         {u"S", u"", u"v"},       {u"S", u"   ", u"v"},
        {u"S", u"a=b", u"v"},          {u"S", u"[T]", u"v"},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(document.Set(c.section, c.key, c.value));
    EXPECT_EQ(document.Serialize(), before);
}

TEST(IniDocument, KeepsTheEncodingItWasReadIn)
{
    struct Case {
        std::string bytes;
        std::string written;
    };
    // The opening bytes choose the encoding: EF BB BF means UTF-8, FF FE means UTF-16 with the low
    // byte first, and no mark means Windows-1252 here. The mark is written back too. The UTF-16
    // texts need explicit lengths, 20 and 36 bytes, because the constructor would otherwise stop
    // at the first zero byte.
    const Case cases[] = {
        {"[S]\nk=\xE9t\xE9\n", "[S]\r\nk=\xE9t\xE9\r\nn=\xC5\x93\r\n"}, // Windows-1252: é, then œ as 0x9C
        {"\xEF\xBB\xBF[S]\nk=\xC3\xA9t\xC3\xA9\n", "\xEF\xBB\xBF[S]\r\nk=\xC3\xA9t\xC3\xA9\r\nn=\xC5\x93\r\n"},
        {std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE9\0t\0\xE9\0", 20),
         std::string("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\xE9\0t\0\xE9\0\r\0\n\0n\0=\0\x53\x01\r\0\n\0", 36)},
    };
    for (const auto& c : cases) {
        auto document = IniDocument::Parse(c.bytes);
        EXPECT_EQ(Get(document, u"S", u"k"), u"été");
        ASSERT_TRUE(document.Set(u"S", u"n", u"œ"));
        auto expected = c.written;
        // Only the case without a mark starts directly with "[S]", so only its expected bytes are
        // replaced, by ones that hold œ as 9C.
        if (expected.starts_with("[S]")) // Windows-1252 holds œ as one byte
            expected = "[S]\r\nk=\xE9t\xE9\r\nn=\x9C\r\n";
        EXPECT_EQ(document.Serialize(), expected);
    }
}

TEST(IniDocument, ManyValuesSetAtOnceLandAsTheyDoOneByOneOrNotAtAll)
{
    const auto original = IniDocument::Parse("[GENERAL]\nTLINE=1\nEPAIS=0\n\n[LZONE]\nOK=1\n");
    // " COLOR " must lose its blanks, and "NEW" and "new" are the same key, so the second value
    // has to win within a single call as well.
    const IniDocument::Entry entries[] = {
        {u"epais", u"1"}, {u" COLOR ", u"0"}, {u"NEW", u"a"}, {u"new", u"b"},
    };
    // One section exists already, under another case, and the other has to be created; both ways
    // of setting must give the same bytes.
    for (std::u16string_view section : {u"General", u"LNEW"}) {
        auto together = original;
        auto apart = original;
        ASSERT_TRUE(together.Set(section, entries));
        for (const auto& entry : entries)
            ASSERT_TRUE(apart.Set(section, entry.key, entry.value));
        EXPECT_EQ(together.Serialize(), apart.Serialize());
    }
    auto document = original;
    // The first entry would be accepted alone and the second holds a line break. TLINE must still
    // be 1 afterwards, so no entry may be applied unless all of them pass.
    const IniDocument::Entry refused[] = {{u"TLINE", u"0"}, {u"LIB", u"two\nlines"}};
    EXPECT_FALSE(document.Set(u"GENERAL", refused));
    EXPECT_EQ(document.Serialize(), original.Serialize());
}

TEST(IniDocument, ASectionFoundOnceGivesItsValuesInPlace)
{
    const auto document = IniDocument::Parse("[A]\nK= \"q\" \n[B]\nK=b\n[a]\nK=second\n");
    const auto section = document.FindSection(u" a ");
    ASSERT_TRUE(section);
    // " a " leads to the first section [A] and not to the later [a], so the value is "q" and not
    // "second". The section found serves for several lookups without being searched for again.
    EXPECT_EQ(document.Value(*section, u"k"), u"q");
    EXPECT_FALSE(document.Value(*section, u"L"));
    const auto other = document.FindSection(u"B");
    ASSERT_TRUE(other);
    EXPECT_EQ(document.Value(*other, u"K"), u"b");
    EXPECT_FALSE(document.FindSection(u"C"));
}
