/*
 * Checks the image records of a drawing: how they are added and named, how their pictures are
 * loaded, changed and copied, and what a saved record holds. A linked image saves its file name
 * and size, a blank one its size and depth, and an embedded one the picture itself. The tests make
 * BMP files in a scratch folder, send records through RoundTrip(), or build the bytes by hand for
 * an older version and for damaged data. Property tests pass values through the shared ValueCells,
 * which are filled before a put and read after a get.
 */
#include "database/image.h"
#include "database/image_table.h"

#include "database/drawing.h"
#include "database_test_support.h"
#include "engine/api/kadrix_ids.h"
#include "foundation/property_cells.h"
#include "foundation/zlib_buffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using namespace db_test;

// Pictures are written to a scratch folder, and the images under test belong to the fixture's own
// drawing unless a test makes another.
class ImageTest : public DatabaseTest {
protected:
    // A 24-bit BMP file of 3 x 2 pixels whose bottom-left pixel is (10, 20, 30).
    std::u16string PictureFile(const std::string& name)
    {
        // The rows of a bitmap start at the bottom and its 24-bit pixels are stored as blue,
        // green, red. The first three bytes 30, 20, 10 are therefore the bottom-left pixel with
        // red 10, green 20 and blue 30.
        CVyDib dib;
        dib.Create(3, 2, 24);
        dib.Pixels()[0] = 30;
        dib.Pixels()[1] = 20;
        dib.Pixels()[2] = 10;
        // Called with null, ToBmpImage returns the size it needs; the second call fills a buffer
        // of that size.
        std::string bytes(dib.ToBmpImage(nullptr), '\0');
        dib.ToBmpImage(reinterpret_cast<uint8_t*>(bytes.data()));
        pictures.Write(name, bytes);
        return pictures.WidePath(name);
    }

    // Writes the image and reads it back into a fresh record of the same table.
    KxDbImage* RoundTrip(KxDbImage* image, Form form = Form::Binary, int version = kCurrentFileVersion)
    {
        // The new record stays in the table beside its source. Reading gives it the same name,
        // which Add would refuse.
        KxDbImage* back = drawing.Images().AppendEmpty();
        // EXPECT_TRUE is used because ASSERT_TRUE returns without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return image->Write(s); }, [&](CVyStream& s) { return back->Read(s); }, version))
            << FormName(form);
        return back;
    }

    KxDbDrawing drawing;
    ScratchFolder pictures;
    StreamRoundTrip trip;
};

TEST_F(ImageTest, ALinkedImageIsNamedAfterItsFileAndLoadsItsPicture)
{
    const std::u16string path = PictureFile("plan.bmp");
    // With an empty name the image takes the file name without folder and extension.
    KxDbImage* image = drawing.Images().Add(u"", path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Name(), u"plan");
    EXPECT_EQ(image->Flags(), kImageFound | kImageLoaded);
    EXPECT_EQ(drawing.Images().Active(), image);
    // A new image takes the next identifier, so it equals the drawing's counter right after the
    // add.
    EXPECT_EQ(image->id, drawing.IdCounter());
    EXPECT_EQ(image->Width(), 3);
    EXPECT_EQ(drawing.Images().Add(u"", path), nullptr) << "the name is taken";
    EXPECT_EQ(drawing.Images().Add(u"PLAN", PictureFile("other.bmp")), nullptr) << "in any case";

    KxDbImage* back = RoundTrip(image);
    EXPECT_EQ(back->Name(), u"plan");
    EXPECT_EQ(back->FileName(), path);
    EXPECT_EQ(back->Picture(), nullptr) << "a linked picture is loaded, not read";
    // The width is known before the picture is loaded because the record stores the size.
    EXPECT_EQ(back->Width(), 3);
    ASSERT_TRUE(back->Load());
    uint8_t r, g, b;
    ASSERT_TRUE(back->GetPixelRGB(0, 0, r, g, b));
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{10, 20, 30}));
}

