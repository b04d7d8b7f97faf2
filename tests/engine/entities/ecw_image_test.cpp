/*
 * Exercises an ECW image entity: placing it by its picture's georeferencing, storing and reading
 * it, gripping, picking, property access and drawing. A fixture binds the reader to a test
 * decoder, then writes small pictures to a scratch folder and adds them to the block. The image
 * takes its place and cell size from the picture when the view opens; without a view it keeps the
 * place its record holds. A second fixture adds a 64 x 64 surface and a display list at one unit a
 * pixel, where Build must run before Paint, which draws what Build left.
 */
#include "entities/ecw_image.h"

#include "database/block.h"
#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_shape.h"
#include "display/display_list.h"
#include "display/draw_state.h"
#include "engine/api/kadrix_ids.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "foundation/ecw_reader.h"
#include "foundation/ge_line.h"
#include "foundation/ge_rect.h"
#include "foundation/property_cells.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include "engine/foundation/ecw_test_decoder.h"
#include "entity_test_support.h"

#include <string>
#include <vector>

namespace {

using kx::CGePoint;
using kx::KxDbECW;

kx::CGeRect Rect(double x1, double y1, double x2, double y2)
{
    kx::CGeRect rect;
    rect.Set(x1, y1, x2, y2);
    return rect;
}

class EcwImageTest : public EntityTest {
protected:
    void SetUp() override
    {
        EntityTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test goes on with an
        // unbound reader.
        ASSERT_TRUE(kx::BindEcwReaderFrom(EcwDecoderFolder()));
    }

    // The test picture: 100 x 50 cells of 2 units from the upper-left corner (1000, 2000).
    KxDbECW* Picture(const EcwPicture& picture = {})
    {
        // The default picture covers x 1000 to 1200 and y 1900 to 2000: 100 columns and 50 rows of
        // 2 units, downward from 2000. AddEcw answers null when the picture is refused, so callers
        // check the result.
        KxDbECW* image = kx::AddEcw(*block, WriteEcwPicture(scratch, "picture.ecw", picture));
        // Adding an image fires a modified event; dropping it here lets tests compare the event
        // list with what their own calls fire.
        FiredEvents().clear();
        return image;
    }

    size_t EntityCount() const
    {
        size_t count = 0;
        for (kx::KxDbEntity* e = block->FirstEntity(); e; e = e->NextEntity())
            ++count;
        return count;
    }

