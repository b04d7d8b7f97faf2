// The "Add Text Object" and "Add WinText Object" dialogs, driven headless: what they show of the
// prototype, what OK writes into it, the alignment and on-screen rules for the edits, and the
// refusal of an empty text.
#include "commands/text_dialog_hook.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/text_dialog_fields.h"
#include "dialogs/text_object_dialog.h"
#include "dialogs/text_style_dialog.h"

#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "engine/foundation/window_system_fixture.h"
#include "entities/entity_strings.h"
#include "entities/text.h"
#include "entities/text_creation.h"
#include "entities/window_text.h"
#include "foundation/lang_tables.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"

#include <cmath>

namespace text_object_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace tid = text_object_id;

namespace {

class TextObjectDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterDialogStrings();
        RegisterEntityStrings();
        // The defaults have to be in place before the model space is used, and the tests also
        // count on the active text style being there.
        drawing.InitDefaults();
        // The prototype is added to the model space. The fixture keeps only a plain pointer and
        // never deletes it, so it must not be used beyond the drawing.
        text = AddText(*drawing.ModelSpace(), true);
        ASSERT_NE(text, nullptr);
    }
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }
    // Clicks take effect when the dialog's loop runs again: what follows them goes in the next step.
    bool Open(KxDbTextEntity& prototype, std::vector<platform::DialogScriptStep> steps)
    {
        // Scripts are found by dialog template, so the one registered must be the one the dialog
        // will open: KxDbText has its own, and other text entities get the WinText one.
        const bool single = dynamic_cast<KxDbText*>(&prototype) != nullptr;
        platform::ScriptDialog(single ? kTextObjectTemplate : kWinTextObjectTemplate, std::move(steps));
        // The fixture's onScreen is passed each time, so what one run leaves in it is what the
        // next run starts with.
        return TextObjectDialog(nullptr, &drawing, prototype, onScreen);
    }
    // Asks the platform directly, which gives null for a control the template lacks. The WinText
    // test relies on that.
    static platform::Window* Item(DialogDriver& d, int item) { return platform::GetDialogItem(d.Dialog(), item); }
    static bool Enabled(DialogDriver& d, int item) { return platform::IsEnabled(Item(d, item)); }
    static bool Checked(DialogDriver& d, int item) { return platform::GetButtonCheck(Item(d, item)) == 1; }
    static std::u16string Text(DialogDriver& d, int item) { return platform::GetDialogItemText(d.Dialog(), item); }

    KxDbDrawing drawing;
    KxDbText* text = nullptr;
    KxTextOnScreen onScreen;
    platform::ScriptedMessageBoxes boxes;
    // Declared after boxes because it refers to it: members are destroyed in reverse order, so the
    // service is withdrawn before the scripted boxes go.
    platform::ScopedService<platform::MessageBoxes> useBoxes{boxes};
};

