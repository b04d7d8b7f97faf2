// The Video4Linux source of video devices without a camera: files that are no capture device are
// refused with a reason naming them.
#include "platform/core/utf.h"
#include "platform/video/video_devices.h"

#include <gtest/gtest.h>

namespace video_devices_test {

using namespace platform;

TEST(VideoDevicesTest, FilesThatAreNoCaptureDeviceAreRefusedWithTheirName)
{
    VideoDevices& v4l2 = CurrentVideoDevices();
    for (const char16_t* path : {u"/dev/null", u"/nonexistent/video0"}) {
        std::u16string error;
        EXPECT_EQ(v4l2.Open(path, error), nullptr);
        EXPECT_NE(error.find(path), std::u16string::npos) << Utf16ToUtf8(error);
    }
    for (const VideoDeviceInfo& device : v4l2.List())
        EXPECT_EQ(device.path.rfind(u"/dev/video", 0), 0u) << Utf16ToUtf8(device.path);
}

} // namespace video_devices_test
