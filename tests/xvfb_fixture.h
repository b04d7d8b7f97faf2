#pragma once
// Tests on a private Xvfb server of a laptop's size (1366x768) under a real window manager (openbox,
// which frames, places and reparents windows as desktops do): a fixture that starts both and connects
// the X11 back end to them, runs the message loop while the server shows what changed, and reads the
// screen back with xwd.
#include "platform/display/display.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/display_link.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace xvfb_test {

using namespace platform;

inline bool HasProgram(const char* name)
{
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// A free display number: no socket and no lock file. Tests run in parallel processes, so each
// starts looking at a place of its own.
inline int FreeDisplayNumber(int from)
{
    for (int n = from; n < from + 400; ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return n;
    return -1;
}

// The pixels of a 24/32-bit ZPixmap dump written by xwd.
struct XwdImage {
    int width = 0, height = 0;
    std::vector<unsigned char> bytes;
    std::size_t dataOffset = 0, bytesPerLine = 0;
    bool msbFirst = false;

    std::uint32_t Card(std::size_t i) const
    {
        return (std::uint32_t{bytes[i]} << 24) | (std::uint32_t{bytes[i + 1]} << 16) |
            (std::uint32_t{bytes[i + 2]} << 8) | bytes[i + 3];
    }
    bool Read(const std::string& command)
    {
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return false;
        unsigned char chunk[65536];
        for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + n);
        pclose(pipe);
        if (bytes.size() < 100)
            return false;
        const std::size_t headerSize = Card(0);
        width = static_cast<int>(Card(16));
        height = static_cast<int>(Card(20));
        msbFirst = Card(28) == 1;
        bytesPerLine = Card(48);
        dataOffset = headerSize + Card(76) * 12; // the colour map entries follow the header
        return Card(44) == 32 && bytes.size() >= dataOffset + bytesPerLine * height;
    }
    // Red, green and blue at a pixel.
    std::array<int, 3> Rgb(int x, int y) const
    {
        const unsigned char* p =
            &bytes[dataOffset + static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x) * 4];
        return msbFirst ? std::array<int, 3>{p[1], p[2], p[3]} : std::array<int, 3>{p[2], p[1], p[0]};
    }
    // Writes the image as a PNG file.
    bool SavePng(const std::u16string& file) const
    {
        auto picture = Bitmap::CreateDib(width, height, 24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto rgb = Rgb(x, y);
                std::uint8_t* pixel = picture->Bits() + (height - 1 - y) * picture->Stride() + x * 3;
                pixel[0] = static_cast<std::uint8_t>(rgb[2]);
                pixel[1] = static_cast<std::uint8_t>(rgb[1]);
                pixel[2] = static_cast<std::uint8_t>(rgb[0]);
            }
        return picture->SavePng(file);
    }
};

class XvfbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasProgram("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        ResetWindowSystem();
        // Another test may take the same number at the same moment: then our server exits, and
        // we try the next free number.
        for (int attempt = 0; attempt < 10 && !IsDisplayRunning(); ++attempt) {
            number = FreeDisplayNumber(100 + (getpid() * 7 + attempt * 13) % 400);
            ASSERT_GT(number, 0);
            name = ":" + std::to_string(number);
            std::vector<std::string> args = {"Xvfb", name, "-screen", "0", "1366x768x24", "-nolisten", "tcp"};
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ASSERT_EQ(posix_spawnp(&server, "Xvfb", nullptr, nullptr, argv.data(), environ), 0);
            for (int i = 0; i < 100; ++i) {
                if (waitpid(server, nullptr, WNOHANG) == server) {
                    server = -1; // it did not start: the number was taken
                    break;
                }
                if (StartX11Display(name))
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            // Connected, but to our own server? A server that lost the race exits at once.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (server > 0 && waitpid(server, nullptr, WNOHANG) == server) {
                server = -1;
                StopDisplay();
            }
        }
        ASSERT_TRUE(IsDisplayRunning()) << "no Xvfb server came up";
        StartWindowManager();
    }
    void TearDown() override
    {
        StopDisplay();
        ResetWindowSystem();
        if (manager > 0) {
            kill(manager, SIGTERM);
            waitpid(manager, nullptr, 0);
        }
        if (!managerHome.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(managerHome, ignored);
        }
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    // Runs the loop, showing what changed, until the flag is set or fifteen seconds went by: input
    // sent by a background xdotool may take seconds to arrive on a loaded machine.
    static void RunUntil(const bool& flag)
    {
        RunUntil([&flag] { return flag; });
    }
    // The same until the condition holds; answers whether it does.
    static bool RunUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        Message m;
        do {
            while (PeekMessage(m))
                DispatchMessage(m);
            CurrentDisplayLink()->Flush();
            if (!done())
                CurrentDisplayLink()->Wait(20);
        } while (!done() && std::chrono::steady_clock::now() < until);
        return done();
    }

    // Where the window manager draws the close button on the frame of a top-level window: openbox's
    // title bar stands above the client area, its close button rightmost.
    static Point CloseButtonOf(Window* top)
    {
        const Rect client = GetWindowRect(top);
        return {client.right - 10, client.top - 10};
    }

    // xdotool's search walks every window of the server and dies on the X error of a window destroyed
    // during the walk (BadWindow), which the program's short-lived windows (tooltips, menus, dialogs)
    // make likely on a loaded machine. Every test finds windows through the two helpers below, which
    // walk again until a walk completes. A title is a regular expression matched whole.

    // Whether the server shows a window of that title: nothing when no walk completed.
    std::optional<bool> ShownOnServer(const std::string& title) const
    {
        const std::string line = "export DISPLAY=" + name + "; for i in $(seq 50); do o=$(xdotool search --onlyvisible --name '^" +
            title + "$' 2>&1) && exit 0; [ -z \"$o\" ] && exit 1; done; exit 2";
        const int status = std::system(line.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
            return std::nullopt;
        return WEXITSTATUS(status) == 0;
    }
    // The xdotool step that waits (up to fifteen seconds) until the server shows a window of that
    // title, so that the keys after it reach that window rather than the one that had the focus.
    // The window's id is then in the shell's $shown for the steps after it ("windowactivate $shown").
    // It ends the xdotool before it and starts another, so that the wait is the shell's own loop.
    std::string OnceShownStep(const std::string& title) const
    {
        return " sleep 0 && export DISPLAY=" + name +
            " && shown=$(for i in $(seq 300); do o=$(xdotool search --onlyvisible --name '^" + title +
            "$' 2>/dev/null) && echo \"$o\" | head -n1 && exit 0; sleep 0.05; done; exit 1) && xdotool";
    }

    int number = -1;
    std::string name;
    pid_t server = -1;
    pid_t manager = -1;

private:
    // Starts openbox on the server and waits until it manages the screen: it runs its start-up
    // command (which leaves a file) once it does. Its settings and logs stay in a folder of its own.
    void StartWindowManager()
    {
        if (!HasProgram("openbox"))
            GTEST_SKIP() << "openbox is not installed";
        std::string folder = (std::filesystem::temp_directory_path() / "veldra-wm-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        managerHome = folder;
        const std::string ready = folder + "/ready";
        std::vector<std::string> args = {"openbox", "--sm-disable", "--startup", "touch " + ready};
        std::vector<std::string> env = {"DISPLAY=" + name, "HOME=" + folder, "PATH=" + std::string(std::getenv("PATH"))};
        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        ASSERT_EQ(posix_spawnp(&manager, "openbox", nullptr, nullptr, argv.data(), envp.data()), 0);
        for (int i = 0; i < 400 && !std::filesystem::exists(ready); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ASSERT_TRUE(std::filesystem::exists(ready)) << "openbox did not start on " << name;
    }

    std::string managerHome;
};

} // namespace xvfb_test
