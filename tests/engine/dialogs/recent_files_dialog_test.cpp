// The recent-files dialog: the message for an empty list, the details and preview of the selected
// file, the refusal of files no reader takes, and what each way out answers.
#include "dialogs/dialog_strings.h"
#include "dialogs/recent_files_dialog.h"
#include "foundation/engine_icons.h"
#include "platform/ui/icon.h"

#include "database/recent_files.h"
#include "drawing_file_writer.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/app_name.h"
#include "foundation/engine_settings.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/list_box.h"
#include "platform/ui/paint.h"
#include "scratch_folder.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace recent_files_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace id = recent_files_id;

namespace {

// Runs the recent-files dialog with scripted steps and checks what it shows, what it answers and
// which settings it leaves behind. SetUp lists three files: a drawing with a known colour, a text
// file of known size and time, and a name with no file behind it. The steps given to ScriptDialog
// act while RecentFilesDialog is open, so a script has to be in place before the call. Message
// boxes go to a scripted service, whose answers are likewise queued beforehand.
std::u16string Text(DialogDriver& d, int item)
{
    return platform::GetDialogItemText(d.Dialog(), item);
}

// How many pixels of the list's row show exactly the colour.
int PixelsOfColour(DialogDriver& d, int row, platform::Color colour)
{
    // Counts on the list being unscrolled, as row n is taken to start at n times the row height.
    // The loop also stops at the bottom of the surface, so a row that is partly cut off is counted
    // as far as it shows.
    const auto surface = platform::GetWindowSurface(d.Item(id::List));
    const int height = platform::ListGetItemHeight(d.Item(id::List));
    int count = 0;
    for (int y = row * height; y < (row + 1) * height && y < surface->Height(); ++y)
        for (int x = 0; x < surface->Width(); ++x)
            count += surface->PixelAt(x, y) == colour;
    return count;
}

class RecentFilesDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterDialogStrings();
        // The service in use before is kept, because TearDown has to put it back before the
        // scripted one is destroyed with the fixture.
        previousBoxes = platform::InstallService(&boxes);
        // The file time below is given in UTC while the dialog shows local time; fixing the zone
        // makes 04:05 appear as 04h05min on any machine.
        setenv("TZ", "UTC", 1);
        tzset();
        WriteDrawing(scratch.WidePath("plan.kxd"), platform::Rgb(0, 128, 0));
        // 2560 bytes are 2560 / 1024 = 2.5 Kb, which shows that the size keeps one decimal.
        scratch.Write("texte.kxt", std::string(2560, 'x'));
        using namespace std::chrono;
        std::filesystem::last_write_time(
            scratch.Path("texte.kxt"),
            file_clock::from_sys(sys_seconds{sys_days{year{2021} / 3 / 2} + hours{4} + minutes{5}}));
        // The list is most recent first.
        for (const char* name : {"gone.kxd", "texte.kxt", "plan.kxd"})
            AddRecentFile(scratch.WidePath(name));
    }
    void TearDown() override
    {
        platform::InstallService(previousBoxes);
        unsetenv("TZ");
        tzset();
        WindowSystemTest::TearDown();
        // Empties the recent list and the settings that the test changed, so the next test starts
        // afresh.
        ResetEngineContext();
    }
    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = nullptr;
    ScratchFolder scratch;
};

TEST_F(RecentFilesDialogTest, EmptyListIsReportedInsteadOfTheDialog)
{
    // Drops the three files that SetUp listed; the dialog strings are then registered again for
    // the new context.
    ResetEngineContext();
    RegisterDialogStrings();
    boxes.Answer(platform::MessageAnswer::Ok);
    // A marker that shows the result is left untouched when the list is empty.
    std::u16string result = u"kept";
    EXPECT_EQ(RecentFilesDialog(result, nullptr), recent_files_result::EmptyList);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Recent Files List is empty");
    EXPECT_EQ(boxes.Shown()[0].caption, GetAppNames().appName);
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(result, u"kept");
}

