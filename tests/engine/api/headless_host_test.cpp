// A host program started with no display and no script: the engine's questions go to standard
// error with the answer of a dismissed box or a cancelled dialog, and the host carries on.
#include "loaded_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the host with the environment of the tests less DISPLAY; answers its exit status.
int RunHost(const std::vector<std::string>& arguments, const fs::path& out, const fs::path& err)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0)
            envp.push_back(*e);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(HeadlessHost, ADamagedDrawingGivesTheErrorAndTheHostGoesOn)
{
    api_test::LoadedEngine engine; // a scratch engine folder, not loaded in this process
    engine.MakeFolder("Config");
    const fs::path library = engine.Folder() / "libkadrix.so";
    fs::copy_file(KADRIX_LIBRARY_PATH, library);
    const fs::path damaged = engine.Folder() / "damaged.kxd";
    std::ofstream(damaged, std::ios::binary) << "this is no drawing at all";
    const fs::path out = engine.Folder() / "out.txt", err = engine.Folder() / "err.txt";

    const int status = RunHost({HEADLESS_HOST_PATH, library.string(), damaged.string()}, out, err);

    const std::string errors = ReadFile(err);
    ASSERT_EQ(status, 0) << errors;
    // 4: the load failed; the box said why, and the host reads the same text.
    EXPECT_EQ(ReadFile(out), "load 0 4 Error: not Kadrix drawing\nfile name \n");
    EXPECT_NE(errors.find("Kadrix: Error: not Kadrix drawing\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("cancelled, no display to show it"), std::string::npos) << errors;
}

} // namespace
