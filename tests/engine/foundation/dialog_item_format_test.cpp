/*
 * Checks formatting values into a dialog item and scanning its text back as a real, an integer or
 * a string. The fixture registers a form with a single edit and creates a dialog from it. One test
 * formats into that edit and compares its text; the others fill it through Show and scan it with
 * different targets and length limits.
 */
#include "foundation/dialog_item_format.h"

#include "window_system_fixture.h"

#include "platform/ui/controls.h"

using namespace kx;

namespace {

constexpr int kField = 10;

class DialogItemFormatTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        platform::DialogTemplate form;
        form.width = 120;
        form.height = 40;
        form.controls = {{platform::control_class::Edit, u"", kField, 4, 4, 100, 12}};
        platform::RegisterDialogTemplate(u"FieldForm", form);
        dialog = platform::CreateDialog(
            u"FieldForm", nullptr, [](auto...) -> std::intptr_t { return 0; }, 0, false);
        ASSERT_NE(dialog, nullptr);
    }
    void Show(std::u16string_view text) { platform::SetDialogItemText(dialog, kField, text); }

    platform::Window* dialog = nullptr;
};

TEST_F(DialogItemFormatTest, SetFormatsTheArgumentsIntoTheItem)
{
    EXPECT_TRUE(SetDlgItemFormat(dialog, kField, u"%s: %.3lf m (%d)", {u"Longueur", 12.5, 3}));
    EXPECT_EQ(platform::GetDialogItemText(dialog, kField), u"Longueur: 12.500 m (3)");
    // An empty result answers false but is still written: it replaces the text the line above
    // left.
    EXPECT_FALSE(SetDlgItemFormat(dialog, kField, u"%s", {u""}));
    EXPECT_EQ(platform::GetDialogItemText(dialog, kField), u"");
    // Five characters over the limit are cut off, and the call still counts as a success.
    EXPECT_TRUE(SetDlgItemFormat(dialog, kField, u"%s", {std::u16string(kMaxDialogItemText + 5, u'x')}));
    EXPECT_EQ(platform::GetDialogItemText(dialog, kField).size(), kMaxDialogItemText);
}

TEST_F(DialogItemFormatTest, NumbersScanFromTheStartAndGarbageGivesZero)
{
    struct Case {
        std::u16string text;
        bool scans;
        double real;
        int integer;
    };
    // The integer scan stops where the integer ends, so "  -3e2 m" gives -3 while the real scan
    // gives -300; values above the int range give INT_MAX.
    const Case cases[] = {
        {u"12.75", true, 12.75, 12},
        {u"  -3e2 m", true, -300, -3},
        {u"abc", false, 0, 0},
        {u"", false, 0, 0},
        {u"99999999999", true, 99999999999.0, INT_MAX},
        // Only the first 11 characters are read.
        {u"1234567890123", true, 12345678901.0, INT_MAX},
    };
    for (const Case& c : cases) {
        Show(c.text);
        // Both start at 7, so a zero after a failed scan shows that the call wrote it.
        double real = 7;
        int integer = 7;
        EXPECT_EQ(GetDlgItemFormat(real, 11, dialog, kField), c.scans) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(real, c.real);
        EXPECT_EQ(GetDlgItemFormat(integer, 11, dialog, kField), c.scans);
        EXPECT_EQ(integer, c.integer);
    }
}

TEST_F(DialogItemFormatTest, TextIsTakenWholeUpToTheLimit)
{
    Show(u"  deux mots ");
    std::u16string text;
    EXPECT_TRUE(GetDlgItemFormat(text, 100, dialog, kField));
    EXPECT_EQ(text, u"  deux mots ");
    // Leading blanks count towards the limit: two blanks and "deux" make six.
    EXPECT_TRUE(GetDlgItemFormat(text, 6, dialog, kField));
    EXPECT_EQ(text, u"  deux");
}

} // namespace
