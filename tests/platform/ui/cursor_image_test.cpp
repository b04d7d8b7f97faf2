/*
 * Loads small pictures as cursors, then checks that the handle finds its image again, can be set
 * like a built-in shape, and is None for a picture that cannot be used.
 */
#include "platform/ui/cursor_image.h"

#include "platform/ui/input.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

class CursorImageTest : public ui_test::UiTest {};

TEST_F(CursorImageTest, PicturesBecomeCursorsThatAreShownLikeTheShapes)
{
    const Cursor made = LoadCursorImage({2, 1, {1, 0}, {0xFF000000, 0x00FFFFFF}});
    ASSERT_NE(made, Cursor::None);
    EXPECT_GT(std::uintptr_t(made), std::uintptr_t(Cursor::Help)) << "apart from the shapes";
    const CursorImage* image = FindCursorImage(made);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->hotSpot.x, 1);
    EXPECT_EQ(image->pixels[1], 0x00FFFFFFu);
    SetCursor(made);
    EXPECT_EQ(GetCursor(), made);

    // A 2 by 2 picture needs four pixels, and one is given.
    EXPECT_EQ(LoadCursorImage({2, 2, {}, {0xFF000000}}), Cursor::None) << "pixels missing";
    EXPECT_EQ(LoadCursorImage({}), Cursor::None);
    EXPECT_EQ(FindCursorImage(Cursor::Arrow), nullptr);
}

} // namespace
