/*
 * Pins down the layout of the drawing file and how the reader treats unusual input. WriteFile and
 * ReadFile set up a stream in file form, binary or text, and pass it to KxDbDrawing::Write and
 * Read; several tests cut or patch the bytes in between, at offsets counted from the start of the
 * file. OldDrawingFile assembles files of earlier versions, and the last test reads them to check
 * each field against the version that introduced or dropped it.
 */
#include "database/drawing.h"
#include "database/drawing_file.h"

#include "drawing_file_support.h"
#include "engine/api/builtin_strings.h"
#include "foundation/engine_options.h"
#include "foundation/zlib_buffer.h"
#include "platform/core/scripted_message_boxes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace {

using namespace db_test;

// Each test runs with scripted message boxes installed in place of the real service, so a test can
// check that reading showed none.
class DrawingFileTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        RegisterBuiltinStrings(); // the refusals' English texts
        previousBoxes = platform::InstallService(&boxes);
    }
    // The boxes are a member and end with the fixture, so the former service has to be back in
    // place before that; otherwise the installed pointer would outlive its object.
    void TearDown() override { platform::InstallService(previousBoxes); }

    // Writes the drawing through KxDbDrawing::Write into a file of the form.
    std::string WriteFile(KxDbDrawing& drawing, bool text, const std::vector<uint8_t>& preview = {})
    {
        CVyStream stream;
        stream.Init();
        // The form and the text mode are set between Init and Open, in the same order as in
        // ReadFile. Both helpers must choose the same mode, since a file written as text is read
        // correctly only as text.
        stream.SetFileForm(true);
        stream.SetTextMode(text);
        EXPECT_TRUE(stream.Open(folder.WidePath("drawing"), true));
        EXPECT_TRUE(drawing.Write(stream, preview.empty() ? nullptr : preview.data(), uint32_t(preview.size())));
        // Closed before the file is read back, so that bytes still held by the stream are not
        // missing from the result.
        stream.Close();
        return folder.Read("drawing");
    }

    // Reads bytes as a binary (or text) drawing file into the drawing; answers Read's result and
    // leaves the stream's result code in `code`.
    bool ReadFile(KxDbDrawing& drawing, const std::string& bytes, bool text = false, int* code = nullptr)
    {
        folder.Write("in", bytes);
        CVyStream stream;
        stream.Init();
        stream.SetFileForm(true);
        stream.SetTextMode(text);
        EXPECT_TRUE(stream.Open(folder.WidePath("in"), false));
        // A failed read is an ordinary outcome here and is returned without an expectation,
        // because several tests want the refusal. The result code is taken while the stream is
        // still open.
        const bool read = drawing.Read(stream);
        if (code)
            *code = stream.ResultCode();
        stream.Close();
        return read;
    }

    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = nullptr;
    ScratchFolder folder;
    ScratchFolder pictures;
};

TEST_F(DrawingFileTest, TheTextFormStartsWithTheSignatureAndItsComment)
{
    KxDbDrawing drawing;
    drawing.InitDefaults();
    const std::string text = WriteFile(drawing, true);
    // The signature's eight bytes appear as decimal numbers: K, X, D are 75, 88, 68, the digits
    // 0063 are 48, 48, 54, 51, and a zero ends it. The comment line takes 38 characters with its
    // line end and the numbers 24, together the 62 compared.
    EXPECT_EQ(text.substr(0, 62), "// Data 8 Format Signature (KXD0063)\r\n75,88,68,48,48,54,51,0\r\n");
    // The GUID's 74 bytes are a count of two bytes and 36 UTF-16 units of two bytes each.
    EXPECT_NE(text.find("// Int 4 Size of Preview Image\r\n0\r\n// Text 74 GUID\r\n36\r\n"), std::string::npos)
        << "no preview: size 0 and no data";
    EXPECT_NE(text.find("// Int 4 Number of linetypes\r\n"), std::string::npos);
}

