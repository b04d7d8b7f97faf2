// The "Block Definition" dialog, driven headless: what it shows of the request and the selection,
// the checks OK makes with their messages, a name chosen from the list, the on-screen answers and
// the preview of the selection.
#include "dialogs/block_def_dialog.h"
#include "dialogs/dialog_strings.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "drawing_dialog_fixture.h"
#include "engine/api/Kadrix.h"
#include "entities/block_making.h"
#include "entities/block_ref.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/utf.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/paint.h"

#include <set>

namespace block_def_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace bid = block_def_dialog_id;

// Drives the block definition dialog over the fixture's drawing, with scripted steps for the user
// and queued answers for its message boxes. Run queues the steps and calls CreateBlockDialog,
// which takes its start values from request and writes the outcome back there. The answer tells
// more than OK or Cancel: picking a point or selecting objects also ends the dialog, with an
// answer of its own. The selection lives in model space and request in the fixture, so a test with
// several runs must reset whichever of the two it does not want carried over.
class BlockDefDialogTest : public DrawingDialogTest {
protected:
    void SetUp() override
    {
        DrawingDialogTest::SetUp();
        // Gives each test the default request, which a test then changes before its first run.
        request.Init();
    }
    KxDbBlock& Model() { return *drawing.ModelSpace(); }
    // A block of one line with its base point and description.
    KxDbBlock* AddBlock(std::u16string_view name, double baseX)
    {
        KxDbBlock* block = drawing.Blocks().Add(nullptr, name);
        // Y and Z are fixed at 2 and 3, so a base point taken from a block can be told from a
        // request left at zero.
        block->SetBasePoint(baseX, 2, 3);
        block->SetDescription(u"kept " + std::u16string(name));
        AddLinePts(*block, {0, 0}, {1, 1});
        return block;
    }
    void SelectLines(int count)
    {
        // Line i runs from (0, i) to (10, i + 5), so no two coincide. Each is added to the current
        // selection, so a caller that wants these lines alone calls Unselect first.
        for (int i = 0; i < count; ++i)
            Model().SelectEnt(*AddLinePts(Model(), {0, double(i)}, {10, double(i) + 5}), true);
    }
    KxBlockDefAnswer Run(std::vector<platform::DialogScriptStep> steps)
    {
        // The steps must be waiting before CreateBlockDialog is called, since that call lasts
        // until one of them ends the dialog.
        platform::ScriptDialog(kBlockDefTemplate, std::move(steps));
        return CreateBlockDialog(Model(), &drawing, nullptr, request);
    }
    static std::u16string Text(DialogDriver& d, int item) { return platform::GetDialogItemText(d.Dialog(), item); }
    static int Checked(DialogDriver& d, int item) { return platform::GetButtonCheck(d.Item(item)); }

    KxBlockDefRequest request;
};

// In French the count reads right for one object as for several.
TEST_F(BlockDefDialogTest, TheFrenchCountReadsRightForOneObject)
{
    ASSERT_EQ(kxStrFileLoad(nullptr), 1);
    // The empty u"" literal in front makes the joined literal UTF-16, which works only while the
    // macro expands to a plain string literal.
    ASSERT_EQ(kxStrFileLoad(u"" FRENCH_LANGUAGE_FILE), 1);
    SelectLines(1);
    // Copied out of the step so that the comparison can wait until the language has been put back.
    std::u16string count;
    Run({[&](DialogDriver& d) {
        count = Text(d, bid::Count);
        d.Click(platform::kIdCancel);
    }});
    // The other tests expect English texts, so the French strings must be gone before this one
    // ends. A fatal check between the dialog and this call would return early and leave them
    // loaded.
    kxStrFileLoad(nullptr);
    EXPECT_EQ(count, u"Objets choisis : 1");
}

