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

void RegisterWorks()
{
    SetLongWorkStarter([](const std::u16string& caption) -> std::unique_ptr<LongWork> {
        heard.push_back(caption);
        return std::make_unique<HeardWork>();
    });
}

// Every lent part asked once; true when the work was shown (its step answers a cancel).
bool AskEverything(VideoWindow* video)
{
    cImage().ShowVideoWindow(video, true);
    cImage().ShowVideoWindow(video, false);
    return !StartLongWork(u"Export")->Step(0, 1);
}

TEST(ProgramHooks, ReachTheirCallersWhileLentAndNothingOnceTakenBack)
{
    heard.clear();
    EXPECT_FALSE(AskEverything(nullptr)) << "nothing lent: no video and work runs unseen";
    EXPECT_TRUE(heard.empty());

    HeardVideo video;
    RegisterWorks();
    EXPECT_TRUE(AskEverything(&video));
    EXPECT_EQ(heard, (std::vector<std::u16string>{u"vidéo", u"sans vidéo", u"Export"}));

    heard.clear();
    SetLongWorkStarter(nullptr);
    EXPECT_FALSE(AskEverything(nullptr)) << "a registration taken back";
    EXPECT_TRUE(heard.empty());
}

} // namespace program_hooks_test