TEST_F(DrawingFileTest, ThePreviewIsPackedIntoItsOwnLengthOrLeftOut)
{
    KxDbDrawing drawing;
    drawing.InitDefaults();
    // The digits 0 to 9 over and over compress well, so the packed form is certain to be shorter
    // than the 2000 bytes.
    std::vector<uint8_t> preview(2000);
    for (size_t i = 0; i < preview.size(); ++i)
        preview[i] = uint8_t(i % 10);
    const std::string file = WriteFile(drawing, false, preview);
    int32_t size = 0;
    // The packed length follows the eight signature bytes, and the packed data starts at byte 12.
    std::memcpy(&size, file.data() + 8, 4);
    ASSERT_GT(size, 0);
    ASSERT_LT(size_t(size), preview.size());
    std::vector<uint8_t> unpacked(preview.size());
    // The length before packing is not in these fields; the test knows it and supplies it as the
    // size of the output buffer.
    EXPECT_EQ(UncompressBuffer(unpacked.size(), unpacked.data(), reinterpret_cast<const uint8_t*>(file.data() + 12),
                               size_t(size)),
              int64_t(preview.size()));
    EXPECT_EQ(unpacked, preview);
    KxDbDrawing back;
    EXPECT_TRUE(ReadFile(back, file)) << "the preview is read past";

    // The text form carries the same packed bytes.
    const std::string text = WriteFile(drawing, true, preview);
    // The expected lines are built from the binary file's bytes, written as decimal numbers with
    // commas between them, so both forms must hold the same packed data.
    std::string packedLines = "// Int 4 Size of Preview Image\r\n" + std::to_string(size) + "\r\n// Data " +
        std::to_string(size) + " Data of Preview Image\r\n";
    // GCC 12 at -O2 wrongly sees oversized, overlapping copies in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    for (int32_t i = 0; i < size; ++i)
        packedLines += (i ? "," : "") + std::to_string(uint8_t(file[size_t(12 + i)]));
#pragma GCC diagnostic pop
    EXPECT_NE(text.find(packedLines), std::string::npos);
    KxDbDrawing backFromText;
    EXPECT_TRUE(ReadFile(backFromText, text, true));

    // Eight bytes of noise do not pack into eight bytes.
    const std::string noise = WriteFile(drawing, false, {0x13, 0x57, 0x9B, 0xDF, 0x02, 0x46, 0x8A, 0xCE});
    // A preview that does not fit into its own length once packed is left out: the size is written
    // as 0, no data follows, and the file must still read.
    EXPECT_EQ(noise.substr(8, 4), std::string(4, '\0'));
    KxDbDrawing backFromNoise;
    EXPECT_TRUE(ReadFile(backFromNoise, noise));
}

TEST_F(DrawingFileTest, ASignatureThatIsForeignOrTooOldIsRefusedWithItsCodeAndMessage)
{
    KxDbDrawing drawing;
    drawing.InitDefaults();
    std::string file = WriteFile(drawing, false);
    struct Case {
        const char* what;
        std::string signature;
        int code;
        const char16_t* message;
    };
    // The explicit length 8 keeps the closing zero as the signature's last byte. Letters are
    // compared exactly, so kxd is foreign, while a proper KXD with version 30 or 0 is known but
    // too old; the oldest version read in the last test is 31.
    const Case cases[] = {
        {"version 30", std::string("KXD0030\0", 8), kResultOldVersion, u"Error: old file format version"},
        {"version 0", std::string("KXD0000\0", 8), kResultOldVersion, u"Error: old file format version"},
        {"other letters", std::string("DXF0063\0", 8), kResultNotDrawing, u"Error: not Kadrix drawing"},
        {"lower case", std::string("kxd0063\0", 8), kResultNotDrawing, u"Error: not Kadrix drawing"},
    };
    for (const Case& c : cases) {
        KxDbDrawing back;
        int code = 0;
        // Only the signature is exchanged and the rest stays a valid current file, so nothing else
        // can cause the refusal.
        EXPECT_FALSE(ReadFile(back, c.signature + file.substr(8), false, &code)) << c.what;
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(ReadRefusalText(code), c.message) << c.what;
    }
    KxDbDrawing back;
    int code = 0;
    EXPECT_FALSE(ReadFile(back, "KXD", false, &code)) << "a signature that cannot be read";
    EXPECT_EQ(ReadRefusalText(code), u"") << "fails without a message";
    EXPECT_TRUE(boxes.Shown().empty()) << "the reader tells nobody: its caller does";
}

