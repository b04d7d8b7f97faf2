// The status bar under the mouse on an X server (Xvfb): with the view's converter switched on, the
// cursor's Lambert 93 coordinates show as WGS84 degrees named after the system, and the bar's
// picture changes with them.
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/model/line_entities.h"
#include "platform/core/number_text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/timer.h"

#include <chrono>
#include <cmath>

namespace converted_cursor_x11_test {

using namespace drawing_session_x11;

// The pixels of the rectangle that differ between two screenshots.
int ChangedPixels(const xvfb_test::XwdImage& before, const xvfb_test::XwdImage& after, const Rect& r)
{
    int changed = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            changed += before.Rgb(x, y) != after.Rgb(x, y);
    return changed;
}

using ConvertedCursorX11Test = DrawingSessionX11Test;

TEST_F(ConvertedCursorX11Test, TheStatusBarShowsTheCursorInTheDestinationSystem)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    // A street across Paris in Lambert 93, the view zoomed on it.
    EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 650000, 6860000, 654000, 6864000);
    CurrentView()->Regen(nullptr);
    Workspace()->FindAction(u"ZoomAll").Execute();
    const bool shown = true;
    RunUntil(shown);

    const Rect client = GetClientRect(drawingWindow);
    const Rect bar = GetWindowRect(Workspace()->stBar.Handle());
    const auto moveMouse = [&](int dx) {
        const Point at = ClientToScreen(drawingWindow, {client.Width() / 2 + dx, client.Height() / 2});
        const std::string command = "DISPLAY=" + name + " timeout 20 xdotool mousemove --sync " + std::to_string(at.x) +
            " " + std::to_string(at.y);
        return std::system(command.c_str()) == 0;
    };
    const auto statusText = [] { return Workspace()->stBar.Panel(0).text; };
    const auto screenshot = [&](xvfb_test::XwdImage& shot) { return ReadScreen(shot); };

    ASSERT_TRUE(moveMouse(0)) << "waited 20 s for the server to move the pointer onto the drawing, in vain";
    ASSERT_TRUE(RunUntil([&] { return !statusText().empty(); }));
    EXPECT_EQ(statusText().find(u"WGS84"), std::u16string::npos) << "the switch is off";
    xvfb_test::XwdImage plain;
    ASSERT_TRUE(screenshot(plain));

    CurrentView()->converter.SetSource(u"LAMB93  _ Lambert 93 (RGF93)");
    CurrentView()->converter.SetDestination(u"WGS84 _ Longitude Latitude");
    CurrentView()->converter.displaySwitch = 1;
    ASSERT_TRUE(moveMouse(1)) << "waited 20 s for the server to move the pointer by a pixel, in vain";
    const bool converted = RunUntil([&] { return statusText().rfind(u"WGS84  ", 0) == 0; });
    const std::u16string text = statusText();
    ASSERT_TRUE(converted) << std::string(text.begin(), text.end());

    // Paris lies near 2.34 degrees east, 48.86 north.
    const std::u16string numbers = text.substr(7);
    size_t used = 0;
    const double longitude = platform::ParseDouble(numbers, &used);
    const double latitude = platform::ParseDouble(numbers.substr(used));
    EXPECT_NEAR(longitude, 2.34, 0.05);
    EXPECT_NEAR(latitude, 48.86, 0.05);

    xvfb_test::XwdImage convertedShot;
    ASSERT_TRUE(screenshot(convertedShot));
    std::filesystem::create_directories(SCREENSHOT_DIR);
    EXPECT_TRUE(convertedShot.SavePng(u"" SCREENSHOT_DIR "/veldra_pro_converted_cursor.png"));
    EXPECT_GT(ChangedPixels(plain, convertedShot, bar), 0) << "the status bar still shows the old text";
}

// "Transforme le plan" on a drawing shown on the server: the street moves from Lambert 93 to the
// conic zone 49, the view follows it, and the attribute definition that cannot move is named; the keys of the
// drawing window take the conversion back and do it again.
TEST_F(ConvertedCursorX11Test, ConvertingTheDrawingMovesItsEntitiesAndNamesThoseLeftAsOneUndoStep)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    const KxHandle street = EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 650000, 6860000, 654000, 6864000);
    EngineApi::kxBlockAddAttDef(CurrentView()->GetFirstBlock(), 0, u"NUM", u"Numero", u"12", 652000, 6862000, 0, 1, 1,
                                0, 0);
    CurrentView()->converter.SetSource(u"LAMB93  _ Lambert 93 (RGF93)");
    CurrentView()->converter.SetDestination(u"CC49  _ Conique conforme zone 49 (RGF93)");
    double expectedX = 0, expectedY = 0;
    ASSERT_EQ(CurrentView()->converter.ConvertPoint(650000, 6860000, expectedX, expectedY), 1);
    boxes.Answer(MessageAnswer::Ok);

    EXPECT_EQ(CurrentView()->ConvertDrawing(), 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Objets non convertis :\n4 ATTRIBUT : 1");
    EXPECT_NEAR(cLine(street).GetStartX(), expectedX, 0.001);
    EXPECT_NEAR(cLine(street).GetStartY(), expectedY, 0.001);
    const bool shown = true;
    RunUntil(shown);
    const WorldPoint centre = World({GetClientRect(shell_test::EngineDrawingWindow()).Width() / 2, 10});
    EXPECT_GT(centre.y, 8100000) << "the view shows the drawing where it now lies";

    // Ctrl+Z in the drawing window takes the whole conversion back, Ctrl+Y does it again.
    ASSERT_TRUE(SendLater(shell_test::EngineDrawingWindow(), " key ctrl+z"));
    EXPECT_TRUE(RunUntil([&] { return cLine(street).GetStartX() == 650000; })) << "Ctrl+Z left the street converted";
    EXPECT_EQ(cLine(street).GetStartY(), 6860000);
    ASSERT_TRUE(SendLater(shell_test::EngineDrawingWindow(), " key ctrl+y"));
    EXPECT_TRUE(RunUntil([&] { return std::abs(cLine(street).GetStartX() - expectedX) < 0.001; }))
        << "Ctrl+Y did not convert the street again";
    EXPECT_NEAR(cLine(street).GetStartY(), expectedY, 0.001);
}