TEST_F(ImageTest, AnImageWhosePictureIsMissingIsKeptAndSavedAsLinked)
{
    // The folder does not exist, but the image is still added, so the reference to the file is not
    // lost.
    KxDbImage* image = drawing.Images().Add(u"aerial", pictures.WidePath("gone/aerial.bmp"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Flags() & (kImageFound | kImageLoaded), 0u);
    ClearValueCells();
    // A get answers true even without a picture and reports the width as 0 through the shared
    // cells.
    ASSERT_TRUE(image->GetProp(kxPropImageWidth));
    EXPECT_EQ(ValueCells().intValue, 0);
    EXPECT_FALSE(image->Unload()) << "never found";
    image->SetEmbedded();
    EXPECT_FALSE(image->IsEmbedded()) << "only a loaded picture can be embedded";

    for (Form form : kAllForms) {
        KxDbImage* back = RoundTrip(image, form);
        EXPECT_EQ(back->FileName(), image->FileName()) << FormName(form);
        EXPECT_EQ(back->Flags(), 0u) << FormName(form);
        EXPECT_FALSE(back->Load());
    }
}

TEST_F(ImageTest, ABlankImageKeepsItsSizeAndDepthAndAnswersPixelOperationsWithinThem)
{
    KxDbImage* image = drawing.Images().Add2(u"scan", 10, 5, 24);
    EXPECT_TRUE(image->IsBlank());
    // (9, 4) is the last pixel of a 10 by 5 picture; x 10 is one past the edge and x -1 one before
    // it.
    EXPECT_TRUE(image->SetPixelRGB(9, 4, 1, 2, 3));
    EXPECT_FALSE(image->SetPixelRGB(10, 4, 1, 2, 3));
    EXPECT_FALSE(image->SetPixelRGB(-1, 0, 1, 2, 3));
    uint8_t index = 0;
    EXPECT_FALSE(image->SetPixelI(0, 0, 1)) << "8-bit operations on a 24-bit picture";
    EXPECT_FALSE(image->GetPixelI(0, 0, index));
    EXPECT_TRUE(image->HasNoPalette());
    // Add returns null for a taken name, but Add2 still makes the image and leaves its name empty.
    EXPECT_EQ(drawing.Images().Add2(u"SCAN", 4, 4, 8)->Name(), u"") << "a taken name leaves it unnamed";

    for (Form form : kAllForms) {
        KxDbImage* back = RoundTrip(image, form);
        ASSERT_NE(back->Picture(), nullptr) << FormName(form);
        EXPECT_EQ(back->Width(), 10);
        EXPECT_EQ(back->Height(), 5);
        EXPECT_EQ(back->Picture()->BitsPerPixel(), 24);
        // The source has a pixel set at (9, 4), so a picture of zeros here proves that its pixels
        // were not written.
        EXPECT_EQ(
            std::vector<uint8_t>(back->Picture()->Pixels(), back->Picture()->Pixels() + back->Picture()->PixelBytes()),
            std::vector<uint8_t>(back->Picture()->PixelBytes(), 0))
            << "only the size and depth are saved";
    }

    KxDbImage* small = drawing.Images().Add2(u"", 4, 3, 4);
    uint8_t r = 0, g = 0, b = 0;
    // A 4-bit picture has 16 palette entries, 0 to 15, so 15 is the last one that answers and 16
    // is refused.
    EXPECT_TRUE(small->GetPalColor(15, r, g, b));
    EXPECT_EQ(r, 15);
    EXPECT_FALSE(small->GetPalColor(16, r, g, b));
    // The image and its picture object exist even though the picture has no pixels, so the pointer
    // can be followed.
    EXPECT_FALSE(drawing.Images().Add2(u"", 1, 3, 24)->Picture()->HasPixels()) << "too narrow: an empty picture";
}

TEST_F(ImageTest, AnEmbeddedPictureTravelsWithTheRecord)
{
    const std::u16string path = PictureFile("photo.bmp");
    KxDbImage* image = drawing.Images().Add(u"", path);
    ASSERT_TRUE(image->SetTranColor(true, 0x00FF00));
    image->SetEmbedded();
    ASSERT_TRUE(image->IsEmbedded());
    // With the file gone, the pixels checked below can only come from the record.
    std::filesystem::remove(pictures.Path("photo.bmp"));

    for (Form form : kAllForms) {
        KxDbImage* back = RoundTrip(image, form);
        EXPECT_EQ(back->Flags(), kImageFound | kImageLoaded | kImageEmbedded) << FormName(form);
        ASSERT_NE(back->Picture(), nullptr);
        EXPECT_TRUE(back->Load()) << "an embedded picture needs no file";
        uint8_t r, g, b;
        ASSERT_TRUE(back->GetPixelRGB(0, 0, r, g, b));
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{10, 20, 30}));
        EXPECT_EQ(back->Picture()->transparencyMode, 1) << "the saved transparency is drawn with";
        EXPECT_EQ(back->Picture()->transparentColor, 0x00FF00u);
    }
}

