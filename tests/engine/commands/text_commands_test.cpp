// TEXT and WTEXT driven by a scripted text dialog, clicks, typed values, right clicks and Escape.
#include "builtin_command_fixture.h"
#include "commands/text_commands.h"
#include "commands/text_dialog_hook.h"
#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_font.h"
#include "database/text_style_table.h"
#include "entities/text.h"
#include "entities/window_text.h"
#include "foundation/builtin_fonts.h"
#include "foundation/engine_context.h"
#include "foundation/lang_tables.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include <cmath>
#include <deque>
#include <functional>

namespace kx::test::text_commands_test {

// One opening of the text dialog: it edits the prototype and the choices, and confirms or cancels.
using DialogAnswer = std::function<bool(KxDbTextEntity&, KxTextOnScreen&)>;

struct TextDialogScript {
    std::deque<DialogAnswer> answers;
    std::vector<std::u16string> shownStrings;
    std::vector<KxTextOnScreen> shownChoices;
};

TextDialogScript& TextDialog()
{
    static TextDialogScript script;
    return script;
}

// Confirms with the string at (10, 20), height 2, rotation 0 and the on-screen choices given.
DialogAnswer Confirm(std::u16string string, KxTextOnScreen choices)
{
    return [string, choices](KxDbTextEntity& text, KxTextOnScreen& onScreen) {
        if (auto* single = dynamic_cast<KxDbText*>(&text)) {
            single->SetText(string);
            single->SetPosition({10, 20});
            single->SetHeight(2);
            single->SetAngle(0);
        } else if (auto* win = dynamic_cast<KxDbTextWin*>(&text)) {
            win->SetText(string);
            win->SetPosition({10, 20});
            win->SetHeight(2);
            win->SetAngle(0);
        }
        onScreen = choices;
        return true;
    };
}

DialogAnswer CancelDialog()
{
    return [](KxDbTextEntity&, KxTextOnScreen&) { return false; };
}

constexpr KxTextOnScreen kNone{false, false, false};

class TextCommandTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        TextDialog() = TextDialogScript();
        KxDialogSlot<KxTextObjectDialog>::Register(
            [](platform::Window*, KxDbDrawing*, KxDbTextEntity& text, KxTextOnScreen& onScreen) {
                TextDialogScript& recorded = TextDialog();
                recorded.shownStrings.push_back(text.Text());
                recorded.shownChoices.push_back(onScreen);
                if (recorded.answers.empty())
                    return false;
                DialogAnswer answer = recorded.answers.front();
                recorded.answers.pop_front();
                return answer(text, onScreen);
            });
    }
    void TearDown() override
    {
        KxDialogSlot<KxTextObjectDialog>::Register(nullptr);
        FontLookups().isTrueType = IsTrueTypeFont;
        BuiltInCommandTest::TearDown();
    }
    // Starts the command with the dialog's answer, then runs the steps while it waits.
    void Run(DialogAnswer answer, std::vector<std::function<void()>> steps = {}, int id = KxCmd_TEXT::kId)
    {
        TextDialog().answers.push_back(std::move(answer));
        escaped = RunThrough(id, 0, std::move(steps));
    }
    bool escaped = false;
    static std::u16string CursorPrompt(std::u16string_view key)
    {
        return u" TEXT: " + std::u16string(GetLangText(key)) + u" ";
    }
    std::vector<KxDbText*> Texts() { return LiveOfType<KxDbText>(kEntText); }
};

TEST_F(TextCommandTest, EachOnScreenChoiceIsTakenByClicksInTurn)
{
    struct Case {
        const char* name;
        KxTextOnScreen choices;
        std::vector<CGePoint> clicks;
        CGePoint position;
        double height;
        double rotation;
    };
    const Case cases[] = {
        {"nothing on screen", kNone, {}, {10, 20}, 2, 0},
        {"point", {true, false, false}, {{30, 40}}, {30, 40}, 2, 0},
        {"point and height", {true, true, false}, {{30, 40}, {30, 45}}, {30, 40}, 5, 0},
        // The rubber band starts at the dialog's point.
        {"angle", {false, false, true}, {{10, 30}}, {10, 20}, 2, M_PI / 2},
        {"all three", {true, true, true}, {{30, 40}, {33, 44}, {20, 40}}, {30, 40}, 5, M_PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model()->Clear(nullptr);
        const int undoBefore = UndoSteps();
        AddEntityEvents() = 0;
        std::vector<std::function<void()>> steps;
        for (const CGePoint& click : c.clicks)
            steps.push_back([this, click] {
                EXPECT_EQ(AddEntityEvents(), 0) << "nothing is announced before the last value";
                Click(click.x, click.y);
            });
        Run(Confirm(u"Borne 12", c.choices), steps);
        EXPECT_FALSE(escaped);
        ASSERT_EQ(Texts().size(), 1u);
        const KxDbText& text = *Texts()[0];
        EXPECT_EQ(text.Text(), u"Borne 12");
        // Clicks land on whole pixels.
        EXPECT_NEAR(text.position.x, c.position.x, 0.2);
        EXPECT_NEAR(text.position.y, c.position.y, 0.2);
        EXPECT_NEAR(text.height, c.height, 0.2);
        EXPECT_NEAR(text.rotation, c.rotation, 0.02);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoBefore + 1);
    }
}

