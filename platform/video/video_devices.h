#pragma once
// The machine's video devices (cameras): listing them and taking pictures from one. By default the
// Video4Linux capture devices, read through libv4l2, which converts every camera's pixel format to
// RGB; tests install a source of their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One picture: 24-bit RGB (red first), rows top-down without padding.
struct VideoFrame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

struct VideoDeviceInfo {
    std::u16string path; // what Open takes ("/dev/video0")
    std::u16string name; // what the device calls itself
};

// An open device. It is released when the object goes.
class VideoStream {
public:
    virtual ~VideoStream() = default;
    // The picture the device has ready, without waiting for one; false when none came since the last.
    virtual bool TakeFrame(VideoFrame& frame) = 0;
};

class VideoDevices {
public:
    virtual ~VideoDevices() = default;
    // The devices that capture pictures, in the order of their paths.
    virtual std::vector<VideoDeviceInfo> List() = 0;
    // Opens a device for capture; none when it cannot be opened, with the reason in error.
    virtual std::unique_ptr<VideoStream> Open(const std::u16string& path, std::u16string& error) = 0;
};

// Installs a source of devices (none: back to Video4Linux) and returns the one it replaces.
VideoDevices* InstallService(VideoDevices* devices);
VideoDevices& CurrentVideoDevices();

} // namespace platform