TEST_F(ImageTest, ABlankImageEmbeddedSavesThePixelsItsHostWrote)
{
    KxDbImage* image = drawing.Images().Add2(u"scan", 10, 5, 24);
    ASSERT_TRUE(image->SetPixelRGB(9, 4, 1, 2, 3));
    // Cleared after the pixel is set, so the modified flag checked below is the work of the put.
    drawing.ClearModified();
    // A put takes its value from the shared cells; the kind passed with it tells which cell holds
    // it.
    ValueCells().boolValue = true;
    ASSERT_TRUE(image->PutProp(kxPropImageEmbedded, PropCellKind::Bool));
    EXPECT_TRUE(image->IsEmbedded());
    // Embedding ends the blank state. From here the record carries the pixels, where a blank image
    // saves its size and depth alone.
    EXPECT_FALSE(image->IsBlank());
    EXPECT_TRUE(drawing.IsModified());
    for (Form form : kAllForms) {
        KxDbImage* back = RoundTrip(image, form);
        EXPECT_EQ(back->Flags(), kImageFound | kImageLoaded | kImageEmbedded) << FormName(form);
        uint8_t r = 0, g = 0, b = 0;
        ASSERT_TRUE(back->GetPixelRGB(9, 4, r, g, b)) << FormName(form);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 3})) << FormName(form);
    }
}

TEST_F(ImageTest, APutTheImageCannotTakeAnswersFalseAndChangesNothing)
{
    // Two ways to have nothing to embed: a linked file that was not found, and a picture too
    // narrow to have pixels.
    KxDbImage* linked = drawing.Images().Add(u"none", u"/no/such.bmp");
    KxDbImage* empty = drawing.Images().Add2(u"", 1, 3, 24);
    ValueCells().boolValue = true;
    for (KxDbImage* image : {linked, empty}) {
        const uint32_t flags = image->Flags();
        EXPECT_FALSE(image->PutProp(kxPropImageEmbedded, PropCellKind::Bool)) << "nothing to embed";
        EXPECT_EQ(image->Flags(), flags);
    }
    EXPECT_FALSE(linked->PutProp(kxPropImageTransparent, PropCellKind::Bool)) << "no picture to make transparent";
    ASSERT_TRUE(linked->GetProp(kxPropImageTransparent));
    // The cell still held true from the puts above, so false shows that the get wrote its answer.
    EXPECT_FALSE(ValueCells().boolValue);
}

