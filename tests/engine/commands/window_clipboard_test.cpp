// Cut, copy and paste through the clipboard: between two drawings, between two processes, the
// marks that must not stay behind, and the failures that must leave the drawing as it was.
#include "commands/clipboard_image.h"
#include "database/block.h"
#include "database/entity.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "engine/api/kadrix_ids.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/host_events.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/ui/clipboard.h"
#include "window_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace kx::test {
namespace {

// Two drawings, each with its own window on the same host, share one clipboard. A paste into the
// second shows whether the data is complete without the first.
class ClipboardTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        // The content outlives a single process, so data left by an earlier run could otherwise be
        // pasted here.
        platform::ResetClipboard();
        other.InitDefaults();
        otherWindow = std::make_unique<KxWindow>(host, 0, 0, 640, 480, 0);
        otherWindow->SelectView(other.Views().FirstView(), false);
    }
    void TearDown() override
    {
        // The second window goes first, while its drawing and the host window it was created on
        // still exist.
        otherWindow.reset();
        platform::ResetClipboard();
        DrawingWindowTest::TearDown();
    }
    // A line on a layer of its own, selected.
    KxDbLine* SelectedLine(const CGePoint& start, const CGePoint& end)
    {
        // The layer exists only in the first drawing, so finding it in the other one proves that
        // it travelled with the line.
        KxDbLayer* roads = drawing.Layers().Add(u"Roads", 0x80000003, nullptr, 0, false, true);
        KxDbLine* line = AddLinePts(*window->GetBlock(), start, end);
        line->SetLayer(roads);
        window->GetBlock()->SelectEnt(*line, true);
        return line;
    }
    static std::vector<KxDbEntity*> Live(const KxDbBlock& block)
    {
        // Erased entities stay in the block's list, so counting without this test would include
        // lines that were cut.
        std::vector<KxDbEntity*> live;
        for (KxDbEntity* e = block.FirstEntity(); e; e = e->NextEntity())
            if (!e->IsErased())
                live.push_back(e);
        return live;
    }

    KxDbDrawing other;
    std::unique_ptr<KxWindow> otherWindow;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

TEST_F(ClipboardTest, CopyPastesIntoAnotherDrawingWithTheLayerSelectedAndZoomedTo)
{
    // Far from the origin, so the zoom check below can tell a view moved to the line from one left
    // where it was.
    KxDbLine* line = SelectedLine({1000, 2000}, {1010, 2005});
    EXPECT_FALSE(window->ClipboardHasData());
    EXPECT_TRUE(window->ExecCommand(kxCmdClipboardCopy, 0));
    EXPECT_TRUE(window->ClipboardHasData());
    // The copy empties the selection and leaves no mark on the live drawing.
    EXPECT_EQ(window->GetBlock()->Selection().Count(), 0);
    // Copying marks the entity and the block while it works. If a mark stayed behind, it would be
    // on the original after the copy.
    EXPECT_FALSE(line->HasFlag(kEntFlagClipboard));
    EXPECT_EQ(window->GetBlock()->Flags() & kBlockFlag8, 0u);
    EXPECT_FALSE(line->IsErased());

    ASSERT_TRUE(otherWindow->PasteClipboard(nullptr));
    KxDbBlock& target = *otherWindow->GetBlock();
    const std::vector<KxDbEntity*> pasted = Live(target);
    ASSERT_EQ(pasted.size(), 1u);
    auto* copy = static_cast<KxDbLine*>(pasted[0]);
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_FALSE(copy->HasFlag(kEntFlagClipboard));
    EXPECT_EQ(copy->x1, 1000);
    EXPECT_EQ(copy->y1, 2000);
    EXPECT_EQ(copy->x2, 1010);
    EXPECT_EQ(copy->y2, 2005);
    ASSERT_NE(copy->Layer(), nullptr);
    EXPECT_EQ(copy->Layer()->Name(), u"Roads");
    // The layer has to belong to the receiving drawing. A pointer into the first one would break
    // when that drawing goes.
    EXPECT_EQ(copy->Layer()->Drawing(), &other);
    const CGeRect& shown = other.Views().FirstView()->State().visibleWindow;
    EXPECT_LE(shown.x1, 1000);
    EXPECT_GE(shown.x2, 1010);
    EXPECT_LE(shown.y1, 2000);
    EXPECT_GE(shown.y2, 2005);
    EXPECT_LT(shown.x2 - shown.x1, 100); // zoomed to the line, not left at the default window

    // The data stays: a second paste gives a second line.
    CGePoint corner;
    // With a point passed in, the paste reports the lower left corner of what came: the line from
    // (1000, 2000) to (1010, 2005) gives (1000, 2000).
    ASSERT_TRUE(otherWindow->PasteClipboard(&corner));
    EXPECT_EQ(Live(target).size(), 2u);
    // Only the newest line is selected, as the second paste first drops the selection left by the
    // first.
    EXPECT_EQ(target.Selection().Count(), 1);
    EXPECT_NEAR(corner.x, 1000, 1e-9);
    EXPECT_NEAR(corner.y, 2000, 1e-9);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ClipboardTest, CutErasesTheSelectionOnceTheDataIsOnTheClipboard)
{
    KxDbLine* line = SelectedLine({0, 0}, {10, 0});
    EXPECT_TRUE(window->ExecCommand(kxCmdClipboardCut, 0));
    EXPECT_TRUE(line->IsErased());
    EXPECT_EQ(window->GetBlock()->Selection().Count(), 0);
    ASSERT_TRUE(window->PasteClipboard(nullptr));
    // The cut line is still in the list as erased, so the one live entity is the pasted one.
    EXPECT_EQ(Live(*window->GetBlock()).size(), 1u);
}

