// Pictures of a view outside its window: bitmaps in memory, raster files through the engine and the
// image library, BMP images in memory, and the preview saved in the native drawing file.
#include "database/block_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/view_raster.h"
#include "foundation/image_library.h"
#include "foundation/vy_dib.h"
#include "foundation/zlib_buffer.h"

#include "disc_entity.h"
#include "display_test_support.h"
#include "scratch_folder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace display_test {
namespace {

using db_test::DrawingTest;

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// The colour type in a PNG file's header: 2 true colour, 3 indexed.
int ReadPngColourType(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    return in ? header[25] : -1;
}

// The colour at (x, y) counted from the picture's top-left corner, of a 24-bit bitmap.
Rgb ColourAt(const CVyDib& picture, int x, int y)
{
    uint8_t red, green, blue;
    picture.GetPixelRGB(x, picture.Height() - 1 - y, red, green, blue);
    return {red, green, blue};
}

// Near the colour: lossy formats move the values a little.
bool Near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
        std::abs(a.blue - b.blue) <= tolerance;
}

class ViewRasterTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        view = drawing.Views().FirstView();
        // A disc of radius 10 at (30, 20) in a 100 x 50 drawing; the view shows all of it.
        AddDisc(*model, 30, 20, 10);
        ASSERT_TRUE(view->Regen(nullptr));
        view->State().SetWindowRect(Rect(0, 0, 100, 50));
        // The grid's nodes would fall on the pixels looked at; one test shows it on.
        view->State().SetGridOn(false);
        background = Rgb{int(view->State().GetColor(kViewBackground, false) & 0xFF),
                         int((view->State().GetColor(kViewBackground, false) >> 8) & 0xFF),
                         int((view->State().GetColor(kViewBackground, false) >> 16) & 0xFF)};
    }
    void TearDown() override
    {
        UnloadImageLibrary();
        DrawingTest::TearDown();
    }

    // The disc at scale pixels per unit: red at its centre, background beyond it, at the corners.
    void ExpectDisc(const CVyDib& picture, double scale, int tolerance, const char* what)
    {
        ASSERT_EQ(picture.Width(), int(100 * scale)) << what;
        ASSERT_EQ(picture.Height(), int(50 * scale)) << what;
        EXPECT_TRUE(Near(ColourAt(picture, int(30 * scale), int(30 * scale)), red, tolerance)) << what << " centre";
        EXPECT_TRUE(Near(ColourAt(picture, int(30 * scale), int(23 * scale)), red, tolerance)) << what << " inside";
        EXPECT_TRUE(Near(ColourAt(picture, int(30 * scale), int(5 * scale)), background, tolerance))
            << what << " above";
        EXPECT_TRUE(Near(ColourAt(picture, int(60 * scale), int(30 * scale)), background, tolerance))
            << what << " right";
    }

    // A picture of few colours goes to PNG as indices into a table of them: read back by libpng
    // (through Cairo), every pixel is as rendered.
    void ExpectPngAsRendered(const char* name, const CGeRect& rect, double scale)
    {
        CVyDib rendered;
        ASSERT_TRUE(RenderToDib(&rect, *view, rendered, scale));
        ExpectDisc(rendered, scale, 0, name);
        cairo_surface_t* png = cairo_image_surface_create_from_png(scratch.Path(name).c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << name;
        EXPECT_EQ(ReadPngColourType(scratch.Path(name)), 3) << name << ": indexed colour";
        ASSERT_EQ(cairo_image_surface_get_width(png), rendered.Width()) << name;
        ASSERT_EQ(cairo_image_surface_get_height(png), rendered.Height()) << name;
        const uint8_t* rows = cairo_image_surface_get_data(png);
        for (int y = 0; y < rendered.Height(); ++y)
            for (int x = 0; x < rendered.Width(); ++x) {
                uint32_t argb = 0;
                std::memcpy(&argb, rows + y * cairo_image_surface_get_stride(png) + 4 * x, 4);
                ASSERT_EQ((Rgb{int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)}),
                          ColourAt(rendered, x, y))
                    << name << " at " << x << "," << y;
            }
        cairo_surface_destroy(png);
    }

    static constexpr Rgb red{255, 0, 0};
    KxDbView* view = nullptr;
    Rgb background{};
    ScratchFolder scratch;
};