TEST_F(ImageTest, AnEmbeddedImageThatLostItsPictureIsSavedAsLinked)
{
    KxDbImage* image = drawing.Images().Add(u"", PictureFile("photo.bmp"));
    image->SetEmbedded();
    // Unloading takes the picture away but leaves the embedded flag on the record in memory.
    ASSERT_TRUE(image->Unload());
    ASSERT_TRUE(image->IsEmbedded());
    KxDbImage* back = RoundTrip(image);
    // The writer leaves the embedded flag out of the saved copy, because a reader that saw it
    // would expect picture data. The image comes back as an ordinary link, and Load finds the file
    // that is still in the folder.
    EXPECT_EQ(back->Flags(), kImageFound) << "no embedded flag without data";
    EXPECT_TRUE(image->IsEmbedded()) << "the record in memory keeps its flags";
    ASSERT_TRUE(back->Load());
    EXPECT_TRUE(back->Picture()->HasPixels());
}

TEST_F(ImageTest, TheTransparencyFieldsComeWithVersion61)
{
    // Lays out a linked record: identifier 7, the name, an empty text, flags 0, five integers,
    // five doubles, the file name, then width 40 and height 30 in 16 bits each. The transparency
    // byte and its colour follow only on request.
    auto record = [](bool transparency) {
        RecordBytes bytes;
        bytes.Put(int64_t(7)).Text(u"old").Text(u"").Put(int32_t(0));
        for (int i = 0; i < 5; ++i)
            bytes.Put(int32_t(0));
        for (int i = 0; i < 5; ++i)
            bytes.Put(0.0);
        bytes.Text(u"/pictures/old.bmp").Put(int16_t(40)).Put(int16_t(30));
        if (transparency)
            bytes.Put(uint8_t(1)).Put(int32_t(0x0000FF));
        return bytes.Bytes();
    };
    // The same record is read on both sides of the change: version 60 without the two fields,
    // version 61 with them.
    for (auto [version, transparency] : {std::pair{60, false}, {61, true}}) {
        KxDbImage* image = drawing.Images().AppendEmpty();
        // After a good read one more byte is asked for, and the comma expression returns whether
        // that failed. It must, because the record has nothing left. A reader that skipped the
        // transparency fields in version 61 would leave bytes over and be caught here.
        EXPECT_TRUE(ReadBytes(record(transparency), version,
                              [&](CVyStream& s) { return image->Read(s) && (s.ReadInt1(), s.Failed()); }))
            << "version " << version << ": the record ends where expected";
        EXPECT_EQ(image->id, 7u);
        EXPECT_EQ(image->Name(), u"old");
        EXPECT_EQ(image->Width(), 40);
        EXPECT_EQ(image->Height(), 30);
        EXPECT_EQ(drawing.LargestIdRead(), 7u);
    }
}

