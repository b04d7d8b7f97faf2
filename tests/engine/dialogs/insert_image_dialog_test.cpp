// The "Insert Image" dialog, driven headless: what it shows of the image and the parameters, the
// two resolution fields following each other, and what OK and Cancel leave in the parameters.
#include "dialogs/insert_image_dialog.h"

#include "database/image.h"
#include "database/image_table.h"
#include "drawing_dialog_fixture.h"
#include "entities/image_insert_params.h"
#include "platform/ui/button.h"

namespace insert_image_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace iid = insert_image_id;

// Opens the image dialog on a drawing with one image and checks how its fields and the parameters
// stay in step. Run queues the script and passes the test's own params by reference, so steps and
// later checks can read what the dialog has written so far. The check boxes and the resolution
// fields write to params while the dialog is open, and closing it does not undo a changed box.
class InsertImageDialogTest : public DrawingDialogTest {
protected:
    void SetUp() override
    {
        DrawingDialogTest::SetUp();
        params.image = drawing.Images().Add2(u"Orthophoto", 60, 30, 24);
        params.image->SetFileName(u"/data/ortho.bmp");
    }
    bool Run(std::vector<platform::DialogScriptStep> steps)
    {
        platform::ScriptDialog(kInsertImageTemplate, std::move(steps));
        return InsertImageDialog(&drawing, nullptr, params);
    }
    static std::u16string Text(DialogDriver& d, int item) { return platform::GetDialogItemText(d.Dialog(), item); }
    static bool Enabled(DialogDriver& d, int item)
    {
        return platform::IsEnabled(platform::GetDialogItem(d.Dialog(), item));
    }

    KxImageInsertParams params;
};

TEST_F(InsertImageDialogTest, ShowsTheImageAndLeavesTheFieldsToTheScreenAsAsked)
{
    params.x = 1.5;
    // With pointGiven and scaleGiven left at their defaults, both on-screen boxes start out
    // checked and the fields they govern are disabled.
    EXPECT_FALSE(Run({[](DialogDriver& d) {
                          EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Insert Image");
                          EXPECT_EQ(Text(d, iid::Name), u"Orthophoto");
                          EXPECT_EQ(Text(d, iid::Path), u"/data/ortho.bmp");
                          EXPECT_EQ(Text(d, iid::X), u"1.5");
                          EXPECT_EQ(Text(d, iid::Dpi), u"300.0");
                          EXPECT_EQ(platform::GetButtonCheck(d.Item(iid::PointOnScreen)), 1);
                          EXPECT_FALSE(Enabled(d, iid::X));
                          EXPECT_FALSE(Enabled(d, iid::Dpi));
                          // Unchecking the boxes enables the fields, which the next step checks
                          // once the clicks have been handled.
                          d.Click(iid::PointOnScreen);
                          d.Click(iid::ScaleOnScreen);
                      },
                      [](DialogDriver& d) {
                          EXPECT_TRUE(Enabled(d, iid::X));
                          EXPECT_TRUE(Enabled(d, iid::Dpi));
                          d.Close();
                      }}));
    EXPECT_TRUE(params.pointGiven) << "the boxes act at once";
}

TEST_F(InsertImageDialogTest, TheResolutionFieldsFollowEachOtherWithinTheirRange)
{
    // Both flags are set so that the fields can be typed into from the first step.
    params.pointGiven = true;
    params.scaleGiven = true;
    EXPECT_TRUE(Run({[](DialogDriver& d) {
                         // The two fields differ by a factor of 25.4: 300 / 25.4 is 11.811024, and
                         // the 10 typed next gives 10 * 25.4 = 254.
                         EXPECT_EQ(Text(d, iid::PixelsPerUnit), u"11.811024");
                         d.Type(iid::PixelsPerUnit, u"10");
                     },
                     [this](DialogDriver& d) {
                         EXPECT_EQ(Text(d, iid::Dpi), u"254.0");
                         EXPECT_EQ(params.dpi, 254);
                         // A negative resolution has no counterpart to show, so the other field
                         // turns to a star and params keeps the last good value.
                         d.Type(iid::Dpi, u"-5");
                     },
                     [this](DialogDriver& d) {
                         EXPECT_EQ(Text(d, iid::PixelsPerUnit), u"*");
                         EXPECT_EQ(params.dpi, 254) << "out of range: kept";
                         // Zero is out of range too. OK still closes the dialog and takes the
                         // coordinates, but leaves the resolution at 254.
                         d.Type(iid::Dpi, u"0");
                         d.Type(iid::X, u"12");
                         d.Type(iid::Y, u"north");
                         d.Click(platform::kIdOk);
                     }}));
    EXPECT_EQ(params.dpi, 254) << "OK keeps a resolution out of range as well";
    EXPECT_EQ(params.x, 12);
    EXPECT_EQ(params.y, 0) << "text that does not scan reads as 0";
}

} // namespace insert_image_dialog_test