TEST_F(BlockDefDialogTest, ShowsTheRequestAndTheSelectionAndOkTakesWhatWasTyped)
{
    // Added before Anchor but expected after it, which shows that the list is sorted by name and
    // not in order of creation.
    AddBlock(u"TREE", 0);
    AddBlock(u"*HIDDEN", 0);
    AddBlock(u"GONE", 0)->SetTemporary(true);
    AddBlock(u"Anchor", 0);
    SelectLines(2);
    // No block has this name, so the edit must show the requested name even though the list has no
    // such entry.
    request.name = u"well";
    request.basePoint = CGePoint3{1.5, -2, 0.25};
    // Starts on Delete so that the click on Retain has something to change: the two boxes exclude
    // each other.
    request.objectsMode = KxBlockDefRequest::kDelete;
    request.description = u"old";
    EXPECT_EQ(Run({[](DialogDriver& d) {
                       EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Block Definition");
                       platform::Window* names = d.Item(bid::Name);
                       ASSERT_EQ(platform::ComboGetCount(names), 2) << "neither hidden nor deleted blocks";
                       EXPECT_EQ(platform::ComboGetText(names, 0), u"Anchor");
                       EXPECT_EQ(platform::ComboGetText(names, 1), u"TREE");
                       EXPECT_EQ(Text(d, bid::Name), u"well");
                       EXPECT_EQ(Text(d, bid::X), u"1.5000");
                       EXPECT_EQ(Text(d, bid::Y), u"-2.0000");
                       EXPECT_EQ(Text(d, bid::Z), u"0.2500");
                       EXPECT_EQ(Text(d, bid::Description), u"old");
                       EXPECT_EQ(Text(d, bid::Count), u"2 objects selected");
                       EXPECT_EQ(Text(d, bid::PickPoint), u"Pick point");
                       EXPECT_EQ(Checked(d, bid::Delete), 1);
                       EXPECT_EQ(Checked(d, bid::Convert), 0);
                       d.Click(bid::Retain);
                   },
                   [](DialogDriver& d) {
                       EXPECT_EQ(Checked(d, bid::Retain), 1);
                       EXPECT_EQ(Checked(d, bid::Delete), 0);
                       d.Type(bid::Name, u"MANHOLE");
                       d.Type(bid::X, u"12.5");
                       // Replaces a Y of -2, so the 0 expected below shows that unreadable text
                       // does not keep the old value. Z is left alone and survives the trip
                       // through its text, 0.2500, as 0.25.
                       d.Type(bid::Y, u"east");
                       d.Type(bid::Description, u"Cover 600");
                       d.Click(platform::kIdOk);
                   }}),
              KxBlockDefAnswer::Confirmed);
    // A new name and a selection that is not empty give OK nothing to ask or refuse.
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(request.name, u"MANHOLE");
    EXPECT_EQ(request.basePoint.x, 12.5);
    EXPECT_EQ(request.basePoint.y, 0) << "text that does not scan reads as 0";
    EXPECT_EQ(request.basePoint.z, 0.25);
    EXPECT_EQ(request.description, u"Cover 600");
    EXPECT_EQ(request.objectsMode, KxBlockDefRequest::kRetain);
    EXPECT_EQ(request.block, nullptr) << "a new name redefines nothing";
}

TEST_F(BlockDefDialogTest, OkRefusesWhatCannotMakeABlockAndStaysOpen)
{
    KxDbBlock* tree = AddBlock(u"TREE", 0);
    // A reference to TREE is part of the selection: redefining TREE from it would insert itself.
    KxDbBlockRef* reference = AddBlockRefAt(Model(), {5, 5}, 1, 1, 0, tree);
    // Each row gets one check further: empty name, empty selection, redefinition declined,
    // redefinition accepted but self-referencing. The last row therefore needs two answers and two
    // texts. "tree" and "Tree" both find TREE, so names match whatever their case, and the message
    // repeats the name as typed.
    const struct {
        const char16_t* name;
        bool select;
        std::vector<platform::MessageAnswer> answers;
        std::vector<std::u16string> texts;
    } cases[] = {
        {u"", false, {platform::MessageAnswer::Ok}, {u"You must specify a block name"}},
        {u"POST", false, {platform::MessageAnswer::Ok}, {u"Nothing selected for block\n\"POST\""}},
        {u"tree",
         true,
         {platform::MessageAnswer::No},
         {u"Block \"tree\" already exist.\n Do you want to redefine it?"}},
        {u"Tree",
         true,
         {platform::MessageAnswer::Yes, platform::MessageAnswer::Ok},
         {u"Block \"Tree\" already exist.\n Do you want to redefine it?", u"Block \"Tree\" references itself."}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(test.name));
        // Drops what the row before selected, so that select alone decides whether the reference
        // is chosen.
        Model().Unselect();
        if (test.select)
            Model().SelectEnt(*reference, true);
        for (platform::MessageAnswer answer : test.answers)
            boxes.Answer(answer);
        // The boxes shown pile up over the rows, so each row reads from its own start: the last
        // one begins at 3 and checks entries 3 and 4.
        const size_t before = boxes.Shown().size();
        const std::u16string name = test.name;
        // The Cancel step is reached only if OK was refused; an accepted OK would have answered
        // Confirmed.
        EXPECT_EQ(Run({[name](DialogDriver& d) {
                           d.Type(bid::Name, name);
                           d.Click(platform::kIdOk);
                       },
                       [](DialogDriver& d) { d.Click(platform::kIdCancel); }}),
                  KxBlockDefAnswer::Cancelled);
        ASSERT_EQ(boxes.Shown().size() - before, test.texts.size());
        for (size_t i = 0; i < test.texts.size(); ++i) {
            const platform::MessageBoxRequest& shown = boxes.Shown()[before + i];
            EXPECT_EQ(shown.text, test.texts[i]);
            EXPECT_EQ(shown.icon, platform::MessageIcon::Warning);
        }
    }
    // Every queued answer was used, so no question was skipped.
    EXPECT_EQ(boxes.UnusedAnswers(), 0u);

    // Yes without a reference to the block in the selection redefines it.
    Model().Unselect();
    // Only a plain line is selected now, so TREE would not contain itself.
    SelectLines(1);
    boxes.Answer(platform::MessageAnswer::Yes);
    EXPECT_EQ(Run({[](DialogDriver& d) {
                  d.Type(bid::Name, u"TREE");
                  d.Click(platform::kIdOk);
              }}),
              KxBlockDefAnswer::Confirmed);
    // The existing block is handed back as the one to redefine, where a new name leaves this null.
    EXPECT_EQ(request.block, tree);
}

