/*
 * Checks the text form of the record stream in both directions: fields are written and the file
 * compared byte for byte, or hand-made content is read back field by field. The fixture's single
 * stream is reopened on the same scratch file for writing and reading, so a test that loops must
 * close it before the next round. Many tests put an integer after the field under test, because
 * reading it correctly proves that the earlier read stopped at the right place.
 */
#include "foundation/vy_stream.h"

#include "vy_stream_test_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

using kx::CVyStream;

namespace {

class RecordStreamText : public StreamFileTest {
protected:
    void SetUp() override
    {
        StreamFileTest::SetUp();
        stream_.Init();
        stream_.SetTextMode(true);
    }

    // Reads the file only after Close, when the expected content includes the total line that no
    // callback writes. The failure flag must still be readable after Close.
    std::string Written(const std::function<void(CVyStream&)>& writer)
    {
        EXPECT_TRUE(stream_.Open(Path(), true));
        writer(stream_);
        stream_.Close();
        EXPECT_FALSE(stream_.Failed());
        return FileBytes();
    }

    // Hands out the shared stream still open. The check is an EXPECT because a fatal gtest
    // assertion cannot be used in a function that returns a value.
    CVyStream& OpenedOn(const std::string& content)
    {
        SetFileBytes(content);
        EXPECT_TRUE(stream_.Open(Path(), false));
        return stream_;
    }

