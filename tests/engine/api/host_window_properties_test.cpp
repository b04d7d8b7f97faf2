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

constexpr int kViews = 7;
constexpr int kCmdWindowVisible = 9001;

const KadrixLibrary& kx = Kadrix();

class HostWindowPropertySuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kx.kxCreateWindow) << "the library did not load";
        host = api_test::CreateHostFrame(640, 480);
        ASSERT_TRUE(host);
        drawing = kx.kxCreateDrawing();
        window = kx.kxCreateWindow(host, 0, 0, 0, 640, 400);
        ASSERT_TRUE(window);
        view = kx.kxDrwGetFirstObject(drawing, kViews);
        ASSERT_EQ(kx.kxWndSelectView(window, view), 1);
    }
    void TearDown() override
    {
        kx.kxDeleteWindow(window);
        kx.kxDeleteDrawing(drawing);
        platform::DestroyWindow(host);
    }
    // The child of the host frame that the call adds.
    platform::Window* ChildMadeBy(const std::function<void()>& make)
    {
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
    EXPECT_EQ(kx.kxPropGetHandle(window, 302), view);
    EXPECT_EQ(kx.kxPropGetHandle(window, 304), drawing);
    EXPECT_EQ(kx.kxPropGetInt(window, 306), 640);
    EXPECT_EQ(kx.kxPropGetInt(window, 307), 400);
    auto* frame = static_cast<platform::Window*>(kx.kxPropGetHandle(window, 308));
    const std::vector<platform::Window*> children = platform::GetChildren(host);
    EXPECT_NE(std::find(children.begin(), children.end(), frame), children.end()) << "the window's own frame";

    // The shown block was never named to the host before: the handle the property gives must pass
    // the other exports' checks.
    KxHandle block = kx.kxPropGetHandle(window, 303);
    ASSERT_TRUE(block);
    EXPECT_TRUE(kx.kxBlockAddLine(block, 0, 0, 10, 10));
}

TEST_F(HostWindowPropertySuite, StoresTheHostsValuesAndRefusesTheRest)
{
    EXPECT_EQ(kx.kxPropPutInt(window, 301, 77), 1);
    EXPECT_EQ(kx.kxPropGetInt(window, 301), 77);
    EXPECT_EQ(kx.kxPropPutStr(window, 310, u"Plan 3"), 1);
    EXPECT_EQ(std::u16string(kx.kxPropGetStr(window, 310)), u"Plan 3");
    int marker = 0;
    EXPECT_EQ(kx.kxPropPutHandle(window, 321, &marker), 1);
    EXPECT_EQ(kx.kxPropGetHandle(window, 321), &marker);
    EXPECT_EQ(kx.kxPropPutBool(window, 322, 1), 1);
    EXPECT_EQ(kx.kxPropGetBool(window, 322), 1);

    struct Refused {
        KxHandle object;
        int id;
        const char* why;
    };
    const Refused refused[] = {
        {window, 306, "the width is read only"},    {window, 323, "past the writable range"},
        {window, 399, "past the writable range"},   {drawing, 301, "a drawing is no drawing window"},
        {view, 310, "a view is no drawing window"},
    };
    for (const Refused& r : refused)
        EXPECT_EQ(kx.kxPropPutInt(r.object, r.id, 5), 0) << r.why;
    EXPECT_EQ(kx.kxPropGetInt(window, 306), 640);
    EXPECT_EQ(kx.kxPropGetInt(drawing, 306), 0) << "the tag check of the window range";
    EXPECT_EQ(kx.kxPropGetInt(window, 3010), 0) << "the tag check of the entity range";
}

TEST_F(HostWindowPropertySuite, CommandWindowIsShownAndHiddenByItsVisibleProperty)
{
    KxHandle commandWindow = nullptr;
    platform::Window* frame = ChildMadeBy([&] { commandWindow = kx.kxCreateCmdwin(host, 0, 400, 640, 80); });
    ASSERT_TRUE(commandWindow);
    ASSERT_TRUE(frame);
    EXPECT_EQ(kx.kxPropGetBool(commandWindow, kCmdWindowVisible), 1) << "a new command window is visible";
    EXPECT_TRUE(platform::IsVisible(frame));

    EXPECT_EQ(kx.kxPropPutBool(commandWindow, kCmdWindowVisible, 0), 1);
    EXPECT_EQ(kx.kxPropGetBool(commandWindow, kCmdWindowVisible), 0);
    EXPECT_FALSE(platform::IsVisible(frame));
    EXPECT_EQ(kx.kxPropPutBool(commandWindow, kCmdWindowVisible, 0), 1) << "no change is still a success";
    EXPECT_FALSE(platform::IsVisible(frame));
    EXPECT_EQ(kx.kxPropPutBool(commandWindow, kCmdWindowVisible, 1), 1);
    EXPECT_TRUE(platform::IsVisible(frame));

    EXPECT_EQ(kx.kxPropPutBool(window, kCmdWindowVisible, 0), 0) << "a drawing window is no command window";
    EXPECT_EQ(kx.kxPropGetBool(window, kCmdWindowVisible), 0);
    EXPECT_EQ(kx.kxPropPutBool(commandWindow, 9002, 0), 0) << "the property window's range";
    EXPECT_EQ(kx.kxPropGetInt(commandWindow, 306), 0) << "a command window has no window properties";
}

} // namespace

}  // namespace host_window_properties_test
