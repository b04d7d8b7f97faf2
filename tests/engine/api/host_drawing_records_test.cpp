// A host's drawings made from templates, blocks copied from files and other drawings, image records
// and the clearing of user values, through the loaded library only.
#include "engine/api/host_drawing_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace host_drawing;

constexpr int kDrawingUserInt = kxPropDrawingUserInt1;
constexpr int kRecordUserInt = kxPropRecordUserInt1;

TEST_F(HostDrawingSuite, NewDrawingsStartFromATemplateOrEmpty)
{
    kx.kxBlockAddLine(model, 0, 0, 5, 5);
    // The comment is set only to show later that a drawing made from the template takes over the
    // entities but not this text.
    ASSERT_EQ(kx.kxPropPutStr(drawing, kxPropDrawingComment, u"template"), 1);
    const std::u16string templatePath = Wide(PathOf("template.kxd"));
    ASSERT_EQ(kx.kxDrwSave(drawing, templatePath.c_str(), 0, nullptr), 1);

    other = kx.kxCreateDrawing();
    // The first name is the new drawing's own, the second the template to read. The drawing is
    // called site.kxd although no such file is written.
    ASSERT_EQ(kx.kxDrwNewT(other, u"site.kxd", templatePath.c_str(), nullptr), 1);
    ExpectSameContent(Content(other), Content(drawing));
    EXPECT_EQ(StrOf(other, kxPropDrawingFileName), u"site.kxd");
    EXPECT_EQ(StrOf(other, kxPropDrawingComment), u"");

    // A template that cannot be read, or none at all, gives an empty drawing of the name.
    const std::u16string missing = Wide(PathOf("missing.kxd"));
    // GCC 12 at -O2 wrongly sees oversized, overlapping copies in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
    const std::u16string overLong = u"/" + std::u16string(255, u'a');
#pragma GCC diagnostic pop
    // The three names fail in different ways: no such file, no name, and 256 units. Each call
    // returns 0 and still replaces the drawing. The first pass proves the emptying, since other
    // holds the template's line until then.
    for (const std::u16string& name : {missing, std::u16string(), overLong}) {
        EXPECT_EQ(kx.kxDrwNewT(other, u"plain.kxd", name.c_str(), nullptr), 0);
        EXPECT_TRUE(Content(other).empty());
        EXPECT_EQ(StrOf(other, kxPropDrawingFileName), u"plain.kxd");
    }
    EXPECT_EQ(kx.kxDrwNewT(model, u"x.kxd", templatePath.c_str(), nullptr), 0) << "a block is no drawing";
}

TEST_F(HostDrawingSuite, BlocksAreCopiedFromOtherDrawingsAndFiles)
{
    // Each source has its own content, so a copy betrays where it came from: two lines in Fence,
    // one circle in Gate, one point in the model space.
    KxHandle fence = kx.kxDrwAddBlock(drawing, u"Fence", 0, 0);
    kx.kxBlockAddLine(fence, 0, 0, 1, 0);
    kx.kxBlockAddLine(fence, 1, 0, 1, 1);
    KxHandle gate = kx.kxDrwAddBlock(drawing, u"Gate", 0, 0);
    kx.kxBlockAddCircle(gate, 0, 0, 1, 0);
    kx.kxBlockAddPoint(model, 3, 3);
    const std::u16string path = Wide(PathOf("blocks.kxd"));
    ASSERT_EQ(kx.kxDrwSave(drawing, path.c_str(), 0, nullptr), 1);

    other = kx.kxCreateDrawing();
    // The block is found without regard to case, and the copy takes the spelling of its source,
    // "Fence", not the one asked for.
    KxHandle copied = kx.kxDrwAddBlockFromDrw(other, u"fence", drawing, 0, nullptr);
    ASSERT_TRUE(copied);
    EXPECT_EQ(StrOf(copied, kxPropRecordName), u"Fence");
    EXPECT_EQ(Walk(copied).size(), 2u);
    EXPECT_EQ(kx.kxDrwAddBlockFromDrw(other, u"Nothing", drawing, 0, nullptr), nullptr);
    // Source and target are the same drawing here, which is refused with null.
    EXPECT_EQ(kx.kxDrwAddBlockFromDrw(drawing, u"Fence", drawing, 0, nullptr), nullptr) << "its own block";

    KxHandle fromFile = kx.kxDrwAddBlockFromFile(other, u"Gate", path.c_str(), 0, nullptr);
    ASSERT_TRUE(fromFile);
    // 103 is the code of a circle, so the block came from Gate. Using at() makes an empty block
    // throw instead of reading past the end.
    EXPECT_EQ(TypeOf(Walk(fromFile).at(0)), 103);
    // With no block name given, the whole file becomes one block: its title "blocks" comes from
    // blocks.kxd, and its content is the single point of the model space, not the blocks Fence and
    // Gate.
    KxHandle whole = kx.kxDrwAddBlockFile(other, nullptr, path.c_str(), 0, nullptr);
    ASSERT_TRUE(whole);
    EXPECT_EQ(StrOf(whole, kxPropRecordName), u"blocks") << "named after the file's title";
    EXPECT_EQ(Walk(whole).size(), 1u) << "the file's model space";
    const std::u16string missing = Wide(PathOf("none.kxd"));
    EXPECT_EQ(kx.kxDrwAddBlockFile(other, u"None", missing.c_str(), 0, nullptr), nullptr);
    EXPECT_EQ(kx.kxDrwAddBlockFromFile(other, nullptr, missing.c_str(), 0, nullptr), nullptr);
}

