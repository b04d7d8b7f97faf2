/*
 * Checks that kx::CVyStream gives back the fields it was given in a binary file, a text file and a
 * memory block. Writing to memory takes two passes: opening with size 1 and a null block just
 * counts bytes, then a block of that count plus one is filled by the same writes. Shared writer
 * and reader functions carry the same fields through the forms, while other tests pin the exact
 * binary bytes, cut the input short or misuse the stream. The error flag stays set once raised,
 * reads then answer zero, and a successful open clears it.
 */
#include "foundation/vy_stream.h"

#include "vy_stream_test_files.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using kx::CVyStream;

namespace {

enum class StreamForm { binaryFile, textFile, memory };

// GoogleTest puts this name into the test's full name, so it must be unique among the forms and
// hold no spaces or punctuation.
std::string FormName(const testing::TestParamInfo<StreamForm>& info)
{
    switch (info.param) {
    case StreamForm::binaryFile:
        return "BinaryFile";
    case StreamForm::textFile:
        return "TextFile";
    case StreamForm::memory:
        return "Memory";
    }
    return "";
}

const std::u16string kAccented = u"Été à Zürich, 25 °C ✓";
// The first character lies beyond U+FFFF and takes two UTF-16 units, so a length counted in
// characters would come out one short.
const std::u16string kAstral = u"\U0001F5FA map";
// Raw bytes have to survive unchanged even where they look like line ends, a terminator or a
// separator.
const unsigned char kRawBytes[] = {'\n', 0, '\r', 0xFF, ','};

// Larger than the stream's file buffer, so that reads and writes cross its refills.
std::vector<unsigned char> LargeData()
{
    std::vector<unsigned char> data(300000);
    // The pattern shifts by one every 256 bytes: byte 0 is 0 and byte 256 is 1. A block that is
    // repeated, skipped or misplaced by 256 bytes therefore does not compare equal. The reader
    // recomputes the data instead of keeping a copy.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7 + i / 256);
    return data;
}

// One field of every kind with its extremes; the floats have few enough decimals for the text form.
void WriteEveryKind(CVyStream& s)
{
    // The order here must match ExpectEveryKind field by field, because the binary form stores
    // nothing that tells one kind from another.
    std::vector<unsigned char> large = LargeData();
    s.WriteInt1(0, "Low byte");
    s.WriteInt1(255, "High byte");
    s.WriteInt2(INT16_MIN, "Lineweight");
    s.WriteInt2(INT16_MAX);
    s.WriteInt4(INT32_MIN, "Color");
    s.WriteInt4(INT32_MAX);
    s.WriteInt8(5000000000, "ID");
    s.WriteInt8(INT64_MIN);
    s.WriteInt8(INT64_MAX);
    s.WriteFloat4(0.1f, "Linetype scale");
    s.WriteFloat4(-1234.125f);
    s.WriteFloat8(-98765.4321, "Z coord");
    s.WriteFloat8(0.001);
    s.WriteText(u"", "Comment");
    s.WriteText(kAccented, "Name");
    s.WriteText(kAstral);
    // A null pointer is accepted when the length is 0.
    s.WriteData(nullptr, 0, "Nothing");
    // The length goes ahead as a field of its own, as WriteData does not store it and the reader
    // has to know it.
    s.WriteInt4(static_cast<int32_t>(large.size()), "Data size, bytes");
    s.WriteData(large.data(), large.size(), "Data");
    s.WriteBytes(kRawBytes, sizeof kRawBytes);
    // A closing field with a known value shows that the reader consumed the data and raw bytes
    // before it exactly.
    s.WriteInt4(-7);
}

void ExpectEveryKind(CVyStream& s)
{
    char16_t text[64];
    EXPECT_EQ(s.ReadInt1(), 0);
    EXPECT_EQ(s.ReadInt1(), 255);
    EXPECT_EQ(s.ReadInt2(), INT16_MIN);
    EXPECT_EQ(s.ReadInt2(), INT16_MAX);
    EXPECT_EQ(s.ReadInt4(), INT32_MIN);
    EXPECT_EQ(s.ReadInt4(), INT32_MAX);
    EXPECT_EQ(s.ReadInt8(), 5000000000);
    EXPECT_EQ(s.ReadInt8(), INT64_MIN);
    EXPECT_EQ(s.ReadInt8(), INT64_MAX);
    EXPECT_EQ(s.ReadFloat4(), 0.1f);
    EXPECT_EQ(s.ReadFloat4(), -1234.125f);
    EXPECT_EQ(s.ReadFloat8(), -98765.4321);
    EXPECT_EQ(s.ReadFloat8(), 0.001);
    EXPECT_TRUE(s.ReadText(text, 64));
    EXPECT_EQ(std::u16string(text), u"");
    EXPECT_TRUE(s.ReadText(text, 64));
    EXPECT_EQ(std::u16string(text), kAccented);
    EXPECT_TRUE(s.ReadText(text, 64));
    EXPECT_EQ(std::u16string(text), kAstral);
    EXPECT_TRUE(s.ReadData(nullptr, 0));
    int32_t size = s.ReadInt4();
    // Stops before the size is used for the allocation, as a misread length could be negative or
    // huge.
    ASSERT_EQ(size, 300000);
    std::vector<unsigned char> large(size);
    EXPECT_TRUE(s.ReadData(large.data(), large.size()));
    EXPECT_EQ(large, LargeData());
    unsigned char raw[sizeof kRawBytes];
    EXPECT_TRUE(s.ReadBytes(raw, sizeof raw));
    EXPECT_EQ(0, std::memcmp(raw, kRawBytes, sizeof raw));
    EXPECT_EQ(s.ReadInt4(), -7);
    // One check at the end is enough, since a failure in an earlier read would still be flagged.
    EXPECT_FALSE(s.Failed());
}

class EveryForm : public StreamFileTest, public testing::WithParamInterface<StreamForm> {
protected:
    // Writes the fields in the form under test, then opens the stream on them for reading; `block`
    // keeps the memory form's bytes.
    void WriteAndReopen(CVyStream& s, const std::function<void(CVyStream&)>& write,
                        std::unique_ptr<unsigned char[]>& block)
    {
        // `write` runs twice for the memory form, once to count and once to fill, so it must
        // produce the same fields each time.
        if (GetParam() == StreamForm::memory) {
            ASSERT_TRUE(s.OpenMemory(1, nullptr));
            write(s);
            // The extra byte is needed because a write must leave one byte of the block free.
            const uint32_t size = s.Close() + 1;
            block = std::make_unique<unsigned char[]>(size);
            ASSERT_TRUE(s.OpenMemory(size, block.get()));
            write(s);
            s.Close();
            // The spare byte is part of the readable size too, so the input ends one byte after
            // the last field. The stream reads from the block directly, which is why the caller
            // keeps it.
            ASSERT_TRUE(s.OpenMemory(size, block.get()));
        } else {
            // The mode is chosen before opening and serves both the writing and the reading below.
            s.SetTextMode(GetParam() == StreamForm::textFile);
            ASSERT_TRUE(s.Open(Path(), true));
            write(s);
            s.Close();
            ASSERT_TRUE(s.Open(Path(), false));
        }
    }
};

TEST_P(EveryForm, EveryFieldKindRoundTrips)
{
    CVyStream s;
    s.Init();
    if (GetParam() == StreamForm::memory) {
        ASSERT_TRUE(s.OpenMemory(1, nullptr));
        WriteEveryKind(s);
        uint32_t size = s.Close() + 1;
        auto block = std::make_unique<unsigned char[]>(size);
        ASSERT_TRUE(s.OpenMemory(size, block.get()));
        WriteEveryKind(s);
        // The filling pass must arrive at the size the counting pass promised, or the block would
        // have been measured wrongly.
        EXPECT_EQ(s.Close() + 1, size);
        ASSERT_FALSE(s.Failed());
        ASSERT_TRUE(s.OpenMemory(size, block.get()));
        ExpectEveryKind(s);
    } else {
        s.SetTextMode(GetParam() == StreamForm::textFile);
        ASSERT_TRUE(s.Open(Path(), true));
        WriteEveryKind(s);
        s.Close();
        ASSERT_FALSE(s.Failed());
        ASSERT_TRUE(s.Open(Path(), false));
        ExpectEveryKind(s);
    }
    s.Close();
    s.Free();
}

// A data field read into a growing vector: whole when the length is right, refused (and empty) when
// the length promises more than the field holds.
TEST_P(EveryForm, DataReadIntoAGrowingVectorTakesOnlyWhatIsThere)
{
    const std::vector<unsigned char> large = LargeData();
    auto write = [&](CVyStream& s) {
        s.WriteData(large.data(), large.size(), "Data");
        s.WriteData(large.data(), 10, "Short");
    };
    auto expect = [&](CVyStream& s) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(s.ReadData(bytes, large.size()));
        EXPECT_EQ(bytes, large);
        // The vector still holds the 300000 bytes of the first read, so finding it empty
        // afterwards shows that the refused read cleared it. The field itself has 10 bytes against
        // the gigabyte asked for.
        EXPECT_FALSE(s.ReadData(bytes, size_t{1} << 30)) << "promises more than the field holds";
        EXPECT_TRUE(bytes.empty());
        EXPECT_TRUE(s.Failed());
    };
    CVyStream s;
    s.Init();
    std::unique_ptr<unsigned char[]> block;
    ASSERT_NO_FATAL_FAILURE(WriteAndReopen(s, write, block));
    expect(s);
    s.Close();
}