TEST_F(ViewRasterTest, RenderingPaintsTheRectangleAndLeavesTheViewAsItWas)
{
    KxViewState& state = view->State();
    state.SetPixelRect(-1, -1, 400, 300);
    const CGeRect visible = state.visibleWindow;
    const double unitsPerPixel = state.unitsPerPixel;

    CVyDib picture;
    CGeRect drawingRect = Rect(0, 0, 100, 50);
    ASSERT_TRUE(RenderToDib(&drawingRect, *view, picture, 2));
    EXPECT_EQ(picture.BitsPerPixel(), 24);
    ExpectDisc(picture, 2, 0, "bitmap");
    ExpectRect(state.visibleWindow, visible, "visible window back");
    EXPECT_EQ(state.unitsPerPixel, unitsPerPixel);
    EXPECT_EQ(state.pixelWidth, 400);
    EXPECT_EQ(state.pixelHeight, 300);

    // All zero: the content extents, the disc alone.
    CGeRect zero;
    ASSERT_TRUE(RenderToDib(&zero, *view, picture, 1));
    EXPECT_EQ(picture.Width(), 20);
    EXPECT_EQ(ColourAt(picture, 10, 10), red);
}

TEST_F(ViewRasterTest, TheGridIsRenderedWhenItIsOn)
{
    const CGeRect rect = Rect(0, 0, 100, 50);
    drawing.viewColors[kColorBackModel] = 0xFFFFFF; // the nodes are black
    CVyDib plain, gridded;
    ASSERT_TRUE(RenderToDib(&rect, *view, plain, 2));
    view->State().SetGridOn(true);
    ASSERT_TRUE(RenderToDib(&rect, *view, gridded, 2));
    // At 2 pixels a unit only the bold nodes, every 10 units, are far enough apart to be drawn: 9 x 4
    // inside the window.
    int changed = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            changed += ColourAt(plain, x, y) == ColourAt(gridded, x, y) ? 0 : 1;
    EXPECT_EQ(changed, 36);
}

TEST_F(ViewRasterTest, APaperLayoutIsRenderedOnItsSheet)
{
    drawing.viewColors[kColorBackPaper] = 0x1E140A;   // (10, 20, 30)
    drawing.viewColors[kColorPaper] = 0xF0FAFA;       // (250, 250, 240)
    drawing.viewColors[kColorPaperShadow] = 0x3C3C3C; // (60, 60, 60)
    auto* paper = drawing.Blocks().Join(std::make_unique<KxDbBlock>(&drawing, kBlockPaperSpace), false);
    paper->SetName(u"*Paper_Space");
    KxDbView* layout = drawing.Views().Add(u"", paper);
    layout->State().SetGridOn(false);
    // The A4 sheet and 20 units round it, one pixel a unit: the picture's (x, y) is (x - 20, 317 - y).
    const CGeRect rect = Rect(-20, -20, 230, 317);
    CVyDib picture;
    ASSERT_TRUE(RenderToDib(&rect, *layout, picture, 1));
    EXPECT_EQ(ColourAt(picture, 5, 150), (Rgb{10, 20, 30})) << "round the sheet";
    EXPECT_EQ(ColourAt(picture, 120, 150), (Rgb{250, 250, 240})) << "the sheet";
    EXPECT_EQ(ColourAt(picture, 231, 150), (Rgb{60, 60, 60})) << "its shadow";
}

TEST_F(ViewRasterTest, RectanglesBelowTwoPixelsOrBeyondTwoGigabytesAreRefused)
{
    CVyDib picture;
    ASSERT_TRUE(picture.Create(4, 4, 8));
    for (auto [rect, scale] :
         {std::pair{Rect(0, 0, 0.5, 0.5), 2.0}, {Rect(0, 0, 100, 1.9), 1.0}, {Rect(0, 0, 100000, 100000), 1.0}}) {
        EXPECT_FALSE(RenderToDib(&rect, *view, picture, scale)) << rect.x2 << " x " << rect.y2 << " at " << scale;
        EXPECT_EQ(RasterizeMem(*view, rect, nullptr, scale), 0u);
        EXPECT_FALSE(Rasterize(*view, rect, scratch.WidePath("refused.bmp"), scale));
    }
    EXPECT_EQ(picture.Width(), 4) << "a refused rendering leaves the bitmap as it was";
}