TEST_F(HostDrawingSuite, ImageRecordsAreNamedOnceAndWithinTheirBuffer)
{
    KxHandle blank = kx.kxDrwAddImage2(drawing, u"Plan", 20, 10, 24);
    ASSERT_TRUE(blank);
    EXPECT_EQ(StrOf(blank, kxPropRecordName), u"Plan");
    // Names are compared without regard to case, so "plan" collides with "Plan". This adder still
    // creates the record, while kxDrwAddImage below refuses a taken name with null.
    KxHandle unnamed = kx.kxDrwAddImage2(drawing, u"plan", 20, 10, 24);
    ASSERT_TRUE(unnamed) << "a taken name leaves the record unnamed";
    EXPECT_EQ(StrOf(unnamed, kxPropRecordName), u"");

    // The path is only built, so the file does not exist when the record is linked to it.
    const std::u16string missing = Wide(PathOf("photo.png"));
    KxHandle linked = kx.kxDrwAddImage(drawing, nullptr, missing.c_str());
    ASSERT_TRUE(linked) << "a picture that cannot be read is linked all the same";
    EXPECT_EQ(kx.kxDrwAddImage(drawing, u"PLAN", missing.c_str()), nullptr);
    // 159 units is the longest name accepted; 160 is refused by both adders.
    const std::u16string longest(159, u'i');
    const std::u16string tooLong(160, u'i');
    EXPECT_TRUE(kx.kxDrwAddImage(drawing, longest.c_str(), missing.c_str()));
    EXPECT_EQ(kx.kxDrwAddImage(drawing, tooLong.c_str(), missing.c_str()), nullptr);
    EXPECT_EQ(kx.kxDrwAddImage2(drawing, tooLong.c_str(), 1, 1, 24), nullptr);
    // The four are Plan, the unnamed one, the linked one and the one with the longest name. The
    // refused calls have left no record behind.
    EXPECT_EQ(kx.kxDrwCountObjects(drawing, kxRecordImage), 4);
}

TEST_F(HostDrawingSuite, ClearingUserValuesReachesTheDrawingOrOneTable)
{
    KxHandle layer = kx.kxDrwGetFirstObject(drawing, kxRecordLayer);
    KxHandle view = kx.kxDrwGetFirstObject(drawing, kxRecordView);
    // The layer, the view and the drawing all start with 7, so whatever a clearing should not
    // reach is still recognizable.
    for (KxHandle record : {layer, view})
        ASSERT_EQ(kx.kxPropPutInt(record, kRecordUserInt, 7), 1);
    ASSERT_EQ(kx.kxPropPutInt(drawing, kDrawingUserInt, 7), 1);

    // A table number clears the records of that table alone: the layer drops to 0, while the view
    // and the drawing keep 7.
    EXPECT_EQ(kx.kxDrwClearXData(drawing, kxRecordLayer, 0), 1);
    EXPECT_EQ(kx.kxPropGetInt(layer, kRecordUserInt), 0);
    EXPECT_EQ(kx.kxPropGetInt(view, kRecordUserInt), 7);
    EXPECT_EQ(kx.kxPropGetInt(drawing, kDrawingUserInt), 7);
    // The number 0 means the drawing's own values, not all tables; the view still holds its 7
    // afterwards.
    EXPECT_EQ(kx.kxDrwClearXData(drawing, 0, 0), 1);
    EXPECT_EQ(kx.kxPropGetInt(drawing, kDrawingUserInt), 0);
    EXPECT_EQ(kx.kxPropGetInt(view, kRecordUserInt), 7);
    // A block handle in place of a drawing is refused with 0.
    EXPECT_EQ(kx.kxDrwClearXData(model, 0, 0), 0);
}