// Fields read as a group give what reading them one by one gives; a group that runs past the end
// of the input leaves every value 0, the one field that was there included.
TEST_P(EveryForm, GroupedFieldsReadAsSingleOnes)
{
    auto write = [](CVyStream& s) {
        s.WriteInt4(1, "a");
        s.WriteInt4(-2);
        s.WriteInt4(INT32_MAX);
        s.WriteFloat8(0.5, "b");
        s.WriteFloat8(-1.25);
        s.WriteInt4(7, "last");
    };
    CVyStream s;
    s.Init();
    std::unique_ptr<unsigned char[]> block;
    ASSERT_NO_FATAL_FAILURE(WriteAndReopen(s, write, block));
    int32_t ints[3] = {};
    s.ReadInt4s(ints, 3);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], -2);
    EXPECT_EQ(ints[2], INT32_MAX);
    double reals[2] = {};
    s.ReadFloat8s(reals, 2);
    EXPECT_EQ(reals[0], 0.5);
    EXPECT_EQ(reals[1], -1.25);
    EXPECT_FALSE(s.Failed());
    // Starting from -1 makes the zeros below proof that the read wrote them.
    int32_t past[2] = {-1, -1};
    // Just the field with 7 is left, so asking for two must fail, and the first value is 0 and not
    // 7.
    s.ReadInt4s(past, 2);
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(past[0], 0);
    EXPECT_EQ(past[1], 0);
    s.Close();
}