TEST_F(BlockDefDialogTest, AChosenBlockGivesItsDescriptionAndWithoutSelectionItsBasePoint)
{
    KxDbBlock* tree = AddBlock(u"TREE", 7);
    // Without a selection the chosen block's base point (7, 2, 3) is taken over; with one, the
    // request's own point stays at zero. The description is taken over both times.
    for (const bool withSelection : {false, true}) {
        SCOPED_TRACE(withSelection);
        Model().Unselect();
        if (withSelection)
            SelectLines(1);
        // Without this the second round would start from the base point 7 left by the first, and
        // its expected 0 would fail.
        request.Init();
        EXPECT_EQ(Run({[](DialogDriver& d) { d.ChooseText(bid::Name, u"TREE"); },
                       [withSelection](DialogDriver& d) {
                           EXPECT_EQ(Text(d, bid::Description), u"kept TREE");
                           EXPECT_EQ(Text(d, bid::X), withSelection ? u"0.0000" : u"7.0000");
                           EXPECT_EQ(Text(d, bid::Z), withSelection ? u"0.0000" : u"3.0000");
                           // Leaves the dialog with its own answer, yet the fields must already be
                           // in request, so that the caller can open the dialog again from them.
                           d.Click(bid::PickPoint);
                       }}),
                  KxBlockDefAnswer::PickPoint);
        EXPECT_EQ(request.name, u"TREE");
        EXPECT_EQ(request.block, tree);
        EXPECT_EQ(request.basePoint.x, withSelection ? 0 : 7);
        EXPECT_EQ(request.description, u"kept TREE");
    }
    // Request is not reset here and still holds TREE from the loop, so the null block below shows
    // that typing a new name lets go of the earlier choice.
    EXPECT_EQ(Run({[](DialogDriver& d) {
                  d.Type(bid::Name, u"fresh");
                  d.Type(bid::Z, u"4");
                  d.Click(bid::SelectObjects);
              }}),
              KxBlockDefAnswer::SelectObjects);
    EXPECT_EQ(request.name, u"fresh");
    EXPECT_EQ(request.basePoint.z, 4);
    EXPECT_EQ(request.block, nullptr);
    // Closing the window counts as Cancel.
    EXPECT_EQ(Run({[](DialogDriver& d) { d.Close(); }}), KxBlockDefAnswer::Cancelled);
}

TEST_F(BlockDefDialogTest, ThePreviewShowsTheSelection)
{
    // Counts the distinct colours in the preview. The update comes first so that the control has
    // painted before its pixels are read, and a margin of 3 pixels on each side keeps the edge out
    // of the count. Without a surface the loop does not run and the result is 0.
    auto colours = [](DialogDriver& d) {
        platform::UpdateWindow(d.Item(bid::Preview));
        std::set<platform::Color> seen;
        const auto surface = platform::GetWindowSurface(d.Item(bid::Preview));
        for (int y = 3; surface && y < surface->Height() - 3; ++y)
            for (int x = 3; x < surface->Width() - 3; ++x)
                seen.insert(surface->PixelAt(x, y));
        return seen.size();
    };
    size_t empty = 0;
    Run({[&](DialogDriver& d) {
        empty = colours(d);
        d.Click(platform::kIdCancel);
    }});
    SelectLines(3);
    Run({[&](DialogDriver& d) {
        EXPECT_GT(colours(d), empty) << "the lines are drawn over the background";
        d.Click(platform::kIdCancel);
    }});
    // An empty preview is one flat background colour. Asking for exactly 1 also catches a missing
    // surface, which would give 0 and make the comparison above too easy to pass.
    EXPECT_EQ(empty, 1u);
}

} // namespace block_def_dialog_test
