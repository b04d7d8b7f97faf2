#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/core/unanswered_input.h"

#include <gtest/gtest.h>

using platform::MessageAnswer;
using platform::MessageBoxRequest;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

MessageBoxRequest Question(std::u16string text)
{
    return {nullptr, std::move(text), u"Kadrix", MessageIcon::Question, MessageButtons::YesNo};
}

} // namespace

TEST(MessageBoxes, ScriptedAnswersComeBackInOrderAndEveryBoxIsRecorded)
{
    platform::ScriptedMessageBoxes boxes;
    // ShowMessageBox reaches these boxes only while this object lives, so it has to stay in scope
    // for all the calls below.
    platform::ScopedService use(boxes);
    boxes.Answer(MessageAnswer::Yes);
    boxes.Answer(MessageAnswer::No);
    boxes.Answer(MessageAnswer::Ok);

    EXPECT_EQ(platform::ShowMessageBox(Question(u"Close Block Editor?")), MessageAnswer::Yes);
    EXPECT_EQ(platform::ShowMessageBox(Question(u"On affiche le Rapport ?")), MessageAnswer::No);
    // No buttons are named here, which gives a box with Ok alone.
    EXPECT_EQ(platform::ShowMessageBox({nullptr, u"Invalid value.", u"Kadrix", MessageIcon::Warning}),
              MessageAnswer::Ok);

    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[1].text, u"On affiche le Rapport ?");
    EXPECT_EQ(boxes.Shown()[2].icon, MessageIcon::Warning);
    EXPECT_EQ(boxes.UnusedAnswers(), 0u);
}

TEST(MessageBoxes, UnscriptedOrImpossibleAnswersAreReportedAndTheBoxIsDismissed)
{
    platform::ScriptedMessageBoxes boxes;
    std::vector<std::string> failures;
    // With a handler set, failures are collected and the test goes on; without one the first
    // failure would end the program, as the death test below shows.
    boxes.OnFailure([&](const std::string& why) { failures.push_back(why); });

    EXPECT_EQ(boxes.Show(Question(u"Layer is off. Switch it on?")), MessageAnswer::No);
    boxes.Answer(MessageAnswer::Yes); // not a button of an OK box
    EXPECT_EQ(boxes.Show({nullptr, u"Can't save file", u"Kadrix", MessageIcon::Error}), MessageAnswer::Ok);
    // This box does offer Yes, so it would have returned the Yes refused above had that stayed in
    // the queue. Cancel shows that a refused answer is used up.
    EXPECT_EQ(boxes.Show({nullptr, u"Save?", u"", MessageIcon::Question, MessageButtons::YesNoCancel}),
              MessageAnswer::Cancel);

    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[0].find("unscripted"), std::string::npos);
    EXPECT_NE(failures[0].find("Layer is off"), std::string::npos);
    EXPECT_NE(failures[1].find("not a button"), std::string::npos);
    // Boxes without a usable answer are recorded like the others.
    EXPECT_EQ(boxes.Shown().size(), 3u);
}

TEST(MessageBoxesDeathTest, AnUnscriptedBoxAbortsInsteadOfWaiting)
{
    // In this style the child process runs the test program afresh up to this test, instead of
    // going on from a bare fork, where locks held by other threads would stay locked.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService use(boxes);
    // The expected text is a regular expression, so the question mark is escaped.
    EXPECT_DEATH(platform::ShowMessageBox(Question(u"Continue?")),
                 "unscripted message box \"Kadrix\": \"Continue\\?\"");
}

TEST(MessageBoxes, WithoutADisplayABoxIsWrittenOutAndDismissed)
{
    platform::ConsoleMessageBoxes boxes;
    testing::internal::CaptureStderr();
    const MessageAnswer error = boxes.Show({nullptr, u"Error: not Kadrix drawing", u"Kadrix", MessageIcon::Error});
    const MessageAnswer question = boxes.Show(Question(u"Fermer ?"));
    const MessageAnswer save =
        boxes.Show({nullptr, u"Enregistrer ?", u"Veldra", MessageIcon::Question, MessageButtons::YesNoCancel});
    // Each box becomes one line of title, colon and text. The capture ends here, before the
    // answers are checked.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Kadrix: Error: not Kadrix drawing\nKadrix: Fermer ?\nVeldra: Enregistrer ?\n");
    EXPECT_EQ(error, MessageAnswer::Ok);
    EXPECT_EQ(question, MessageAnswer::No);
    EXPECT_EQ(save, MessageAnswer::Cancel) << "nothing is thrown away on a guess";
}

TEST(MessageBoxes, AnswersOfferedByEachButtonSet)
{
    struct Case {
        MessageButtons buttons;
        MessageAnswer answer;
        bool offered;
    };
    // YesNo has no Cancel, which is why dismissing it has to answer No. The answers for all items
    // belong to YesNoToAll alone among the sets tried, and that set has no Cancel either.
    const Case cases[] = {
        {MessageButtons::Ok, MessageAnswer::Ok, true},
        {MessageButtons::Ok, MessageAnswer::Cancel, false},
        {MessageButtons::OkCancel, MessageAnswer::Cancel, true},
        {MessageButtons::OkCancel, MessageAnswer::Yes, false},
        {MessageButtons::YesNo, MessageAnswer::No, true},
        {MessageButtons::YesNo, MessageAnswer::Cancel, false},
        {MessageButtons::YesNoCancel, MessageAnswer::Cancel, true},
        {MessageButtons::YesNoCancel, MessageAnswer::Ok, false},
        {MessageButtons::YesNoCancel, MessageAnswer::YesToAll, false},
        {MessageButtons::YesNoToAll, MessageAnswer::YesToAll, true},
        {MessageButtons::YesNoToAll, MessageAnswer::NoToAll, true},
        {MessageButtons::YesNoToAll, MessageAnswer::No, true},
        {MessageButtons::YesNoToAll, MessageAnswer::Cancel, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::OffersAnswer(c.buttons, c.answer), c.offered)
            << static_cast<int>(c.buttons) << " " << static_cast<int>(c.answer);
}