TEST_F(ImageTest, DamagedRecordsFailTheRead)
{
    // Builds an embedded record from a stated picture size and the packed data. The two are passed
    // separately so that a case can make them disagree.
    auto embedded = [](int32_t imageSize, std::vector<uint8_t> data, std::u16string file = u"x.bmp") {
        RecordBytes bytes;
        bytes.Put(int64_t(3)).Text(u"img").Text(u"").Put(int32_t(kImageEmbedded));
        for (int i = 0; i < 5; ++i)
            bytes.Put(int32_t(0));
        for (int i = 0; i < 5; ++i)
            bytes.Put(0.0);
        // The 3 by 2 size is followed by the unpacked size, the packed size and then the packed
        // bytes.
        bytes.Text(file).Put(int16_t(3)).Put(int16_t(2)).Put(imageSize).Put(int32_t(data.size()));
        std::string out = bytes.Bytes();
        out.append(data.begin(), data.end());
        // One transparency byte and a four-byte colour, both zero. The length 5 must be given,
        // because a string built from the literal alone would stop at its first zero and be empty.
        return out + std::string("\x00\x00\x00\x00\x00", 5);
    };
    auto packed = [](const std::vector<uint8_t>& data) {
        // The buffer starts at the largest size the compressed data can need and is then cut to
        // the length CompressBuffer returns.
        std::vector<uint8_t> out(CompressedLengthBound(data.size()));
        out.resize(size_t(CompressBuffer(7, out.size(), out.data(), data.data(), data.size())));
        return out;
    };
    CVyDib dib;
    dib.Create(3, 2, 24);
    std::vector<uint8_t> bmp(dib.ToBmpImage(nullptr));
    dib.ToBmpImage(bmp.data());
    std::vector<uint8_t> corrupt = packed(bmp);
    // Flips bits in the middle of the packed data while its length stays right, so the fault lies
    // in the content alone.
    corrupt[corrupt.size() / 2] ^= 0x55;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string good = embedded(int32_t(bmp.size()), packed(bmp));
    // Each case departs from the good record in one respect. The 100 bytes of value 7 unpack to
    // the stated size but are no bitmap. The short one loses 20 bytes: the 5 of the transparency
    // fields and 15 before them.
    const Case cases[] = {
        {"image size 0", embedded(0, packed(bmp))},
        {"data that does not inflate", embedded(int32_t(bmp.size()), corrupt)},
        {"stated size too small", embedded(int32_t(bmp.size()) - 1, packed(bmp))},
        {"no BMP image inside", embedded(100, packed(std::vector<uint8_t>(100, 7)))},
        {"file name over 255 characters", embedded(int32_t(bmp.size()), packed(bmp), std::u16string(256, u'a'))},
        {"cut short", good.substr(0, good.size() - 20)},
    };
    KxDbImage* image = drawing.Images().AppendEmpty();
    // The undamaged record has to be read first; it shows that the failures below come from the
    // damage and not from the way the record is built.
    EXPECT_TRUE(ReadBytes(good, 63, [&](CVyStream& s) { return image->Read(s); }));
    for (const Case& c : cases)
        EXPECT_FALSE(ReadBytes(c.bytes, 63, [&](CVyStream& s) { return image->Read(s); })) << c.what;
}

