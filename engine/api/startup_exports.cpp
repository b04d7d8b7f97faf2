// Start-up and shut-down of the engine by its host. The first start-up reads the settings files of
// the Config folder, fills the shortcuts and aliases, the fonts and the plug-ins and registers the
// built-in strings, takes the default printer and binds the image readers; the shut-down that matches
// it writes the settings back when asked.
#include "commands/command_state.h"
#include "commands/shortcut_table.h"
#include "database/recent_files.h"
#include "display/default_printer.h"
#include "engine/api/builtin_strings.h"
#include "engine/api/config_file.h"
#include "engine/api/export_frame.h"
#include "engine/api/host_windows.h"
#include "engine/api/startup.h"
#include "foundation/app_name.h"
#include "foundation/builtin_fonts.h"
#include "foundation/ecw_reader.h"
#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "foundation/engine_settings.h"
#include "foundation/error_box.h"
#include "foundation/file_filters.h"
#include "foundation/font_manager.h"
#include "foundation/font_replacements.h"
#include "foundation/image_library.h"
#include "foundation/option_profile.h"
#include "foundation/path_text.h"
#include "foundation/plugin_enable_list.h"
#include "foundation/plugin_list.h"
#include "platform/core/dynamic_library.h"
#include "platform/core/file_system.h"
#include "platform/core/module_resources.h"
#include "platform/ui/window.h"

#include <string>
#include <vector>

using namespace kx;

namespace startup_exports_detail {

struct StartupState {
    uint32_t count = 0;
    // Text styles of live drawings point at the loaded fonts, so a later start-up keeps them.
    bool fontsStarted = false;
};

StartupState& State()
{
    return EngineArea<StartupState>();
}

// A file of the Config folder; empty without a Config folder.
std::u16string ConfigFile(const std::u16string& name)
{
    const std::u16string& folder = GetEngineFolders().config;
    return folder.empty() ? std::u16string() : JoinFolderAndName(folder, name);
}

// The engine folder's copy of a default file, when there is one.
std::u16string DefaultFile(std::u16string_view name)
{
    const std::u16string path = JoinFolderAndName(GetEngineFolders().engine, name);
    return platform::FileExists(path) ? path : std::u16string();
}

void Start()
{
    const AppNames& names = GetAppNames();
    const std::u16string configFile = ConfigFile(names.configFile);
    std::vector<std::u16string> ignored;
    ReadConfigFile(configFile, ignored);
    LoadRecentFiles(ConfigFile(names.recentFilesFile));
    SetDefaultShortcuts();
    SetDefaultAliases();
    if (!State().fontsStarted) {
        InitFontLists();
        for (const BuiltInFont& font : kBuiltInFonts)
            kxAddFontRes(const_cast<void*>(EngineModule()), font.resource, std::u16string(font.name).c_str());
        State().fontsStarted = true;
    }
    ScanFontsAndReplacements();
    ScanPlugins(GetEngineFolders().plugins);
    LoadImageLibrary();
    LoadPluginOptions(GetEngineFolders().config);
    ReadPluginEnableList(ConfigFile(names.pluginListFile));
    RegisterBuiltinStrings();
    BuildFileFilters(CurrentSettings().leaveOutNativeFormats); // its own formats' texts are tags
    if (!ignored.empty())
        ShowWarningBox(IgnoredLinesText(configFile, ignored));
    InitDefaultPrinter();
    BindEcwReader();
}

void WriteSettings()
{
    const AppNames& names = GetAppNames();
    SaveFontReplacements();
    if (GetEngineFolders().config.empty())
        return;
    WriteConfigFile(ConfigFile(names.configFile));
    WritePluginEnableList(ConfigFile(names.pluginListFile));
}

// Runs when the library is mapped, before any host call.
__attribute__((constructor)) void OnLibraryMapped()
{
    AttachEngine();
}

// The resources and the window classes point into the library's own data and code, which go with it.
__attribute__((destructor)) void OnLibraryUnmapped()
{
    platform::UnregisterModuleResources(EngineModule());
    platform::UnregisterModuleWindowClasses(EngineModule());
}

} // namespace startup_exports_detail

namespace kx {

uint32_t StartupCount()
{
    return startup_exports_detail::State().count;
}

const void* EngineModule()
{
    return platform::ModuleHandleOf(reinterpret_cast<const void*>(&AttachEngine));
}

void AttachEngine()
{
    using startup_exports_detail::DefaultFile;
    RegisterBuiltInFontResources(EngineModule());
    InitEngineFolders(platform::ModuleFolder(reinterpret_cast<const void*>(&AttachEngine)));
    EngineSettings& settings = CurrentSettings();
    settings.linetypeFile = DefaultFile(u"acadiso.lin");
    settings.hatchPatternFile = DefaultFile(u"hatches.pat");
}

} // namespace kx

extern "C" {

int kxInitialize(void)
{
    if (++startup_exports_detail::State().count > 1)
        return 0;
    startup_exports_detail::Start();
    return 1;
}

int kxUninitialize(int writeFiles)
{
    uint32_t& count = startup_exports_detail::State().count;
    if (count == 0 || --count != 0)
        return 0;
    if (writeFiles != 0)
        startup_exports_detail::WriteSettings();
    DeleteHostWindows();
    return 1;
}

// The ECW reading library is looked for in the engine's folder at start-up; a host that keeps it
// elsewhere binds it from there. 1 when bound with all its functions.
int kxEcwBindReader(const KxChar* folder)
{
    return (folder ? BindEcwReaderFrom(folder) : BindEcwReader()) ? 1 : 0;
}

} // extern "C"