TEST_F(TextObjectDialogTest, ShowsThePrototypeAndOkWritesTheStyleValuesItShowed)
{
    KxDbTextStyle* style = static_cast<KxDbTextStyle*>(drawing.TextStyles().Active());
    ASSERT_NE(style, nullptr);
    text->height = 0; // by style
    text->SetPosition({12.5, -3});
    text->SetZ(4);
    text->SetAlignment(kTextRightCenter);
    text->SetText(u"Borne");
    text->SetUpsideDown(true);
    // The order is point, height, angle. Point and angle are ticked, so their edits are expected
    // to be disabled and the height edit enabled.
    onScreen = {true, false, true};
    EXPECT_TRUE(Open(*text, {[&](DialogDriver& d) {
        EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"New Text object");
        EXPECT_EQ(Text(d, tid::TextLabel), u"Text contents :");
        EXPECT_EQ(Text(d, tid::PointOnScreen), u"Specify on-screen");
        EXPECT_EQ(Text(d, tid::Text), u"Borne");
        EXPECT_EQ(Text(d, tid::X), u"12.5");
        EXPECT_EQ(Text(d, tid::Y), u"-3.0");
        EXPECT_EQ(Text(d, tid::Z), u"4.0");
        EXPECT_EQ(Text(d, tid::Height), u"2.5") << "the style's height for a height of 0";
        EXPECT_EQ(Text(d, tid::Width), u"1.0");
        EXPECT_EQ(Text(d, tid::Oblique), u"0.0");
        EXPECT_TRUE(Checked(d, tid::PointOnScreen));
        EXPECT_FALSE(Checked(d, tid::HeightOnScreen));
        EXPECT_TRUE(Checked(d, tid::AngleOnScreen));
        EXPECT_TRUE(Checked(d, tid::UpsideDown));
        EXPECT_FALSE(Checked(d, tid::Backward));
        EXPECT_EQ(platform::ComboGetCount(Item(d, tid::Align)), 11);
        // Entry 5 is the sixth, Right Center. The whole order of the list is checked in
        // EachAlignmentEntryGivesItsCode.
        EXPECT_EQ(platform::ComboGetCurSel(Item(d, tid::Align)), 5);
        EXPECT_EQ(platform::ComboGetText(Item(d, tid::Align), 9), u"Aligned");
        EXPECT_EQ(platform::ComboGetText(Item(d, tid::Style), platform::ComboGetCurSel(Item(d, tid::Style))),
                  style->Name());
        // What is given on screen is not typed here.
        EXPECT_FALSE(Enabled(d, tid::X));
        EXPECT_TRUE(Enabled(d, tid::Height));
        EXPECT_FALSE(Enabled(d, tid::Angle));
        d.Click(platform::kIdOk);
    }}));
    // The prototype went in with a height of 0, meaning the style's height. OK writes the 2.5 that
    // was shown, so the text now has a height of its own and no longer follows the style.
    EXPECT_EQ(text->height, 2.5);
    // The point's edits were disabled, yet the prototype keeps its position after OK.
    EXPECT_EQ(text->position.x, 12.5);
    EXPECT_EQ(text->Z(), 4);
    EXPECT_EQ(text->alignment, kTextRightCenter);
    EXPECT_EQ(text->genFlags & kTextUpsideDown, kTextUpsideDown);
}

// The combo's entries in order.
std::vector<std::u16string> Entries(platform::Window* list)
{
    std::vector<std::u16string> entries;
    for (int i = 0; i < platform::ComboGetCount(list); ++i)
        entries.push_back(platform::ComboGetText(list, i));
    return entries;
}

TEST_F(TextObjectDialogTest, TheDotsButtonOpensTheStylesManagerAndRefillsTheListInTableOrder)
{
    drawing.TextStyles().Add(u"alpha", u"");
    // Sorted after the addition, so that the index the test reads takes in the new style at its
    // place.
    drawing.TextStyles().Sort();
    std::vector<std::u16string> tableOrder;
    // Reads the names through the table's index, the order the combo must follow. It is called
    // again after the manager has added a style, because the expected list is then out of date.
    const auto readTableOrder = [&] {
        tableOrder.clear();
        for (int i = 0; i < drawing.TextStyles().IndexCount(); ++i)
            tableOrder.push_back(drawing.TextStyles().IndexAt(i)->Name());
    };
    readTableOrder();
    bool managed = false;
    KxDbTextWin* win = AddTextWin(*drawing.ModelSpace(), true);
    ASSERT_NE(win, nullptr);
    // Both prototypes need a text, since OK refuses an empty one and the dialog would stay open.
    text->SetText(u"Borne");
    win->SetText(u"Borne");
    for (KxDbTextEntity* prototype : {static_cast<KxDbTextEntity*>(text), static_cast<KxDbTextEntity*>(win)}) {
        managed = false;
        // The styles manager runs inside the text dialog, so its script is registered before that
        // dialog opens. It adds one style and closes, and the flag proves that it was really
        // opened.
        platform::ScriptDialog(kTextStyleTemplate, {[&](DialogDriver& m) {
                                   managed = true;
                                   m.Click(text_style_id::New);
                                   m.Click(text_style_id::Ok);
                               }});
        const size_t before = drawing.TextStyles().Count();
        EXPECT_TRUE(Open(*prototype,
                         {[&](DialogDriver& d) {
                              EXPECT_TRUE(Enabled(d, tid::StyleManager));
                              EXPECT_EQ(Entries(Item(d, tid::Style)), tableOrder);
                              // The list is checked only in the next step, when the manager has
                              // closed and the combo has been filled again.
                              d.Click(tid::StyleManager);
                          },
                          [&](DialogDriver& d) {
                              EXPECT_TRUE(managed);
                              ASSERT_EQ(size_t(drawing.TextStyles().Count()), before + 1);
                              readTableOrder();
                              EXPECT_EQ(Entries(Item(d, tid::Style)), tableOrder);
                              // The prototype's style stays the selected one.
                              EXPECT_EQ(ChosenTextStyle(Item(d, tid::Style), &drawing), prototype->Style());
                              d.Click(platform::kIdOk);
                          }}));
    }
}

