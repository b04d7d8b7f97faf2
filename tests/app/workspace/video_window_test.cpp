// The video window of "Capture Vidéo" on cameras that tests make: none (the window says so and
// nothing breaks), one whose frames show live and become JPEG photos read back by GDAL, and one that
// refuses to open. The camera is held only while the live picture runs.
#include "app/fake_engine.h"
#include "app/shell_fixture.h"
#include "command_output.h"
#include "scratch_folder.h"

#include "app/main_window/main_form.h"
#include "app/workspace/video_window.h"

#include "platform/core/clock.h"
#include "platform/core/file_system.h"
#include "platform/core/service_slot.h"
#include "platform/core/utf.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"

#include <array>
#include <chrono>
#include <filesystem>

namespace video_window_test {

using namespace platform;
namespace fs = std::filesystem;

// Cameras of a test. Their frames are 64 x 48, red on the left half and blue on the right.
class TestCameras : public VideoDevices {
public:
    class Stream : public VideoStream {
    public:
        explicit Stream(TestCameras& owner) : owner_(owner) { ++owner_.open; }
        ~Stream() override { --owner_.open; }
        bool TakeFrame(VideoFrame& frame) override
        {
            frame.width = 64;
            frame.height = 48;
            frame.rgb.clear();
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    frame.rgb.insert(frame.rgb.end(),
                                     {std::uint8_t(x < 32 ? 255 : 0), 0, std::uint8_t(x < 32 ? 0 : 255)});
            return true;
        }

    private:
        TestCameras& owner_;
    };

    std::vector<VideoDeviceInfo> List() override { return devices; }
    std::unique_ptr<VideoStream> Open(const std::u16string&, std::u16string& error) override
    {
        if (!refusal.empty()) {
            error = refusal;
            return nullptr;
        }
        return std::make_unique<Stream>(*this);
    }

    std::vector<VideoDeviceInfo> devices;
    std::u16string refusal;
    int open = 0; // streams not yet released
};

class VideoWindowTest : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        fake_engine::Install();
    }
    void TearDown() override
    {
        form.reset();
        fake_engine::Remove();
        ShellTest::TearDown();
    }
    void Start()
    {
        form = std::make_unique<TMainForm>();
        ASSERT_EQ(Program().video, &Video()) << "the workspace's window is the one pictures show";
        Video().folder = scratch.Root().u16string();
    }
    static void Pump()
    {
        Message m;
        while (PeekMessage(m))
            DispatchMessage(m);
    }
    static TFVideo& Video() { return Workspace()->FVideoForm; }
    forms::Action& Capture() { return Workspace()->FindAction(u"divCaptureVideo"); }
    static bool Shown() { return IsVisible(Video().Handle()); }
    // The pixel of the picture area as last painted.
    static std::array<int, 3> PictureRgb(int x, int y)
    {
        const auto surface = GetWindowSurface(Video().Image);
        std::ptrdiff_t stride = 0;
        const std::uint32_t pixel = surface->PixelsForReading(stride)[y * stride + x];
        return {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
    }

    ManualClock clock;
    ScopedService<ManualClock> useClock{clock};
    TestCameras cameras;
    ScopedService<TestCameras> useCameras{cameras};
    ScratchFolder scratch;
    std::unique_ptr<TMainForm> form;
};

TEST_F(VideoWindowTest, WithoutACameraTheWindowSaysSoAndNothingBreaks)
{
    Start();
    EXPECT_FALSE(Shown());
    Capture().Execute();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Video().Status(), u"Aucune caméra vidéo n'a été trouvée");
    EXPECT_FALSE(Video().Live());
    EXPECT_FALSE(IsEnabled(Video().Video.Handle()));
    EXPECT_EQ(Video().Sources.Count(), 0);

    Video().VideoClick();
    clock.Advance(std::chrono::milliseconds(500));
    Pump();
    EXPECT_EQ(Video().Picture(), nullptr);
    boxes.Answer(MessageAnswer::Ok);
    Video().PhotoClick();
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Aucune image à enregistrer"});
    EXPECT_TRUE(FindFiles(scratch.Root().u16string() + u"/*.*").empty());

    Capture().Execute();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Capture().Checked());
}