TEST_F(HostDrawingSuite, ImagePixelsAndPaletteFollowTheirDepth)
{
    // Both pictures are 4 by 3, so x runs from 0 to 3 and y from 0 to 2. One stores colours at 24
    // bits, the other palette indices at 8.
    KxHandle colour = kx.kxDrwAddImage2(drawing, u"Colour", 4, 3, 24);
    KxHandle indexed = kx.kxDrwAddImage2(drawing, u"Indexed", 4, 3, 8);
    ASSERT_TRUE(colour && indexed);
    int r = 0, g = 0, b = 0, index = 0;
    // (3, 2) is the last pixel in both directions, the counterpart of the refused positions below.
    EXPECT_EQ(kx.kxImageSetPixelRGB(colour, 3, 2, 10, 20, 30), 1);
    ASSERT_EQ(kx.kxImageGetPixelRGB(colour, 3, 2, &r, &g, &b), 1);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(kx.kxImageSetPixelI(indexed, 1, 1, 7), 1);
    ASSERT_EQ(kx.kxImageGetPixelI(indexed, 1, 1, &index), 1);
    EXPECT_EQ(index, 7);

    // Outside the picture or at the other depth nothing is read or written.
    for (const auto& [x, y] : {std::pair{4, 0}, std::pair{0, 3}, std::pair{-1, 0}, std::pair{0, -1}}) {
        // Each pair lies one step beyond one edge: right, far, left and near.
        EXPECT_EQ(kx.kxImageSetPixelRGB(colour, x, y, 1, 1, 1), 0) << x << "," << y;
        EXPECT_EQ(kx.kxImageGetPixelI(indexed, x, y, &index), 0) << x << "," << y;
    }
    // The depth decides which calls apply: colours on the indexed picture and an index on the
    // colour picture are refused, even at a valid position.
    EXPECT_EQ(kx.kxImageSetPixelRGB(indexed, 0, 0, 1, 1, 1), 0);
    EXPECT_EQ(kx.kxImageGetPixelRGB(indexed, 0, 0, &r, &g, &b), 0);
    EXPECT_EQ(kx.kxImageSetPixelI(colour, 0, 0, 1), 0);

    // An 8-bit picture has the palette entries 0 to 255, so this is the last one and 256 is
    // refused.
    EXPECT_EQ(kx.kxImageSetPalColor(indexed, 255, 1, 2, 3), 1);
    ASSERT_EQ(kx.kxImageGetPalColor(indexed, 255, &r, &g, &b), 1);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(kx.kxImageSetPalColor(indexed, 256, 1, 2, 3), 0);
    EXPECT_EQ(kx.kxImageGetPalColor(colour, 0, &r, &g, &b), 0) << "no palette";

    EXPECT_EQ(kx.kxImageSetTranColor(colour, 1, 1, 2, 3), 1);
    EXPECT_EQ(kx.kxPropGetBool(colour, kxPropImageTransparent), 1);
    // The colour is packed with red in the lowest byte, then green, then blue: 1 + 512 + 196608 =
    // 197121.
    EXPECT_EQ(kx.kxPropGetInt(colour, kxPropImageTransparentColor), 1 + 2 * 256 + 3 * 65536);
    const std::u16string missing = Wide(PathOf("none.png"));
    // The file does not exist, so the record is made but holds no pixels, and the calls that
    // change a picture return 0.
    KxHandle linked = kx.kxDrwAddImage(drawing, u"Linked", missing.c_str());
    EXPECT_EQ(kx.kxImageSetTranColor(linked, 1, 1, 2, 3), 0) << "no picture";
    EXPECT_EQ(kx.kxImageSetPalColor(linked, 0, 1, 2, 3), 0);

    // Resizing is refused with 0, and the width read next is unchanged.
    EXPECT_EQ(kx.kxImageResize(colour, 8, 8), 0);
    EXPECT_EQ(kx.kxPropGetInt(colour, kxPropImageWidth), 4) << "pictures keep their size";
    EXPECT_EQ(kx.kxImageSetPixelRGB(model, 0, 0, 1, 1, 1), 0) << "a block is no image";
}

} // namespace
