#pragma once
// SANE's own test scanner, configured for the test process alone. SANE keeps the configuration
// folder it found first for the whole process, so the configuration lives in the process's own
// runtime folder; the files in it are read again at each session.
#include <sane/sane.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace sane_test_scanners {

// SANE unloads its backends at the end of each session; the test scanner's own leftovers can only be
// told apart (and let pass) while its library stays loaded.
inline void KeepTestScannerLoaded()
{
    Dl_info sane{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&sane_init), &sane), 0);
    const std::filesystem::path backend =
        std::filesystem::path(sane.dli_fname).parent_path() / "sane" / "libsane-test.so.1";
    static void* const kept = dlopen(backend.c_str(), RTLD_NOW | RTLD_NODELETE);
    ASSERT_NE(kept, nullptr) << backend;
}

// `backends` is dll.conf's list, `testConf` the test scanner's settings (test.conf).
inline void ConfigureScanners(const std::string& backends, const std::string& testConf)
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("VELDRA_TEST_RUNTIME_DIR")) / "sane";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "dll.conf") << backends;
    std::ofstream(folder / "test.conf") << testConf;
    setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
    KeepTestScannerLoaded();
}

} // namespace sane_test_scanners
