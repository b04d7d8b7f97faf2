// Resizable dialogs come back where and as large as they were left, and are never sized below
// their minimum.
#include "dialogs/dialog_place.h"

#include "engine/foundation/window_system_fixture.h"
#include "foundation/engine_settings.h"
#include "platform/ui/controls.h"

using namespace kx;
using platform::DialogDriver;

namespace {

constexpr char16_t kPlacedTemplate[] = u"PlacedSample";

class DialogPlaceTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        platform::DialogTemplate t;
        t.width = 100;
        t.height = 50;
        t.controls = {{platform::control_class::Button, u"OK", platform::kIdOk, 40, 30, 50, 14, 0}};
        platform::RegisterDialogTemplate(kPlacedTemplate, t);
    }
    // Opens the sample dialog kept under DGLAY, runs the step and gives back where it opened.
    platform::Rect Open(std::function<void(platform::Window*)> step = {})
    {
        platform::Rect opened;
        // Queued before DialogBox, which runs it while the dialog is open. The lambda holds opened
        // and step by reference; both outlive it because the dialog has closed before Open
        // returns.
        platform::ScriptDialog(kPlacedTemplate, {[&](DialogDriver& d) {
                                   opened = platform::GetWindowRect(d.Dialog());
                                   if (step)
                                       step(d.Dialog());
                                   d.Click(platform::kIdOk);
                               }});
        // A new object for each opening, so a remembered place has to come from the stored values
        // and not from this object.
        DialogPlace place("DGLAY");
        platform::DialogBox(
            kPlacedTemplate, nullptr,
            [&place](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
                // Restore places the dialog before the script reads its rectangle. Track is then
                // handed this message and all others, which is how it learns of later moves and
                // sizes.
                if (kind == platform::Message::InitDialog)
                    place.Restore(dialog);
                place.Track(dialog, kind);
                if (kind == platform::Message::Command && platform::CommandId(w) == platform::kIdOk)
                    platform::EndDialog(dialog, platform::kIdOk);
                return 0;
            });
        return opened;
    }
};

TEST_F(DialogPlaceTest, FirstOpenedCentredWithTheDefaultSizeThenWhereItWasLeft)
{
    platform::SetScreenSize({1000, 800});
    // A 600 x 400 dialog centred on the 1000 x 800 screen starts at (1000 - 600) / 2 = 200 and
    // (800 - 400) / 2 = 200. The step moves it after that rectangle was read, so the expected
    // value is the opening place.
    EXPECT_EQ(Open([](platform::Window* dialog) { platform::MoveWindow(dialog, 30, 40, 700, 500); }),
              (platform::Rect{200, 200, 800, 600}));
    EXPECT_EQ(*FindDialogValue("DGLAY_X"), 30);
    EXPECT_EQ(*FindDialogValue("DGLAY_Y"), 40);
    EXPECT_EQ(*FindDialogValue("DGLAY_W"), 700);
    EXPECT_EQ(*FindDialogValue("DGLAY_H"), 500);
    // The kept width and height are added to the corner: 30 + 700 = 730 and 40 + 500 = 540.
    EXPECT_EQ(Open(), (platform::Rect{30, 40, 730, 540}));
    // -1 is what a place that was not yet kept reads as.
    EXPECT_EQ(*FindDialogValue("DGLAY2_X"), -1) << "another dialog's place is its own";
}

TEST_F(DialogPlaceTest, ColumnsTakeTheirBuiltInWidthUntilOneIsKept)
{
    const DialogPlace place("DGTS");
    EXPECT_EQ(place.ColumnWidth(3, 120), 120);
    place.KeepColumnWidth(3, 85);
    EXPECT_EQ(place.ColumnWidth(3, 120), 85);
    EXPECT_EQ(*FindDialogValue("DGTS_COLW3"), 85);
    EXPECT_EQ(place.ColumnWidth(99, 60), 60) << "a column the family does not keep";
    // No expectation follows: the test asks no more than that the call returns for a column number
    // outside the kept ones.
    place.KeepColumnWidth(99, 10);
}

TEST_F(DialogPlaceTest, SizingStopsTheDraggedEdgeAtTheMinimum)
{
    using platform::SizingEdge;
    struct Case {
        SizingEdge edge;
        platform::Rect dragged;
        platform::Rect limited;
    };
    // With a minimum of 399 x 199 the dragged edge gives way and the opposite one stays: Left
    // becomes 500 - 399 = 101, Right 100 + 399 = 499, Top 400 - 199 = 201. A corner limits both of
    // its edges, so BottomRight ends at 499 and 299.
    const Case cases[] = {
        {SizingEdge::Left, {350, 100, 500, 400}, {101, 100, 500, 400}},
        {SizingEdge::Right, {100, 100, 200, 400}, {100, 100, 499, 400}},
        {SizingEdge::Top, {100, 250, 600, 400}, {100, 201, 600, 400}},
        {SizingEdge::BottomRight, {100, 100, 150, 150}, {100, 100, 499, 299}},
        {SizingEdge::TopLeft, {450, 350, 500, 400}, {101, 201, 500, 400}},
        {SizingEdge::Bottom, {100, 100, 600, 400}, {100, 100, 600, 400}}, // large enough
    };
    for (const Case& c : cases) {
        platform::Rect rect = c.dragged;
        LimitSizingRect(rect, c.edge, {399, 199});
        EXPECT_EQ(rect, c.limited) << int(c.edge);
    }
}

} // namespace
