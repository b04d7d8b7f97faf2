// What the parts above register for the model and the desktop is the program's: it reaches the model's
// and the desktop's callers while the program lives, and a later program starts with none of it.
#include "app/desktop/long_work.h"
#include "app/model/drawing_records.h"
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

void RegisterEverything()
{
    SetLayerRefreshHook([] { heard.push_back(u"calques"); });
    SetVideoWindowShower([](bool show) { heard.push_back(show ? u"vidéo" : u"sans vidéo"); });
    SetLongWorkStarter([](const std::u16string& caption) -> std::unique_ptr<LongWork> {
        heard.push_back(caption);
        return std::make_unique<HeardWork>();
    });
}

// Every registered part asked once; true when the work was shown (its step answers a cancel).
bool AskEverything()
{
    RefreshLayerTree();
    cImage().ShowVideoWindow(true);
    return !StartLongWork(u"Export")->Step(0, 1);
}

TEST(ProgramHooks, ReachTheirCallersWhileTheProgramLivesAndGoWithIt)
{
    platform::ResetWindowSystem();
    heard.clear();
    RegisterEverything();
    EXPECT_FALSE(AskEverything()) << "without a program nothing is registered and work runs unseen";
    EXPECT_TRUE(heard.empty());

    std::optional<TestProgram> program(std::in_place);
    RegisterEverything();
    EXPECT_TRUE(AskEverything());
    EXPECT_EQ(heard, (std::vector<std::u16string>{u"calques", u"vidéo", u"Export"}));

    heard.clear();
    SetLayerRefreshHook(nullptr);
    SetVideoWindowShower(nullptr);
    SetLongWorkStarter(nullptr);
    EXPECT_FALSE(AskEverything()) << "a registration taken back";
    EXPECT_TRUE(heard.empty());

    RegisterEverything();
    program.reset();
    program.emplace();
    EXPECT_FALSE(AskEverything()) << "a new program inherits nothing of the one before";
    EXPECT_TRUE(heard.empty());
    program.reset();
    platform::ResetWindowSystem();
}

} // namespace program_hooks_test
