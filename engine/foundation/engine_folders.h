#pragma once
// The engine's folders: its own (the library's folder, also searched for plug-ins) and the fonts,
// languages, templates and configuration folders below it or wherever the host points them. A host
// sets them before start-up for the start-up to use them.
#include "foundation/property_ids.h"

#include <string>
#include <string_view>

namespace kx {

// Folder kinds, numbered as the global properties that name them.
inline constexpr int kFontsFolder = kxPropGlobalFontFolder;
inline constexpr int kLanguagesFolder = kxPropGlobalLanguageFolder;
inline constexpr int kTemplatesFolder = kxPropGlobalTemplateFolder;
inline constexpr int kConfigFolder = kxPropGlobalConfigFolder;

struct EngineFolders {
    std::u16string engine;  // the folder of the engine library
    std::u16string plugins; // the folder scanned for plug-ins: the engine folder
    std::u16string fonts;
    std::u16string languages;
    std::u16string templates;
    std::u16string config;
};

const EngineFolders& GetEngineFolders();

// Sets the folder of that kind. A path beginning with ".\" or "./" is taken below the engine folder.
// The folder must exist and be a directory; the configuration folder must be writable. False, with the
// folder unchanged, for any other kind, a refused folder, or a name too long for the folder fields
// (60 characters after the relative prefix, 254 otherwise).
bool SetEngineFolder(std::u16string_view path, int kind);

// Start-up: the engine and plug-in folders become the library's folder, and the Fonts, Languages,
// Templates and Config folders below it are taken when they exist.
void InitEngineFolders(std::u16string_view engineFolder);

} // namespace kx