TEST_F(DrawingFileTest, HeaderValuesOutOfTheirRangesLeaveTheDefaults)
{
    KxDbDrawing drawing;
    drawing.InitDefaults();
    // Write stores these values as they are; the ranges are applied when reading. Each one out of
    // range is replaced by its default separately, without failing the read, and the valid angdir
    // of 1 is kept.
    drawing.units.aunits = 9;
    drawing.units.auprec = 12;
    drawing.units.insunits = 21;
    drawing.units.lunits = 0;
    drawing.units.cmljust = 3;
    drawing.units.cmlscale = 100000;
    drawing.units.angbase = 3 * std::numbers::pi;
    drawing.units.angdir = 1;
    // 9 is accepted and serves as a mark to recognise the field in the file; it is then patched to
    // 0, which the reader has to replace with the default.
    drawing.SetLineweightScale(9);
    std::string file = WriteFile(drawing, false);
    // The lineweight scale: after the signature, preview size, GUID, comment, user values, extra data
    // size, view colours, point mode and size, angle units and the colours and lineweights before it.
    constexpr size_t kLineweightScaleAt =
        8 + 4 + 74 + 2 + 40 + 80 + 20 + 4 + 32 + 2 + 4 + 1 + 8 + 1 + 1 + 4 + 4 + 2 + 2;
    // The terms add up to byte 293. They count the comment and the ten user strings as empty, two
    // bytes of length each, so the sum holds only for a drawing without such text. The assertion
    // stops the test if the header has shifted, before the patch would alter some other field.
    ASSERT_EQ(file.substr(kLineweightScaleAt, 2), std::string("\x09\x00", 2));
    file[kLineweightScaleAt] = 0;

    KxDbDrawing back;
    ASSERT_TRUE(ReadFile(back, file));
    EXPECT_EQ(back.LineweightScale(), KxDbDrawing().LineweightScale());
    const KxDrawingUnits defaults;
    EXPECT_EQ(back.units.aunits, defaults.aunits);
    EXPECT_EQ(back.units.auprec, defaults.auprec);
    EXPECT_EQ(back.units.insunits, defaults.insunits);
    EXPECT_EQ(back.units.lunits, defaults.lunits);
    EXPECT_EQ(back.units.cmljust, defaults.cmljust);
    EXPECT_EQ(back.units.cmlscale, defaults.cmlscale);
    // The angle is not reset to its default like the others: 3 pi less one turn of 2 pi leaves pi.
    EXPECT_DOUBLE_EQ(back.units.angbase, std::numbers::pi) << "brought into one turn";
    EXPECT_EQ(back.units.angdir, 1);
}

// A drawing file of an older version, built field by field: one linetype and one layer using it (both
// active), the two standard filters, one obsolete record where the version still has the list, the
// header fields the version had, and the other tables empty.
class OldDrawingFile {
public:
    explicit OldDrawingFile(int version) : version_(version) {}