TEST_F(TextObjectDialogTest, OkTakesEveryTypedField)
{
    drawing.units.aunits = 2; // grads
    EXPECT_TRUE(Open(*text,
                     {[&](DialogDriver& d) {
                          // The boxes are cleared in a step of their own, because the edits they
                          // govern must be enabled before anything is typed into them.
                          d.Check(tid::PointOnScreen, false);
                          d.Check(tid::HeightOnScreen, false);
                          d.Check(tid::AngleOnScreen, false);
                      },
                      [&](DialogDriver& d) {
                          d.Type(tid::Text, u"Équerre à 45°");
                          d.Type(tid::X, u"100.25");
                          d.Type(tid::Y, u"-7");
                          d.Type(tid::Z, u"1.5");
                          d.Type(tid::Height, u"3.75");
                          d.Type(tid::Angle, u"50");
                          d.Type(tid::Width, u"0.8");
                          d.Type(tid::Oblique, u"15");
                          d.Check(tid::Backward, true);
                          d.Click(platform::kIdOk);
                      }}));
    EXPECT_EQ(text->Text(), u"Équerre à 45°");
    EXPECT_EQ(text->position.x, 100.25);
    EXPECT_EQ(text->position.y, -7);
    EXPECT_EQ(text->Z(), 1.5);
    EXPECT_EQ(text->height, 3.75);
    // The angle is read in the drawing's units: 200 grads make a half turn, so 50 / 200 of pi is
    // pi / 4.
    EXPECT_NEAR(text->rotation, M_PI / 4, 1e-12) << "50 grads";
    EXPECT_EQ(text->widthFactor, 0.8);
    // The obliquing angle is taken in degrees even though the drawing is set to grads: 15 means 15
    // * pi / 180.
    EXPECT_NEAR(text->oblique, 15 * M_PI / 180, 1e-12);
    EXPECT_EQ(text->genFlags & kTextBackward, kTextBackward);
    EXPECT_FALSE(onScreen.point);
    EXPECT_FALSE(onScreen.height);
    EXPECT_FALSE(onScreen.angle);

    // Values the setters refuse leave the prototype's.
    EXPECT_TRUE(Open(*text, {[&](DialogDriver& d) {
        d.Type(tid::Height, u"-2");
        d.Type(tid::Width, u"abc");
        d.Type(tid::Oblique, u"80");
        d.Click(platform::kIdOk);
    }}));
    EXPECT_EQ(text->height, 3.75);
    EXPECT_EQ(text->widthFactor, 0.8);
    EXPECT_NEAR(text->oblique, 15 * M_PI / 180, 1e-12);
}

TEST_F(TextObjectDialogTest, EachAlignmentEntryGivesItsCode)
{
    // The position in this array is the combo's index, so the order must match the entries: index
    // 4 is kTextCenter and index 9 is kTextAligned.
    const int codes[] = {kTextLeftBottom, kTextCenterBottom, kTextRightBottom, kTextLeftCenter,
                         kTextCenter,     kTextRightCenter,  kTextLeftTop,     kTextCenterTop,
                         kTextRightTop,   kTextAligned,      kTextFit};
    for (int index = 0; index < 11; ++index) {
        EXPECT_TRUE(Open(*text, {[&](DialogDriver& d) {
            // A text is typed in each pass because OK refuses an empty one. The same prototype is
            // used throughout, so every pass starts from the alignment the previous one wrote.
            d.Type(tid::Text, u"T");
            d.Choose(tid::Align, index);
            d.Click(platform::kIdOk);
        }}));
        EXPECT_EQ(text->alignment, codes[index]) << index;
    }
}

