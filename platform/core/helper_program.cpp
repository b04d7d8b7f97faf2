/*
 * Runs programs as child processes, either once with all input given beforehand or as a lasting
 * partner in an exchange. RunHelperProgram puts the input into a memory file, spawns the child,
 * collects its output through a pipe and reaps it, all against one deadline. HelperProcess keeps a
 * socket to the child's input and a pipe from its output between calls; End closes both and reaps
 * the child. Both share Spawn and WaitForEnd.
 */
#include "platform/core/helper_program.h"

#include "platform/core/dynamic_library.h"
#include "platform/core/utf.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace platform {

namespace helper_program_detail {

// An unnamed file in memory holding the bytes, read from its start; -1 when it cannot be made.
int InputFile(std::string_view input)
{
    // The child finds its whole input ready in a file, so the parent need not feed it while also
    // draining its output, where each could block on the other.
    const int file = memfd_create("helper-input", MFD_CLOEXEC);
    if (file < 0)
        return -1;
    for (std::size_t written = 0; written < input.size();) {
        const ssize_t put = write(file, input.data() + written, input.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            close(file);
            return -1;
        }
        written += static_cast<std::size_t>(put);
    }
    // The child's duplicated descriptor shares this file offset; left at the end, it would read
    // nothing.
    if (lseek(file, 0, SEEK_SET) != 0) {
        close(file);
        return -1;
    }
    return file;
}

// Milliseconds left until the deadline, 0 once it has passed.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    // The cast drops fractions, so 0.9 ms left already counts as passed.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The child's end, waited for until the deadline; false when it had to be killed.
bool WaitForEnd(pid_t child, std::chrono::steady_clock::time_point deadline, int& status)
{
    for (;;) {
        // The child is looked at before the clock, so one that has already ended is reaped with
        // its status even after the deadline.
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR))
            return ended == child;
        if (MillisecondsLeft(deadline) == 0)
            break;
        usleep(2000);
    }
    kill(child, SIGKILL);
    // A blocking wait after the kill collects the child, which would otherwise stay behind as a
    // zombie.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return false;
}

// Starts the named program of the library's folder with its standard input from `input` (nothing when
// -1) and its standard output into `output`, its errors nowhere; its process id, or -1.
pid_t Spawn(std::string_view name, const std::vector<std::string>& arguments, int input, int output)
{
    std::string program = Utf16ToUtf8(ModuleFolder(reinterpret_cast<const void*>(&RunHelperProgram))) + "/";
    program += name;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The descriptors made by dup2 lack the close-on-exec flag, so the program keeps these while
    // the parent's originals close when it starts.
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers reach into the strings of words, which must therefore be complete by now and
    // outlive the spawn call.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? child : -1;
}

} // namespace helper_program_detail

HelperRun RunHelperProgram(std::string_view name, const std::vector<std::string>& arguments, std::string_view input,
                           std::size_t maxOutput, int wallSeconds, std::size_t (*wholeOutput)(std::string_view begun))
{
    using namespace helper_program_detail;
    HelperRun run;
    const int inputFile = input.empty() ? -1 : InputFile(input);
    int ends[2];
    if ((!input.empty() && inputFile < 0) || pipe2(ends, O_CLOEXEC) != 0) {
        if (inputFile >= 0)
            close(inputFile);
        return run;
    }
    const pid_t child = Spawn(name, arguments, inputFile, ends[1]);
    const bool spawned = child > 0;
    // While the parent held this write end, read would never report the end of the output.
    close(ends[1]);
    if (inputFile >= 0)
        close(inputFile);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
    bool complete = spawned;
    char buffer[65536];
    ssize_t got = -1;
    while (complete) {
        pollfd output{ends[0], POLLIN, 0};
        const int ready = poll(&output, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            kill(child, SIGKILL);
            complete = false;
            break;
        }
        got = read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the output and a negative value a failed read; the check of got after
        // the loop tells them apart.
        if (got <= 0)
            break;
        run.output.append(buffer, static_cast<std::size_t>(got));
        if (wholeOutput) {
            if (const std::size_t whole = wholeOutput(run.output)) {
                // The announced length comes from the program, so it is capped: a claim of 4 GB
                // with a maxOutput of 1 MB reserves 1 MB. Once a length is known, the callback is
                // not asked again.
                run.output.reserve(std::min(whole, maxOutput));
                wholeOutput = nullptr;
            }
        }
        // Checked after appending, so the output can pass the limit by at most one buffer before
        // the child is killed.
        if (run.output.size() > maxOutput) {
            kill(child, SIGKILL);
            complete = false;
        }
    }
    close(ends[0]);
    int status = 0;
    // WaitForEnd stands before complete in the condition so that a spawned child is reaped even
    // when reading was cut short.
    complete = spawned && WaitForEnd(child, deadline, status) && complete;
    if (complete && got == 0 && WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    else
        run.output.clear();
    return run;
}

HelperProcess::HelperProcess(std::string_view name, const std::vector<std::string>& arguments)
{
    using namespace helper_program_detail;
    // Its input is a socket, written without the signal a pipe would raise once the program has died.
    int input[2], output[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0)
        return;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    // If the spawn fails, child_ is -1 and Read and Write refuse at once; the descriptors are
    // still kept for End to close.
    child_ = Spawn(name, arguments, input[0], output[1]);
    close(input[0]);
    close(output[1]);
    input_ = input[1];
    output_ = output[0];
}

HelperProcess::Reading HelperProcess::Read(void* into, std::size_t size, int silenceSeconds)
{
    if (child_ <= 0)
        return Reading::Ended;
    std::size_t taken = 0;
    while (taken < size) {
        pollfd output{output_, POLLIN, 0};
        // The silence is counted afresh for each wait. With 5 seconds allowed, a program sending
        // one byte every 4 seconds is never Silent, however long the whole read takes.
        const int ready = poll(&output, 1, silenceSeconds * 1000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            // Only killed here: child_ stays set so that End still reaps it.
            kill(child_, SIGKILL);
            return Reading::Silent;
        }
        const ssize_t got = ready < 0 ? -1 : read(output_, static_cast<char*>(into) + taken, size - taken);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return Reading::Ended;
        taken += static_cast<std::size_t>(got);
    }
    return Reading::Whole;
}

bool HelperProcess::Write(std::string_view bytes)
{
    while (child_ > 0 && !bytes.empty()) {
        const ssize_t put = send(input_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    // For empty bytes this tells only that the program was started and End has not run, not that
    // it is still alive.
    return child_ > 0;
}

void HelperProcess::End(int graceSeconds)
{
    // Closing the input first lets a program that reads until its input ends finish by itself
    // within the grace time.
    if (input_ >= 0)
        close(input_);
    if (output_ >= 0)
        close(output_);
    // The reset members make a second End harmless, such as the destructor's after an explicit
    // call.
    input_ = output_ = -1;
    if (child_ <= 0)
        return;
    int status = 0;
    helper_program_detail::WaitForEnd(child_, std::chrono::steady_clock::now() + std::chrono::seconds(graceSeconds),
                                      status);
    child_ = -1;
}

} // namespace platform
