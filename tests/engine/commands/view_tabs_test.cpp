// The layout tab strip: tab widths, removal and hand-over of the current tab, scrolling while a
// button is held, its painting read back as pixels, tooltips, the right-click menu, the layout tabs
// of a drawing window and stepping through the layouts from the keyboard.
#include "commands/view_tabs.h"
#include "database/block.h"
#include "database/block_table.h"
#include "engine/api/kadrix_ids.h"
#include "entities/entity_creation.h"
#include "foundation/host_events.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/tooltip.h"
#include "window_fixture.h"

namespace kx::test {
namespace {

// Overrides just the menu hook, so every other behaviour the tests see is the strip's own. A menu
// request ends up in a list and no popup opens that would wait for a choice.
class RecordingTabs : public CVyCtrlTabs {
public:
    // Texts of the tabs whose menu was asked for, in order of the requests. An unchanged size
    // shows that a click asked for nothing.
    std::vector<std::string> menus;

protected:
    void OnContextMenu(CVyBaseTab& tab, platform::Point) override { menus.push_back(Narrow(tab.Text())); }
};

// Measures the text afresh with Tahoma at height -13, so the expected widths follow the installed
// font and need no fixed numbers. The face and height have to agree with what the strip uses, or
// the width checks fail although the margins are right.
int TextWidth(std::u16string_view text, int weight)
{
    platform::FontSpec spec;
    spec.face = u"Tahoma";
    spec.height = -13;
    spec.weight = weight;
    // This canvas belongs to no window, so the measuring works before a strip has been created.
    platform::Canvas dc;
    dc.SelectFont(platform::Font(spec));
    return dc.TextExtent(text).width;
}

using TabStripTest = DrawingWindowTest;

// Each tab carries two widths at once: the normal one at weight 400 plus 16 pixels, and the
// current one at weight 700 plus 21. Both are known as soon as the tab is added, without a window
// or a call to Layout.
TEST_F(TabStripTest, TabsAreAsWideAsTheirTextAndAMarginAndKeepSixtyFourCharacters)
{
    RecordingTabs strip;
    // 70 characters go in and 64 stay. The widths below are measured from the text the tab kept,
    // not from the one passed in.
    CVyBaseTab* tab = strip.AddTab(std::u16string(70, u'W'), nullptr, false);
    EXPECT_EQ(tab->Text().size(), 64u);
    EXPECT_EQ(tab->width, TextWidth(tab->Text(), 400) + 16);
    EXPECT_EQ(tab->selectedWidth, TextWidth(tab->Text(), 700) + 21);
    // An empty text is refused: the tab keeps its earlier 64 characters, so it can't lose its
    // label.
    tab->SetText(u"");
    EXPECT_EQ(tab->Text().size(), 64u);
}

// Three removals in a row walk through each case: a neighbour on the right, a neighbour on the
// left only, and no neighbour at all.
TEST_F(TabStripTest, RemovingTheCurrentTabHandsOverToItsNeighbour)
{
    RecordingTabs strip;
    // Only the addresses matter here. They are distinct user values by which SelectByUser finds a
    // tab and by which the test recognises the one that took over.
    int a = 0, b = 0, c = 0;
    strip.AddTab(u"A", &a, false);
    CVyBaseTab* middle = strip.AddTab(u"B", &b, false);
    strip.AddTab(u"C", &c, false);
    ASSERT_TRUE(strip.SelectByUser(&b));
    EXPECT_EQ(strip.Current(), middle);
    // A null argument means the current tab. With A, B, C and B current, C on the right takes
    // over; when C goes too, nothing is to its right and A on the left becomes current.
    ASSERT_TRUE(strip.RemoveTab(nullptr));
    EXPECT_EQ(strip.Current()->user, &c);
    ASSERT_TRUE(strip.RemoveTab(nullptr));
    EXPECT_EQ(strip.Current()->user, &a);
    // Tabs lie side by side from 0, the current one at its selected width.
    EXPECT_EQ(strip.FirstTab()->left, 0);
    // A is alone and current, so the total is its bold width and not its normal one.
    EXPECT_EQ(strip.TotalWidth(), strip.FirstTab()->selectedWidth);
    // Removing the last tab succeeds and leaves no current tab; a further call has nothing to work
    // on and returns false.
    ASSERT_TRUE(strip.RemoveTab(nullptr));
    EXPECT_EQ(strip.Current(), nullptr);
    EXPECT_FALSE(strip.RemoveTab(nullptr));
}

// The timer messages are sent by hand, so the acceleration is checked tick by tick and without
// waiting for real time to pass.
TEST_F(TabStripTest, HoldingTheRightButtonScrollsFasterUntilTheLastTabIsInView)
{
    RecordingTabs strip;
    // The arguments are x, y, width and the parent window. At 200 pixels the eight tabs added
    // below can't all be in view.
    ASSERT_NE(strip.Create(0, 0, 200, host), nullptr);
    for (int i = 0; i < 8; ++i)
        strip.AddTab(u"Layout " + std::u16string(1, char16_t(u'1' + i)), nullptr, i == 0);
    strip.Layout();
    // Without this overflow there would be nothing to scroll, and the loop below would end before
    // its first tick.
    ASSERT_GT(strip.TotalWidth(), strip.VisibleWidth());
    EXPECT_EQ(strip.ScrollOffset(), CVyCtrlTabs::kLeftmostOffset);
    // A button 14 pixels high is centred in a strip 23 high: (23 - 14) / 2 is 4 in whole numbers.
    const int buttonY = (23 - 14) / 2;
    // The right scroll button begins 33 pixels before the strip's end, at x = 167, so the press
    // lands 2 pixels inside it, at 169. No release follows yet, which keeps the button held during
    // the ticks.
    platform::SendMessage(strip.Hwnd(), platform::Message::LButtonDown, 0, platform::PackPoint(200 - 33 + 2, buttonY));
    std::vector<int> steps;
    // The limit of 200 ticks ends the test with a failure, and not a hang, if the strip never
    // reached its last tab.
    for (int tick = 0; tick < 200 && strip.CanScrollRight(); ++tick) {
        const int before = strip.ScrollOffset();
        platform::SendMessage(strip.Hwnd(), platform::Message::Timer, CVyCtrlTabs::kScrollRightTimer);
        // Keeps the distance moved in this tick, not the offset, because the growth of the steps
        // is what gets compared.
        steps.push_back(strip.ScrollOffset() - before);
    }
    ASSERT_GE(steps.size(), 3u);
    // The first three ticks move by 1, 2 and 3 pixels, 6 in all. Later steps are left unchecked,
    // since the last one may be cut short at the end of the strip.
    EXPECT_EQ((std::vector<int>{steps[0], steps[1], steps[2]}), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(strip.CanScrollRight());
    // One more tick with the button still down must not push the strip past its end.
    const int stopped = strip.ScrollOffset();
    platform::SendMessage(strip.Hwnd(), platform::Message::Timer, CVyCtrlTabs::kScrollRightTimer);
    EXPECT_EQ(strip.ScrollOffset(), stopped);
    platform::SendMessage(strip.Hwnd(), platform::Message::LButtonUp, 0, 0);
    // Letting go puts the step back to 1, so the next press starts slowly again.
    EXPECT_EQ(strip.RepeatStep(), 1);
    // Scrolling back stops at the leftmost position.
    for (int tick = 0; tick < 200; ++tick)
        platform::SendMessage(strip.Hwnd(), platform::Message::Timer, CVyCtrlTabs::kScrollLeftTimer);
    EXPECT_EQ(strip.ScrollOffset(), CVyCtrlTabs::kLeftmostOffset);
}

// The two halves of a right click have separate effects: the press selects the tab, the release
// opens its menu. The menu therefore acts on the tab that was clicked, even if another one was
// current before.
TEST_F(TabStripTest, ARightClickMakesTheTabCurrentThenOpensItsMenu)
{
    RecordingTabs strip;
    ASSERT_NE(strip.Create(0, 0, 400, host), nullptr);
    strip.AddTab(u"One", nullptr, true);
    CVyBaseTab* two = strip.AddTab(u"Two", nullptr, false);
    strip.Layout();
    // A tab's left edge is counted along the whole strip, while mouse positions are counted in the
    // window. Taking off the scroll offset converts one to the other, and 3 pixels more lie inside
    // the tab.
    const int x = two->left - strip.ScrollOffset() + 3;
    platform::SendMessage(strip.Hwnd(), platform::Message::RButtonDown, 0, platform::PackPoint(x, 5));
    EXPECT_EQ(strip.Current(), two);
    // The press alone must not open the menu.
    EXPECT_TRUE(strip.menus.empty());
    // The release at the same point uses up the remembered press, which is why the same release
    // sent again below opens nothing.
    platform::SendMessage(strip.Hwnd(), platform::Message::RButtonUp, 0, platform::PackPoint(x, 5));
    EXPECT_EQ(strip.menus, (std::vector<std::string>{"Two"}));
    // A release without a press on a tab opens nothing.
    platform::SendMessage(strip.Hwnd(), platform::Message::RButtonUp, 0, platform::PackPoint(x, 5));
    EXPECT_EQ(strip.menus.size(), 1u);
}

// The strip as it shows on screen after painting.
std::shared_ptr<platform::Bitmap> Painted(const CVyCtrlTabs& strip)
{
    // UpdateWindow paints only what is marked as out of date, so the whole window is marked first.
    // Without this, an unchanged strip might not be painted again.
    platform::InvalidateRect(strip.Hwnd(), nullptr, false);
    platform::UpdateWindow(strip.Hwnd());
    return platform::GetWindowSurface(strip.Hwnd());
}

// Pixels of the colour inside the box (x0..x1, y0..y1 exclusive).
int CountColour(const platform::Bitmap& bitmap, platform::Color colour, int x0, int y0, int x1, int y1)
{
    // Each comparison adds 1 or 0. Since x1 and y1 lie outside the box, a box from 2 to 5 covers
    // the columns 2, 3 and 4.
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += bitmap.PixelAt(x, y) == colour;
    return count;
}

// Sends the message straight to the strip, which changes its hover state without moving the
// pointer itself. A test that depends on the real pointer position has to inject that separately.
void Move(const CVyCtrlTabs& strip, int x, int y)
{
    platform::SendMessage(strip.Hwnd(), platform::Message::MouseMove, 0, platform::PackPoint(x, y));
}

constexpr platform::Color kBlack = platform::Rgb(0, 0, 0);
constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
// Fill of a tab that is neither current nor under the pointer.
constexpr platform::Color kTabFill = platform::Rgb(245, 241, 211);
// Fill of the current tab.
constexpr platform::Color kCurrentFill = platform::Rgb(200, 200, 200);
// Rows 0 to 16 make 17, so 16 is the row of the lower outline and 15 the last row of the fill.
constexpr int kTabBottom = 16; // top margin 0, tab height 17
constexpr int kButtonY = (23 - 14) / 2;

// Both tabs have the same text, so a difference in black pixels between them can come only from
// the weight of the font.
TEST_F(TabStripTest, PaintsTabsWhereTheLayoutPutsThemWithTheCurrentOneInBold)
{
    RecordingTabs strip;
    ASSERT_NE(strip.Create(0, 0, 400, host), nullptr);
    CVyBaseTab* one = strip.AddTab(u"Same", nullptr, true);
    CVyBaseTab* two = strip.AddTab(u"Same", nullptr, false);
    strip.Layout();
    auto image = Painted(strip);
    ASSERT_TRUE(image);
    // Edges in window pixels, taken from the tabs after Layout. The checks thus follow the
    // measured text width and hold for whatever width the font gives.
    const int l1 = one->left - strip.ScrollOffset(), r1 = one->right - strip.ScrollOffset();
    const int l2 = two->left - strip.ScrollOffset(), r2 = two->right - strip.ScrollOffset();
    // The other tab: outlined, filled, its lower corners cut.
    EXPECT_EQ(image->PixelAt(r2, 5), kBlack);
    // Row 15 is just above the lower outline, 3 pixels in from the right edge, where fill is
    // expected.
    EXPECT_EQ(image->PixelAt(r2 - 3, kTabBottom - 1), kTabFill);
    // The corner pixel itself shows the strip's white, while 2 pixels to the left the outline on
    // the same row is already black. The two checks together prove the cut corner.
    EXPECT_EQ(image->PixelAt(r2, kTabBottom), kWhite);
    EXPECT_EQ(image->PixelAt(r2 - 2, kTabBottom), kBlack);
    // The current tab is probed near its left edge, where its own grey fill shows.
    EXPECT_EQ(image->PixelAt(l1 + 3, kTabBottom - 1), kCurrentFill);
    EXPECT_EQ(image->PixelAt(r2 + 5, 20), kWhite);
    // The same text has more ink in bold.
    const int bold = CountColour(*image, kBlack, l1 + 2, 2, r1 - 1, kTabBottom - 1);
    // Both boxes leave out the outline, which is black as well: columns from 2 past the left edge
    // to 2 before the right edge, rows 2 to 14. What is counted is text alone.
    const int normal = CountColour(*image, kBlack, l2 + 2, 2, r2 - 1, kTabBottom - 1);
    // A strip that painted no normal text would let the bold one win with any ink at all, so a
    // minimum is asked for first.
    EXPECT_GT(normal, 10);
    EXPECT_GT(bold, normal);
    // A frame round the strip.
    EXPECT_EQ(image->PixelAt(0, 22), kBlack);
    // Column 399 is the last of 400 and row 22 the last of 23.
    EXPECT_EQ(image->PixelAt(399, 22), kBlack);

    // The hovered tab lights up, until the pointer leaves.
    Move(strip, l2 + 3, 5);
    // The flag and the pixel are checked separately: the first shows that the mouse message
    // arrived, the second that painting takes notice of it.
    EXPECT_TRUE(two->hovered);
    EXPECT_EQ(Painted(strip)->PixelAt(r2 - 3, kTabBottom - 1), platform::Rgb(255, 253, 224));
    // The strip gets no further mouse moves once the pointer is outside, so this message has to
    // clear the hover.
    platform::SendMessage(strip.Hwnd(), platform::Message::MouseLeave);
    EXPECT_FALSE(two->hovered);
    EXPECT_EQ(Painted(strip)->PixelAt(r2 - 3, kTabBottom - 1), kTabFill);
}

// A filled arrow means that scrolling that way is possible, an outlined one that it is not. The
// test takes the strip from fitting tabs to both ends of the scrolling range.
TEST_F(TabStripTest, ScrollButtonsShowWhichWayTheStripCanScroll)
{
    RecordingTabs strip;
    ASSERT_NE(strip.Create(0, 0, 200, host), nullptr);
    // Row 4 of the arrows: a full row in a filled arrow, two dots in an outlined one.
    const int leftX = 200 - 46 + 2, rightX = 200 - 33 + 2, closeX = 200 - 18 + 2, glyphY = kButtonY + 2;
    // Probes a pixel between the two dots of an outlined arrow, at (159, 10), which only a filled
    // arrow paints black.
    auto filledLeft = [&](const platform::Bitmap& b) { return b.PixelAt(leftX + 3, glyphY + 4) == kBlack; };
    // The same probe for the right arrow, at (173, 10); its offset differs because the arrow is
    // mirrored.
    auto filledRight = [&](const platform::Bitmap& b) { return b.PixelAt(rightX + 4, glyphY + 4) == kBlack; };

    strip.AddTab(u"Only", nullptr, true);
    auto image = Painted(strip);
    // The box spans both arrows, x from 156 to 176 and y from 6 to 14, so neither may be drawn,
    // not even as an outline.
    EXPECT_EQ(CountColour(*image, kBlack, leftX, glyphY, rightX + 8, glyphY + 9), 0); // nothing to scroll
    EXPECT_EQ(image->PixelAt(closeX, glyphY + 1), kBlack);                            // the close X

    for (int i = 0; i < 8; ++i)
        strip.AddTab(u"Layout " + std::u16string(1, char16_t(u'1' + i)), nullptr, false);
    strip.Layout();
    image = Painted(strip);
    EXPECT_FALSE(filledLeft(*image));
    // The probe for a filled arrow would also fail if no arrow were drawn. The black tip tells an
    // outlined arrow from a missing one.
    EXPECT_EQ(image->PixelAt(leftX + 1, glyphY + 4), kBlack); // the outlined arrow's tip
    EXPECT_TRUE(filledRight(*image));
    // Held, the button is sunken and its arrow moves by a pixel.
    const platform::Color shadow = platform::Rgb(128, 128, 128);
    platform::SendMessage(strip.Hwnd(), platform::Message::LButtonDown, 0, platform::PackPoint(rightX + 2, glyphY + 2));
    image = Painted(strip);
    // Here the button's corner at (167, 4) is read, not the glyph, and the shadow colour there
    // gives the sunken look.
    EXPECT_EQ(image->PixelAt(rightX - 2, kButtonY), shadow);
    // The arrow moves right and down: its first row, otherwise at y = 6, is now at 7, and the
    // pixel at x = 171 is now at 172.
    EXPECT_EQ(image->PixelAt(rightX + 1 + 2, glyphY + 1), kBlack); // the arrow's first row, one pixel on
    platform::SendMessage(strip.Hwnd(), platform::Message::LButtonUp, 0, 0);
    EXPECT_NE(Painted(strip)->PixelAt(rightX - 2, kButtonY), shadow);
    // Ticks past the end change nothing, so the loop needs no exact count to arrive at the right
    // end, where the two arrows have swapped their looks.
    for (int tick = 0; tick < 200; ++tick)
        platform::SendMessage(strip.Hwnd(), platform::Message::Timer, CVyCtrlTabs::kScrollRightTimer);
    image = Painted(strip);
    EXPECT_TRUE(filledLeft(*image));
    EXPECT_FALSE(filledRight(*image));
}

// A strip filled while its window was narrow, as a drawing window's is before the program sizes it,
// shows its current tab whole once widened.
TEST_F(TabStripTest, AStripWidenedShowsItsCurrentTabWhole)
{
    RecordingTabs strip;
    // The buttons begin 46 pixels before the end, which leaves no more than 24 of the 70 pixels
    // for tabs, less than the tab added next needs.
    ASSERT_NE(strip.Create(0, 0, 70, host), nullptr);
    strip.AddTab(u"Modèle", nullptr, true);
    // Adding a tab as the current one scrolls to it at once, even in a strip too narrow for it.
    // This starting state matters: without it the check after Resize would prove nothing.
    ASSERT_GT(strip.ScrollOffset(), CVyCtrlTabs::kLeftmostOffset) << "scrolled while narrow";
    // At 600 pixels the tab fits whole. Resize must take back the old scrolling itself, as the
    // user would otherwise see a cut-off tab beside empty space.
    strip.Resize(0, 0, 600);
    EXPECT_EQ(strip.ScrollOffset(), CVyCtrlTabs::kLeftmostOffset);
    EXPECT_FALSE(strip.CanScrollLeft());
}

// Covers what KxViewTabs paints differently from the plain strip, and the tips, whose text depends
// on what lies under the pointer.
TEST_F(TabStripTest, TheLayoutStripIsFramelessAndItsHotButtonIsFramedAndTellsItsTip)
{
    KxViewTabs strip(*window);
    ASSERT_NE(strip.Create(0, 0, 300, host), nullptr);
    CVyBaseTab* tab = strip.AddTab(u"Model", nullptr, true);
    // The button's own edge this time, 282, without the 2 pixels to the glyph, because the frame
    // of the button is what gets checked.
    const int closeX = 300 - 18;
    const platform::Color background = platform::Rgb(247, 243, 233);
    auto image = Painted(strip);
    // While the pointer is elsewhere the button has no frame, and its corner shows the background.
    EXPECT_EQ(image->PixelAt(closeX, kButtonY), background);
    EXPECT_EQ(image->PixelAt(0, 22), background);
    // The baseline runs along the top, open where the current tab joins it.
    const int middle = (tab->left + tab->right) / 2 - strip.ScrollOffset();
    // On row 0 the current tab's fill replaces the black line; 5 pixels to the right of the tab
    // the line is there again.
    EXPECT_EQ(image->PixelAt(middle, 0), kCurrentFill);
    EXPECT_EQ(image->PixelAt(tab->right - strip.ScrollOffset() + 5, 0), kBlack);

    Move(strip, closeX + 5, kButtonY + 5);
    EXPECT_EQ(Painted(strip)->PixelAt(closeX, kButtonY), kWhite); // raised
    EXPECT_EQ(strip.ToolTipText(), u"Close");
    // Asks for the text in the way a tooltip window does: a Notify message naming the tip as
    // sender. The strip writes the answer into the structure.
    platform::ToolTipNotify ask;
    ask.header.from = strip.ToolTip();
    ask.header.code = platform::tooltip_notify::NeedText;
    platform::SendMessage(strip.Hwnd(), platform::Message::Notify, 0, reinterpret_cast<std::intptr_t>(&ask));
    EXPECT_EQ(ask.text, u"Close");
    // Shown 15 pixels below the pointer and 5 pixels left per two characters.
    const platform::Point pointer = platform::ClientToScreen(strip.Hwnd(), {closeX + 5, kButtonY + 5});
    // The earlier move was only a message. The tip is placed by the pointer's position on the
    // screen, so the pointer has to be put there as well.
    platform::InjectMouseMove(pointer);
    platform::SendMessage(strip.ToolTip(), platform::Message::Timer, 1); // the tip's delay ran out
    EXPECT_EQ(platform::ToolTipShownText(strip.ToolTip()), u"Close");
    const platform::Rect tip = platform::GetWindowRect(strip.ToolTip());
    // "Close" has 5 characters, which make 2 whole pairs, and 2 times 5 pixels gives the shift of
    // 10.
    EXPECT_EQ(tip.left, pointer.x - 10);
    EXPECT_EQ(tip.top, pointer.y + 15);
    // Scrolling is not possible, so the scroll buttons do not light up.
    Move(strip, 300 - 46 + 5, kButtonY + 5);
    // The empty tip shows that moving on from the close button also cleared its text, and the next
    // line that its frame went too.
    EXPECT_EQ(strip.ToolTipText(), u"");
    EXPECT_EQ(Painted(strip)->PixelAt(closeX, kButtonY), background);
    // Over a tab the tip is the tab's own.
    strip.FirstTab()->tooltip = u"Espace objet";
    Move(strip, strip.FirstTab()->left - strip.ScrollOffset() + 4, 5);
    EXPECT_EQ(strip.ToolTipText(), u"Espace objet");
}

// Adds layouts to the drawing of the window fixture and answers message boxes from a script, so a
// command that shows one does not stop the test.
class ViewTabsTest : public DrawingWindowTest {
protected:
    // The new view comes back through the pointer argument, which starts as null. A null result
    // therefore means that no layout was made.
    KxDbView* AddLayout()
    {
        KxDbView* view = nullptr;
        drawing.Blocks().AddPaperSpace(u"", &view);
        return view;
    }
    // Walks the linked tabs from first to last, so the result gives their order as well as their
    // number.
    std::vector<std::string> TabTexts(const CVyCtrlTabs& tabs)
    {
        std::vector<std::string> texts;
        for (CVyBaseTab* tab = tabs.FirstTab(); tab; tab = tab->NextTab())
            texts.push_back(Narrow(tab->Text()));
        return texts;
    }
    platform::ScriptedMessageBoxes boxes;
    // Declared after the boxes it refers to. Members are destroyed in reverse, so the service is
    // withdrawn while the boxes still exist.
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

TEST_F(ViewTabsTest, ShowsTheLayoutsAndSwitchesTheWindowsView)
{
    KxDbView* first = AddLayout();
    KxDbView* second = AddLayout();
    ASSERT_TRUE(first && second);
    // Set before SetDrawing, which takes the current tab from the table's active view.
    drawing.Views().SetActiveRecord(first);
    KxViewTabs tabs(*window);
    ASSERT_NE(tabs.Create(0, 480, 640, host), nullptr);
    tabs.SetDrawing(&drawing);
    // The model tab comes first, then the layouts in table order.
    const std::vector<std::string> names = {Narrow(View()->GetDisplayName()), Narrow(first->GetDisplayName()),
                                            Narrow(second->GetDisplayName())};
    EXPECT_EQ(TabTexts(tabs), names);
    EXPECT_EQ(tabs.Current()->user, first);
    EXPECT_EQ(tabs.Shown(), first);

    // Selecting a tab also switches the window, so the window's view and the strip's shown view
    // must agree after each step.
    ASSERT_TRUE(tabs.SelectByUser(second));
    EXPECT_EQ(window->View(), second);
    EXPECT_EQ(tabs.Shown(), second);
    // The model tab cannot be removed.
    ASSERT_TRUE(tabs.SelectByUser(View()));
    // Refusing the removal must leave the window on the model view too, not only keep the tab.
    EXPECT_FALSE(tabs.RemoveTab(nullptr));
    EXPECT_EQ(window->View(), View());
    // Leaves the model tab, so that the new layout can be told from the layout shown just before
    // it.
    ASSERT_TRUE(tabs.SelectByUser(second));

    // A new layout gets a tab of its own and is shown.
    const size_t before = TabTexts(tabs).size();
    tabs.RunMenuCommand(KxViewTabs::kNewLayout);
    EXPECT_EQ(TabTexts(tabs).size(), before + 1);
    EXPECT_EQ(window->View(), tabs.Shown());
    EXPECT_EQ(tabs.Current()->user, tabs.Shown());
    EXPECT_NE(tabs.Shown(), second);
    EXPECT_EQ(tabs.Shown()->Layout().paper.code, 5);
}

// Deleting a layout only marks its record as temporary. The record stays in the table, so whatever
// lists the layouts has to skip marked ones.
TEST_F(ViewTabsTest, OnlyAnEmptyLayoutCanBeDeleted)
{
    KxDbView* full = AddLayout();
    KxDbView* empty = AddLayout();
    // A single line in the layout's block is enough to make the layout count as not empty.
    AddLinePts(*full->Block(), {0, 0}, {1, 1});
    drawing.Views().SetActiveRecord(full);
    // Setting up the layouts and the line may have marked the drawing as changed. Cleared here,
    // the mark tells below whether the commands changed it.
    drawing.ClearModified();
    KxViewTabs tabs(*window);
    tabs.SetDrawing(&drawing);
    // Three tabs: the model and two layouts. The refused deletion leaves 3 and the accepted one 2.
    const size_t count = TabTexts(tabs).size();

    // The answer is queued before the command, because the box is shown and answered within the
    // call.
    boxes.Answer(platform::MessageAnswer::Ok);
    tabs.RunMenuCommand(KxViewTabs::kDeleteLayout);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              u"Layout '" + full->GetDisplayName() + u"' can't be deleted because it contains objects");
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(TabTexts(tabs).size(), count);
    EXPECT_FALSE(full->IsTemporary());
    EXPECT_FALSE(drawing.IsModified());

    // The empty layout goes without a question, so no answer is queued for it.
    ASSERT_TRUE(tabs.SelectByUser(empty));
    tabs.RunMenuCommand(KxViewTabs::kDeleteLayout);
    EXPECT_EQ(TabTexts(tabs).size(), count - 1);
    EXPECT_TRUE(empty->IsTemporary());
    EXPECT_TRUE(drawing.IsModified());
    // The deleted tab was the last one, so its left neighbour becomes current.
    EXPECT_EQ(tabs.Current()->user, full);
    // A rebuilt strip leaves the deleted layout out.
    tabs.SetDrawing(&drawing);
    EXPECT_EQ(TabTexts(tabs).size(), count - 1);
}

// Kept outside the test because the host event takes a plain function, which can't hold a
// reference to a local list.
std::vector<void*> shownViews;
void RecordShownView(void*, void* view)
{
    shownViews.push_back(view);
}

TEST_F(ViewTabsTest, PageKeysStepThroughTheLayoutsWithoutWrapping)
{
    KxDbView* first = AddLayout();
    KxDbView* deleted = AddLayout();
    KxDbView* last = AddLayout();
    // Marks the layout as deleted in the same way as the delete command does, without needing a
    // strip.
    deleted->SetFlags(deleted->Flags() | kRecordTemporary);
    shownViews.clear();
    // Every switch of the view reports here, which gives the order of the views shown.
    RegisterHostEvent<HostEvent::SelectView>(&RecordShownView);
    EXPECT_TRUE(window->ExecCommand(kxCmdNextView, 0));
    EXPECT_EQ(window->View(), first);
    EXPECT_TRUE(window->NextView());
    EXPECT_EQ(window->View(), last); // the deleted layout is passed over
    // At the end of the list a step is refused: false is returned and the view stays, with no jump
    // to the first one.
    EXPECT_FALSE(window->NextView());
    EXPECT_EQ(window->View(), last);
    EXPECT_TRUE(window->ExecCommand(kxCmdPreviousView, 0));
    EXPECT_EQ(window->View(), first);
    EXPECT_TRUE(window->PrevView());
    EXPECT_EQ(window->View(), View()); // the drawing's model view leads the list
    EXPECT_FALSE(window->PrevView());
    EXPECT_EQ(window->View(), View());
    // The handler is global and would go on recording in later tests.
    RegisterHostEvent<HostEvent::SelectView>(nullptr);
    // Six steps were asked for and four switched the view. The two refused ones must not report
    // anything to the host.
    EXPECT_EQ(shownViews, (std::vector<void*>{first, last, first, View()}));
}

// Takes the whole path of a click: press, release, menu, command, and then the change in the tabs.
TEST_F(ViewTabsTest, TheRightClickMenuRunsTheChosenLayoutCommand)
{
    KxDbView* layout = AddLayout();
    drawing.Views().SetActiveRecord(layout);
    KxViewTabs tabs(*window);
    ASSERT_NE(tabs.Create(0, 480, 640, host), nullptr);
    tabs.SetDrawing(&drawing);
    const size_t before = TabTexts(tabs).size();
    // The position is worked out at each call, since tabs are added and removed in between. The
    // loop at the end dispatches what the clicks left in the queue, so the checks run after the
    // command has been carried out.
    auto rightClick = [&](CVyBaseTab* tab) {
        const int x = tab->left - tabs.ScrollOffset() + 4;
        platform::SendMessage(tabs.Hwnd(), platform::Message::RButtonDown, 0, platform::PackPoint(x, 5));
        platform::SendMessage(tabs.Hwnd(), platform::Message::RButtonUp, 0, platform::PackPoint(x, 5));
        for (platform::Message m; platform::PeekMessage(m);)
            platform::DispatchMessage(m);
    };
    // The choice has to be set first, because the menu takes it while the click is being handled.
    platform::ScriptMenuChoice(KxViewTabs::kNewLayout);
    rightClick(tabs.Current());
    EXPECT_EQ(TabTexts(tabs).size(), before + 1);
    EXPECT_NE(tabs.Shown(), layout);

    // The model tab's menu has no delete item.
    ASSERT_TRUE(tabs.SelectByUser(View()));
    platform::ScriptMenuChoice(KxViewTabs::kDeleteLayout);
    // A scripted choice that the menu doesn't offer throws, and that is the proof that the item is
    // missing.
    EXPECT_THROW(rightClick(tabs.Current()), platform::NoInputError);
    // An empty layout's menu deletes it; the right click first made its tab current.
    CVyBaseTab* added = nullptr;
    for (CVyBaseTab* tab = tabs.FirstTab(); tab; tab = tab->NextTab())
        if (tab->user != View() && tab->user != layout)
            added = tab;
    // The new tab is recognised as the one that is neither the model nor the first layout, so the
    // search doesn't depend on the name it got.
    ASSERT_NE(added, nullptr);
    platform::ScriptMenuChoice(KxViewTabs::kDeleteLayout);
    rightClick(added);
    EXPECT_EQ(TabTexts(tabs).size(), before);
}

} // namespace
} // namespace kx::test