INSTANTIATE_TEST_SUITE_P(RecordStream, EveryForm,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory), FormName);

// The fields take 1, 2, 4, 8, 4, 8, 4, 2 and 2 bytes and so end at 1, 3, 7, 15, 19, 27, 31, 33 and
// 35. The expected sizes in the tests below come from these ends, so a change here means changing
// them too.
void WriteSmallRecord(CVyStream& s)
{
    const unsigned char data[] = {9, 8};
    s.WriteInt1(0xAB, "a");
    s.WriteInt2(0x1234, "b");
    s.WriteInt4(-2, "c");
    s.WriteInt8(0x0102030405060708, "d");
    s.WriteFloat4(1.0f, "e");
    s.WriteFloat8(-2.0, "f");
    s.WriteText(u"é", "g");
    s.WriteText(u"", "h");
    s.WriteData(data, sizeof data, "i");
}

// The length is passed because the bytes contain zeros, at which a plain string literal would end.
// A text is a two-byte count of units followed by the units, so é is 01 00 E9 00 and the empty
// text is 00 00.
const std::string kSmallRecordBytes("\xAB"
                                    "\x34\x12"
                                    "\xFE\xFF\xFF\xFF"
                                    "\x08\x07\x06\x05\x04\x03\x02\x01"
                                    "\x00\x00\x80\x3F"
                                    "\x00\x00\x00\x00\x00\x00\x00\xC0"
                                    "\x01\x00\xE9\x00"
                                    "\x00\x00"
                                    "\x09\x08",
                                    35);

using RecordStreamBinary = StreamFileTest;