    CVyStream stream_;
};

TEST_F(RecordStreamText, EachFieldIsACommentLineAndAValueLine)
{
    const unsigned char data[] = {0, 17, 255};
    std::string file = Written([&](CVyStream& s) {
        s.WriteInt1(200, "Alpha");
        s.WriteInt2(-3, "Lineweight");
        s.WriteInt4(-2147483392, "Color");
        s.WriteInt4(12);
        s.WriteInt8(5000000000, "ID");
        s.WriteFloat4(1.5f, "Linetype scale");
        s.WriteFloat8(-0.125, "Z coord");
        s.WriteText(u"Rue de l'Été", "Name");
        s.WriteText(u"", "Comment");
        s.WriteText(u"\U0001F5FA", "Map");
        s.WriteData(data, sizeof data, "Data");
        s.WriteData(nullptr, 0);
    });
    // The number after Text is the binary size, two bytes plus two per UTF-16 unit: 12 units give
    // 26. The line below it holds the unit count. The total is 31 bytes of numbers, 34 of text (26
    // + 2 + 6) and 3 of data, so 68.
    EXPECT_EQ(file,
              "// Int 1 Alpha\r\n200\r\n"
              "// Int 2 Lineweight\r\n-3\r\n"
              "// Int 4 Color\r\n-2147483392\r\n"
              "// Int 4\r\n12\r\n"
              "// Int 8 ID\r\n5000000000\r\n"
              "// Float 4 Linetype scale\r\n1.500000\r\n"
              "// Float 8 Z coord\r\n-0.12500000\r\n"
              "// Text 26 Name\r\n12\r\nRue de l'\xC3\x89t\xC3\xA9\r\n"
              "// Text 2 Comment\r\n0\r\n"
              "// Text 6 Map\r\n2\r\n\xED\xA0\xBD\xED\xB7\xBA\r\n" // each surrogate on its own
              "// Data 3 Data\r\n0,17,255\r\n"
              "// Data 0\r\n\r\n"
              "// Total bytes 68\r\n");
}

TEST_F(RecordStreamText, TheTotalCountsTheBinarySizeOfTheFields)
{
    std::string file = Written([](CVyStream& s) {
        s.SetComments(false);
        s.WriteInt4(7);
        s.WriteText(u"abc");
    });
    // Four bytes for the integer and 2 + 3 * 2 for the text make 12. Turning comments off does not
    // remove the total line.
    EXPECT_EQ(file, "7\r\n3\r\nabc\r\n// Total bytes 12\r\n");
}

TEST_F(RecordStreamText, ATextLongerThanAReadLineRoundTrips)
{
    // 3000 characters of three UTF-8 bytes make a value line of 9000 bytes.
    std::u16string text(3000, u'\u6C34');
    Written([&](CVyStream& s) {
        s.WriteText(text, "Long");
        s.WriteInt4(42);
    });
    auto buffer = std::make_unique<char16_t[]>(4000);
    CVyStream& s = OpenedOn(FileBytes());
    ASSERT_TRUE(s.ReadText(buffer.get(), 4000));
    EXPECT_EQ(std::u16string(buffer.get()), text);
    EXPECT_EQ(s.ReadInt4(), 42);
}

TEST_F(RecordStreamText, TextsWithLineBreaksReadBackWholeAndTheNextFieldAfterThem)
{
    // The eighth text has a literal backslash and r before a real line feed. Unescaping must go
    // left to right, or the second half of a doubled backslash would join the r and become a
    // carriage return.
    const std::u16string texts[] = {
        u"line1\nline2",
        u"a\r\nb",
        u"a\rb",
        u"ends with a break\r\n",
        u"\n",
        u"",
        u"\\",
        u"C:\\new\\r\n\\",
        u"\u00C9t\u00E9\n\U0001F5FA",
    };
    Written([&](CVyStream& s) {
        for (const std::u16string& text : texts) {
            s.WriteText(text, "Note");
            s.WriteInt4(42);
        }
    });
    CVyStream& s = OpenedOn(FileBytes());
    for (const std::u16string& text : texts) {
        char16_t buffer[32];
        ASSERT_TRUE(s.ReadText(buffer, std::size(buffer)));
        EXPECT_EQ(std::u16string(buffer), text);
        EXPECT_EQ(s.ReadInt4(), 42);
    }
    EXPECT_FALSE(s.Failed());
}

TEST_F(RecordStreamText, OnlyATextWithALineBreakIsWrittenEscaped)
{
    std::string file = Written([](CVyStream& s) {
        s.SetComments(false);
        s.WriteText(u"C:\\new");
        s.WriteText(u"a\\b\r\nc");
    });
    // The count is taken before escaping: the second text has 6 units although its line shows 10
    // characters. Each text adds 2 + 6 * 2 = 14 bytes to the total, which escaping does not change
    // either.
    EXPECT_EQ(file, "6\r\nC:\\new\r\n6 escaped\r\na\\\\b\\r\\nc\r\n// Total bytes 28\r\n");
}

// Files written before escaping existed have bare counts: their backslashes are the text's own.
TEST_F(RecordStreamText, EscapesAreReadOnlyAfterTheMarkedCount)
{
    // The marker must match exactly: with "escapedx" the backslash and n stay two characters.
    // After a true marker, an unknown escape or a lone backslash at the end fails the read.
    struct Case {
        const char* content;
        bool ok;
        std::u16string text;
    } cases[] = {
        {"6\r\nC:\\new\r\n", true, u"C:\\new"},      {"4\r\na\\\\b\r\n", true, u"a\\\\b"},
        {"3 escaped\r\na\\nb\r\n", true, u"a\nb"},   {"3 escaped\r\n\\\\\\r\\n\r\n", true, u"\\\r\n"},
        {"3 escapedx\r\na\\nb\r\n", true, u"a\\nb"}, {"3 escaped\r\na\\tb\r\n", false, u""},
        {"2 escaped\r\na\\\r\n", false, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Starts with a non-zero unit so that the failing cases show that ReadText still leaves an
        // empty string.
        char16_t buffer[16] = {u'x'};
        CVyStream& s = OpenedOn(c.content);
        EXPECT_EQ(s.ReadText(buffer, std::size(buffer)), c.ok);
        EXPECT_EQ(s.Failed(), !c.ok) << "a backslash that starts no escape is a malformed field";
        EXPECT_EQ(std::u16string(buffer), c.text);
        s.Close();
    }
}

TEST_F(RecordStreamText, EveryTextTheWriterTakesReadsBack)
{
    auto buffer = std::make_unique<char16_t[]>(CVyStream::kMaxTextUnits + 1);
    for (size_t units : {size_t{8191}, CVyStream::kMaxTextUnits}) {
        SCOPED_TRACE(units);
        std::u16string text(units, u'\u6C34');
        // The line break forces the escaped form, so the length limit is tested together with
        // unescaping.
        text[units / 2] = u'\n';
        Written([&](CVyStream& s) {
            s.WriteText(text, "Long");
            s.WriteInt4(42);
        });
        CVyStream& s = OpenedOn(FileBytes());
        ASSERT_TRUE(s.ReadText(buffer.get(), CVyStream::kMaxTextUnits + 1));
        EXPECT_EQ(std::u16string(buffer.get()), text);
        EXPECT_EQ(s.ReadInt4(), 42);
        s.Close();
    }

    // Opened directly because Written expects a stream without failure. The refused text leaves
    // the file empty, without even a total line.
    ASSERT_TRUE(stream_.Open(Path(), true));
    stream_.WriteText(std::u16string(CVyStream::kMaxTextUnits + 1, u'a'), "Too long");
    EXPECT_TRUE(stream_.Failed()) << "a text the reader would refuse is not written";
    stream_.Close();
    EXPECT_EQ(FileBytes(), "");
}

// Hand-edited files: what each kind of value line reads as.
TEST_F(RecordStreamText, ValueLinesAreReadAsTheUserWroteThem)
{
    // The value members stand in the order in which the loop reads them. Integers skip leading
    // blanks, stop at the first foreign character and keep only the low bits: 300 as one byte is
    // 300 - 256 = 44, and 4294967295 as four bytes is -1. A line without a number gives 0.
    struct Case {
        const char* content;
        int64_t int8;
        int32_t int4;
        uint8_t int1;
        double float8;
    } cases[] = {
        {"1\r\n2\r\n3\r\n4.25\r\n", 1, 2, 3, 4.25},
        {"// Int 8 ID\r\n1\n// Int 4\n2\n// Int 1\n3\n// Float 8\n4.25\n", 1, 2, 3, 4.25},
        {"  42abc\r\n-7 \r\n300\r\n 1e3x\r\n", 42, -7, 44, 1000},
        {"abc\r\n\r\n-1\r\nnan?\r\n", 0, 0, 255, std::nan("")},
        {"// Int 8\r\n// Int 8 second comment\r\n4294967296\r\n2147483648\r\n0\r\n", 0, 0, 0, 0},
        {"9223372036854775807\r\n4294967295\r\n256\r\n-0.5", INT64_MAX, -1, 0, -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        CVyStream& s = OpenedOn(c.content);
        EXPECT_EQ(s.ReadInt8(), c.int8);
        EXPECT_EQ(s.ReadInt4(), c.int4);
        EXPECT_EQ(s.ReadInt1(), c.int1);
        double value = s.ReadFloat8();
        // NaN never equals itself, so it needs its own check.
        if (std::isnan(c.float8)) {
            EXPECT_TRUE(std::isnan(value));
        } else {
            EXPECT_EQ(value, c.float8);
        }
        // Odd numbers are not errors: even "abc" and an empty line leave the failure flag clear.
        EXPECT_FALSE(s.Failed());
        s.Close();
    }
}

TEST_F(RecordStreamText, OnlyOneCommentLineIsSkipped)
{
    CVyStream& s = OpenedOn("// Int 4 a\r\n// Int 4 b\r\n5\r\n");
    EXPECT_EQ(s.ReadInt4(), 0) << "the second comment is the value";
    EXPECT_EQ(s.ReadInt4(), 5);
    EXPECT_FALSE(s.Failed());
}

TEST_F(RecordStreamText, TheEndOfTheFileSetsTheErrorFlagAndLaterReadsConsumeNothing)
{
    CVyStream& s = OpenedOn("// Int 4\r\n1\r\n// Int 4\r\n");
    EXPECT_EQ(s.ReadInt4(), 1);
    // The comment is skipped, then no value line follows, so the read gives 0 and raises the flag.
    EXPECT_EQ(s.ReadInt4(), 0);
    EXPECT_TRUE(s.Failed());

    char16_t text[8] = {u'x'};
    unsigned char data[1];
    EXPECT_FALSE(s.ReadText(text, 8));
    EXPECT_EQ(text[0], 0);
    // A length of zero fails here too, though it succeeds when a data line is present.
    EXPECT_FALSE(s.ReadData(data, 0));
}

TEST_F(RecordStreamText, TextCountsOutsideTheCapacityFail)
{
    // The capacity includes the terminator, so a count of 3 needs room for 4. The count is checked
    // against the capacity but does not cut the text: "abcdef" with count 2 and capacity 4 gives
    // "abc". The line after the count is taken as text even if it looks like a comment.
    struct Case {
        const char* content;
        size_t capacity;
        bool ok;
        std::u16string text;
    } cases[] = {
        {"3\r\nabc\r\n", 4, true, u"abc"},
        {"3\r\nabc\r\n", 3, false, u""},
        {"0\r\n5\r\n", 1, true, u""},
        {"8191\r\nx\r\n", 9000, true, u"x"},
        {"65535\r\nx\r\n", 65536, true, u"x"}, // the longest text the writer takes
        {"65536\r\nx\r\n", 70000, false, u""},
        {"-1\r\nx\r\n", 10, false, u""},
        {"4\r\n", 10, false, u""},
        {"2\r\nabcdef\r\n", 4, true, u"abc"},
        {"3\r\n// Text\r\n", 10, true, u"// Text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        std::vector<char16_t> buffer(c.capacity, u'x');
        CVyStream& s = OpenedOn(c.content);
        EXPECT_EQ(s.ReadText(buffer.data(), c.capacity), c.ok);
        EXPECT_EQ(s.Failed(), !c.ok);
        EXPECT_EQ(std::u16string(buffer.data()), c.text);
        s.Close();
    }
}

TEST_F(RecordStreamText, DataLinesGiveExactlyTheRequestedBytes)
{
    // Each item is reduced to one byte like a number line: 300 gives 44, -1 gives 255, and an
    // empty or non-numeric item gives 0. Surplus items are dropped; with too few, the read fails
    // but keeps those already stored.
    struct Case {
        const char* content;
        size_t length;
        bool ok;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"// Data 3\r\n1,2,3\r\n", 3, true, {1, 2, 3}},
        {"1,2,3,4,5\r\n", 3, true, {1, 2, 3}},
        {"1,2\r\n", 3, false, {1, 2}},
        {"\r\n", 0, true, {}},
        {"7,8\r\n", 0, true, {}},
        {" 300, -1, 0009 ,x\r\n", 4, true, {44, 255, 9, 0}},
        {"1,,3\r\n", 3, true, {1, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // One extra byte with a known value shows whether ReadData writes past the requested
        // length.
        std::vector<unsigned char> buffer(c.length + 1, 0xEE);
        CVyStream& s = OpenedOn(std::string(c.content) + "// Int 4\r\n61\r\n");
        EXPECT_EQ(s.ReadData(buffer.data(), c.length), c.ok);
        EXPECT_EQ(s.Failed(), !c.ok) << "a short data line is a malformed field";
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), buffer.begin()));
        EXPECT_EQ(buffer[c.length], 0xEE);
        if (c.ok) {
            EXPECT_EQ(s.ReadInt4(), 61) << "the whole data line was consumed";
        }
        s.Close();
    }
}

TEST_F(RecordStreamText, RawBytesGoBetweenTheLinesUntouched)
{
    // These bytes look like a comment line and hold a line feed and a zero, so they survive only
    // if they are read by length and not by line.
    const unsigned char raw[] = {'/', '/', ' ', '\n', 0, 0xFF};
    Written([&](CVyStream& s) {
        s.WriteInt4(6, "XData size");
        s.WriteBytes(raw, sizeof raw);
        s.WriteInt4(9, "UserData");
    });
    // The length is given because the literal holds a zero byte: 21 bytes of comment line, 3 of
    // value line and 6 raw make 30.
    EXPECT_EQ(FileBytes().substr(0, 30), std::string("// Int 4 XData size\r\n6\r\n// \n\0\xFF", 30));

    CVyStream& s = OpenedOn(FileBytes());
    unsigned char back[sizeof raw];
    EXPECT_EQ(s.ReadInt4(), 6);
    ASSERT_TRUE(s.ReadBytes(back, sizeof back));
    EXPECT_EQ(0, std::memcmp(back, raw, sizeof raw));
    EXPECT_EQ(s.ReadInt4(), 9);
    EXPECT_EQ(s.Close(), 6u) << "the byte counter counts raw bytes only";
}

TEST(RecordStreamTextMode, AMemoryStreamIsAlwaysBinary)
{
    CVyStream s;
    s.Init();
    s.SetTextMode(true);
    ASSERT_TRUE(s.OpenMemory(1, nullptr));
    s.WriteInt4(1, "label");
    s.WriteText(u"ab", "label");
    // Four bytes for the integer plus 2 + 2 * 2 for the text; the labels add nothing, although
    // text mode was requested before opening.
    EXPECT_EQ(s.Close(), 10u);
}

} // namespace
