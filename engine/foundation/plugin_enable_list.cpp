/*
 * Loads and saves which plugin entries are enabled, one line each with name, index and a 0 or 1.
 * The text is cut into lines, and ReadLine sets the flag on the matching entry of Plugins().
 * Entries are looked up and never created, so the list must be filled before the text is applied;
 * a line that matches none is dropped.
 */
#include "foundation/plugin_enable_list.h"

#include "foundation/file_bytes.h"
#include "foundation/plugin_list.h"
#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"
#include "platform/core/file_replace.h"

#include <sstream>
#include <string>

namespace kx {

namespace plugin_enable_list_detail {

constexpr size_t kLineLimit = 310;

KxPlugin* FindInterface(std::u16string_view name, int index)
{
    // Name and index must both match, as entries may share a name; the first match wins. The cast
    // relies on the list holding only KxPlugin objects.
    for (CVyObject* object = Plugins().Head(); object; object = object->Next()) {
        auto* plugin = static_cast<KxPlugin*>(object);
        if (plugin->index == index && platform::EqualsIgnoringAsciiCase(plugin->pluginName, name))
            return plugin;
    }
    return nullptr;
}

void ReadLine(std::string_view line)
{
    std::istringstream fields{std::string(line.substr(0, kLineLimit))};
    std::string name;
    int index = 0;
    int enabled = 0;
    // An empty or incomplete line fails here and changes nothing.
    if (!(fields >> name >> index >> enabled))
        return;
    if (KxPlugin* plugin = FindInterface(platform::AnsiToUtf16(name), index))
        plugin->enabled = enabled != 0;
}

} // namespace plugin_enable_list_detail

bool ReadPluginEnableList(std::u16string_view path)
{
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return false;
    ApplyPluginEnableList(BytesAsText(*bytes));
    return true;
}

void ApplyPluginEnableList(std::string_view text)
{
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // A last line without a line break is read too: npos as the length takes the rest.
        plugin_enable_list_detail::ReadLine(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

bool WritePluginEnableList(std::u16string_view path)
{
    // The text is complete before the file is touched, with fields in the order ReadLine expects,
    // such as "abc 0 1".
    std::string lines;
    for (const CVyObject* object = Plugins().Head(); object; object = object->Next()) {
        const auto& plugin = *static_cast<const KxPlugin*>(object);
        lines += platform::Utf16ToAnsi(plugin.pluginName) + " " + std::to_string(plugin.index) + " " +
            (plugin.enabled ? "1" : "0") + "\n";
    }
    return platform::WriteFileReplacing(path, lines);
}

} // namespace kx
