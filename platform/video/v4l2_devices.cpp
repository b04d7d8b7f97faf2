// The video devices of Video4Linux, through libv4l2.
#include "platform/video/video_devices.h"

#include "platform/core/service_slot.h"
#include "platform/core/utf.h"

#include <libv4l2.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>

namespace platform {

namespace v4l2_devices_detail {

// Finds the Video4Linux capture devices under /dev and reads RGB pictures from one of them. List
// opens each candidate only long enough to query it. Open repeats that query, settles a format
// with the driver and hands the descriptor to a V4l2Stream, which owns it from then on. The size
// the driver answers with, not the wanted 640 x 480, goes into the stream and its frames.
constexpr int kWantedWidth = 640, kWantedHeight = 480;

// The capabilities of a capture device, false for any other file.
bool QueryCapture(int fd, v4l2_capability& caps)
{
    std::memset(&caps, 0, sizeof caps);
    if (v4l2_ioctl(fd, VIDIOC_QUERYCAP, &caps) != 0)
        return false;
    // A driver that sets V4L2_CAP_DEVICE_CAPS reports the whole device in capabilities and this
    // node alone in device_caps. Without the choice, a camera's metadata node would pass for a
    // capture one.
    const std::uint32_t offered = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
    return (offered & V4L2_CAP_VIDEO_CAPTURE) != 0;
}

std::u16string ErrorText(const char* what, int error)
{
    return Utf8ToUtf16(std::string(what) + " : " + std::strerror(error));
}

class V4l2Stream : public VideoStream {
public:
    // Takes over the descriptor. A size under width * height * 3 would make every read too short,
    // so TakeFrame would never give a picture.
    V4l2Stream(int fd, int width, int height, std::size_t size) : fd_(fd), width_(width), height_(height), size_(size)
    {
    }
    ~V4l2Stream() override { v4l2_close(fd_); }

    bool TakeFrame(VideoFrame& frame) override
    {
        std::vector<std::uint8_t> bytes(size_);
        const ssize_t got = v4l2_read(fd_, bytes.data(), bytes.size());
        // 640 x 480 needs 921600 bytes. The frame is filled only after this check, so a false
        // answer leaves the caller's picture untouched.
        const std::size_t wanted = static_cast<std::size_t>(width_) * height_ * 3;
        if (got < 0 || static_cast<std::size_t>(got) < wanted) // nothing ready yet (EAGAIN), or a short frame
            return false;
        bytes.resize(wanted);
        frame.width = width_;
        frame.height = height_;
        frame.rgb = std::move(bytes);
        return true;
    }

private:
    int fd_;
    int width_, height_;
    std::size_t size_;
};

class V4l2Devices : public VideoDevices {
public:
    std::vector<VideoDeviceInfo> List() override
    {
        std::vector<VideoDeviceInfo> found;
        std::error_code ignored;
        // When /dev cannot be opened, the error code keeps the constructor from throwing and the
        // list comes out empty.
        for (const auto& entry : std::filesystem::directory_iterator("/dev", ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("video", 0) != 0)
                continue;
            const int fd = v4l2_open(entry.path().c_str(), O_RDWR | O_NONBLOCK);
            if (fd < 0)
                continue;
            v4l2_capability caps;
            if (QueryCapture(fd, caps))
                found.push_back({entry.path().u16string(), Utf8ToUtf16(reinterpret_cast<const char*>(caps.card))});
            v4l2_close(fd);
        }
        // Directory order is unspecified. The paths compare as text, so /dev/video10 comes before
        // /dev/video2.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
        return found;
    }

    std::unique_ptr<VideoStream> Open(const std::u16string& path, std::u16string& error) override
    {
        const std::string file = Utf16ToUtf8(path);
        const int fd = v4l2_open(file.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) {
            error = ErrorText(file.c_str(), errno);
            return nullptr;
        }
        v4l2_capability caps;
        if (!QueryCapture(fd, caps)) {
            v4l2_close(fd);
            error = Utf8ToUtf16(file) + u" : pas un périphérique de capture vidéo";
            return nullptr;
        }
        // libv4l2 converts whatever the camera gives to the RGB asked for.
        v4l2_format format;
        std::memset(&format, 0, sizeof format);
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = kWantedWidth;
        format.fmt.pix.height = kWantedHeight;
        format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
        format.fmt.pix.field = V4L2_FIELD_ANY;
        // The driver may change the request and still report success, so its answer is checked
        // too. Another size is accepted, another pixel format is not.
        if (v4l2_ioctl(fd, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24 ||
            format.fmt.pix.width == 0 || format.fmt.pix.height == 0) {
            const int why = errno;
            v4l2_close(fd);
            error = ErrorText(file.c_str(), why);
            return nullptr;
        }
        const int width = static_cast<int>(format.fmt.pix.width), height = static_cast<int>(format.fmt.pix.height);
        // The buffer holds at least one packed picture, even if the driver reports a smaller
        // sizeimage.
        const std::size_t size = std::max<std::size_t>(format.fmt.pix.sizeimage, std::size_t(width) * height * 3);
        return std::make_unique<V4l2Stream>(fd, width, height, size);
    }
};

ServiceSlot<VideoDevices>& Slot()
{
    // Built before the slot that refers to it, and so destroyed after it.
    static V4l2Devices v4l2;
    static ServiceSlot<VideoDevices> slot(v4l2);
    return slot;
}

} // namespace v4l2_devices_detail

VideoDevices* InstallService(VideoDevices* devices)
{
    return v4l2_devices_detail::Slot().Install(devices);
}

VideoDevices& CurrentVideoDevices()
{
    return v4l2_devices_detail::Slot().Current();
}

} // namespace platform
