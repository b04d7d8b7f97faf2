/*
 * Runs the ECW reader against a decoder built for the tests: binding the library, opening and
 * describing views, reading cell regions and painting them on a canvas. Pictures are small
 * description files written to a scratch folder, and the decoder's cell colours encode their own
 * position, so a pixel shows which cell it came from. The reader has to be bound before Open can
 * give a view. The paint fixture adds a bound reader, an open view and a small surface to the base
 * fixture, and a probe reads the decoder's counters to show what was asked of it.
 */
#include "foundation/ecw_reader.h"

#include "engine/api/builtin_strings.h"
#include "foundation/engine_context.h"
#include "platform/core/message_box.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include "answer_within.h"
#include "ecw_test_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <sys/stat.h>

namespace {

using platform::Rgb;

constexpr platform::Color kPaper = Rgb(255, 255, 255);

// The colour the test decoder gives a cell.
platform::Color CellColor(int column, int row)
{
    // Green carries the row and blue the column, each modulo 256: column 95 of row 45 gives (0x40,
    // 45, 95).
    return Rgb(0x40, row & 0xFF, column & 0xFF);
}

class EcwReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        kx::RegisterBuiltinStrings(); // the messages' English texts
        // From here on message boxes go to the script, which records them; the service replaced is
        // kept for TearDown.
        previousBoxes = platform::InstallService(&boxes);
    }
    void TearDown() override
    {
        for (kx::EcwView view : views)
            kx::CloseEcwView(view);
        // The installed service is a member of this fixture, so the previous one must be back
        // before the fixture is destroyed.
        platform::InstallService(previousBoxes);
    }

    // Writes the picture file, opens it and notes a view that opened for TearDown to close. A test
    // that closes such a view itself must also take it out of views, or it would be closed twice.
    kx::EcwView Open(const EcwPicture& picture = {})
    {
        kx::EcwView view = kx::OpenEcwView(WriteEcwPicture(folder, "picture.ecw", picture));
        if (view)
            views.push_back(view);
        return view;
    }

    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = nullptr;
    ScratchFolder folder;
    std::vector<kx::EcwView> views;
};

