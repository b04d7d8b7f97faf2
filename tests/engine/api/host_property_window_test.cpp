// The property window through the loaded library, as a host makes, attaches, moves and refreshes it.
#include "engine/api/kadrix_library.h"
#include "host_frame.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace host_property_window_test {

namespace {

// Checks the property window's calls both by their answers and by the state of the system window
// behind the handle. The fixture gives each test a frame, a drawing and a drawing window; the
// tests add the property window to the same frame, beside the drawing window. Destroying that
// frame is therefore how a test makes a property window's handle stale.
const KadrixLibrary& kx = Kadrix();

class HostPropertyWindowSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kx.kxCreatePropwin) << "the library did not load";
        host = api_test::CreateHostFrame(900, 480);
        ASSERT_TRUE(host);
        drawing = kx.kxCreateDrawing();
        window = kx.kxCreateWindow(host, 0, 0, 0, 640, 400);
        ASSERT_TRUE(window);
        ASSERT_EQ(kx.kxWndSelectView(window, kx.kxDrwGetFirstObject(drawing, kxRecordView)), 1);
    }
    void TearDown() override
    {
        kx.kxDeleteWindow(window);
        kx.kxDeleteDrawing(drawing);
        platform::DestroyWindow(host);
    }

    platform::Window* host = nullptr;
    KxHandle drawing = nullptr;
    KxHandle window = nullptr;
};

TEST_F(HostPropertyWindowSuite, CreateAttachResizeUpdateAndItsTwoProperties)
{
    // The library returns only its own handle, so the system window is found by comparison: the
    // frame's children are listed before the call, and the one that is new afterwards is the
    // property window.
    const std::vector<platform::Window*> before = platform::GetChildren(host);
    KxHandle props = kx.kxCreatePropwin(host, 640, 0, 100, 100);
    ASSERT_TRUE(props);
    std::vector<platform::Window*> made;
    for (platform::Window* child : platform::GetChildren(host))
        if (std::find(before.begin(), before.end(), child) == before.end())
            made.push_back(child);
    ASSERT_EQ(made.size(), 1u);
    platform::Window* frame = made.front();

    EXPECT_EQ(kx.kxWndSetPropwin(window, props), 1);
    EXPECT_EQ(kx.kxPropwinResize(props, 640, 0, 260, 480), 1);
    EXPECT_EQ(platform::GetClientRect(frame).Width() > 0, true);
    EXPECT_EQ(kx.kxPropwinUpdate(props, 1), 1);
    EXPECT_EQ(kx.kxPropwinUpdate(props, 0), 1);

    EXPECT_EQ(kx.kxPropGetBool(props, kxPropPropertyWindowVisible), 1);
    EXPECT_EQ(kx.kxPropPutBool(props, kxPropPropertyWindowVisible, 0), 1);
    EXPECT_EQ(kx.kxPropGetBool(props, kxPropPropertyWindowVisible), 0);
    EXPECT_FALSE(platform::IsVisible(frame));
    EXPECT_EQ(kx.kxPropPutBool(props, kxPropPropertyWindowVisible, 1), 1);
    EXPECT_TRUE(platform::IsVisible(frame));

    EXPECT_DOUBLE_EQ(kx.kxPropGetFloat(props, kxPropPropertyWindowSplit), 0.5);
    // The answer cannot tell a refused split from an accepted one, so each put is followed by a
    // read: 0.8 leaves 0.5 in place, while 0.21 replaces it.
    EXPECT_EQ(kx.kxPropPutFloat(props, kxPropPropertyWindowSplit, 0.8), 1) << "a refused split still answers success";
    EXPECT_DOUBLE_EQ(kx.kxPropGetFloat(props, kxPropPropertyWindowSplit), 0.5);
    EXPECT_EQ(kx.kxPropPutFloat(props, kxPropPropertyWindowSplit, 0.21), 1);
    EXPECT_DOUBLE_EQ(kx.kxPropGetFloat(props, kxPropPropertyWindowSplit), 0.21);

    EXPECT_EQ(kx.kxWndSetPropwin(window, nullptr), 1) << "detached";
}

TEST_F(HostPropertyWindowSuite, ForeignAndStaleHandlesAreRefused)
{
    KxHandle props = kx.kxCreatePropwin(host, 640, 0, 260, 480);
    ASSERT_TRUE(props);
    int local = 0;
    // A null, a pointer the library never gave out, and two live handles of other kinds: a handle
    // must be checked for its kind and not only for being known.
    for (KxHandle bad : {KxHandle(nullptr), KxHandle(&local), window, drawing}) {
        EXPECT_EQ(kx.kxPropwinResize(bad, 0, 0, 10, 10), 0);
        EXPECT_EQ(kx.kxPropwinUpdate(bad, 1), 0);
        EXPECT_EQ(kx.kxPropPutFloat(bad, kxPropPropertyWindowSplit, 0.3), 0);
        EXPECT_EQ(kx.kxPropGetBool(bad, kxPropPropertyWindowVisible), 0);
    }
    EXPECT_EQ(kx.kxWndSetPropwin(window, drawing), 0);
    EXPECT_EQ(kx.kxWndSetPropwin(props, props), 0) << "a property window is no drawing window";

    // A property window whose system window the host destroyed is refused from then on.
    EXPECT_EQ(kx.kxWndSetPropwin(window, props), 1);
    // The property window is a child of the frame and goes down with it, without the library being
    // asked to delete it.
    platform::DestroyWindow(host);
    // A new frame takes the place of the destroyed one, so that TearDown has a live window to
    // destroy.
    host = api_test::CreateHostFrame(900, 480);
    EXPECT_EQ(kx.kxPropwinUpdate(props, 1), 0);
    EXPECT_EQ(kx.kxPropwinResize(props, 0, 0, 10, 10), 0);
}

} // namespace

}  // namespace host_property_window_test
