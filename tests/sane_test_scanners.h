#pragma once
// The scanners the tests scan with, configured for the test process alone (the scanning program it
// starts inherits the configuration): SANE's own test scanner, and a driver that stops answering.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace sane_test_scanners {

// `backends` is dll.conf's list, `testConf` the test scanner's settings (test.conf); a later line wins.
inline void ConfigureScanners(const std::string& backends, const std::string& testConf)
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("VELDRA_TEST_RUNTIME_DIR")) / "sane";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "dll.conf") << backends;
    std::ofstream(folder / "test.conf") << testConf;
    setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
}

#ifdef STUCK_SCANNER_BACKEND_DIR
// The only scanner is one whose driver never returns from the step: "devices" (listing the scanners)
// or "start" (starting a scan).
inline void ConfigureStuckScanner(const char* step)
{
    ConfigureScanners("stuck\n", "");
    setenv("LD_LIBRARY_PATH", STUCK_SCANNER_BACKEND_DIR, 1);
    setenv("VELDRA_STUCK_SCANNER_AT", step, 1);
}
#endif

} // namespace sane_test_scanners