// xdotool steps that click a screen point.
std::string ClickAt(Point at)
{
    return " mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1";
}
Point CentreOf(Window* window)
{
    const Rect r = GetWindowRect(window);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
// The middle of an entry of a combo box's open list, which shows its first entries.
Point EntryOf(Window* combo, int index)
{
    const Rect list = GetWindowRect(ComboDropWindow(combo));
    const int rowHeight = GetWindowCanvas(combo)->GetTextMetrics().height + 2;
    return {(list.left + list.right) / 2, list.top + 1 + rowHeight * index + rowHeight / 2};
}

// Status panel 0's menu used with the mouse: from zone 49 on both sides, Lambert 93 chosen as the
// source and WGS84 as the destination in the menu's lists, then "Transforme le plan": the street's
// end lies at its longitude and latitude.
TEST_F(ConvertedCursorX11Test, PanelZerosMenuConvertsTheDrawingToTheSystemsChosenInIt)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    const KxHandle street = EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 650000, 6860000, 654000, 6864000);
    CurrentView()->converter.SetSource(u"CC49");
    CurrentView()->converter.SetDestination(u"CC49");
    GeoConversion::CConversion expected;
    expected.SetSource(u"LAMB93");
    expected.SetDestination(u"WGS84");
    double longitude = 0, latitude = 0;
    ASSERT_EQ(expected.ConvertPoint(650000, 6860000, longitude, latitude), 1);

    // Each click once the menu shows what it is for; a menu still open long after is closed so that
    // the test fails instead of waiting.
    Window* source = Workspace()->cbSysSource.Handle();
    Window* destination = Workspace()->cbSysDest.Handle();
    const auto clickLater = [&](Point at) {
        return std::system(("DISPLAY=" + name + " xdotool" + ClickAt(at) + " &").c_str()) == 0;
    };
    int step = 0;
    const auto start = std::chrono::steady_clock::now();
    SetTimer(form.Handle(), 1, 100); // the loop wakes to ask the driver
    PushIdleDriver([&] {
        if (!Workspace()->asSysCoord.IsOpen())
            return false;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            InjectKey(key::Escape, true);
            InjectKey(key::Escape, false);
            return true;
        }
        const int before = step;
        if (step == 0)
            step += clickLater(CentreOf(source));
        else if (step == 1 && ComboIsDropped(source))
            step += clickLater(EntryOf(source, 1)); // LAMB93
        else if (step == 2 && !ComboIsDropped(source))
            step += clickLater(CentreOf(destination));
        else if (step == 3 && ComboIsDropped(destination))
            step += clickLater(EntryOf(destination, 0)); // WGS84
        else if (step == 4 && !ComboIsDropped(destination))
            step += clickLater(CentreOf(Workspace()->asSysCoord.ItemButton(2))); // Transforme le plan
        return step != before;
    });
    const Rect bar = GetWindowRect(Workspace()->stBar.Handle());
    ASSERT_TRUE(SendLater(form.Handle(), ClickAt({bar.left + 100, (bar.top + bar.bottom) / 2})));
    const bool moved = RunUntil([&] { return cLine(street).GetStartX() < 1000; });
    PopIdleDriver();
    KillTimer(form.Handle(), 1);

    ASSERT_TRUE(moved) << "the drawing is still in Lambert 93 after step " << step;
    EXPECT_NEAR(cLine(street).GetStartX(), longitude, 1e-7);
    EXPECT_NEAR(cLine(street).GetStartY(), latitude, 1e-7);
    EXPECT_NEAR(longitude, 2.34, 0.05);
    EXPECT_NEAR(latitude, 48.86, 0.05);
    EXPECT_EQ(CurrentView()->converter.SourceIndex(), CurrentView()->converter.FindSystem(u"LAMB93"));
    EXPECT_EQ(CurrentView()->converter.DestinationIndex(), GeoConversion::kWgs84Index);
    EXPECT_EQ(CurrentView()->converter.displaySwitch, 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace converted_cursor_x11_test