    // Tests read the number of open views first and compare later readings with it, so the count
    // need not start at zero.
    EcwDecoderProbe probe;
};

TEST_F(EcwImageTest, TheFilesGeoreferencingPlacesTheImage)
{
    // The first six values describe the picture, the last four the place expected for it. Position
    // is the lower-left corner whatever the signs of the cell sizes.
    struct Case {
        unsigned columns, rows;
        double originX, originY, cellX, cellY;
        double x, y, width, height;
    };
    // First case: 1000 columns of 0.5 make 500 wide, 800 rows of 0.5 make 400 high, and 2000 - 400
    // puts the bottom at 1600. Second case: ten columns of -2 run from 50 back to 30, and five
    // rows of 1 run from 7 up to 12, so the corner is (30, 7).
    const Case cases[] = {
        {1000, 800, 100, 2000, 0.5, -0.5, 100, 1600, 500, 400}, // north up: the origin is the upper-left corner
        {10, 5, 50, 7, -2, 1, 30, 7, 20, 5},                    // origin at the lower-right corner
    };
    for (const Case& c : cases) {
        EcwPicture picture;
        picture.columns = c.columns, picture.rows = c.rows, picture.originX = c.originX, picture.originY = c.originY;
        picture.cellX = c.cellX, picture.cellY = c.cellY;
        // This loop adds its images without the Picture helper, so it has to drop the events of
        // the case before.
        FiredEvents().clear();
        KxDbECW* image = kx::AddEcw(*block, WriteEcwPicture(scratch, "placed.ecw", picture));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(FiredEvents(), ModifiedOnly());
        EXPECT_EQ(image->TypeCode(), kx::kEntEcw);
        EXPECT_POINT_NEAR(image->Position(), c.x, c.y, 1e-9);
        EXPECT_NEAR(image->Width(), c.width, 1e-9);
        EXPECT_NEAR(image->Height(), c.height, 1e-9);
        // The scale is a magnitude: a negative cell size shows in the placement only.
        EXPECT_NEAR(image->GetScaleX(), std::abs(c.cellX), 1e-12);
        EXPECT_NEAR(image->GetScaleY(), std::abs(c.cellY), 1e-12);
        EXPECT_EQ(image->Path(), scratch.WidePath("placed.ecw"));
    }
}

TEST_F(EcwImageTest, AFileTheReaderRefusesMakesNoEntity)
{
    const size_t before = EntityCount();
    const int open = probe.OpenViews();
    // One path has no file at all and the other has a file whose content is no picture, so opening
    // and decoding are refused separately.
    scratch.Write("garbage.ecw", "not a picture");
    EXPECT_EQ(kx::AddEcw(*block, scratch.WidePath("missing.ecw")), nullptr);
    EXPECT_EQ(kx::AddEcw(*block, scratch.WidePath("garbage.ecw")), nullptr);
    kx::ResetEngineContext(); // the reader is no longer bound
    // This picture is well formed, so the refusal can only come from the reader having been
    // unbound.
    EXPECT_EQ(kx::AddEcw(*block, WriteEcwPicture(scratch, "picture.ecw", {})), nullptr);
    EXPECT_EQ(EntityCount(), before);
    // A refused picture must not leave a view open behind it.
    EXPECT_EQ(probe.OpenViews(), open);
}

TEST_F(EcwImageTest, DeletingTheImageClosesItsView)
{
    const int before = probe.OpenViews();
    ASSERT_NE(Picture(), nullptr);
    ASSERT_NE(Picture(), nullptr);
    // Both images name the same path, yet the count rises by two: a view belongs to one image and
    // is not shared by path.
    EXPECT_EQ(probe.OpenViews(), before + 2);
    // Releasing the drawing takes its images with it, and their views must close then. The image
    // pointers are dead from here on.
    drawing.reset();
    EXPECT_EQ(probe.OpenViews(), before);
}

TEST_F(EcwImageTest, ADrawingFileHoldingImagesLoadsWhetherTheirFilesOpenOrNot)
{
    ASSERT_NE(Picture(), nullptr);
    KxDbECW* lost = kx::AddEcw(*block, WriteEcwPicture(scratch, "lost.ecw", {}));
    ASSERT_NE(lost, nullptr);
    const std::u16string path = scratch.WidePath("images.kxd");
    ASSERT_TRUE(drawing->SaveFile(path, nullptr, 0, nullptr));
    // The picture goes only after saving, so the record is complete and the loss is met while
    // loading.
    std::filesystem::remove(scratch.Path("lost.ecw"));

    kx::KxDbDrawing back;
    ASSERT_TRUE(back.LoadFile(path, nullptr));
    // Failing to reopen a picture is no change to the drawing, so it must not come up as modified.
    EXPECT_FALSE(back.IsModified());
    const auto* first = dynamic_cast<const KxDbECW*>(back.ModelSpace()->FirstEntity());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->View(), nullptr);
    const auto* second = dynamic_cast<const KxDbECW*>(first->NextEntity());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->View(), nullptr);
    EXPECT_EQ(second->Path(), scratch.WidePath("lost.ecw"));
    // Nothing follows the second image: the one without a picture was kept in its place, and no
    // entity was added or dropped.
    EXPECT_EQ(second->NextEntity(), nullptr);
}

class EcwImageRecordTest : public EcwImageTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(EcwImageRecordTest, AReadImageReopensItsFileOrKeepsItsStoredPlace)
{
    KxDbECW* image = Picture();
    ASSERT_NE(image, nullptr);
    // A new image has its border line on, so false can only reach the copy through the record.
    image->SetBorderLine(false);
    auto* copy = dynamic_cast<KxDbECW*>(RoundTrip(*image, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->View(), nullptr);
    // The copy opens a view of its own; with a shared one, deleting either image would close the
    // other's.
    EXPECT_NE(copy->View(), image->View());
    EXPECT_EQ(copy->Path(), image->Path());
    EXPECT_FALSE(copy->BorderLine());
    // The column count shows that the picture was really reopened, since the record holds only
    // path, place, size and border flag.
    EXPECT_EQ(copy->Info().columns, 100u);
    EXPECT_POINT_NEAR(copy->Position(), 1000, 1900, 1e-9);

    // The file gone: the stored place, size and path stay, and nothing is open.
    std::filesystem::remove(scratch.Path("picture.ecw"));
    auto* lost = dynamic_cast<KxDbECW*>(RoundTrip(*image, GetParam()));
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->View(), nullptr);
    EXPECT_EQ(lost->Path(), image->Path());
    EXPECT_POINT_NEAR(lost->Position(), 1000, 1900, 1e-9);
    EXPECT_EQ(lost->Width(), 200);
    EXPECT_EQ(lost->Height(), 100);
    // Cell size is not stored, so without an open view the scale reads 0, although the width of
    // 200 is kept.
    EXPECT_EQ(lost->GetScaleX(), 0);
}

