/*
 * The application name and the file names built from it live together in the engine context; the
 * cut name is stored first because the others append to it.
 */
#include "foundation/app_name.h"

#include "foundation/engine_context.h"

namespace kx {

const AppNames& GetAppNames()
{
    return EngineArea<AppNames>();
}

void SetConfigFileNames(std::u16string_view name)
{
    AppNames& names = EngineArea<AppNames>();
    names.appName = name.substr(0, kAppNameLimit);
    names.configFile = names.appName + u".cfg";
    names.recentFilesFile = names.appName + u".mru";
    names.fontReplacementFile = names.appName + u".fmp";
    names.pluginListFile = names.appName + u".plc";
}

} // namespace kx