TEST_F(ImageTest, PropertiesReadAndChangeThePicture)
{
    KxDbImage* image = drawing.Images().Add2(u"grid", 4, 2, 8);
    // The property number with the integer and the boolean expected in the cells after the get.
    struct Get {
        int id;
        int intValue;
        bool boolValue;
    };
    for (Get get : {Get{1406, 8, false},
                    {1407, 4, false},
                    {1408, 2, false},
                    {1409, 8, false},
                    {1410, 0, false},
                    {1412, 0, false},
                    {1413, 0, true},
                    {1416, 0, false},
                    {1417, 0xFFFFFF, false}}) {
        // A get may fill just one of the two cells checked below. Clearing both first keeps the
        // value of the previous property out of the comparison.
        ClearValueCells();
        EXPECT_TRUE(image->GetProp(get.id)) << get.id;
        EXPECT_EQ(ValueCells().intValue, get.intValue) << get.id;
        EXPECT_EQ(ValueCells().boolValue, get.boolValue) << get.id;
    }
    EXPECT_FALSE(image->GetProp(1411)); // a gap in the image's numbers
    EXPECT_FALSE(image->GetProp(1418)); // past the image's numbers
    ASSERT_TRUE(image->GetProp(kxPropImagePixels));
    // The handle points at the picture's own pixel memory and is not a copy of it.
    EXPECT_EQ(ValueCells().handle, image->Picture()->Pixels());

    // 4 by 2 pixels of one byte each, and rows of four bytes need no padding. The put receives an
    // address without a length, so the buffer must cover the whole picture.
    std::vector<uint8_t> pixels(8, 0x42);
    ValueCells().handle = pixels.data();
    EXPECT_TRUE(image->PutProp(kxPropImagePixels, PropCellKind::Handle));
    uint8_t index = 0;
    ASSERT_TRUE(image->GetPixelI(3, 1, index));
    EXPECT_EQ(index, 0x42);
    // Four bytes for each of the 256 entries. They all have the same value, so the check does not
    // depend on the order of the colour bytes.
    std::vector<uint8_t> palette(4 * 256, 0x11);
    ValueCells().handle = palette.data();
    EXPECT_TRUE(image->PutProp(kxPropImagePalette, PropCellKind::Handle));
    uint8_t r, g, b;
    ASSERT_TRUE(image->GetPalColor(255, r, g, b));
    EXPECT_EQ(r, 0x11);
    // A null handle is refused rather than read from.
    ValueCells().handle = nullptr;
    EXPECT_FALSE(image->PutProp(kxPropImagePalette, PropCellKind::Handle));

    ValueCells().intValue = 0x0000FF;
    EXPECT_TRUE(image->PutProp(kxPropImageTransparentColor, PropCellKind::Int));
    ValueCells().boolValue = true;
    EXPECT_TRUE(image->PutProp(kxPropImageTransparent, PropCellKind::Bool));
    // Both puts reach the picture itself, which is what drawing uses, and not just the record.
    EXPECT_EQ(image->Picture()->transparencyMode, 1);
    EXPECT_EQ(image->Picture()->transparentColor, 0x0000FFu);

    SetTextCell(u"/elsewhere/grid.bmp");
    EXPECT_TRUE(image->PutProp(kxPropImageFileName, PropCellKind::Text));
    EXPECT_EQ(image->FileName(), u"/elsewhere/grid.bmp");
    drawing.Images().Add2(u"taken", 4, 4, 24);
    // The name is compared without regard to case, so this one counts as taken and the put fails.
    SetTextCell(u"TAKEN");
    EXPECT_FALSE(image->PutKindProp(kxPropRecordName, PropCellKind::Text));
    // An empty name is accepted with true but changes nothing, so the image is still called
    // "grid".
    SetTextCell(u"");
    EXPECT_TRUE(image->PutKindProp(kxPropRecordName, PropCellKind::Text));
    EXPECT_EQ(image->Name(), u"grid");
    SetTextCell(u"map");
    EXPECT_TRUE(image->PutKindProp(kxPropRecordName, PropCellKind::Text));
    EXPECT_EQ(image->Name(), u"map");

    KxDbImage* linked = drawing.Images().Add(u"none", u"/no/such.bmp");
    ValueCells().intValue = 5;
    EXPECT_FALSE(linked->PutProp(kxPropImageTransparentColor, PropCellKind::Int)) << "no picture";
}

TEST_F(ImageTest, CopiesTakeEverythingButNameAndIdentifier)
{
    KxDbImage* source = drawing.Images().Add2(u"src", 3, 3, 24);
    source->SetPixelRGB(1, 1, 5, 6, 7);
    source->SetDescription(u"scanned");
    source->userInts[2] = 9;
    KxDbDrawing other;
    // AddCopy makes the named record in the other drawing; its contents arrive with CopyFrom. Here
    // too a name that differs only in case is taken and gives null.
    KxDbImage* copy = other.Images().AddCopy(u"src");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Flags(), kImageFound | kImageLoaded);
    EXPECT_EQ(other.Images().AddCopy(u"SRC"), nullptr);
    // The target comes first and the source second. The target keeps its name and its drawing.
    KxDbImage::CopyFrom(*copy, *source);
    EXPECT_EQ(copy->Name(), u"src");
    EXPECT_EQ(copy->Drawing(), &other);
    EXPECT_EQ(copy->Flags(), source->Flags());
    EXPECT_EQ(copy->Description(), u"scanned");
    EXPECT_EQ(copy->userInts[2], 9);
    uint8_t r, g, b;
    ASSERT_TRUE(copy->GetPixelRGB(1, 1, r, g, b));
    EXPECT_EQ(r, 5);
    // The copy has a picture object of its own, so the two records do not share one.
    EXPECT_NE(copy->Picture(), source->Picture());
    // Either answer is accepted: the copy is made active now, or it already was the active image
    // of its drawing.
    EXPECT_TRUE(copy->MakeActive() || other.Images().Active() == copy);
}

} // namespace