    // Fields are appended strictly in file order. Nothing in the file marks where a field begins,
    // so one gate that disagrees with the reader displaces everything after it. Most values differ
    // from the defaults, which lets the test see whether a field was read or filled in.
    std::string Bytes() const
    {
        RecordBytes b;
        std::array<char, 8> signature{};
        // Three letters and four digits, such as KXD0031, plus the closing zero fill the eight
        // bytes exactly.
        std::snprintf(signature.data(), signature.size(), "KXD%04d", version_);
        b.Put(signature).Put(int32_t(0));
        if (version_ >= 34)
            b.Text(u"0a1b2c3d-0000-4000-8000-00000000abcd");
        if (version_ >= 46) {
            b.Text(u"old comment");
            for (int i = 0; i < 10; ++i)
                b.Put(int32_t(i + 1));
            for (int i = 0; i < 10; ++i)
                b.Put(0.5 * i);
            for (int i = 0; i < 10; ++i)
                b.Text(i == 4 ? u"fifth" : u"");
        } else {
            // Before version 46 there is a single user integer and no comment; the reader puts it
            // into the first of the ten places.
            b.Put(int32_t(77));
        }
        b.Put(int32_t(0)); // extra data
        if (version_ >= 47)
            for (int i = 0; i < 8; ++i)
                b.Put(int32_t(0x010101 * (i + 1)));
        if (version_ >= 48)
            b.Put(int16_t(34)).Put(1.5f).Put(uint8_t(3)).Put(1.0).Put(uint8_t(1)).Put(uint8_t(4));
        b.Put(int32_t(IndexColor(5))).Put(int32_t(kColorByLayer)).Put(int16_t(-2)).Put(int16_t(30)).Put(int16_t(9));
        b.Put(uint8_t(1)).Put(0.5f).Put(uint8_t(6));
        if (version_ >= 50)
            b.Put(uint8_t(4)).Put(uint8_t(6));
        // Point mode and size stand here before version 48 and ahead of the angle units from then
        // on. The modes differ, 35 here and 34 there, so the test can tell which place was read.
        if (version_ < 48)
            b.Put(int16_t(35)).Put(2.5f);
        // A block of 230 bytes that the reader must skip before version 47. The filling is not
        // zero, so that reading any of it as a value would stand out.
        if (version_ < 47)
            for (int i = 0; i < 230; ++i)
                b.Put(uint8_t(0xEE));
        if (version_ >= 56)
            b.Put(uint8_t(1));
        if (version_ >= 57)
            b.Put(uint8_t(2)).Put(3.0f);
        b.Put(int32_t(1));
        PutCommon(b, 3, u"DASH");
        b.Text(u"A,.5,-.25").Put(1.0).Put(uint8_t(0));
        PutId(b, 3); // active linetype
        b.Put(int32_t(1));
        PutCommon(b, 4, u"Walls");
        b.Put(int32_t(IndexColor(1))).Put(int32_t(IndexColor(1)));
        PutId(b, 3); // the layer's linetype
        b.Put(int16_t(50)).Put(0.0).Put(0.0);
        PutId(b, 4); // active layer
        b.Put(int32_t(2)).Put(int32_t(1)).Text(u"All").Put(int32_t(0)).Put(int32_t(2)).Text(u"").Put(int32_t(1));
        b.Text(u"All").Put(uint8_t(1)).Put(uint8_t(0));
        b.Put(int32_t(0)); // layer states
        b.Put(int32_t(0)); // text styles
        PutId(b, 0);
        // The reader has to consume this record although it keeps nothing of it, because the next
        // table follows directly. Its identifier 5 must not count either: the test expects 4 as
        // the largest.
        if (version_ < 41) {
            b.Put(int32_t(1));
            PutId(b, 3);
            b.Text(u"gone").Text(u"record").Put(int32_t(3 << 12));
            PutId(b, 4);
            b.Put(1.0);
            PutId(b, 5);
            b.Put(2.0).Put(3.0).Put(int16_t(1)).Put(4.0);
            PutId(b, 0);
        }
        // A table is a count followed by the active record's identifier. From version 42 the
        // dimension style table is present but empty and stays empty; without it, the reader adds
        // the standard style. Multiline styles behave the same from version 57.
        if (version_ >= 42) {
            b.Put(int32_t(0));
            PutId(b, 0);
        }
        if (version_ >= 57) {
            b.Put(int32_t(0));
            PutId(b, 0);
        }
        b.Put(int32_t(0));                 // images
        b.Put(int32_t(0)).Put(int32_t(0)); // entity total, blocks
        b.Put(int32_t(0));                 // views
        PutId(b, 0);
        return b.Bytes();
    }

private:
    // The common table record: identifier, name, no description, no flags, and the user values from 45.
    void PutCommon(RecordBytes& b, int64_t id, std::u16string_view name) const
    {
        PutId(b, id);
        b.Text(name).Text(u"").Put(int32_t(0));
        if (version_ < 45)
            return;
        // Five integers and five reals, 60 bytes more in each record from version 45 on.
        for (int i = 0; i < 5; ++i)
            b.Put(int32_t(0));
        for (int i = 0; i < 5; ++i)
            b.Put(0.0);
    }