TEST_F(EcwReaderTest, WithoutTheLibraryNothingOpensAndNothingIsSaid)
{
    // The scratch folder holds no library. That fails silently, unlike a library that is found but
    // lacks a function.
    EXPECT_FALSE(kx::BindEcwReaderFrom(folder.WidePath("")));
    EXPECT_FALSE(kx::EcwReaderReady());
    EXPECT_EQ(kx::OpenEcwView(WriteEcwPicture(folder, "picture.ecw", {})), nullptr);
    kx::EcwImageInfo info;
    // The address of a local serves as a handle that is not null, so a null check alone cannot
    // explain the refusal.
    EXPECT_FALSE(kx::GetEcwViewInfo(reinterpret_cast<kx::EcwView>(&info), info));
    auto surface = platform::Bitmap::CreateCompatible(8, 8);
    platform::Canvas canvas(platform::CanvasKind::Memory, surface);
    EXPECT_FALSE(kx::DrawEcwView(nullptr, 4, reinterpret_cast<kx::EcwView>(&info), canvas, 0, 3, 4, 10, 10));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(EcwReaderTest, ALibraryLackingAFunctionIsNamedOnceAndLeftUnused)
{
    // The answer has to be queued before the binding, which is what shows the box.
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_FALSE(kx::BindEcwReaderFrom(PartialEcwDecoderFolder()));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Can't find function 'NCScbmReadViewLineBGR'");
    EXPECT_EQ(boxes.Shown()[0].caption, u"Kadrix");
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(boxes.Shown()[0].owner, nullptr);
    EXPECT_FALSE(kx::EcwReaderReady());
    EXPECT_EQ(Open(), nullptr);
}

TEST_F(EcwReaderTest, AnOpenViewDescribesItsFileAndClosesOnce)
{
    ASSERT_TRUE(kx::BindEcwReaderFrom(EcwDecoderFolder()));
    EcwDecoderProbe probe;
    // Views are counted relative to this value, so the test does not depend on the count being
    // zero at the start.
    const int before = probe.OpenViews();
    EcwPicture picture;
    picture.datum = "A_DATUM_NAME_LONGER_THAN_FOURTEEN";
    const kx::EcwView view = Open(picture);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(probe.OpenViews(), before + 1);
    kx::EcwImageInfo info;
    ASSERT_TRUE(kx::GetEcwViewInfo(view, info));
    EXPECT_EQ(info.columns, 100u);
    EXPECT_EQ(info.rows, 50u);
    EXPECT_EQ(info.originX, 1000);
    EXPECT_EQ(info.originY, 2000);
    EXPECT_EQ(info.cellSizeX, 2);
    EXPECT_EQ(info.cellSizeY, -2);
    EXPECT_EQ(info.bands, 3u);
    EXPECT_EQ(info.compressionRate, 10u);
    EXPECT_EQ(info.cellSizeUnits, 1u);
    // Only the first 14 characters of the datum name come through.
    EXPECT_EQ(info.datum, u"A_DATUM_NAME_L");
    EXPECT_EQ(info.projection, u"GEODETIC");
    kx::CloseEcwView(view);
    // The view is closed already; forgetting it keeps TearDown from closing it again.
    views.clear();
    EXPECT_EQ(probe.OpenViews(), before);

    // Files the library refuses, and paths it cannot take whole.
    EXPECT_EQ(kx::OpenEcwView(folder.WidePath("missing.ecw")), nullptr);
    folder.Write("garbage.ecw", "not a picture");
    EXPECT_EQ(kx::OpenEcwView(folder.WidePath("garbage.ecw")), nullptr);
    EXPECT_EQ(kx::OpenEcwView(folder.WidePath(std::string(260, 'a'))), nullptr);
    EXPECT_EQ(probe.OpenViews(), before);
}

// The library opens the file itself: a pipe named as a picture (a drawing may name any path) would
// keep it waiting for a writer, and is refused as a file it cannot read.
TEST_F(EcwReaderTest, APipeOrADeviceNeverReachesTheLibrary)
{
    ASSERT_TRUE(kx::BindEcwReaderFrom(EcwDecoderFolder()));
    ASSERT_EQ(mkfifo(folder.Path("pipe.ecw").c_str(), 0600), 0);
    // The link itself has an ordinary picture name; what has to be refused is the device it leads
    // to.
    std::filesystem::create_symlink("/dev/zero", folder.Path("zeros.ecw"));
    for (const char* name : {"pipe.ecw", "zeros.ecw"}) {
        // An open that blocks would hang the whole run, so it gets a limit. The answer is 0 for a
        // refusal, 1 for a view, and negative when the open did not end.
        const int answer = AnswerWithin(30, [&] { return kx::OpenEcwView(folder.WidePath(name)) == nullptr ? 0 : 1; });
        EXPECT_EQ(answer, 0) << name << (answer < 0 ? ": the open did not end by itself" : ": opened");
    }
}

TEST_F(EcwReaderTest, ARegionIsCutToItsCellsAndStoredBottomUp)
{
    ASSERT_TRUE(kx::BindEcwReaderFrom(EcwDecoderFolder()));
    const kx::EcwView view = Open();
    ASSERT_NE(view, nullptr);
    // 500 columns over a region 100 cells wide read 100; 4 lines over 20 rows stay 4.
    const int lineBytes = 3 * 500;
    // The buffer has room for the 500 columns asked for. Rows stay lineBytes apart even though
    // only 100 columns come back.
    std::vector<uint8_t> pixels(size_t(lineBytes) * 4);
    int columns = 0, lines = 0;
    // Corners are inclusive: rows 10 to 29 are 20 rows, and 4 lines over them step by 5, reading
    // rows 10, 15, 20 and 25.
    ASSERT_TRUE(kx::ReadEcwRegion(4, 500, view, 0, 10, 99, 29, lineBytes, pixels.data(), columns, lines));
    EXPECT_EQ(columns, 100);
    EXPECT_EQ(lines, 4);
    // The first line read (row 10) is the last row; the last (row 25) the first.
    EXPECT_EQ(pixels[size_t(3) * lineBytes + 1], 10);
    EXPECT_EQ(pixels[1], 25);
    // Bytes run blue, green, red: the first byte of pixel 99 is its column, the third the constant
    // 0x40.
    EXPECT_EQ(pixels[3 * 99], 99);
    EXPECT_EQ(pixels[3 * 99 + 2], 0x40);

    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        EcwPicture picture;
    };
    EcwPicture failing;
    // The line to fail travels in the picture's description file; one failed line makes the whole
    // read fail.
    failing.failLine = 2;
    // The picture has columns 0 to 99 and corners are inclusive, so x1 = 100 is already one too
    // far.
    const Case refused[] = {
        {"reversed region", 10, 0, 5, 4, {}},
        {"negative cell", -1, 0, 5, 4, {}},
        {"beyond the image", 0, 0, 100, 4, {}},
        {"failed line read", 0, 0, 9, 9, failing},
    };
    for (const Case& c : refused) {
        const kx::EcwView other = Open(c.picture);
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(kx::ReadEcwRegion(4, 10, other, c.x0, c.y0, c.x1, c.y1, 30, pixels.data(), columns, lines))
            << c.what;
    }
    // The same view and a valid region, refused only for want of a buffer.
    EXPECT_FALSE(kx::ReadEcwRegion(4, 10, view, 0, 0, 9, 9, 30, nullptr, columns, lines));
}