// StreamFormName supplies the last part of the test names, so a failure tells which stream form it
// came from.
INSTANTIATE_TEST_SUITE_P(Forms, EcwImageRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(EcwImageTest, HandBuiltRecordsOfOldAndCurrentVersionsRead)
{
    for (int version : {39, 48, 53, 63}) {
        bool answer = false;
        auto* read = dynamic_cast<KxDbECW*>(ReadKindRecord(
            kx::kEntEcw, version,
            [](kx::CVyStream& s) {
                // The order is fixed: path, left, bottom, width, height, then one byte for the
                // border line. The values differ from one another, so two fields read in the wrong
                // order would show.
                s.WriteText(u"C:\\maps\\gone.ecw");
                for (double value : {10., 20., 30., 40.})
                    s.WriteFloat8(value);
                s.WriteInt1(0);
            },
            answer));
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(answer) << version;
        EXPECT_EQ(read->Path(), u"C:\\maps\\gone.ecw");
        EXPECT_POINT_NEAR(read->Position(), 10, 20, 0);
        EXPECT_EQ(read->Width(), 30);
        EXPECT_EQ(read->Height(), 40);
        EXPECT_FALSE(read->BorderLine());
    }
    // A path of 255 characters cannot be read; nor can a short record.
    for (const std::u16string& path : {std::u16string(255, u'a'), std::u16string()}) {
        // Starts true so that the reader itself has to report the failure; the loop above starts
        // from false for the opposite reason.
        bool answer = true;
        ReadKindRecord(
            kx::kEntEcw, kCurrentVersion,
            [&](kx::CVyStream& s) {
                // With the long path the rest of the record is complete, so only the path can
                // cause the refusal. The other case writes one of the four reals and stops, so the
                // stream runs out.
                s.WriteText(path);
                s.WriteFloat8(1);
                if (!path.empty())
                    for (double value : {2., 3., 4.})
                        s.WriteFloat8(value);
                if (!path.empty())
                    s.WriteInt1(1);
            },
            answer);
        EXPECT_FALSE(answer) << path.size();
    }
}

TEST_F(EcwImageTest, CornersAreGripsAndNoEditMovesOrCopiesTheImage)
{
    KxDbECW* image = Picture();
    ASSERT_NE(image, nullptr);
    // Grip order runs clockwise from the lower-left corner: lower left, upper left, upper right,
    // lower right.
    const CGePoint corners[] = {{1000, 1900}, {1000, 2000}, {1200, 2000}, {1200, 1900}};
    for (int index = 0; index < 4; ++index) {
        kx::KxGrip grip;
        ASSERT_TRUE(image->GetGrip(index, grip));
        EXPECT_EQ(grip.gripKind, kx::kGripPoint);
        EXPECT_POINT_NEAR(grip.point, corners[index].x, corners[index].y, 0);
    }
    kx::KxGrip grip;
    EXPECT_FALSE(image->GetGrip(4, grip));
    EXPECT_FALSE(image->MoveGrip(0, {0, 0}, 0, false));
    image->Move({5, 5});
    image->Scale(nullptr, 2, 2);
    image->Rotate(nullptr, 1);
    image->Mirror(kx::CGeLine(0, 0, 0, 1));
    image->Stretch(kx::CGeRect(), {5, 5});
    EXPECT_POINT_NEAR(image->Position(), 1000, 1900, 0);
    EXPECT_EQ(image->Width(), 200);
    // Edits that do nothing must also announce nothing, or listeners would take the drawing as
    // changed.
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_EQ(image->Clone(OtherBlock()), nullptr);
    int count = -1;
    kx::KxDbEntity* made = nullptr;
    EXPECT_FALSE(image->Explode(&count, &made));
    kx::KxSnapQuery query;
    // Many modes are asked for at once with the cursor exactly on a corner, the likeliest spot for
    // a snap, and still none is offered.
    query.modes = 0xFFFF;
    query.point = {1000, 1900};
    EXPECT_FALSE(image->HitTest(query));

    // Picking: the outline crosses a rectangle on it; a point on the frame is not inside.
    EXPECT_TRUE(image->SelfCrossesRect(Rect(990, 1950, 1010, 1960)));
    // This rectangle lies wholly inside the picture and meets no edge, while the one before
    // straddles the left edge at x 1000. Crossing is about the outline, not the area.
    EXPECT_FALSE(image->SelfCrossesRect(Rect(1050, 1950, 1060, 1960)));
    EXPECT_TRUE(image->SelfContainsPoint({1050, 1950}));
    EXPECT_FALSE(image->SelfContainsPoint({1000, 1950}));
    EXPECT_FALSE(image->SelfContainsPoint({1050, 2000}));
}

TEST_F(EcwImageTest, SelectionEditsNeitherCopyNorMoveTheImage)
{
    KxDbECW* image = Picture();
    ASSERT_NE(image, nullptr);
    // The line is the control: it can be copied and moved, so the counts below show that the
    // selection edits did run.
    kx::AddLinePts(*block, {0, 0}, {1, 0});
    const size_t before = EntityCount();
    block->SelectAll();
    block->SelMove({0, 10}, true, false);
    // Two entities were selected but the count grows by one: the line was copied and the image
    // left out.
    EXPECT_EQ(EntityCount(), before + 1);
    block->SelectAll();
    block->SelMove({5, 5}, false, false);
    block->SelRotate({0, 0}, false, false, 1.0);
    EXPECT_EQ(EntityCount(), before + 1);
    EXPECT_POINT_NEAR(image->Position(), 1000, 1900, 0);
    EXPECT_EQ(image->Width(), 200);
}

TEST_F(EcwImageTest, PropertyRowsTextsAndValues)
{
    KxDbECW* image = Picture();
    ASSERT_NE(image, nullptr);
    kx::RegisterEntityStrings();
    ASSERT_EQ(image->GetSubCount(), 13);
    const char16_t* keys[] = {u"ECW image", u"Name",         u"Path",        u"Dimensions", u"Geometry",
                              u"Left",      u"Bottom",       u"Right",       u"Top",        u"Width",
                              u"Height",    u"Pixel size X", u"Pixel size Y"};
    for (int row = 0; row < 13; ++row) {
        kx::KxPropDesc descriptor;
        ASSERT_TRUE(image->ListProps(row, descriptor));
        EXPECT_EQ(descriptor.caption, keys[row]) << row;
        // The border line has no row here; it can be changed only through PutProp, as checked
        // further down.
        EXPECT_TRUE(descriptor.readOnly) << row;
    }
    kx::KxPropDesc past;
    EXPECT_FALSE(image->ListProps(13, past));

    struct Text {
        int id;
        std::u16string text;
    };
    // The name is the path without folder and extension, and the size reads columns x rows x
    // bands. Right is 1000 + 100 * 2 = 1200.
    const Text texts[] = {{kx::kPropEcwName, u"picture"}, {kx::kPropEcwSize, u"100 x 50 x 3"},
                          {kxPropEcwLeft, u"1000.0"},     {kxPropEcwTop, u"2000.0"},
                          {kxPropEcwRight, u"1200.0"},    {kxPropEcwScaleY, u"2.0"}};
    for (const Text& t : texts) {
        std::u16string text;
        ASSERT_TRUE(image->GetPropText(t.id, text)) << t.id;
        EXPECT_EQ(text, t.text) << t.id;
    }
    std::u16string text;
    // Whether the picture is open has no text form, though GetProp below answers it as a value.
    EXPECT_FALSE(image->GetPropText(kxPropEcwOpen, text));
    EXPECT_FALSE(image->SetPropText(kxPropEcwLeft, u"5"));

    // These cells are shared: GetProp leaves its result in them and PutProp takes its input from
    // them, so a result has to be checked before the next call overwrites it.
    kx::PropertyCells& cells = kx::ValueCells();
    ASSERT_TRUE(image->GetProp(kxPropEcwOpen));
    EXPECT_TRUE(cells.boolValue);
    ASSERT_TRUE(image->GetProp(kxPropEcwColumns));
    EXPECT_EQ(cells.intValue, 100);
    ASSERT_TRUE(image->GetProp(kxPropEcwBands));
    EXPECT_EQ(cells.intValue, 3);
    ASSERT_TRUE(image->GetProp(kxPropEcwHeight));
    EXPECT_EQ(cells.floatValue, 100);
    ASSERT_TRUE(image->GetProp(kxPropEcwPath));
    EXPECT_EQ(kx::TextCell(), image->Path());

    // Only the border line can be put.
    cells.floatValue = 5;
    EXPECT_FALSE(image->PutProp(kxPropEcwLeft, kx::PropCellKind::Float));
    EXPECT_TRUE(FiredEvents().empty());
    cells.boolValue = false;
    ASSERT_TRUE(image->PutProp(kxPropEcwBorder, kx::PropCellKind::Bool));
    EXPECT_FALSE(image->BorderLine());
    EXPECT_EQ(FiredEvents(), SetterEvents(image, kxPropEcwBorder));

    // Without its file: zeros.
    KxDbECW* fileless = kx::NewEcw(*block);
    ASSERT_TRUE(fileless->GetPropText(kx::kPropEcwSize, text));
    EXPECT_EQ(text, u"0 x 0 x 0");
    ASSERT_TRUE(fileless->GetProp(kxPropEcwScaleX));
    EXPECT_EQ(cells.floatValue, 0);
    ASSERT_TRUE(fileless->GetProp(kxPropEcwOpen));
    EXPECT_FALSE(cells.boolValue);
}

// The picture in a 64 x 64 view of one unit a pixel, world (0, 0) at the bottom-left pixel (0, 63).
class EcwImageViewTest : public EcwImageTest {
protected:
    void SetUp() override
    {
        EcwImageTest::SetUp();
        list = kx::DisplayListOf(drawing->Views().FirstView()->State());
        ASSERT_NE(list, nullptr);
        list->SetPixelRect(0, 0, 63, 63);
        list->unitsPerPixel = list->lineweightUnitsPerPixel = 1;
        // The centre lies midway between pixels 0 and 63, which makes world x equal to the pixel
        // column and world y equal to 63 minus the pixel row.
        list->centerX = list->centerY = 31.5;
        list->SetRotation(0);
        // Has to follow the scale, centre and rotation, from which the visible box is worked out.
        list->UpdateVisibleBox();
        list->state.pan = false;
        // A plain background makes stray pixels visible, and the pen set next is the one the
        // highlight frame and hatch appear in.
        dc.FillRect({0, 0, 64, 64}, platform::Brush::SolidColor(kPaper));
        dc.SelectPen({platform::PenStyle::Solid, 1, kInk});
    }
    // The list may show an entity of the second drawing, which goes first.
    void TearDown() override { list->Clear(); }

    // The kinds of the display objects the image builds.
    std::vector<int> Build(KxDbECW& image)
    {
        // Clearing first makes this image's group the first one, which both this walk and Paint
        // read.
        list->Clear();
        list->AddGroup(&image);
        image.BuildDisplay(drawing->Views().FirstView()->State(), nullptr, 0);
        std::vector<int> kinds;
        for (const kx::CDispObj* o = list->FirstGroup()->FirstObject(); o; o = kx::CDispGroup::NextObject(o))
            kinds.push_back(o->kind);
        return kinds;
    }

    // Draws only the picture's own object and skips the border shape, so the pixels checked owe
    // nothing to the separate frame.
    void Paint(int pass)
    {
        list->state.pass = pass;
        for (kx::CDispObj* o = list->FirstGroup()->FirstObject(); o; o = kx::CDispGroup::NextObject(o))
            if (o->kind == kx::kDispUnknown)
                o->Draw(dc, *list);
    }

    static constexpr platform::Color kPaper = platform::Rgb(255, 255, 255);
    static constexpr platform::Color kInk = platform::Rgb(0, 0, 0);
    kx::CDispList* list = nullptr;
    // Must stay declared before the canvas: members are initialised in declaration order, and the
    // canvas is built on this surface.
    std::shared_ptr<platform::Bitmap> surface = platform::Bitmap::CreateCompatible(64, 64);
    platform::Canvas dc{platform::CanvasKind::Memory, surface};
};

TEST_F(EcwImageViewTest, WhatIsBuiltFollowsTheViewAndTheBorderLine)
{
    KxDbECW* image = Picture();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Build(*image), (std::vector<int>{kx::kDispUnknown, kx::kDispShape}));
    image->SetBorderLine(false);
    EXPECT_EQ(Build(*image), (std::vector<int>{kx::kDispUnknown}));
    // Without a file the frame shows whatever the border line says, or a point mark without a size.
    KxDbECW* fileless = kx::NewEcw(*block);
    fileless->SetBorderLine(false);
    EXPECT_EQ(Build(*fileless), (std::vector<int>{kx::kDispShape}));
    bool answer = false;
    auto* empty = dynamic_cast<KxDbECW*>(ReadKindRecord(
        kx::kEntEcw, kCurrentVersion,
        [](kx::CVyStream& s) {
            s.WriteText(u"");
            // Left 3, bottom 4, width 0, height 5: one zero dimension is enough to turn the frame
            // into a point mark.
            for (double value : {3., 4., 0., 5.})
                s.WriteFloat8(value);
            s.WriteInt1(1);
        },
        answer));
    ASSERT_TRUE(answer);
    EXPECT_EQ(Build(*empty), (std::vector<int>{kx::kDispPoint}));
}

