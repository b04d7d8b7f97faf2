// The four-answer box: its texts, where it opens, and the answer of each way to leave it.
#include "dialogs/yes_no_all_dialog.h"

#include "dialogs/dialog_strings.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/engine_icons.h"
#include "foundation/lang_tables.h"
#include "platform/ui/icon.h"

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace yes_no_all_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace id = yes_no_all_id;

namespace {

class YesNoAllDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterDialogStrings();
    }
};

TEST_F(YesNoAllDialogTest, ShowsTheGivenTextsCentredOnTheRectangle)
{
    // The entry is dereferenced unchecked, so it has to exist already, which is why SetUp
    // registers the strings first. Only this text is changed, before the dialog opens: the other
    // button must keep "Yes to All" while this one shows the new words.
    FindLangString(CurrentLangTable(), u"DG_NOTOALL")->SetText(u"Non pour tous");
    const platform::Rect owner{100, 50, 700, 450};
    // Queued before the call below, which returns only once the step has left the dialog. The
    // rectangle can be captured by reference because it outlives that call.
    platform::ScriptDialog(kYesNoAllTemplate, {[&owner](DialogDriver& d) {
                               const platform::Rect r = platform::GetWindowRect(d.Dialog());
                               // The rectangle is 600 by 400, so a dialog of 300 by 150 would open
                               // at left 100 + 150 = 250 and top 50 + 125 = 175.
                               EXPECT_EQ(r.left, owner.left + (owner.Width() - r.Width()) / 2);
                               EXPECT_EQ(r.top, owner.top + (owner.Height() - r.Height()) / 2);
                               EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Purge");
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::Message), u"Delete %s?")
                                   << "the message is shown as given";
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::YesToAll), u"Yes to All");
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::NoToAll), u"Non pour tous");
                               EXPECT_EQ(platform::GetWindowIcon(d.Dialog(), platform::IconSize::Big),
                                         EngineIcon(platform::IconSize::Big));
                               d.Click(id::No);
                           }});
    EXPECT_EQ(YesNoAllDialog(nullptr, u"Purge", u"Delete %s?", owner), id::No);
}

TEST_F(YesNoAllDialogTest, AnswersTheButtonPressedOrSixteenWhenClosed)
{
    struct Case {
        std::function<void(DialogDriver&)> leave;
        int answer;
    };
    // Return stands for Yes, and Escape gives the same answer as closing the window. The plain No
    // button is left out because the test above already leaves through it.
    const Case cases[] = {
        {[](DialogDriver& d) { d.Click(id::Yes); }, id::Yes},
        {[](DialogDriver& d) { d.Click(id::YesToAll); }, id::YesToAll},
        {[](DialogDriver& d) { d.Click(id::NoToAll); }, id::NoToAll},
        {[](DialogDriver& d) { d.Press(platform::key::Return); }, id::Yes},
        {[](DialogDriver& d) { d.Close(); }, id::Closed},
        {[](DialogDriver& d) { d.Press(platform::key::Escape); }, id::Closed},
    };
    for (const Case& c : cases) {
        platform::ScriptDialog(kYesNoAllTemplate, {c.leave});
        // Empty title and message are accepted, as is a null owner window, since the position
        // comes from the rectangle.
        EXPECT_EQ(YesNoAllDialog(nullptr, u"", u"", {0, 0, 800, 600}), c.answer);
    }
}

} // namespace

}  // namespace yes_no_all_dialog_test