TEST_F(RecordStreamBinary, FileAndMemoryHoldTheSameLittleEndianBytesWithoutTagsOrLabels)
{
    CVyStream s;
    s.Init();
    ASSERT_TRUE(s.Open(Path(), true));
    EXPECT_EQ(s.Name(), Path());
    WriteSmallRecord(s);
    // Close answers the number of bytes written, which the memory passes use to size their block.
    EXPECT_EQ(s.Close(), 35u);
    EXPECT_EQ(FileBytes(), kSmallRecordBytes);

    ASSERT_TRUE(s.OpenMemory(1, nullptr));
    EXPECT_EQ(s.Name(), u"Memory");
    WriteSmallRecord(s);
    EXPECT_EQ(s.Close(), 35u) << "the counting pass measures the binary size";

    std::vector<unsigned char> block(36);
    ASSERT_TRUE(s.OpenMemory(36, block.data()));
    WriteSmallRecord(s);
    EXPECT_EQ(s.Close(), 35u);
    EXPECT_FALSE(s.Failed());
    // The last byte is left out of the comparison, as it is the spare one and no data.
    EXPECT_EQ(std::string(block.begin(), block.end() - 1), kSmallRecordBytes);
}

// A block must keep one byte free after the data: a block of exactly the data's size fails at the
// last field. The failing field is counted but not copied, and nothing after it is either.
TEST(RecordStreamMemory, WritesNeedOneByteMoreThanTheData)
{
    // With 35 bytes the last field would end at 35 and leave nothing free, so it is refused: the
    // count says 35, but bytes from 33 on stay untouched. With 2 bytes the first field fits, the
    // next would end at 3, and the count stops there with one byte written.
    struct Case {
        uint32_t size;
        bool fails;
        uint32_t count;
        size_t firstUntouched;
    } cases[] = {{36, false, 35, 35}, {35, true, 35, 33}, {34, true, 35, 33}, {2, true, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Eight bytes more than the stream is told about, all filled with a marker, so that a
        // write past the stated size shows up.
        std::vector<unsigned char> block(c.size + 8, 0xEE);
        CVyStream s;
        s.Init();
        ASSERT_TRUE(s.OpenMemory(c.size, block.data()));
        WriteSmallRecord(s);
        EXPECT_EQ(s.Failed(), c.fails);
        EXPECT_EQ(s.Close(), c.count);
        EXPECT_EQ(std::string(block.begin(), block.begin() + c.firstUntouched),
                  kSmallRecordBytes.substr(0, c.firstUntouched));
        for (size_t i = c.firstUntouched; i < block.size(); ++i) {
            EXPECT_EQ(block[i], 0xEE) << i;
        }
    }
}

TEST(RecordStreamMemory, OpeningWithSizeZeroFails)
{
    unsigned char block[4];
    CVyStream s;
    s.Init();
    EXPECT_FALSE(s.OpenMemory(0, block));
    EXPECT_TRUE(s.Failed());
    // A failed open leaves no name, and the write that follows is not even counted.
    EXPECT_EQ(s.Name(), u"");
    s.WriteInt4(1);
    EXPECT_EQ(s.Close(), 0u);
}

TEST(RecordStreamMemory, ACountingPassHasNothingToRead)
{
    CVyStream s;
    s.Init();
    ASSERT_TRUE(s.OpenMemory(1, nullptr));
    EXPECT_EQ(s.ReadInt4(), 0);
    EXPECT_TRUE(s.Failed());
}

// Every prefix of a record is a truncated input: in a file and in a block of exactly that size (so
// that the address sanitizer sees any read past the block), the reader must stop with the error
// flag, answer zeros and leave the rest of its output alone.
TEST_F(RecordStreamBinary, TruncatedInputSetsTheErrorFlagAndNeverReadsPastTheEnd)
{
    // The full 35 bytes are left out, since that input would read without an error.
    for (size_t length = 0; length < kSmallRecordBytes.size(); ++length) {
        SCOPED_TRACE(length);
        std::string prefix = kSmallRecordBytes.substr(0, length);
        SetFileBytes(prefix);
        auto block = std::make_unique<unsigned char[]>(length + 1);
        std::memcpy(block.get(), prefix.data(), length);

        for (bool memory : {false, true}) {
            CVyStream s;
            s.Init();
            // Opening memory of size 0 fails by rule, so that one case is let through; the reads
            // then run on a stream that has already failed.
            ASSERT_TRUE(memory ? s.OpenMemory(static_cast<uint32_t>(length), block.get()) || length == 0
                               : s.Open(Path(), false));
            // The x makes it visible whether a failed read really empties the text.
            char16_t text[8] = {u'x'};
            unsigned char data[2];
            s.ReadInt1();
            s.ReadInt2();
            s.ReadInt4();
            int64_t d = s.ReadInt8();
            s.ReadFloat4();
            double f = s.ReadFloat8();
            bool g = s.ReadText(text, 8);
            // Reads into the second half of the array so that the first text stays intact for the
            // check below.
            bool h = s.ReadText(text + 4, 4);
            // This field ends at byte 35 and the longest prefix has 34, so it fails at each
            // length.
            EXPECT_FALSE(s.ReadData(data, 2));
            EXPECT_TRUE(s.Failed());
            // The limits are the ends of the fields: 15 for the eight-byte integer, 27 for the
            // double and 33 for the second text.
            EXPECT_EQ(d == 0x0102030405060708, length >= 15) << "fields before the cut read well, after it 0";
            EXPECT_EQ(f == -2.0, length >= 27);
            EXPECT_EQ(std::u16string(text), g ? u"é" : u"") << "a failed text read leaves an empty text";
            EXPECT_EQ(h, length >= 33);
            s.Close();
        }
    }
}

// Runs read in place are the bytes written, whether they lie in a memory block, inside the file
// buffer, or across its refill (then copied to the scratch); a run past the end answers null.
TEST_F(RecordStreamBinary, BytesReadInPlaceAreTheBytesWritten)
{
    const std::vector<unsigned char> data = LargeData();
    constexpr size_t kRun = 33; // does not divide the file buffer's size: some runs cross a refill
    SetFileBytes(std::string(data.begin(), data.end()));
    std::vector<unsigned char> block = data;
    for (bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "memory" : "file");
        CVyStream s;
        s.Init();
        ASSERT_TRUE(memory ? s.OpenMemory(uint32_t(block.size()), block.data()) : s.Open(Path(), false));
        unsigned char scratch[kRun];
        bool copied = false;
        for (size_t offset = 0; offset + kRun <= data.size(); offset += kRun) {
            const unsigned char* run = s.ReadBytesInPlace(kRun, scratch);
            ASSERT_NE(run, nullptr) << offset;
            ASSERT_EQ(0, std::memcmp(run, data.data() + offset, kRun)) << offset;
            copied = copied || run == scratch;
        }
        // Memory runs must all point into the block, while a file must have needed the scratch at
        // least once, or the refill case was not reached.
        EXPECT_EQ(copied, !memory);
        // 9090 runs of 33 bytes use 299970, so 30 bytes are left and another run does not fit.
        EXPECT_EQ(s.ReadBytesInPlace(kRun, scratch), nullptr);
        EXPECT_TRUE(s.Failed());
        s.Close();
    }
}