    // Identifiers: Int8 from version 49, an Int4 before, followed by an Int4 that is skipped from 40.
    void PutId(RecordBytes& b, int64_t id) const
    {
        if (version_ >= 49) {
            b.Put(id);
            return;
        }
        // From 40 to 48 an identifier takes eight bytes, of which only the first four count. The
        // -1 exposes a reader that takes all eight as one number: 3 would become -4294967293.
        b.Put(int32_t(id));
        if (version_ >= 40)
            b.Put(int32_t(-1));
    }

    int version_;
};

TEST_F(DrawingFileTest, FilesOfVersions31To63AreReadThroughTheirGates)
{
    // The options supply what an old file lacks. Point mode 66 is in no file, so finding it would
    // mean that the stored mode was ignored, while angular units of 1 are expected before version
    // 48.
    UnitDefaults& defaults = CurrentOptions().units;
    defaults.pointMode = 66;
    defaults.angularUnits = 1;
    // The versions stand on both sides of each gate in OldDrawingFile, for example 33 and 34 for
    // the GUID or 55, 56 and 57 for the last header fields. A new gate there needs its
    // neighbouring versions in this list.
    for (int version : {31, 33, 34, 39, 40, 41, 42, 45, 46, 47, 48, 49, 50, 55, 56, 57, 62, 63}) {
        SCOPED_TRACE(version);
        KxDbDrawing drawing;
        ASSERT_TRUE(ReadFile(drawing, OldDrawingFile(version).Bytes())) << version;
        EXPECT_EQ(drawing.GuidToText() == u"0a1b2c3d-0000-4000-8000-00000000abcd", version >= 34);
        EXPECT_EQ(drawing.Comment(), version >= 46 ? u"old comment" : u"");
        EXPECT_EQ(drawing.userInts[0], version >= 46 ? 1 : 77);
        EXPECT_EQ(drawing.userInts[9], version >= 46 ? 10 : 0);
        EXPECT_EQ(drawing.UserString(4), version >= 46 ? u"fifth" : u"");
        // The eighth colour written is 0x010101 times 8, that is 0x080808; older files take the
        // background colour from the options.
        EXPECT_EQ(drawing.viewColors[7], version >= 47 ? 0x080808u : CurrentOptions().colorBackPaper);
        EXPECT_EQ(drawing.units.pointMode, version >= 48 ? 34 : 35) << "older files keep it after the units";
        EXPECT_EQ(drawing.units.aunits, version >= 48 ? 3 : 1);
        EXPECT_EQ(drawing.units.auprec, version >= 48 ? 4 : defaults.angularPrecision);
        EXPECT_EQ(drawing.units.lunits, version >= 50 ? 4 : 2);
        EXPECT_EQ(drawing.units.luprec, version >= 50 ? 6 : 3);
        EXPECT_EQ(drawing.Color(), IndexColor(5));
        EXPECT_EQ(drawing.Lineweight(), -2);
        EXPECT_EQ(drawing.LineweightScale(), 9);
        EXPECT_TRUE(drawing.LineweightDisplay());
        EXPECT_EQ(drawing.units.insunits, 6);
        EXPECT_EQ(drawing.SyncLayoutsZoom(), version >= 56);
        EXPECT_EQ(drawing.units.cmljust, version >= 57 ? 2 : KxDrawingUnits().cmljust);
        EXPECT_EQ(drawing.DimStyles().Count(), version >= 42 ? 0 : 1) << "older files get the standard style";
        EXPECT_EQ(drawing.MlineStyles().Count(), version >= 57 ? 0 : 1);
        EXPECT_TRUE(drawing.Layers().invertFilter);
        ASSERT_NE(drawing.Layers().Active(), nullptr);
        EXPECT_EQ(drawing.Layers().Active()->Name(), u"Walls") << "active records found by identifier";
        ASSERT_NE(drawing.Linetypes().Active(), nullptr);
        EXPECT_EQ(drawing.Linetypes().Active()->Name(), u"DASH");
        EXPECT_EQ(static_cast<KxDbLayer*>(drawing.Layers().Active())->Linetype(), drawing.Linetypes().Active());
        // The linetype has 3 and the layer 4. New records must be numbered after these, or they
        // would collide with identifiers read from the file.
        EXPECT_EQ(drawing.IdCounter(), 4u) << "the largest record identifier read";
    }
}

} // namespace