TEST_F(VideoWindowTest, ACamerasFramesShowLiveAndBecomePhotosAndTheCameraIsReleasedWhenHidden)
{
    cameras.devices = {{u"/dev/video7", u"Caméra de test"}};
    Start();
    Capture().Execute();
    ASSERT_TRUE(Video().Live());
    EXPECT_EQ(cameras.open, 1);
    EXPECT_EQ(Video().Sources.Text(), u"Caméra de test");
    clock.Advance(std::chrono::milliseconds(100));
    Pump();
    ASSERT_NE(Video().Picture(), nullptr) << "a frame is taken on the timer";
    // 64 x 48 fitted into 480 x 340 and centred: the left half red, the right half blue.
    EXPECT_EQ(PictureRgb(100, 170), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(PictureRgb(380, 170), (std::array<int, 3>{0, 0, 255}));

    boxes.Answer(MessageAnswer::Ok);
    Video().ParametresClick();
    EXPECT_EQ(ShownTexts().back(), u"Caméra de test\n/dev/video7\nImage : 64 x 48");

    // Two photos taken in the same second get names of their own; GDAL reads them as 64 x 48 JPEGs.
    Video().PhotoClick();
    Video().PhotoClick();
    ASSERT_EQ(ListGetCount(Video().Files), 2);
    const std::u16string first = ListGetText(Video().Files, 0);
    EXPECT_EQ(first.rfind(u"Photo_", 0), 0u);
    EXPECT_NE(first, ListGetText(Video().Files, 1));
    const std::string photo = (scratch.Root() / Utf16ToUtf8(first)).string();
    const std::string report = CommandOutput("gdalinfo '" + photo + "' 2>&1");
    EXPECT_NE(report.find("Driver: JPEG"), std::string::npos) << report;
    EXPECT_NE(report.find("Size is 64, 48"), std::string::npos) << report;

    // Another folder lists its own photos: none yet.
    const fs::path other = scratch.Root() / "autre";
    fs::create_directories(other);
    ScriptDialog(kBrowseFolderTemplate,
                 {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, other.u16string()); },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    Video().FichierClick();
    EXPECT_EQ(fs::path(Video().folder), other);
    EXPECT_EQ(ListGetCount(Video().Files), 0);
    ScriptDialog(kBrowseFolderTemplate,
                 {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, scratch.Root().u16string()); },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    Video().FichierClick();
    ASSERT_EQ(ListGetCount(Video().Files), 2);

    // A photo chosen in the list takes the live picture's place and frees the camera.
    ListChooseItem(Video().Files, 0);
    EXPECT_FALSE(Video().Live());
    EXPECT_EQ(cameras.open, 0);
    ASSERT_NE(Video().Picture(), nullptr);
    EXPECT_EQ(Video().Picture()->Width(), 64);
    boxes.Answer(MessageAnswer::Ok);
    Video().PhotoClick();
    EXPECT_EQ(ListGetCount(Video().Files), 2) << "a photo of the list is not taken again";
    Video().VideoClick();
    EXPECT_EQ(cameras.open, 1);

    // Closing the window hides it, frees the camera and unchecks the action.
    SendMessage(Video().Handle(), Message::Close);
    EXPECT_TRUE(IsWindow(Video().Handle()));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(cameras.open, 0);
    EXPECT_FALSE(Capture().Checked());
    EXPECT_EQ(ShownTexts().back(), u"Aucune image à enregistrer");
    EXPECT_EQ(PendingDialogScripts(), 0);
}

TEST_F(VideoWindowTest, ACameraThatCannotBeOpenedIsNamedWithItsReason)
{
    cameras.devices = {{u"/dev/video0", u"Webcam"}};
    cameras.refusal = u"/dev/video0 : Device or resource busy";
    Start();
    Capture().Execute();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Video().Live());
    EXPECT_EQ(Video().Status(), u"Caméra indisponible : /dev/video0 : Device or resource busy");
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace video_window_test
