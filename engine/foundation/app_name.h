#pragma once
// The application name: the caption of the engine's message boxes and the base name of its
// configuration files in the Config folder (settings, recent files, font replacements, plug-in list).
#include <cstddef>
#include <string>
#include <string_view>

namespace kx {

inline constexpr size_t kAppNameLimit = 26;

struct AppNames {
    std::u16string appName = u"Kadrix";
    std::u16string configFile = u"Kadrix.cfg";
    std::u16string recentFilesFile = u"Kadrix.mru";
    std::u16string fontReplacementFile = u"Kadrix.fmp";
    std::u16string pluginListFile = u"Kadrix.plc";
};

const AppNames& GetAppNames();

// Takes the first 26 characters of the name and derives the four file names from them.
void SetConfigFileNames(std::u16string_view name);

} // namespace kx
