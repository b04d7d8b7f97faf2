// IMAGE with its dialogs scripted: PNG, JPEG and BMP pictures placed at their size at the chosen
// resolution, the corner and the size picked on screen, a picture that cannot be read refused with
// a message, and the runs that end without an image.
#include "builtin_command_fixture.h"
#include "commands/image_command.h"
#include "commands/image_dialog_hooks.h"
#include "database/image.h"
#include "database/image_table.h"
#include "entities/image_ref.h"
#include "foundation/image_library.h"
#include "foundation/vy_dib.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/utf.h"
#include "scratch_folder.h"

#include <fstream>
#include <functional>

namespace image_command_test {

using namespace kx;
using namespace kx::test;

// Runs the IMAGE command with both of its dialogs replaced by hooks that answer from one shared
// script. A test sets the manager's answer, the insert parameters and the confirmation, then
// starts the command; the manager hook answers first and the insert hook then fills the
// parameters. Whatever the parameters leave open is picked by scripted clicks while the command
// runs. SetUp resets the script and registers the hooks, and TearDown takes them out again, so no
// test inherits another's answers.
struct ImageDialogsScript {
    int managerAnswer = 17;
    bool confirm = true;
    std::function<void(KxImageInsertParams&)> fill;
    int managerOpened = 0;
};

ImageDialogsScript& Dialogs()
{
    static ImageDialogsScript script;
    return script;
}

class ImageCommandTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        Dialogs() = ImageDialogsScript();
        KxDialogSlot<KxImagesDialog>::Register([](platform::Window*, KxDbDrawing&, int& result) {
            ++Dialogs().managerOpened;
            result = Dialogs().managerAnswer;
            return true;
        });
        KxDialogSlot<KxInsertImageDialog>::Register([](KxDbDrawing*, platform::Window*, KxImageInsertParams& params) {
            // Calling an empty std::function throws, so without a fill the parameters stay as the
            // command passed them.
            if (Dialogs().fill)
                Dialogs().fill(params);
            return Dialogs().confirm;
        });
    }
    void TearDown() override
    {
        UnloadImageLibrary();
        KxDialogSlot<KxImagesDialog>::Register(nullptr);
        KxDialogSlot<KxInsertImageDialog>::Register(nullptr);
        BuiltInCommandTest::TearDown();
    }
    // A grey picture of that size written as the file, made the drawing's active image.
    KxDbImage* PictureFile(const std::string& file, int width, int height)
    {
        CVyDib picture;
        EXPECT_TRUE(picture.Create(width, height, 24));
        const std::u16string path = scratch.WidePath(file);
        EXPECT_TRUE(picture.SaveFile(path)) << file;
        return ActiveImage(path);
    }
    KxDbImage* ActiveImage(const std::u16string& path)
    {
        KxDbImage* image = drawing.Images().Add(u"", path);
        EXPECT_NE(image, nullptr);
        if (image)
            image->MakeActive();
        return image;
    }
    static void Given(double x, double y, bool scale, double dpi = 300)
    {
        // Copies the arguments, because the lambda runs only later, inside ExecCommand, when Given
        // has returned.
        Dialogs().fill = [=](KxImageInsertParams& params) {
            params.pointGiven = true;
            params.x = x;
            params.y = y;
            params.scaleGiven = scale;
            params.dpi = dpi;
        };
    }
    std::vector<KxDbImageRef*> Images() { return LiveOfType<KxDbImageRef>(kEntImageRef); }

    ScratchFolder scratch;
};

TEST_F(ImageCommandTest, PicturesArePlacedAtTheirSizeAtTheResolution)
{
    ASSERT_TRUE(LoadImageLibrary()) << "PNG and JPEG are read through the image library";
    const struct {
        const char* file;
        int width, height;
        double dpi;
        // Expected size is pixels * 25.4 / dpi: 600 pixels at 300 dpi give 50.8 and 254 pixels at
        // 127 dpi give 50.8, while at 25.4 dpi one pixel is one unit.
        double units[2];
    } cases[] = {
        {"survey.png", 600, 300, 300, {50.8, 25.4}},
        {"photo.jpg", 254, 100, 127, {50.8, 20}},
        {"scan.bmp", 100, 200, 25.4, {100, 200}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file);
        KxDbImage* image = PictureFile(test.file, test.width, test.height);
        ASSERT_EQ(image->Width(), test.width);
        Given(5, 6, true, test.dpi);
        // Steps from earlier cases stay on the stack, so each case checks for one more rather than
        // for a fixed count.
        const int before = UndoSteps();
        window->ExecCommand(KxCmd_IMAGE::kId, 0);
        ASSERT_FALSE(Images().empty());
        const KxDbImageRef& made = *Images().back();
        EXPECT_EQ(made.Image(), image);
        EXPECT_NEAR(made.width, test.units[0], 1e-9);
        EXPECT_NEAR(made.height, test.units[1], 1e-9);
        EXPECT_EQ(made.position.x, 5);
        EXPECT_EQ(UndoSteps(), before + 1);
    }
    EXPECT_EQ(AddEntityEvents(), 3);
}