// Paints into a 40 x 30 surface of paper colour; the picture is 100 x 50 cells.
class EcwPaintTest : public EcwReaderTest {
protected:
    void SetUp() override
    {
        // The base set-up resets the engine context, so it has to come before the binding below.
        EcwReaderTest::SetUp();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                canvas.SetPixel({x, y}, kPaper);
        ASSERT_TRUE(kx::BindEcwReaderFrom(EcwDecoderFolder()));
        view = Open();
        ASSERT_NE(view, nullptr);
    }

    // Declared before the canvas, whose initialiser uses it.
    std::shared_ptr<platform::Bitmap> surface = platform::Bitmap::CreateCompatible(40, 30);
    platform::Canvas canvas{platform::CanvasKind::Memory, surface};
    kx::EcwView view = nullptr;
    EcwDecoderProbe probe;
};

TEST_F(EcwPaintTest, AWholeDestinationGetsTheWholeImageResampled)
{
    // 20 x 10 pixels with the bottom-left pixel at (5, 14): one pixel for 5 by 5 cells.
    const platform::Rect clip{0, 0, 40, 30};
    // With the bottom at 14 and a height of 10 the picture covers columns 5 to 24 and rows 5 to
    // 14.
    ASSERT_TRUE(kx::DrawEcwView(&clip, 10, view, canvas, 5, 14, 20, 100, 50));
    const uint32_t whole[6] = {0, 0, 99, 49, 20, 10};
    EXPECT_TRUE(std::equal(whole, whole + 6, probe.LastRegion()));
    EXPECT_EQ(canvas.GetPixel({5, 5}), CellColor(0, 0));
    // The last pixel is number 19 across and 9 down, which at 5 cells each gives cell (95, 45): a
    // pixel shows the first cell of its block.
    EXPECT_EQ(canvas.GetPixel({24, 14}), CellColor(95, 45));
    // These four lie one pixel outside the left, right, bottom and top edges and must stay paper.
    EXPECT_EQ(canvas.GetPixel({4, 5}), kPaper);
    EXPECT_EQ(canvas.GetPixel({25, 14}), kPaper);
    EXPECT_EQ(canvas.GetPixel({5, 15}), kPaper);
    EXPECT_EQ(canvas.GetPixel({5, 4}), kPaper);
}

TEST_F(EcwPaintTest, OnlyTheVisiblePartIsReadAndPainted)
{
    // 200 x 100 pixels (2 per cell) from (-50, 79) up to (149, -20): the clip shows pixels 0..39 by
    // 0..29, cells 25..44 by 10..24.
    const platform::Rect clip{0, 0, 40, 30};
    ASSERT_TRUE(kx::DrawEcwView(&clip, 100, view, canvas, -50, 79, 200, 100, 50));
    // Pixel 0 is 50 pixels into the picture, hence cell 50 / 2 = 25, and pixel 39 gives 89 / 2 =
    // 44. Down the surface, 20 / 2 = 10 and 49 / 2 = 24. The decoder is asked for 20 by 15, one
    // pixel per cell, and the enlargement to 40 by 30 happens afterwards.
    const uint32_t visible[6] = {25, 10, 44, 24, 20, 15};
    EXPECT_TRUE(std::equal(visible, visible + 6, probe.LastRegion()));
    EXPECT_EQ(canvas.GetPixel({0, 0}), CellColor(25, 10));
    EXPECT_EQ(canvas.GetPixel({39, 29}), CellColor(44, 24));
}

TEST_F(EcwPaintTest, DestinationsThatShowNothingPaintNothing)
{
    const platform::Rect clip{0, 0, 40, 30};
    struct Case {
        const char* what;
        const platform::Rect* clip;
        int left, bottom, width, height;
    };
    // The last two cases miss the clip by a single pixel: the clip's columns end at 39, and a
    // bottom of -1 lies just above row 0.
    const Case cases[] = {
        {"one pixel wide", nullptr, 5, 20, 1, 100},
        {"one pixel high", &clip, 5, 20, 100, 1},
        {"right of the clip", &clip, 40, 20, 10, 10},
        {"above the clip", &clip, 5, -1, 10, 10},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(kx::DrawEcwView(c.clip, c.height, view, canvas, c.left, c.bottom, c.width, 100, 50)) << c.what;
        // The whole surface is compared, so a stray pixel outside the destination is found too.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(canvas.GetPixel({x, y}), kPaper) << c.what << " at " << x << ", " << y;
    }
}

} // namespace