int progressCalls = 0;
// A host that takes the clipboard away while the image is being written.
void CloseClipboardOnWrite(void*, int stage, int, const char16_t*)
{
    // Only calls of stage 2 are counted, because the second condition runs only if the first
    // holds. At the second such call the clipboard is closed under the writer.
    if (stage == 2 && ++progressCalls == 2)
        platform::CloseClipboard();
}

// Erasing has to wait until the data has been written. If it came first, a failed write would lose
// the line from both places.
TEST_F(ClipboardTest, ACutWhoseWriteFailedErasesNothing)
{
    KxDbLine* line = SelectedLine({0, 0}, {10, 0});
    // The counter outlives a test, and a leftover count would miss the second call.
    progressCalls = 0;
    RegisterHostEvent<HostEvent::FioProgress>(&CloseClipboardOnWrite);
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_FALSE(window->CopyToClipboard(true));
    RegisterHostEvent<HostEvent::FioProgress>(nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Can't write data to clipboard");
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_FALSE(line->IsErased());
    // The line keeps its selection as well, so the user can simply try the cut again.
    EXPECT_TRUE(line->IsSelected());
    EXPECT_FALSE(line->HasFlag(kEntFlagClipboard));
    EXPECT_FALSE(window->ClipboardHasData());
}

// A return code of 1 tells the caller that the host refuses the erasing.
void VetoErase(void*)
{
    SetEventReturnCode(1);
}

// The veto concerns the erasing alone: the data is on the clipboard and the call succeeds, so the
// cut turns into a copy.
TEST_F(ClipboardTest, TheHostMayKeepAnEntityFromACut)
{
    KxDbLine* line = SelectedLine({0, 0}, {10, 0});
    RegisterHostEvent<HostEvent::EntErase>(&VetoErase);
    EXPECT_TRUE(window->CopyToClipboard(true));
    RegisterHostEvent<HostEvent::EntErase>(nullptr);
    EXPECT_FALSE(line->IsErased());
    EXPECT_TRUE(window->ClipboardHasData());
}

TEST_F(ClipboardTest, CopyRefusesWithoutSelectionOrWithABusyClipboard)
{
    EXPECT_FALSE(window->CopyToClipboard(false));
    KxDbLine* line = SelectedLine({0, 0}, {10, 0});
    // While the host holds the clipboard open, neither the cut nor the paste can open it. Both
    // give up before anything changes, and without a message.
    ASSERT_TRUE(platform::OpenClipboard(host));
    EXPECT_FALSE(window->CopyToClipboard(true));
    EXPECT_FALSE(line->IsErased());
    EXPECT_TRUE(line->IsSelected());
    EXPECT_FALSE(window->ClipboardHasData());
    EXPECT_FALSE(window->PasteClipboard(nullptr));
    platform::CloseClipboard();
    EXPECT_TRUE(boxes.Shown().empty());
}

// Two ways for a paste to find nothing: no drawing data at all, and data in the right format that
// can't be read.
TEST_F(ClipboardTest, PasteTellsWhyNothingCame)
{
    struct Case {
        const char* what;
        std::function<void()> fill;
        std::u16string lastBox;
    };
    const std::vector<Case> cases = {
        {"text only", [] { platform::SetClipboardText(nullptr, u"10,20"); }, u"Clipboard don't contain objects"},
        {"not a drawing",
         [] {
             platform::OpenClipboard(nullptr);
             platform::MemoryBlock* block = platform::AllocMemoryBlock(40);
             // The 35 characters go in without a closing zero and fit in the 40 bytes.
             std::memcpy(block->Lock(), "garbage that is not a drawing image", 35);
             block->Unlock();
             // Put under the drawing format, the bytes get past the question whether there is
             // data, and the failure comes from reading them.
             platform::SetClipboardData(ClipboardFormat(), block);
             platform::CloseClipboard();
         },
         u"Can't read data from clipboard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fill();
        // A paste may show more than one box before it gives up. Three answers leave room for
        // that, and only the last text is compared.
        for (int i = 0; i < 3; ++i)
            boxes.Answer(platform::MessageAnswer::Ok);
        // The list of boxes goes on growing from case to case, so each case compares with the
        // count it started from.
        const size_t before = boxes.Shown().size();
        EXPECT_FALSE(otherWindow->PasteClipboard(nullptr));
        ASSERT_GT(boxes.Shown().size(), before);
        EXPECT_EQ(boxes.Shown().back().text, c.lastBox);
        EXPECT_TRUE(Live(*otherWindow->GetBlock()).empty());
        // False means that the clipboard was not open any more. A paste that left it open after a
        // failure would lock others out.
        EXPECT_FALSE(platform::CloseClipboard()); // the paste closed it
    }
}

// Run only as the child of the test below (it is disabled otherwise): copies a selected line on a
// layer of its own and ends at once, leaving the clipboard's content to the session.
TEST_F(ClipboardTest, DISABLED_CopyInAnotherProcess)
{
    SelectedLine({5, 6}, {7, 8});
    const bool copied = window->CopyToClipboard(false);
    // The result goes to the parent as the exit code: 0 only if the copy succeeded and no check
    // failed.
    std::_Exit(copied && !HasFailure() ? 0 : 1); // a teardown would reset the clipboard
}

// The second process shares no memory with this one, so a paste that relied on pointers into the
// source drawing would fail here.
TEST_F(ClipboardTest, DataCopiedInAnotherProcessPastesHere)
{
    EXPECT_FALSE(otherWindow->ClipboardHasData());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Starts the same test program again with just the disabled test, so the child builds its
        // own drawing and window and uses nothing inherited from the fork.
        execl("/proc/self/exe", "child", "--gtest_filter=ClipboardTest.DISABLED_CopyInAnotherProcess",
              "--gtest_also_run_disabled_tests", "--gtest_brief=1", static_cast<char*>(nullptr));
        // Reached only if the start failed. The code 127 then fails the parent's check, and _exit
        // ends the child without running the parent's exit handlers a second time.
        _exit(127);
    }
    int status = 0;
    // Waiting for the child's end makes sure that the copy is finished before the paste looks for
    // it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_TRUE(otherWindow->ClipboardHasData());
    ASSERT_TRUE(otherWindow->PasteClipboard(nullptr));
    const std::vector<KxDbEntity*> pasted = Live(*otherWindow->GetBlock());
    ASSERT_EQ(pasted.size(), 1u);
    // The child's line ran from (5, 6) to (7, 8), so these are its end point.
    EXPECT_EQ(static_cast<KxDbLine*>(pasted[0])->x2, 7);
    EXPECT_EQ(static_cast<KxDbLine*>(pasted[0])->y2, 8);
    EXPECT_EQ(static_cast<KxDbLine*>(pasted[0])->Layer()->Name(), u"Roads");
}

} // namespace
} // namespace kx::test
