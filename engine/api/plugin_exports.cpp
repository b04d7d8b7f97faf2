// The plug-in family: options a host reads and sets in a file-format plug-in by the plug-in's name.
#include "engine/api/export_frame.h"
#include "foundation/engine_context.h"
#include "foundation/plugin_list.h"

#include <string_view>

using namespace kx;

namespace plugin_exports_detail {

constexpr size_t kOptionTextSize = 256;

struct OptionTextBuffer {
    TextBuffer<kOptionTextSize> buffer;
};

// The interface that answers option calls for the name: the first of that name, when it has options.
KxPlugin* OptionsInterface(const KxChar* pluginName)
{
    if (!pluginName)
        return nullptr;
    KxPlugin* plugin = FindPluginByName(pluginName);
    return plugin && plugin->hasOptions ? plugin : nullptr;
}

} // namespace plugin_exports_detail

extern "C" {

const KxChar* kxPlugGetOption(const KxChar* plugInName, int optionIdentifier)
{
    using namespace plugin_exports_detail;
    auto& units = EngineArea<OptionTextBuffer>().buffer.units;
    units.fill(0);
    KxPlugin* plugin = OptionsInterface(plugInName);
    auto get = plugin ? plugin->library.Bind<void (*)(int, char16_t*)>("KxPlug_GetOption") : nullptr;
    if (get) {
        get(optionIdentifier, units.data());
        // A plug-in that filled the whole buffer still leaves a terminated text.
        units.back() = 0;
    }
    return units.data();
}

int kxPlugSetOption(const KxChar* plugInName, int optionIdentifier, const KxChar* valueText, int flag)
{
    KxPlugin* plugin = plugin_exports_detail::OptionsInterface(plugInName);
    auto set = plugin ? plugin->library.Bind<int (*)(int, const char16_t*, int)>("KxPlug_SetOption") : nullptr;
    if (!set)
        return 0;
    return set(optionIdentifier, valueText ? valueText : u"", flag != 0 ? 1 : 0);
}

} // extern "C"
