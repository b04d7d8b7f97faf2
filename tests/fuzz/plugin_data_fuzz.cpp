// What plug-in libraries hand the engine: the interface texts they write into fixed buffers (without
// a terminator, perhaps), their version block, and the plug-in enable list read at start-up. Any bytes
// fill the buffers, the version block's numbers and texts, and the list's text. The texts keep to
// their field lengths and the extension list answers for each of its extensions.
#include "foundation/plugin_enable_list.h"
#include "foundation/plugin_list.h"
#include "platform/core/version_block.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Fills a plug-in buffer from the next bytes, leaving the rest as the engine zeroed it.
template <size_t N>
void Fill(char (&buffer)[N], const uint8_t*& data, size_t& size)
{
    const size_t taken = std::min(N, size);
    std::memcpy(buffer, data, taken);
    data += taken;
    size -= taken;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kx::ApplyPluginEnableList(std::string_view(reinterpret_cast<const char*>(data), size));

    const uint8_t* rest = data;
    size_t left = size;
    char name[64] = {}, description[256] = {}, author[64] = {}, extensions[16] = {}, format[64] = {};
    Fill(name, rest, left);
    Fill(description, rest, left);
    Fill(author, rest, left);
    Fill(extensions, rest, left);
    Fill(format, rest, left);
    kx::KxPlugFileIO plugin;
    plugin.interfaceName = kx::PluginText(name, sizeof name, 63);
    plugin.description = kx::PluginText(description, sizeof description, 255);
    plugin.author = kx::PluginText(author, sizeof author, 63);
    plugin.extensions = kx::PluginText(extensions, sizeof extensions, 15);
    plugin.formatDescription = kx::PluginText(format, sizeof format, 63);
    if (plugin.interfaceName.size() > 63 || plugin.description.size() > 255 || plugin.extensions.size() > 15)
        std::abort();
    for (int n = 0; n < plugin.CountExts(); ++n)
        if (!plugin.ListsExt(plugin.GetExt(n)))
            std::abort();

    // The version block: four numbers, then the company and copyright texts, each ended by a zero.
    platform::VersionBlockLayout layout{};
    const size_t numbers = std::min(sizeof layout.fileVersion, size);
    std::memcpy(layout.fileVersion, data, numbers);
    const std::string texts(reinterpret_cast<const char*>(data) + numbers, size - numbers);
    layout.companyName = texts.c_str();
    const size_t end = texts.find('\0');
    layout.legalCopyright = end == std::string::npos ? nullptr : texts.c_str() + end + 1;
    const platform::VersionBlock block = platform::VersionBlockFrom(layout);
    if (std::memcmp(block.fileVersion, layout.fileVersion, sizeof layout.fileVersion) != 0)
        std::abort();
    return 0;
}