TEST_F(RecentFilesDialogTest, ShowsTheSelectedFileAndOpensOnlyWhatAReaderTakes)
{
    // Queued for the refusal message that the first OK brings up.
    boxes.Answer(platform::MessageAnswer::Ok);
    // Two steps are needed because the first OK is refused: the dialog stays open and the second
    // step goes on from there.
    platform::ScriptDialog(kRecentFilesTemplate,
                           {[&](DialogDriver& d) {
                                EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Recent Files List");
                                EXPECT_EQ(Text(d, id::Browse), u"Browse...");
                                EXPECT_EQ(platform::GetWindowIcon(d.Dialog(), platform::IconSize::Small),
                                          EngineIcon(platform::IconSize::Small));
                                EXPECT_EQ(Text(d, id::ShowAtStart), u"Show at startup");
                                EXPECT_EQ(platform::ListGetCurSel(d.Item(id::List)), 0);
                                EXPECT_EQ(Text(d, id::FullName), scratch.WidePath("plan.kxd"));
                                const auto preview = platform::GetWindowSurface(d.Item(id::Preview));
                                // The preview is checked by its middle pixel, which must have the
                                // colour the drawing was written with.
                                EXPECT_EQ(preview->PixelAt(preview->Width() / 2, preview->Height() / 2),
                                          platform::Rgb(0, 128, 0));
                                // The text form has no reader: its name is grey.
                                EXPECT_GT(PixelsOfColour(d, 1, platform::Rgb(180, 160, 160)), 0);
                                // Row 2 is the file that does not exist, yet its name is not grey:
                                // the colour follows the kind of file, not whether it is there.
                                EXPECT_EQ(PixelsOfColour(d, 2, platform::Rgb(180, 160, 160)), 0);
                                d.Choose(id::List, 1);
                                // Day before month: the file is dated 2 March.
                                EXPECT_EQ(Text(d, id::Date), u"02/03/2021  04h05min");
                                EXPECT_EQ(Text(d, id::Size), u"2.5 Kb");
                                EXPECT_EQ(Text(d, id::FullName), scratch.WidePath("texte.kxt"));
                                d.Click(platform::kIdOk);
                            },
                            [&](DialogDriver& d) {
                                ASSERT_EQ(boxes.Shown().size(), 1u) << "refused, the dialog stays open";
                                EXPECT_EQ(boxes.Shown()[0].text, u"Plugin for this filetype is not exist or disabled");
                                d.Choose(id::List, 2);
                                EXPECT_EQ(Text(d, id::Date), u"00/00/0000  00h00min") << "a file that is gone";
                                EXPECT_EQ(Text(d, id::Size), u"0.0 Kb");
                                // Back to the drawing, the one entry here that OK accepts, so this
                                // click closes the dialog.
                                d.Choose(id::List, 0);
                                d.Click(platform::kIdOk);
                            }});
    std::u16string result;
    EXPECT_EQ(RecentFilesDialog(result, nullptr), recent_files_result::Ok);
    EXPECT_EQ(result, scratch.WidePath("plan.kxd"));
}

TEST_F(RecentFilesDialogTest, EachWayOutAnswersAndKeepsShowAtStartup)
{
    struct Case {
        const char* way;
        std::function<void(DialogDriver&)> leave;
        int answer;
    };
    // Cancel and the close box are told apart by their answers, although both leave without a
    // choice.
    const Case cases[] = {
        {"browse", [](DialogDriver& d) { d.Click(id::Browse); }, recent_files_result::Browse},
        {"new", [](DialogDriver& d) { d.Click(id::New); }, recent_files_result::New},
        {"cancel", [](DialogDriver& d) { d.Click(platform::kIdCancel); }, recent_files_result::Cancel},
        {"close box", [](DialogDriver& d) { d.Close(); }, recent_files_result::Closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Read in each pass, because the pass before has flipped the setting.
        const bool before = CurrentSettings().showRecentAtStart;
        // The step refers to locals of this pass; that works because the dialog runs and ends
        // within the same pass.
        platform::ScriptDialog(kRecentFilesTemplate, {[&](DialogDriver& d) {
                                   d.Check(id::ShowAtStart, !before);
                                   c.leave(d);
                               }});
        std::u16string result;
        EXPECT_EQ(RecentFilesDialog(result, nullptr), c.answer);
        EXPECT_EQ(result, u"");
        // The check box counts on each of these ways out, Cancel and the close box included.
        EXPECT_EQ(CurrentSettings().showRecentAtStart, !before);
    }
}

} // namespace

}  // namespace recent_files_dialog_test
