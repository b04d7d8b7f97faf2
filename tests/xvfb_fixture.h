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

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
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

// Looks at a condition outside the X server (a file, a process) until it holds or the limit passed;
// answers whether it holds.
inline bool PollFor(std::chrono::seconds limit, const std::function<bool()>& holds)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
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

// What an X11 test waits for, each wait with a limit of its own well under CTest's, so that a
// hang shows its cause in the log. A wait is bounded where it is written (RunUntil, the helpers
// below) or, when the program's own loop holds it (a command reading clicks, a modal window), by the
// watch: once a wait has passed its limit, the loop's next idle moment throws an error naming it, up
// through the program's loops to the test. A loop that never idles again (one blocked on the server
// for input that will not come) ends the process with the same message a little later.
class WaitWatch {
public:
    using Clock = std::chrono::steady_clock;

    WaitWatch() : watcher_([this] { Watch(); }) {}
    ~WaitWatch()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        watcher_.join();
    }
    WaitWatch(const WaitWatch&) = delete;
    WaitWatch& operator=(const WaitWatch&) = delete;

    // Names a wait for the length of a scope.
    class Scope {
    public:
        Scope(WaitWatch& watch, std::string what, std::chrono::seconds limit) : watch_(watch)
        {
            watch_.Push(std::move(what), limit);
        }
        ~Scope() { watch_.Pop(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        WaitWatch& watch_;
    };

    // Called as the program's loop idles: throws once a wait has passed its limit.
    void ThrowWhenOverdue()
    {
        const std::lock_guard lock(mutex_);
        for (auto wait = waits_.rbegin(); wait != waits_.rend(); ++wait)
            if (!wait->thrown && Clock::now() >= wait->until) {
                wait->thrown = true; // said once: the test unwinds through its scope
                throw std::runtime_error(Overdue(*wait));
            }
    }
    // A process to end with the test when the watch has to end the process.
    void EndWithTheProcess(pid_t child) { children_.push_back(child); }

private:
    struct Wait {
        std::string what;
        std::chrono::seconds limit;
        Clock::time_point until;
        bool thrown = false;
    };

    static std::string Overdue(const Wait& wait)
    {
        return "waited " + std::to_string(wait.limit.count()) + " s for " + wait.what + ", in vain";
    }
    void Push(std::string what, std::chrono::seconds limit)
    {
        {
            const std::lock_guard lock(mutex_);
            waits_.push_back({std::move(what), limit, Clock::now() + limit});
        }
        changed_.notify_all();
    }
    void Pop()
    {
        {
            const std::lock_guard lock(mutex_);
            waits_.pop_back();
        }
        changed_.notify_all();
    }
    // Ends the process when an overdue wait is still there a grace period after its limit.
    void Watch()
    {
        constexpr auto grace = std::chrono::seconds(10);
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            const auto first = std::min_element(waits_.begin(), waits_.end(),
                                                [](const Wait& a, const Wait& b) { return a.until < b.until; });
            if (first == waits_.end()) {
                changed_.wait(lock);
                continue;
            }
            if (Clock::now() < first->until + grace) {
                changed_.wait_until(lock, first->until + grace);
                continue;
            }
            const std::string why = Overdue(*first) + " (the test's loop was blocked)\n";
            (void)!write(STDERR_FILENO, why.data(), why.size());
            for (const pid_t child : children_)
                kill(child, SIGTERM);
            _exit(1);
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Wait> waits_;
    std::vector<pid_t> children_;
    bool stopping_ = false;
    std::thread watcher_; // last: it starts once the rest is made
};

class XvfbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasProgram("Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed";
        ResetWindowSystem();
        watch_.emplace();
        // Every loop of the program checks the watch when it idles.
        PushIdleDriver([this] {
            watch_->ThrowWhenOverdue();
            return false;
        });
        testWait_.emplace(*watch_, "the test to end", std::chrono::seconds(250));
        StartServer();
        if (HasFatalFailure())
            return;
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
        testWait_.reset();
        watch_.reset();
    }
    // Names what the test waits for until the scope ends, with its limit.
    [[nodiscard]] WaitWatch::Scope Awaiting(std::string what, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        return WaitWatch::Scope(*watch_, std::move(what), limit);
    }
    // Runs the loop, showing what changed, until the flag is set or fifteen seconds went by: input
    // sent by a background xdotool may take seconds to arrive on a loaded machine.
    void RunUntil(const bool& flag, const std::string& what = "a flag to be set")
    {
        RunUntil([&flag] { return flag; }, what);
    }
    // The same until the condition holds; answers whether it does.
    bool RunUntil(const std::function<bool()>& done, const std::string& what = "a condition to hold")
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // A message dispatched here may start a loop of the program's own (a command's clicks).
        const auto scope = Awaiting(what, std::chrono::seconds(60));
        Message m;
        do {
            while (PeekMessage(m))
                DispatchMessage(m);
            CurrentDisplayLink()->Flush();
            if (!done())
                CurrentDisplayLink()->Wait(20);
        } while (!done() && std::chrono::steady_clock::now() < until);
        if (done())
            return true;
        std::fprintf(stderr, "waited 15 s for %s, in vain\n", what.c_str());
        return false;
    }

    // The server's screen, read with xwd; false when it gave no 32-bit image.
    bool ReadScreen(XwdImage& image) const { return image.Read("timeout 20 xwd -root -silent -display " + name); }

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

    // Whether the server shows a window of that title: nothing when no walk completed within ten
    // seconds, which the error output says. Only a walk that ended without an error and found nothing
    // answers no: one cut short by its limit or by a vanished window proves nothing.
    std::optional<bool> ShownOnServer(const std::string& title) const
    {
        constexpr int kSeconds = 10;
        const std::string walk = "o=$(timeout 5 xdotool search --onlyvisible --name '^" + title +
            "$' 2>&1); s=$?; [ $s -eq 0 ] && exit 0; [ $s -eq 1 ] && [ -z \"$o\" ] && exit 1";
        const std::string line = "export DISPLAY=" + name + "; end=$(($(date +%s) + " + std::to_string(kSeconds) +
            ")); while [ $(date +%s) -lt $end ]; do " + walk + "; sleep 0.05; done; echo 'waited " +
            std::to_string(kSeconds) + " s for a complete walk of the windows of the server looking for \"" + title +
            "\", in vain' >&2; exit 2";
        const int status = std::system(line.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
            return std::nullopt;
        return WEXITSTATUS(status) == 0;
    }
    // Whether the window manager gave the keyboard to the window of that title (regular expression
    // matched whole): the keys typed on the server then reach it.
    bool FocusedOnServer(const std::string& title) const
    {
        const std::string line = "export DISPLAY=" + name + "; timeout 10 xdotool getwindowfocus getwindowname 2>/dev/null" +
            " | grep -qx '" + title + "'";
        return std::system(line.c_str()) == 0;
    }
    // Runs the loop until the window manager gave the keyboard to the window of that title; a
    // failure of the test otherwise.
    void RunUntilFocusedOnServer(const std::string& title)
    {
        const std::string what = "the window manager to give the keyboard to \"" + title + "\"";
        EXPECT_TRUE(RunUntil([&] { return FocusedOnServer(title); }, what)) << "waited 15 s for " << what << ", in vain";
    }
    // The xdotool step that waits (up to fifteen seconds) until the server shows a window of that
    // title, so that the keys after it reach that window rather than the one that had the focus.
    // The window's id is then in the shell's $shown for the steps after it ("windowactivate $shown").
    // It ends the xdotool before it and starts another, so that the wait is the shell's own loop.
    std::string OnceShownStep(const std::string& title) const
    {
        return " sleep 0 && export DISPLAY=" + name + " && " +
            InVain("shown=$" + ShellLoop("o=$(timeout 10 xdotool search --onlyvisible --name '^" + title +
                                             "$' 2>/dev/null) && echo \"$o\" | head -n1"),
                   "the server to show \"" + title + "\"") +
            " && xdotool";
    }
    // The same, until the server also shows that window in front of the other framed windows (a
    // dialog closed over it has gone from the screen) with its client area's top left corner at
    // that point: clicks reckoned from where the program put it then land on it, not on what the
    // window manager still shows there while it catches up with a move or a close.
    std::string OncePlacedInFrontStep(const std::string& title, Point corner) const
    {
        const std::string place = std::to_string(corner.x) + " " + std::to_string(corner.y);
        return " sleep 0 && export DISPLAY=" + name + " && " +
            InVain("shown=$" + ShellLoop("o=$(timeout 10 xdotool search --onlyvisible --name '^" + title +
                                             "$' 2>/dev/null | head -n1) && [ -n \"$o\" ] && [ \"$(timeout 10 xwininfo -id "
                                             "$o 2>/dev/null | awk '/Absolute upper-left [XY]/ { printf \"%s \", $4 }')\" = '" +
                                             place + " ' ] && timeout 10 xprop -root _NET_CLIENT_LIST_STACKING | grep -q "
                                             "\"$(printf '0x%x' $o)\\$\" && echo \"$o\""),
                   "the server to show \"" + title + "\" in front at " + place) +
            " && xdotool";
    }
    // A shell subshell that makes the attempt until it succeeds, printing what the attempt printed, or
    // fails once the seconds have passed.
    static std::string ShellLoop(const std::string& attempt, int seconds = 15)
    {
        return "(end=$(($(date +%s) + " + std::to_string(seconds) + ")); while [ $(date +%s) -lt $end ]; do " + attempt +
            " && exit 0; sleep 0.05; done; exit 1)";
    }
    // The shell wait, which when it fails says what it waited for on the error output (the test's
    // log) and stops the steps after it.
    static std::string InVain(const std::string& wait, const std::string& what, int seconds = 15)
    {
        return "{ " + wait + " || { echo 'waited " + std::to_string(seconds) + " s for " + what +
            ", in vain' >&2; false; }; }";
    }

    int number = -1;
    std::string name;
    pid_t server = -1;
    pid_t manager = -1;

private:
    // Starts Xvfb on a display number it chooses itself (tests run in parallel processes, and a
    // number looked up free may be taken the next moment) and connects to it once it says it listens.
    void StartServer()
    {
        int ready[2];
        ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
        const int readyFd = std::max(ready[0], ready[1]) + 1; // where the server writes its number
        std::string fd = std::to_string(readyFd);
        // Keys are typed, never held, in the tests: a key whose release a stalled xdotool sends late
        // does not repeat.
        std::vector<std::string> args = {"Xvfb",       "-displayfd", fd,         "-screen", "0", "1366x768x24",
                                         "-nolisten", "tcp",        "-ardelay", "60000"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], readyFd);
        const int spawned = posix_spawnp(&server, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        if (spawned != 0) {
            close(ready[0]);
            server = -1;
            FAIL() << "Xvfb could not be started";
        }
        watch_->EndWithTheProcess(server);
        const std::string displayNumber = ReadLine(ready[0], std::chrono::seconds(30));
        close(ready[0]);
        ASSERT_FALSE(displayNumber.empty()) << "waited 30 s for Xvfb to say which display it listens on, in vain";
        name = ":" + displayNumber;
        ASSERT_TRUE(StartX11Display(name)) << "Xvfb listens on " << name << " but takes no connection";
    }
    // The first line written on the pipe, without its end; empty when none came within the limit.
    static std::string ReadLine(int fd, std::chrono::seconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        std::string line;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd readable{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
                return {};
            char c = 0;
            const ssize_t n = read(fd, &c, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return {}; // the server ended
            if (c == '\n')
                return line;
            line += c;
        }
    }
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
        watch_->EndWithTheProcess(manager);
        ASSERT_TRUE(PollFor(std::chrono::seconds(30), [&] { return std::filesystem::exists(ready); }))
            << "waited 30 s for openbox to manage the screen of " << name << ", in vain";
    }

    std::optional<WaitWatch> watch_;
    std::optional<WaitWatch::Scope> testWait_;
    std::string managerHome;
};

} // namespace xvfb_test
