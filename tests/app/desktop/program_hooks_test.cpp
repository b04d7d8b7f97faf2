// What the parts above the model and the desktop lend them reaches the model's and the desktop's
// callers while it is lent, and nothing once it is taken back.
#include "app/desktop/long_work.h"
#include "app/model/image_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace program_hooks_test {

std::vector<std::u16string> heard;

class HeardWork : public LongWork {
public:
    bool Step(int, int) override { return false; }
};

class HeardVideo : public VideoWindow {
public:
    virtual ~HeardVideo() = default;
    void ShowVideo(bool show) override { heard.push_back(show ? u"vidéo" : u"sans vidéo"); }
};

// Every lent part asked once; true when the work was shown (its step answers a cancel).
bool AskEverything(VideoWindow* video, const LongWorkStarter& works)
{
    cImage().ShowVideoWindow(video, true);
    cImage().ShowVideoWindow(video, false);
    return !BeginLongWork(works, u"Export")->Step(0, 1);
}

TEST(ProgramHooks, ReachTheirCallersWhileLentAndNothingOnceTakenBack)
{
    heard.clear();
    EXPECT_FALSE(AskEverything(nullptr, nullptr)) << "nothing lent: no video and work runs unseen";
    EXPECT_TRUE(heard.empty());

    HeardVideo video;
    const LongWorkStarter works = [](const std::u16string& caption) -> std::unique_ptr<LongWork> {
        heard.push_back(caption);
        return std::make_unique<HeardWork>();
    };
    EXPECT_TRUE(AskEverything(&video, works));
    EXPECT_EQ(heard, (std::vector<std::u16string>{u"vidéo", u"sans vidéo", u"Export"}));

    heard.clear();
    EXPECT_FALSE(AskEverything(nullptr, nullptr)) << "the video taken back and no starter handed";
    EXPECT_TRUE(heard.empty());
}

} // namespace program_hooks_test