TEST_F(ViewRasterTest, RasterFilesThroughTheEngineAndTheImageLibrary)
{
    const CGeRect rect = Rect(0, 0, 100, 50);
    EXPECT_FALSE(Rasterize(*view, rect, scratch.WidePath("view.png"), 2)) << "BMP only without the library";
    ASSERT_TRUE(Rasterize(*view, rect, scratch.WidePath("view.bmp"), 2));
    ASSERT_TRUE(LoadImageLibrary());
    ASSERT_TRUE(Rasterize(*view, rect, scratch.WidePath("view.png"), 2));
    ASSERT_TRUE(Rasterize(*view, rect, scratch.WidePath("view.jpg"), 2));
    EXPECT_FALSE(Rasterize(*view, rect, scratch.WidePath("view.webp"), 2));

    for (auto [name, tolerance] : {std::pair{"view.bmp", 0}, {"view.jpg", 24}}) {
        CVyDib read;
        ASSERT_TRUE(read.LoadFile(scratch.WidePath(name))) << name;
        ASSERT_EQ(read.BitsPerPixel(), 24) << name;
        ExpectDisc(read, 2, tolerance, name);
    }
    ExpectPngAsRendered("view.png", rect, 2);

    // Rows of 250 pixels are padded to 752 bytes: the library reads them at that stride.
    ASSERT_TRUE(Rasterize(*view, rect, scratch.WidePath("padded.png"), 2.5));
    ExpectPngAsRendered("padded.png", rect, 2.5);

    // In memory: the same BMP image as the file.
    const uint32_t size = RasterizeMem(*view, rect, nullptr, 2);
    std::vector<uint8_t> image(size);
    ASSERT_EQ(RasterizeMem(*view, rect, image.data(), 2), size);
    std::ifstream in(scratch.Path("view.bmp"), std::ios::binary);
    EXPECT_EQ(image, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

TEST_F(ViewRasterTest, ThePreviewShowsTheVisibleWindowAtMost301By226AndIsSavedWithTheDrawing)
{
    view->State().SetWindowRect(Rect(0, 0, 200, 100));
    std::unique_ptr<uint8_t[]> image;
    const uint32_t size = MakePreview(*view, image);
    ASSERT_GT(size, 0u);
    CVyDib preview;
    ASSERT_TRUE(preview.FromBmpImage(image.get(), size));
    EXPECT_EQ(preview.Width(), 301);
    EXPECT_EQ(preview.Height(), 150);
    // Scale 1.505: the disc's centre (30, 20) lies at pixel (45, 120) from the top.
    EXPECT_EQ(ColourAt(preview, 45, 120), red);
    EXPECT_EQ(ColourAt(preview, 150, 50), background);

    ASSERT_TRUE(drawing.SaveFile(scratch.WidePath("with-preview.kxd"), image.get(), size, nullptr));
    std::ifstream in(scratch.Path("with-preview.kxd"), std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int32_t packedSize = 0;
    ASSERT_GT(file.size(), 12u);
    std::memcpy(&packedSize, file.data() + 8, 4);
    ASSERT_GT(packedSize, 0);
    std::vector<uint8_t> unpacked(size);
    EXPECT_EQ(UncompressBuffer(unpacked.size(), unpacked.data(), file.data() + 12, size_t(packedSize)), int64_t(size));
    EXPECT_EQ(std::memcmp(unpacked.data(), image.get(), size), 0) << "the file holds the preview";

    view->State().SetWindowRect(Rect(0, 0, 0, 100));
    EXPECT_EQ(MakePreview(*view, image), 0u) << "nothing to render";
    EXPECT_EQ(image, nullptr);
}

TEST_F(ViewRasterTest, RasterSettingsDefaultToAPngInTheFolderOrABmpWithoutTheLibrary)
{
    KxRasterSettings settings;
    settings.scale = 3;
    settings.flags = 0;
    settings.rect = Rect(1, 2, 3, 4);
    RasterSettingsInit(settings, u"/plans");
    EXPECT_EQ(settings.fileName, u"/plans/Image001.bmp");
    EXPECT_EQ(settings.scale, 0);
    EXPECT_EQ(settings.flags, 1);
    EXPECT_FALSE(settings.rect.IsNonZero());
    ASSERT_TRUE(LoadImageLibrary());
    RasterSettingsInit(settings, u"/plans");
    EXPECT_EQ(settings.fileName, u"/plans/Image001.png");
}

} // namespace
} // namespace display_test