TEST_F(EcwImageViewTest, TheVisiblePartIsPaintedAndHatchedWhenHighlighted)
{
    // 40 x 40 cells of one unit from the upper-left corner (8, 50): pixels 8..47 by 14..53.
    EcwPicture picture;
    picture.columns = 40, picture.rows = 40, picture.originX = 8, picture.originY = 50;
    picture.cellX = 1, picture.cellY = -1;
    KxDbECW* image = Picture(picture);
    ASSERT_NE(image, nullptr);
    Build(*image);
    Paint(kx::kPassNormal);
    // A test picture's colour tells its cell: green holds the row and blue the column. Pixel (24,
    // 30) is thus column 24 - 8 = 16 and row 30 - 14 = 16.
    auto cell = [](int column, int row) { return platform::Rgb(0x40, row, column); };
    EXPECT_EQ(surface->PixelAt(8, 14), cell(0, 0));
    EXPECT_EQ(surface->PixelAt(47, 53), cell(39, 39));
    EXPECT_EQ(surface->PixelAt(24, 30), cell(16, 16));
    // One pixel left of, above and below the picture stays paper, so its edges are exact to the
    // pixel.
    EXPECT_EQ(surface->PixelAt(7, 14), kPaper);
    EXPECT_EQ(surface->PixelAt(8, 13), kPaper);
    EXPECT_EQ(surface->PixelAt(8, 54), kPaper);

    // Highlighted: the frame, and hatch lines 16 pixels apart from the lower-left corner.
    Paint(kx::kPassHighlight);
    EXPECT_EQ(surface->PixelAt(8, 30), kInk);  // left edge
    EXPECT_EQ(surface->PixelAt(24, 30), kInk); // vertical hatch line at x 8 + 16
    EXPECT_EQ(surface->PixelAt(30, 37), kInk); // horizontal hatch line at y 10 + 16
    // The highlight is painted over the normal pass without clearing. This pixel lies between the
    // hatch lines, so it still shows cell column 30 - 8 = 22, row 16.
    EXPECT_EQ(surface->PixelAt(30, 30), cell(22, 16));
}

} // namespace

namespace {

TEST_F(EcwImageViewTest, AZoomBeyondThePaintersIntegersLeavesThePictureOut)
{
    EcwPicture picture;
    picture.columns = 40, picture.rows = 40, picture.originX = 8, picture.originY = 50;
    picture.cellX = 1, picture.cellY = -1;
    KxDbECW* image = Picture(picture);
    ASSERT_NE(image, nullptr);
    Build(*image);
    // 2e9 pixels wide, its left edge 1.4e9 pixels right of the centre: its right edge is past int.
    list->unitsPerPixel = 2e-8;
    // The left edge is 8 + 20 = 28 units away, or 1.4e9 pixels, and the right edge 48 + 20 = 68
    // units, or 3.4e9. The vertical centre stays at 31.5, within the picture's rows, so only the
    // horizontal range overflows.
    list->centerX = -20;
    list->UpdateVisibleBox();
    Paint(kx::kPassNormal);
    // A wrapped right edge could bring the picture into view, so the whole surface is searched.
    // The assertion stops at the first wrong pixel instead of reporting thousands.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(surface->PixelAt(x, y), kPaper) << x << ", " << y;
}

} // namespace
