/*
 * Finds the plug-in libraries of a folder, keeps one object per usable interface and looks them up
 * by extension or by name. ScanPlugins opens each library once as a probe to count and type its
 * interfaces, then loads it again for each object it keeps. The lookups and LoadPluginOptions walk
 * the list from its head, so scan order decides which plug-in wins. Entry points are bound by name
 * at each use, and a missing one is passed over. A scan appends without clearing, so scanning the
 * same folder twice lists its interfaces twice.
 */
#include "foundation/plugin_list.h"

#include "foundation/engine_context.h"
#include "foundation/engine_settings.h"
#include "foundation/path_text.h"
#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"
#include "platform/core/file_system.h"
#include "platform/core/version_block.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

namespace kx {

namespace plugin_list_detail {

// The serial is kept beside the list so that ids go on counting over several scans instead of
// starting again at 1.
struct PluginListState {
    std::unique_ptr<CVyList> plugins = std::make_unique<CVyList>();
    uint64_t lastSerial = 0;
};

PluginListState& State()
{
    return EngineArea<PluginListState>();
}

// A library without the entry point counts as 0, so the loop in ScanPlugins does not run for it
// and it leaves no object.
int CountInterfaces(const platform::DynamicLibrary& library)
{
    auto count = library.Bind<int (*)()>("KxPlug_CountIfaces");
    return count ? count() : 0;
}

// The 0 given for a missing entry point is none of the three kinds ScanPlugins accepts, so such an
// interface is skipped.
int InterfaceType(const platform::DynamicLibrary& library, int index)
{
    auto getType = library.Bind<int (*)(int)>("KxPlug_GetIType");
    return getType ? getType(index) : 0;
}

// The library's version, copyright and company; the company is the author unless the library names
// one for the interface.
void ReadLibraryVersion(KxPlugin& plugin)
{
    const std::optional<platform::VersionBlock> block = platform::ReadVersionBlock(plugin.library);
    if (!block)
        return;
    std::copy(std::begin(block->fileVersion), std::end(block->fileVersion), plugin.fileVersion);
    plugin.copyright = block->legalCopyright.substr(0, 63);
    plugin.author = block->companyName.substr(0, 63);
}

// Names, description, author and extensions, as the library tells them.
void DescribeInterface(KxPlugFileIO& plugin)
{
    // The buffer sizes are part of the agreement with the plug-in. They start zeroed, so a plug-in
    // that writes nothing leaves empty texts.
    if (auto getName = plugin.library.Bind<void (*)(int, char*, char*, char*)>("KxPlug_GetIName")) {
        char name[64] = {}, description[256] = {}, author[64] = {};
        getName(plugin.index, name, description, author);
        plugin.interfaceName = PluginText(name, sizeof name, 63);
        plugin.description = PluginText(description, sizeof description, 255);
        plugin.author = PluginText(author, sizeof author, 63);
    }
    if (auto getExt = plugin.library.Bind<void (*)(int, char*, char*)>("KxPlug_GetFileExt")) {
        char extensions[16] = {}, description[64] = {};
        getExt(plugin.index, extensions, description);
        plugin.extensions = PluginText(extensions, sizeof extensions, 15);
        plugin.formatDescription = PluginText(description, sizeof description, 63);
    }
    plugin.hasOptions = plugin.library.Symbol("KxPlug_DlgOptions") != nullptr;
}

} // namespace plugin_list_detail

// The length is bounded by the buffer, so a plug-in that fills all 64 bytes without a terminator
// is still read within them and cut to 63.
std::u16string PluginText(const char* buffer, size_t bufferSize, size_t keep)
{
    const size_t length = strnlen(buffer, bufferSize);
    return platform::AnsiToUtf16(std::string_view(buffer, std::min(length, keep)));
}

// One more than the commas: "dxf,dwg" has one comma and counts 2. The empty list needs its own
// case, or it would count one empty extension and ListsExt would match an empty text.
int KxPlugFileIO::CountExts() const
{
    return extensions.empty() ? 0 : int(std::count(extensions.begin(), extensions.end(), u',')) + 1;
}

// Drops one leading item per step: for "dxf,dwg", n = 1 leaves "dwg", and n = 5 stops there too
// because no comma is left.
std::u16string KxPlugFileIO::GetExt(int n) const
{
    std::u16string_view rest = extensions;
    for (int i = 0; i < n; ++i) {
        const size_t comma = rest.find(u',');
        if (comma == std::u16string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return std::u16string(rest.substr(0, rest.find(u',')));
}

// Whole items are compared, so "dw" does not match "dwg", and a blank after a comma would be part
// of the item.
bool KxPlugFileIO::ListsExt(std::u16string_view extension) const
{
    const int count = CountExts();
    for (int i = 0; i < count; ++i) {
        if (platform::EqualsIgnoringAsciiCase(GetExt(i), extension))
            return true;
    }
    return false;
}

void ScanPlugins(std::u16string_view folder)
{
    using namespace plugin_list_detail;
    PluginListState& state = State();
    for (const platform::FileEntry& file : platform::FindFiles(JoinFolderAndName(folder, u"*.kxplug"))) {
        const std::u16string path = JoinFolderAndName(folder, file.name);
        platform::DynamicLibrary probe(path);
        const int count = CountInterfaces(probe);
        for (int i = 0; i < count; ++i) {
            const int type = InterfaceType(probe, i);
            // Skipped interfaces still use up their number, so the index stored below stays the
            // library's own.
            if (type != kPluginImport && type != kPluginExport && type != kPluginLoadImage)
                continue;
            auto plugin = std::make_unique<KxPlugFileIO>();
            // A failed load leaves before a serial is taken, so it makes no gap in the ids.
            if (!plugin->library.Load(path))
                continue;
            plugin->id = ++state.lastSerial;
            plugin->type = type;
            plugin->index = i;
            // Names are stored cut to 15 characters and FindPluginByName compares them whole, so a
            // longer name has to be cut the same way before it is looked up.
            plugin->pluginName = GetFileTitle(path, false).substr(0, 15);
            plugin->fileTime = file.lastWriteTime;
            plugin->fileSize = static_cast<uint32_t>(file.size);
            // The version block is read first, because DescribeInterface may then replace the
            // company name with the interface's own author.
            ReadLibraryVersion(*plugin);
            DescribeInterface(*plugin);
            // Until this release the unique_ptr frees the object on every early way out.
            state.plugins->Append(plugin.release());
        }
    }
}

const CVyList& Plugins()
{
    return *plugin_list_detail::State().plugins;
}

// The cast relies on ScanPlugins appending nothing but KxPlugFileIO objects.
KxPlugFileIO* FindPluginForExt(int32_t type, std::u16string_view extension)
{
    for (CVyObject* object = Plugins().Head(); object; object = object->Next()) {
        auto* plugin = static_cast<KxPlugFileIO*>(object);
        if (plugin->enabled && plugin->type == type && plugin->ListsExt(extension))
            return plugin;
    }
    return nullptr;
}

bool IsPluginImportExt(std::u16string_view extension)
{
    return FindPluginForExt(kPluginImport, extension) != nullptr;
}

// Disabled interfaces are found too, unlike in FindPluginForExt.
KxPlugin* FindPluginByName(std::u16string_view pluginName)
{
    for (CVyObject* object = Plugins().Head(); object; object = object->Next()) {
        auto* plugin = static_cast<KxPlugin*>(object);
        if (platform::EqualsIgnoringAsciiCase(plugin->pluginName, pluginName))
            return plugin;
    }
    return nullptr;
}

void LoadPluginOptions(std::u16string_view configFolder)
{
    // The entry point needs zero-terminated text, which a view does not promise, hence the copy.
    const std::u16string folder(configFolder);
    for (CVyObject* object = Plugins().Head(); object; object = object->Next()) {
        auto* plugin = static_cast<KxPlugin*>(object);
        if (!plugin->hasOptions)
            continue;
        // Called once per interface and without an index, so a library with three interfaces loads
        // its options three times.
        if (auto load = plugin->library.Bind<void (*)(const char16_t*)>("KxPlug_LoadOptions"))
            load(folder.c_str());
    }
}

void ShowPluginOptionsDialog(KxPlugin& plugin, void* parentWindow)
{
    if (!plugin.hasOptions)
        return;
    if (auto show = plugin.library.Bind<void (*)(int, void*, int)>("KxPlug_DlgOptions"))
        show(plugin.index, parentWindow, CurrentSettings().writeRecentAfterLoad ? 1 : 0);
}

} // namespace kx