TEST_F(TextObjectDialogTest, AlignedAndFitTakeTheirEditsAway)
{
    // The height starts as given on screen, so that choosing Aligned has a tick to take away.
    onScreen = {false, true, false};
    EXPECT_FALSE(Open(*text,
                      {[&](DialogDriver& d) {
                           d.Choose(tid::Align, 9); // Aligned: the height follows from the baseline
                           EXPECT_FALSE(Enabled(d, tid::Height));
                           EXPECT_FALSE(Checked(d, tid::HeightOnScreen));
                           // The flag in the caller's structure is cleared with the choice itself,
                           // without waiting for OK.
                           EXPECT_FALSE(onScreen.height);
                           EXPECT_TRUE(Enabled(d, tid::Width));
                           d.Choose(tid::Align, 10); // Fit
                           EXPECT_FALSE(Enabled(d, tid::Width));
                           // The height edit is enabled again because Aligned had also cleared its
                           // on-screen tick. Under Fit it is the width that follows from the
                           // baseline.
                           EXPECT_TRUE(Enabled(d, tid::Height));
                           d.Check(tid::HeightOnScreen, true);
                       },
                       [&](DialogDriver& d) {
                           EXPECT_FALSE(Enabled(d, tid::Height)) << "its on-screen box is ticked";
                           d.Choose(tid::Align, 0); // Left Bottom
                           EXPECT_TRUE(Enabled(d, tid::Width));
                           // Left Bottom allows both edits, but the height stays disabled by its
                           // tick: an edit is enabled only when both the alignment and its
                           // on-screen box permit it.
                           EXPECT_FALSE(Enabled(d, tid::Height));
                           d.Click(platform::kIdCancel);
                       }}));
    // The alignment was taken at once, as chosen; the caller discards a cancelled prototype.
    EXPECT_EQ(text->alignment, kTextLeftBottom);
    // The tick set under Fit is still in the caller's flags after the cancel, so a caller must not
    // expect these to be restored.
    EXPECT_TRUE(onScreen.height);
}

TEST_F(TextObjectDialogTest, AnEmptyTextIsRefusedAndTheDialogStaysOpen)
{
    // One answer is queued for each expected refusal, the empty text and the one made only of
    // tabs.
    boxes.Answer(platform::MessageAnswer::Ok);
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_TRUE(Open(*text, {[&](DialogDriver& d) {
        for (std::u16string_view empty : {u"", u"\t\t"}) {
            d.Type(tid::Text, empty);
            d.Click(platform::kIdOk);
        }
        d.Type(tid::Text, u"Puits");
        d.Click(platform::kIdOk);
    }}));
    // Exactly two boxes, so the third OK, with a real text, was accepted without a message. The
    // caption of each box is the title of the dialog.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Text string is empty");
    EXPECT_EQ(boxes.Shown()[0].caption, u"New Text object");
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(text->Text(), u"Puits");
}

TEST_F(TextObjectDialogTest, TheWinTextDialogHasNoObliquingNorFlags)
{
    KxDbTextWin* win = AddTextWin(*drawing.ModelSpace(), true);
    ASSERT_NE(win, nullptr);
    onScreen = {false, false, false};
    EXPECT_TRUE(Open(*win, {[&](DialogDriver& d) {
        EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"New WinText object");
        // These controls are missing from the WinText template altogether, not just disabled, so
        // code shared by both dialogs must cope with a null item.
        for (int item : {tid::Oblique, tid::ObliqueLabel, tid::UpsideDown, tid::Backward})
            EXPECT_EQ(Item(d, item), nullptr) << item;
        d.Type(tid::Text, u"Nord");
        d.Type(tid::Height, u"4");
        // Entry 4 is Center here too: both dialogs use the same alignment order.
        d.Choose(tid::Align, 4);
        d.Click(platform::kIdOk);
    }}));
    EXPECT_EQ(win->Text(), u"Nord");
    EXPECT_EQ(win->height, 4);
    EXPECT_EQ(win->alignment, kTextCenter);
    // Cancel answers false.
    EXPECT_FALSE(Open(*win, {[&](DialogDriver& d) { d.Click(platform::kIdCancel); }}));
}

} // namespace
} // namespace text_object_dialog_test
