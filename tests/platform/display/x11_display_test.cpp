// The X11 back end on a private Xvfb server: a window with a button appears on the server (read
// back with xwd) and a click made on the server (xdotool) reaches the button's procedure.
#include "platform/display/display.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/display_link.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace platform;

namespace {

bool HasProgram(const char* name)
{
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// A free display number: no socket and no lock file. Tests run in parallel processes, so each
// starts looking at a place of its own.
int FreeDisplayNumber(int from)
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
};

bool clicked = false;

std::intptr_t ParentProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::Command && CommandId(wp) == 7 && CommandCode(wp) == notify::Clicked)
        clicked = true;
    return DefaultWindowProc(w, kind, wp, lp);
}

class X11DisplayTest : public ::testing::Test {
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
            std::vector<std::string> args = {"Xvfb", name, "-screen", "0", "800x600x24", "-nolisten", "tcp"};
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
    }
    void TearDown() override
    {
        StopDisplay();
        ResetWindowSystem();
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    // Runs the loop, showing what changed, until the flag is set or three seconds went by.
    static void RunUntil(const bool& flag)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        Message m;
        do {
            while (PeekMessage(m))
                DispatchMessage(m);
            CurrentDisplayLink()->Flush();
            if (!flag)
                CurrentDisplayLink()->Wait(20);
        } while (!flag && std::chrono::steady_clock::now() < until);
    }

    int number = -1;
    std::string name;
    pid_t server = -1;
};

TEST_F(X11DisplayTest, AWindowWithAButtonAppearsAndAServerClickReachesTheButton)
{
    RegisterWindowClass({u"XParent", &ParentProc, 0, Cursor::Arrow, 0xFFFFFF});
    WindowSpec spec;
    spec.className = u"XParent";
    spec.text = u"Veldra";
    spec.style = style::Visible | style::Caption;
    spec.x = 50;
    spec.y = 40;
    spec.width = 300;
    spec.height = 200;
    Window* top = CreateWindow(spec);
    WindowSpec b;
    b.className = control_class::Button;
    b.text = u"Cliquer";
    b.style = style::Child | style::Visible | button_style::PushButton;
    b.parent = top;
    b.id = 7;
    b.x = 100;
    b.y = 80;
    b.width = 100;
    b.height = 30;
    Window* button = CreateWindow(b);
    ASSERT_TRUE(button);
    const bool shown = true;
    RunUntil(shown); // paints and presents once

    XwdImage shot;
    ASSERT_TRUE(shot.Read("xwd -root -silent -display " + name)) << "xwd gave no 32-bit image";
    ASSERT_EQ(shot.width, 800);
    const Rect r = GetWindowRect(button);
    const Rect t = GetWindowRect(top);
    auto face = shot.Rgb(r.left + 5, r.top + 5);
    EXPECT_EQ(face, (std::array<int, 3>{240, 240, 240})) << "button face at " << r.left + 5 << "," << r.top + 5;
    EXPECT_EQ(shot.Rgb(t.left + 10, t.top + 10), (std::array<int, 3>{255, 255, 255})); // the class background
    EXPECT_EQ(shot.Rgb(5, 5), (std::array<int, 3>{0, 0, 0}));                          // the bare root window

    clicked = false;
    const Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const std::string click = "DISPLAY=" + name + " xdotool mousemove --sync " + std::to_string(centre.x) + " " +
        std::to_string(centre.y) + " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    RunUntil(clicked);
    EXPECT_TRUE(clicked);
}

std::intptr_t MinimumSizeProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::Sizing) {
        auto* r = reinterpret_cast<Rect*>(lp);
        r->right = std::max(r->right, r->left + 200);
        r->bottom = std::max(r->bottom, r->top + 150);
        return 1;
    }
    return DefaultWindowProc(w, kind, wp, lp);
}

TEST_F(X11DisplayTest, AWindowResizedOnTheServerFollowsWithinTheSizeItAllows)
{
    RegisterWindowClass({u"XSized", &MinimumSizeProc, 0, Cursor::Arrow, 0xFFFFFF});
    WindowSpec spec;
    spec.className = u"XSized";
    spec.text = u"Taille";
    spec.style = style::Visible | style::Caption;
    spec.x = 20;
    spec.y = 20;
    spec.width = 300;
    spec.height = 200;
    Window* top = CreateWindow(spec);
    const bool once = true;
    RunUntil(once);
    for (auto [w, h, ew, eh] : {std::array<int, 4>{400, 300, 400, 300}, std::array<int, 4>{100, 100, 200, 150}}) {
        const std::string resize = "DISPLAY=" + name + " xdotool search --name Taille windowsize " + std::to_string(w) +
            " " + std::to_string(h);
        ASSERT_EQ(std::system(resize.c_str()), 0);
        bool settled = false;
        for (int i = 0; i < 100 && !settled; ++i) {
            RunUntil(once);
            settled = GetWindowRect(top).Width() == ew && GetWindowRect(top).Height() == eh;
            if (!settled)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(GetWindowRect(top).Width(), ew);
        EXPECT_EQ(GetWindowRect(top).Height(), eh);
    }
}

} // namespace