TEST(RecordStreamMemory, ATextCountPointingPastTheBlockFailsInsideTheBlock)
{
    // The count is 255 units, or 510 bytes, with two bytes left in the block. The output has room
    // for 1000 units, so it is the end of the input that must stop the read and not the capacity.
    const unsigned char record[] = {0xFF, 0x00, 'a', 0};
    auto block = std::make_unique<unsigned char[]>(sizeof record);
    std::memcpy(block.get(), record, sizeof record);
    CVyStream s;
    s.Init();
    ASSERT_TRUE(s.OpenMemory(sizeof record, block.get()));
    char16_t text[1000];
    EXPECT_FALSE(s.ReadText(text, 1000));
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(text[0], 0);
}

TEST_F(RecordStreamBinary, TextCountMustStayBelowTheCapacity)
{
    CVyStream s;
    s.Init();
    ASSERT_TRUE(s.Open(Path(), true));
    s.WriteText(u"abc");
    s.WriteInt4(77);
    s.Close();

    // Filled with x so that the terminator can be seen to come from the read.
    char16_t text[4] = {u'x', u'x', u'x', u'x'};
    ASSERT_TRUE(s.Open(Path(), false));
    EXPECT_TRUE(s.ReadText(text, 4)) << "3 units fit a capacity of 4 with the terminator";
    EXPECT_EQ(std::u16string(text), u"abc");
    EXPECT_EQ(s.ReadInt4(), 77);

    ASSERT_TRUE(s.Open(Path(), false));
    // Three units and a terminator need four places. The read fails once it knows the count and
    // does not store a shortened text.
    EXPECT_FALSE(s.ReadText(text, 3));
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(text[0], 0);
    EXPECT_EQ(s.ReadInt4(), 0) << "after the error nothing more is read";
    EXPECT_EQ(s.ByteCount(), 2u) << "only the count was consumed";
}

