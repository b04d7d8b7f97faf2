// Opening a file with the desktop's program: the file goes to xdg-open whole, and an xdg-open that
// cannot be started, or that gives up, is told instead of the file silently staying closed; the
// set-up machine has it.
#include "platform/core/default_program.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/core/utf.h"
#include "platform/ui/message_queue.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// PATH set to one folder for the test's length.
class PathSetTo {
public:
    explicit PathSetTo(const std::filesystem::path& folder) : previous_(std::getenv("PATH"))
    {
        setenv("PATH", folder.c_str(), 1);
    }
    ~PathSetTo() { setenv("PATH", previous_.c_str(), 1); }

private:
    std::string previous_;
};

TEST(DefaultProgram, TheFileGoesToXdgOpenWholeOrAMissingXdgOpenIsTold)
{
    ScratchFolder scratch;
    const std::u16string file = scratch.WidePath("rapport de métré.html");
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService use(boxes);
    {
        PathSetTo empty(scratch.Root());
        boxes.Answer(platform::MessageAnswer::Ok);
        platform::OpenWithDefaultProgram(file);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const std::u16string told = boxes.Shown()[0].text;
        EXPECT_NE(told.find(file), std::u16string::npos) << platform::Utf16ToUtf8(told);
        EXPECT_NE(told.find(u"xdg-open"), std::u16string::npos) << platform::Utf16ToUtf8(told);
    }

    // PATH holds only this folder: the script names what it runs by its full path.
    const std::string part = scratch.Path("opened.part").string(), whole = scratch.Path("opened").string();
    const std::filesystem::path opener = scratch.Write(
        "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + part + "' && /bin/mv '" + part + "' '" + whole + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    PathSetTo fake(scratch.Root());
    platform::OpenWithDefaultProgram(file);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!std::filesystem::exists(scratch.Path("opened")) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(scratch.Read("opened"), platform::Utf16ToUtf8(file));
    EXPECT_EQ(boxes.Shown().size(), 1u) << "nothing more to tell";
}

// An xdg-open that starts but finds no program for the file (no browser) ends in failure: the message
// loop, waiting for input, tells it with the file's place, though nothing else happens.
TEST(DefaultProgram, AnXdgOpenThatGivesUpIsToldByTheWaitingLoop)
{
    ScratchFolder scratch;
    const std::u16string file = scratch.WidePath("aide de Veldra.html");
    const std::filesystem::path opener = scratch.Write("xdg-open", "#!/bin/sh\nexit 3\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService use(boxes);
    boxes.Answer(platform::MessageAnswer::Ok);
    {
        PathSetTo fake(scratch.Root());
        platform::OpenWithDefaultProgram(file);
    }
    EXPECT_TRUE(boxes.Shown().empty()) << "nothing is known yet";
    // Headless, nothing but the opening keeps the loop waiting: once it is told, the loop has nothing
    // left to wait for.
    platform::Message message;
    EXPECT_THROW(platform::GetMessage(message), platform::NoInputError);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const std::u16string told = boxes.Shown()[0].text;
    EXPECT_NE(told.find(u"n'a pas pu être affiché"), std::u16string::npos) << platform::Utf16ToUtf8(told);
    EXPECT_NE(told.find(file), std::u16string::npos) << platform::Utf16ToUtf8(told);
    EXPECT_FALSE(platform::OpeningsUnderWay());
}

// The machine set up for the program has the desktop's opener that help and reports go through.
TEST(DefaultProgram, XdgOpenIsInstalled)
{
    bool found = false;
    std::string folders = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (size_t start = 0, end; !found && start <= folders.size(); start = end + 1) {
        end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path opener = std::filesystem::path(folders.substr(start, end - start)) / "xdg-open";
        found = access(opener.c_str(), X_OK) == 0;
    }
    EXPECT_TRUE(found) << "tools/setup installs xdg-utils";
}

} // namespace
