#pragma once
// The plug-in enable list (<application name>.plc in the Config folder): one ANSI line per plug-in
// interface, "<plug-in name> <interface index> <1 enabled | 0 disabled>".
#include <string_view>

namespace kx {

// Enables or disables the listed interfaces; lines naming no interface are ignored. False when the
// file cannot be read.
bool ReadPluginEnableList(std::u16string_view path);
// The same from the file's text.
void ApplyPluginEnableList(std::string_view text);
// Every interface in list order; written beside the file and put in its place once complete.
bool WritePluginEnableList(std::u16string_view path);

} // namespace kx