TEST_F(RecordStreamBinary, AFileThatCannotBeOpenedLeavesTheStreamFailed)
{
    CVyStream s;
    s.Init();
    // The paths are a folder that does not exist, an empty path, and one with a NUL inside. Reads
    // and Close must still be harmless after each failure, answering 0.
    for (std::u16string path : {Path() + u"/missing/file.kxd", std::u16string(), Path() + u'\0' + u"x"}) {
        EXPECT_FALSE(s.Open(path, false));
        EXPECT_TRUE(s.Failed());
        EXPECT_EQ(s.Name(), u"");
        EXPECT_EQ(s.ReadInt8(), 0);
        EXPECT_EQ(s.Close(), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(path_)) << "a path with a NUL never opens its shorter prefix";
}

// A full disk must make the save fail: the flag is set by Close at the latest, in both file forms.
TEST(RecordStreamFile, AWriteFailureSetsTheErrorFlag)
{
    for (bool text : {false, true}) {
        SCOPED_TRACE(text);
        CVyStream s;
        s.Init();
        s.SetTextMode(text);
        // On Linux this device opens normally and fails each write for lack of space. A write this
        // small may sit in a buffer until the file is closed, so the flag is examined after Close.
        ASSERT_TRUE(s.Open(u"/dev/full", true));
        s.WriteInt4(1, "one");
        s.Close();
        EXPECT_TRUE(s.Failed());
    }
}

TEST(RecordStreamMemory, ATextTooLongForItsCountIsRefused)
{
    CVyStream s;
    s.Init();
    // A counting pass is enough here, as it needs no block for the long texts.
    ASSERT_TRUE(s.OpenMemory(1, nullptr));
    s.WriteText(std::u16string(CVyStream::kMaxTextUnits, u'a'));
    EXPECT_FALSE(s.Failed());
    // Two bytes for the count and two for each unit; the longest allowed text is still accepted.
    EXPECT_EQ(s.ByteCount(), 2u + 2u * CVyStream::kMaxTextUnits);
    s.WriteText(std::u16string(CVyStream::kMaxTextUnits + 1, u'a'));
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(s.Close(), 2u + 2u * CVyStream::kMaxTextUnits) << "nothing of the long text was written";
}

TEST_F(RecordStreamBinary, ReadingAWritingStreamOrUsingAClosedOneFails)
{
    CVyStream s;
    s.Init();
    ASSERT_TRUE(s.Open(Path(), true));
    EXPECT_EQ(s.ReadInt4(), 0);
    EXPECT_TRUE(s.Failed());
    s.Close();

    // Opening again clears the flag that the refused read had set, so the next check stands on its
    // own.
    ASSERT_TRUE(s.Open(Path(), false));
    s.WriteInt4(5);
    EXPECT_TRUE(s.Failed());
    s.Close();

    s.WriteInt4(5);
    EXPECT_TRUE(s.Failed());
}

TEST(RecordStreamState, InitAndOpenResetWhatTheyShould)
{
    CVyStream s;
    s.Init();
    EXPECT_TRUE(s.Comments());
    EXPECT_FALSE(s.TextMode());
    // Moves the settings away from their initial values, so that each later check can tell a reset
    // from a value left alone.
    s.SetTextMode(true);
    s.SetComments(false);
    s.SetFileVersion(63);
    s.SetFileForm(true);
    s.SetResultCode(102);
    s.SetError();

    // Opening clears the error flag and the result code, which belong to one use of the stream,
    // and keeps the file version and file form.
    ASSERT_TRUE(s.OpenMemory(1, nullptr));
    EXPECT_FALSE(s.Failed());
    EXPECT_EQ(s.ResultCode(), 0);
    EXPECT_EQ(s.FileVersion(), 63) << "the version belongs to the record being read, not to the opening";
    EXPECT_TRUE(s.FileForm());

    // Init goes further and restores the remaining settings as well, so call it before reusing a
    // stream for something unrelated.
    s.Init();
    EXPECT_FALSE(s.TextMode());
    EXPECT_TRUE(s.Comments());
    EXPECT_EQ(s.FileVersion(), 0);
    EXPECT_FALSE(s.FileForm());
}

} // namespace
