// What the parts above the model and the desktop lend them is the program's: it reaches the model's
// and the desktop's callers while the program lives, and a later program starts with none of it.
#include "app/desktop/long_work.h"
#include "app/model/image_file.h"
#include "app/program_context_fixture.h"

#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace program_hooks_test {

using program_context_fixture::TestProgram;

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

HeardVideo video;

// The video window stands in a program's context; the long work's starter goes to the program there is.
void RegisterEverything(ProgramContext* program)
{
    if (program)
        program->video = &video;
    SetLongWorkStarter([](const std::u16string& caption) -> std::unique_ptr<LongWork> {
        heard.push_back(caption);
        return std::make_unique<HeardWork>();
    });
}

// Every registered part asked once; true when the work was shown (its step answers a cancel).
bool AskEverything()
{
    cImage().ShowVideoWindow(true);
    cImage().ShowVideoWindow(false);
    return !StartLongWork(u"Export")->Step(0, 1);
}

TEST(ProgramHooks, ReachTheirCallersWhileTheProgramLivesAndGoWithIt)
{
    platform::ResetWindowSystem();
    heard.clear();
    RegisterEverything(nullptr);
    EXPECT_FALSE(AskEverything()) << "without a program nothing is registered and work runs unseen";
    EXPECT_TRUE(heard.empty());

    std::optional<TestProgram> program(std::in_place);
    RegisterEverything(&program->context);
    EXPECT_TRUE(AskEverything());
    EXPECT_EQ(heard, (std::vector<std::u16string>{u"vidéo", u"sans vidéo", u"Export"}));

    heard.clear();
    program->context.video = nullptr;
    SetLongWorkStarter(nullptr);
    EXPECT_FALSE(AskEverything()) << "a registration taken back";
    EXPECT_TRUE(heard.empty());

    RegisterEverything(&program->context);
    program.reset();
    program.emplace();
    EXPECT_FALSE(AskEverything()) << "a new program inherits nothing of the one before";
    EXPECT_TRUE(heard.empty());
    program.reset();
    platform::ResetWindowSystem();
}

} // namespace program_hooks_test