TEST_F(TextCommandTest, TypedValuesAtEachStep)
{
    struct Case {
        const char* name;
        KxTextOnScreen choices;
        std::vector<std::u16string> typed;
        bool finished;
        CGePoint position;
        double height;
        double rotation;
        int angleUnit = 0;
    };
    const Case cases[] = {
        {"a typed point", {true, false, false}, {u"40,50"}, true, {40, 50}, 2, 0},
        {"words at the point step are ignored", {true, false, false}, {u"abc", u""}, false, {10, 20}, 2, 0},
        {"height then angle", {false, true, true}, {u"7.5", u"45"}, true, {10, 20}, 7.5, M_PI / 4},
        // A height not above 0 keeps the dialog's, and the run moves on.
        {"zero height", {false, true, false}, {u"0"}, true, {10, 20}, 2, 0},
        {"empty height then empty angle", {false, true, true}, {u"", u""}, true, {10, 20}, 2, 0},
        {"a leading number", {false, true, false}, {u"3m"}, true, {10, 20}, 3, 0},
        {"100 grads", {false, false, true}, {u"100"}, true, {10, 20}, 2, M_PI / 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model()->Clear(nullptr);
        drawing.units.aunits = c.angleUnit;
        std::vector<std::function<void()>> steps;
        for (const std::u16string& line : c.typed)
            steps.push_back([this, line] { Type(line); });
        Run(Confirm(u"Repère", c.choices), steps);
        EXPECT_EQ(escaped, !c.finished);
        if (!c.finished) {
            EXPECT_TRUE(Texts().empty()) << "Escape leaves nothing";
            continue;
        }
        ASSERT_EQ(Texts().size(), 1u);
        const KxDbText& text = *Texts()[0];
        EXPECT_NEAR(text.position.x, c.position.x, 1e-6);
        EXPECT_NEAR(text.position.y, c.position.y, 1e-6);
        EXPECT_NEAR(text.height, c.height, 1e-6);
        EXPECT_NEAR(text.rotation, c.rotation, 1e-6);
    }
}

TEST_F(TextCommandTest, TheTextFollowsTheCursorWithoutKeepingThePreview)
{
    Run(Confirm(u"Borne", {true, true, false}),
        {[this] {
             Send(platform::Message::MouseMove, PixelOf(60, 70));
             EXPECT_EQ(window->CursorPrompt(), CursorPrompt(u"TEXT_POINT"));
             EXPECT_EQ(AddEntityEvents(), 0) << "the text under the cursor is not announced";
         },
         [this] { Click(30, 40); },
         [this] {
             Send(platform::Message::MouseMove, PixelOf(30, 49));
             EXPECT_EQ(window->CursorPrompt(), CursorPrompt(u"TEXT_HEIGHT"));
         },
         // A refused height keeps the dialog's, not the one last shown under the cursor.
         [this] { Type(u"0"); }});
    EXPECT_FALSE(escaped);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NEAR(Texts()[0]->height, 2, 1e-9);
    EXPECT_TRUE(Texts()[0]->position.EqualsTol(CGePoint(30, 40), 1e-6));
}

TEST_F(TextCommandTest, CancelEscapeAndAReopenedDialogCancelledLeaveNothing)
{
    const bool wasModified = drawing.IsModified();
    const int undoBefore = UndoSteps();
    Run(CancelDialog());
    EXPECT_FALSE(escaped);

    Run(Confirm(u"A", {true, true, true}), {[this] { Click(30, 40); }});
    EXPECT_TRUE(escaped);

    // A right click reopens the dialog with what is still pending; Cancel there ends the run.
    Run(Confirm(u"B", {true, true, true}),
        {[this] { Click(30, 40); },
         [this] {
             TextDialog().answers.push_back(CancelDialog());
             RightClick();
         }});
    EXPECT_FALSE(escaped);
    ASSERT_EQ(TextDialog().shownChoices.size(), 4u);
    const KxTextOnScreen reopened = TextDialog().shownChoices.back();
    EXPECT_FALSE(reopened.point);
    EXPECT_TRUE(reopened.height);
    EXPECT_TRUE(reopened.angle);

    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_EQ(UndoSteps(), undoBefore);
    EXPECT_EQ(drawing.IsModified(), wasModified);
}

TEST_F(TextCommandTest, ARightClickConfirmedWithoutChoicesKeepsWhatWasGiven)
{
    Run(Confirm(u"Mur", {true, true, true}),
        {[this] { Click(30, 40); },
         [this] {
             TextDialog().answers.push_back([](KxDbTextEntity&, KxTextOnScreen& onScreen) {
                 onScreen = kNone;
                 return true;
             });
             RightClick();
         }});
    EXPECT_FALSE(escaped);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_TRUE(Texts()[0]->position.EqualsTol(CGePoint(30, 40), 1e-6)) << "the clicked point stays";
    EXPECT_EQ(AddEntityEvents(), 1);
}

TEST_F(TextCommandTest, TheNextRunStartsFromTheLastConfirmedText)
{
    Run(
        [](KxDbTextEntity& text, KxTextOnScreen& onScreen) {
            auto& single = static_cast<KxDbText&>(text);
            single.SetText(u"Clôture");
            single.SetHeight(3.5);
            single.SetAngle(0.25);
            single.SetAlignment(kTextRightTop);
            single.SetWidthFactor(0.8);
            single.SetOblique(0.2);
            single.SetBackward(true);
            onScreen = {true, false, true};
            return true;
        },
        {[this] { Click(30, 40); }, [this] { Click(40, 40); }});
    ASSERT_EQ(Texts().size(), 1u);

    // The second run's dialog opens on a text holding all of it, with the choices of the first run.
    bool shown = false;
    Run([&shown](KxDbTextEntity& text, KxTextOnScreen&) {
        auto& single = static_cast<KxDbText&>(text);
        shown = true;
        EXPECT_EQ(text.Text(), u"Clôture");
        EXPECT_EQ(text.height, 3.5);
        EXPECT_EQ(text.rotation, 0.25);
        EXPECT_EQ(single.alignment, kTextRightTop);
        EXPECT_EQ(text.widthFactor, 0.8);
        EXPECT_EQ(single.oblique, 0.2);
        EXPECT_EQ(single.genFlags & (kTextBackward | kTextUpsideDown), kTextBackward);
        return false;
    });
    EXPECT_TRUE(shown);
    const KxTextOnScreen choices = TextDialog().shownChoices.back();
    EXPECT_TRUE(choices.point);
    EXPECT_FALSE(choices.height);
    EXPECT_TRUE(choices.angle);
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(TextCommandTest, WTextNeedsATrueTypeStyle)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::MessageBoxes> useBoxes(boxes);
    boxes.Answer(platform::MessageAnswer::Ok);
    // The style draws with a stroke font; the TrueType test is what decides.
    AddBuiltInFonts();
    auto* style = static_cast<KxDbTextStyle*>(drawing.TextStyles().Active());
    ASSERT_NE(style, nullptr);
    style->BindFont();
    ASSERT_NE(style->Font(), nullptr);
    FontLookups().isTrueType = [](const KxFont&) { return false; };
    Run(Confirm(u"Nord", kNone), {}, KxCmd_WTEXT::kId);
    EXPECT_FALSE(escaped);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, std::u16string(GetLangText(u"TEXT_NOTTFONT")));
    EXPECT_TRUE(TextDialog().shownStrings.empty()) << "no dialog opens";
    EXPECT_TRUE(Live().empty());

    TextDialog().answers.clear();
    FontLookups().isTrueType = [](const KxFont&) { return true; };
    Run(Confirm(u"Nord", {true, false, false}), {[this] { Click(25, 35); }}, KxCmd_WTEXT::kId);
    const auto texts = LiveOfType<KxDbTextWin>(kEntTextWin);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text(), u"Nord");
    EXPECT_TRUE(texts[0]->position.EqualsTol(CGePoint(25, 35), 1e-6));
    EXPECT_EQ(AddEntityEvents(), 1);
}

TEST_F(TextCommandTest, TheTypedNameStartsTheCommand)
{
    TextDialog().answers.push_back(Confirm(u"Puits", kNone));
    Type(u"text");
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0]->Text(), u"Puits");
}

} // namespace kx::test::text_commands_test
