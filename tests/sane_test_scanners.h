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

// Every setting the test scanner reads, at its own default. The kept library holds on to each
// setting its configuration named until a later configuration names it again, so each
// configuration starts from all of them: a test meets no setting an earlier test made.
inline constexpr const char* kTestScannerDefaults = "number_of_devices 2\n"
                                                    "mode Gray\n"
                                                    "depth 8\n"
                                                    "hand-scanner false\n"
                                                    "three-pass false\n"
                                                    "three-pass-order RGB\n"
                                                    "resolution_min 1.0\n"
                                                    "resolution_max 1200.0\n"
                                                    "resolution_quant 1.0\n"
                                                    "resolution 50.0\n"
                                                    "test-picture \"Solid black\"\n"
                                                    "invert-endianess false\n"
                                                    "read-limit false\n"
                                                    "read-limit-size 1\n"
                                                    "read-delay false\n"
                                                    "read-delay-duration 1000\n"
                                                    "read-status-code \"Default\"\n"
                                                    "fuzzy-parameters false\n"
                                                    "ppl-loss 0\n"
                                                    "non-blocking false\n"
                                                    "select-fd false\n"
                                                    "enable-test-options false\n"
                                                    "geometry_min 0.0\n"
                                                    "geometry_max 200.0\n"
                                                    "geometry_quant 1.0\n"
                                                    "tl_x 0.0\n"
                                                    "tl_y 0.0\n"
                                                    "br_x 80.0\n"
                                                    "br_y 100.0\n";

// `backends` is dll.conf's list, `testConf` the test scanner's settings (test.conf) over its
// defaults; a later line wins.
inline void ConfigureScanners(const std::string& backends, const std::string& testConf)
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("VELDRA_TEST_RUNTIME_DIR")) / "sane";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "dll.conf") << backends;
    std::ofstream(folder / "test.conf") << kTestScannerDefaults << testConf;
    setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
    KeepTestScannerLoaded();
}

} // namespace sane_test_scanners
