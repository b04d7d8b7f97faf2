#include "database/drawing_io_plugin.h"

#include "database/file_progress.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "foundation/plugin_list.h"
#include "platform/core/staging_folder.h"

#include <string>

namespace kx {

namespace drawing_io_plugin_detail {

// The plug-in writes its message into the caller's buffer, or into this one when there is none.
struct ErrorText {
    explicit ErrorText(char16_t* given) : buffer(given ? given : own) { buffer[0] = 0; }
    // A plug-in may fill the whole buffer: its last unit ends the text whatever the plug-in wrote.
    void EndText() { buffer[kPluginErrorTextSize - 1] = 0; }
    char16_t own[kPluginErrorTextSize] = {};
    char16_t* buffer;
};

} // namespace drawing_io_plugin_detail

int FioProgressRelay(int stage, int value)
{
    if (stage == 2)
        FileProgressStart(nullptr, value);
    else if (stage == 3)
        FileProgressStep(nullptr);
    else
        FireHostEvent<HostEvent::FioProgress>(static_cast<void*>(nullptr), stage, value,
                                              static_cast<const char16_t*>(nullptr));
    return value;
}

bool ImportWithPlugin(KxDbDrawing& drawing, std::u16string_view extension, std::u16string_view path,
                      char16_t* errorText)
{
    drawing_io_plugin_detail::ErrorText error(errorText);
    KxPlugFileIO* plugin = FindPluginForExt(kPluginImport, extension);
    auto import = plugin ? plugin->library.Bind<KxPlugImportEntry>("KxPlug_Import") : nullptr;
    const std::u16string terminated(path);
    const bool read =
        import && import(plugin->index, &drawing, terminated.c_str(), FioProgressRelay, error.buffer) != 0;
    error.EndText();
    return read;
}

bool ExportWithPlugin(KxDbDrawing& drawing, std::u16string_view extension, std::u16string_view path,
                      const uint8_t* preview, uint32_t previewLength, char16_t* errorText,
                      const std::function<void()>& beforeReplacing)
{
    drawing_io_plugin_detail::ErrorText error(errorText);
    KxPlugFileIO* plugin = FindPluginForExt(kPluginExport, extension);
    auto exportEntry = plugin ? plugin->library.Bind<KxPlugExportEntry>("KxPlug_Export") : nullptr;
    if (!exportEntry)
        return false;
    // Formats that add companion files, or record their own file name, write under the real names.
    platform::StagingFolder staging(path);
    // The plug-in may change the options the options dialog edits; they are put back after it.
    const EngineOptions options = CurrentOptions();
    const int answer = exportEntry(plugin->index, &drawing, staging.TargetPath().c_str(), preview,
                                   static_cast<int>(previewLength), FioProgressRelay, error.buffer);
    error.EndText();
    CurrentOptions() = options;
    if (answer != 0 && beforeReplacing)
        beforeReplacing();
    return answer != 0 && staging.Commit();
}

} // namespace kx