TEST_F(ImageCommandTest, TheCornerAndTheSizeArePickedOnScreen)
{
    PictureFile("survey.bmp", 600, 300);
    // The size box 80 wide and 16 high: the width is the larger fit, 80 by 40.
    Dialogs().fill = [](KxImageInsertParams& params) {
        params.pointGiven = false;
        params.scaleGiven = false;
    };
    // The steps must be queued before ExecCommand, since they are run while the command waits for
    // input.
    Script({[&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify insertion point");
                Click(10, 10);
            },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify image size");
                // In line with the corner: ignored.
                Click(10, 60);
            },
            [&] { Click(90, 26); }});
    window->ExecCommand(KxCmd_IMAGE::kId, 0);
    auto images = Images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NEAR(images[0]->position.x, 10, 0.2);
    // From (10, 10) to (90, 26) the box is 80 by 16. Its height alone would give a width of 32 for
    // this 2:1 picture, so the 80 wins.
    EXPECT_NEAR(images[0]->width, 80, 0.3);
    EXPECT_NEAR(images[0]->height, images[0]->width / 2, 1e-9);
    auto* command = static_cast<KxCmd_IMAGE*>(window->FindCommandById(KxCmd_IMAGE::kId));
    ASSERT_NE(command, nullptr);
    // 600 pixels over 80 units is 25.4 * 600 / 80 = 190.5 dpi.
    EXPECT_NEAR(command->params.dpi, 25.4 * 600 / 80, 1) << "kept for the next run";

    // A box toward the lower left gives the same size, still up and to the right of the corner.
    Given(50, 50, false);
    // The corner comes from the dialog, so one click is enough. The box is 20 by 4; the height
    // would give only 8 wide, so the picture is 20 by 10.
    Script({[&] { Click(30, 46); }});
    window->ExecCommand(KxCmd_IMAGE::kId, 0);
    images = Images();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1]->position.x, 50);
    EXPECT_NEAR(images[1]->width, 20, 0.3);
    EXPECT_NEAR(images[1]->height, 10, 0.2);
}

TEST_F(ImageCommandTest, APictureThatCannotBeReadIsNamedAndNothingIsMade)
{
    platform::ScriptedMessageBoxes boxes;
    platform::InstallService(&boxes);
    boxes.Answer(platform::MessageAnswer::Ok);
    const std::u16string damaged = scratch.WidePath("damaged.bmp");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the command reads it. It has the BMP signature but no valid header after it.
    std::ofstream(scratch.Path("damaged.bmp")) << "BM not a picture";
    ActiveImage(damaged);
    Given(5, 5, true);
    window->ExecCommand(KxCmd_IMAGE::kId, 0);
    // Taken out before the ASSERT below, which can return early, and before boxes goes out of
    // scope; otherwise the installed pointer would dangle.
    platform::InstallService(static_cast<platform::MessageBoxes*>(nullptr));
    EXPECT_TRUE(Images().empty());
    EXPECT_EQ(UndoSteps(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Can't open file\n" + damaged);
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
}

TEST_F(ImageCommandTest, ClosingTheManagerOrCancellingTheDialogPlacesNothing)
{
    PictureFile("survey.bmp", 60, 30);
    Given(5, 5, true);
    // Answer 2 ends the run at the manager, although the insert dialog would have confirmed.
    Dialogs().managerAnswer = 2;
    window->ExecCommand(KxCmd_IMAGE::kId, 0);
    Dialogs().managerAnswer = 17;
    Dialogs().confirm = false;
    window->ExecCommand(KxCmd_IMAGE::kId, 0);
    // A right click while the corner is asked.
    Dialogs().confirm = true;
    Dialogs().fill = [](KxImageInsertParams& params) { params.pointGiven = false; };
    Script({[&] { RightClick(); }});
    window->ExecCommand(KxCmd_IMAGE::kId, 0);
    // One opening per run: refused at the manager, cancelled in the insert dialog, and left by the
    // right click.
    EXPECT_EQ(Dialogs().managerOpened, 3);
    EXPECT_TRUE(Images().empty());
    EXPECT_EQ(AddEntityEvents(), 0);
}

} // namespace image_command_test
