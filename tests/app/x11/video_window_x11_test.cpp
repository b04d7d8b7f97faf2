// "Capture Vidéo" in the program on an X server (Xvfb) on a machine without a camera: the video
// window comes up on the server saying so, goes when the action is switched off, and the program
// goes on drawing.
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/workspace/video_window.h"

#include "platform/core/service_slot.h"
#include "platform/video/video_devices.h"

namespace video_window_x11_test {

using namespace drawing_session_x11;

class NoCamera : public VideoDevices {
public:
    std::vector<VideoDeviceInfo> List() override { return {}; }
    std::unique_ptr<VideoStream> Open(const std::u16string&, std::u16string& error) override
    {
        error = u"absente";
        return nullptr;
    }
};

using VideoWindowX11Test = DrawingSessionX11Test;

TEST_F(VideoWindowX11Test, WithoutACameraTheWindowSaysSoAndTheProgramGoesOn)
{
    NoCamera none;
    const ScopedService<NoCamera> useNone(none);
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";

    forms::Action& capture = Workspace()->FindAction(u"divCaptureVideo");
    capture.Execute();
    const bool shown = true;
    RunUntil(shown);
    ASSERT_TRUE(IsVisible(Workspace()->FVideoForm.Handle()));
    EXPECT_TRUE(RunUntil([&] { return ShownOnServer("VIDEO PHOTO") == true; })) << "the window is on the server";
    EXPECT_EQ(Workspace()->FVideoForm.Status(), u"Aucune caméra vidéo n'a été trouvée");

    capture.Execute();
    RunUntil(shown);
    EXPECT_FALSE(IsVisible(Workspace()->FVideoForm.Handle()));
    EXPECT_TRUE(RunUntil([&] { return ShownOnServer("VIDEO PHOTO") == false; })) << "the window left the server";

    const auto at = [&](double fx, double fy) { return FractionOf(drawingWindow, fx, fy); };
    ASSERT_TRUE(ClickLater(drawingWindow, {at(0.4, 0.4), at(0.5, 0.4)}));
    RunTool(u"dCercle");
    EXPECT_EQ(EntitiesOfType(kxEntCircle).size(), 1u) << "a circle is drawn after the video window";
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace video_window_x11_test
