// The drawing window's and the command window's properties, read and written by identifier through
// the loaded library, as a host does.
#include "engine/api/kadrix_library.h"
#include "host_frame.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace host_window_properties_test {

namespace {

// Reads and writes window properties by number and checks that each identifier is served just for
// the kind of object it belongs to. The fixture stacks a host frame, a drawing window on it and a
// drawing whose first view the window shows. Where a property should have a visible effect, the
// tests also ask the platform's own window list and visibility, so that a value merely stored
// would not pass.
const KadrixLibrary& kx = Kadrix();

class HostWindowPropertySuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kx.kxCreateWindow) << "the library did not load";
        host = api_test::CreateHostFrame(640, 480);
        ASSERT_TRUE(host);
        drawing = kx.kxCreateDrawing();
        // The window takes 400 of the frame's 480 rows; the command window test uses the 80 left
        // below.
        window = kx.kxCreateWindow(host, 0, 0, 0, 640, 400);
        ASSERT_TRUE(window);
        view = kx.kxDrwGetFirstObject(drawing, kxRecordView);
        ASSERT_EQ(kx.kxWndSelectView(window, view), 1);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of use: the window shows the drawing and sits on the
        // host frame.
        kx.kxDeleteWindow(window);
        kx.kxDeleteDrawing(drawing);
        platform::DestroyWindow(host);
    }
    // The child of the host frame that the call adds.
    platform::Window* ChildMadeBy(const std::function<void()>& make)
    {
        // The library returns its own handle rather than a platform window, so the new frame is
        // found by comparing the host's children before and after the call. The result is null
        // when nothing was added.
        const std::vector<platform::Window*> before = platform::GetChildren(host);
        make();
        for (platform::Window* child : platform::GetChildren(host))
            if (std::find(before.begin(), before.end(), child) == before.end())
                return child;
        return nullptr;
    }

    platform::Window* host = nullptr;
    KxHandle drawing = nullptr;
    KxHandle window = nullptr;
    KxHandle view = nullptr;
};

TEST_F(HostWindowPropertySuite, ReadsTheWindowsObjectsAndSize)
{
    EXPECT_EQ(kx.kxPropGetHandle(window, kxPropWindowView), view);
    EXPECT_EQ(kx.kxPropGetHandle(window, kxPropWindowDrawing), drawing);
    EXPECT_EQ(kx.kxPropGetInt(window, kxPropWindowWidth), 640);
    EXPECT_EQ(kx.kxPropGetInt(window, kxPropWindowHeight), 400);
    // The pointer is just looked up among the host's children and not used, so a wrong value fails
    // the test without being followed.
    auto* frame = static_cast<platform::Window*>(kx.kxPropGetHandle(window, kxPropWindowNativeWindow));
    const std::vector<platform::Window*> children = platform::GetChildren(host);
    EXPECT_NE(std::find(children.begin(), children.end(), frame), children.end()) << "the window's own frame";

    // The shown block was never named to the host before: the handle the property gives must pass
    // the other exports' checks.
    KxHandle block = kx.kxPropGetHandle(window, kxPropWindowBlock);
    ASSERT_TRUE(block);
    EXPECT_TRUE(kx.kxBlockAddLine(block, 0, 0, 10, 10));
}

TEST_F(HostWindowPropertySuite, StoresTheHostsValuesAndRefusesTheRest)
{
    EXPECT_EQ(kx.kxPropPutInt(window, kxPropWindowUserValue, 77), 1);
    EXPECT_EQ(kx.kxPropGetInt(window, kxPropWindowUserValue), 77);
    EXPECT_EQ(kx.kxPropPutStr(window, kxPropWindowText, u"Plan 3"), 1);
    EXPECT_EQ(std::u16string(kx.kxPropGetStr(window, kxPropWindowText)), u"Plan 3");
    // The address of a plain local is no library object, which shows that the user handle is kept
    // and given back as it is.
    int marker = 0;
    EXPECT_EQ(kx.kxPropPutHandle(window, kxPropWindowUserHandle, &marker), 1);
    EXPECT_EQ(kx.kxPropGetHandle(window, kxPropWindowUserHandle), &marker);
    EXPECT_EQ(kx.kxPropPutBool(window, kxPropWindowShowPickBox, 1), 1);
    EXPECT_EQ(kx.kxPropGetBool(window, kxPropWindowShowPickBox), 1);

    struct Refused {
        KxHandle object;
        int id;
        const char* why;
    };
    // The first three rows pair the right object with an identifier that cannot be written, the
    // last two a wrong object with an identifier of the window range.
    const Refused refused[] = {
        {window, 306, "the width is read only"},    {window, 323, "past the writable range"},
        {window, 399, "past the writable range"},   {drawing, 301, "a drawing is no drawing window"},
        {view, 310, "a view is no drawing window"},
    };
    for (const Refused& r : refused)
        EXPECT_EQ(kx.kxPropPutInt(r.object, r.id, 5), 0) << r.why;
    // The refused write of 5 must not have changed the width.
    EXPECT_EQ(kx.kxPropGetInt(window, kxPropWindowWidth), 640);
    // Reading has no error return of its own here: a property asked of the wrong kind of object
    // reads as 0.
    EXPECT_EQ(kx.kxPropGetInt(drawing, kxPropWindowWidth), 0) << "the tag check of the window range";
    EXPECT_EQ(kx.kxPropGetInt(window, kxPropEntColorRgb), 0) << "the tag check of the entity range";
}

TEST_F(HostWindowPropertySuite, CommandWindowIsShownAndHiddenByItsVisibleProperty)
{
    KxHandle commandWindow = nullptr;
    // The lambda stores the library's handle while the helper returns the platform window made by
    // the same call, so both sides can be compared below.
    platform::Window* frame = ChildMadeBy([&] { commandWindow = kx.kxCreateCmdwin(host, 0, 400, 640, 80); });
    ASSERT_TRUE(commandWindow);
    ASSERT_TRUE(frame);
    EXPECT_EQ(kx.kxPropGetBool(commandWindow, kxPropCommandWindowVisible), 1) << "a new command window is visible";
    EXPECT_TRUE(platform::IsVisible(frame));

    EXPECT_EQ(kx.kxPropPutBool(commandWindow, kxPropCommandWindowVisible, 0), 1);
    EXPECT_EQ(kx.kxPropGetBool(commandWindow, kxPropCommandWindowVisible), 0);
    // The property and the platform must agree, since the write has to hide the real window and
    // not just remember the value.
    EXPECT_FALSE(platform::IsVisible(frame));
    EXPECT_EQ(kx.kxPropPutBool(commandWindow, kxPropCommandWindowVisible, 0), 1) << "no change is still a success";
    EXPECT_FALSE(platform::IsVisible(frame));
    EXPECT_EQ(kx.kxPropPutBool(commandWindow, kxPropCommandWindowVisible, 1), 1);
    EXPECT_TRUE(platform::IsVisible(frame));

    // The remaining checks cross the kinds over: each window refuses the other's identifiers, and
    // reads of them give 0.
    EXPECT_EQ(kx.kxPropPutBool(window, kxPropCommandWindowVisible, 0), 0) << "a drawing window is no command window";
    EXPECT_EQ(kx.kxPropGetBool(window, kxPropCommandWindowVisible), 0);
    EXPECT_EQ(kx.kxPropPutBool(commandWindow, kxPropPropertyWindowVisible, 0), 0) << "the property window's range";
    EXPECT_EQ(kx.kxPropGetInt(commandWindow, kxPropWindowWidth), 0) << "a command window has no window properties";
}

} // namespace

}  // namespace host_window_properties_test
