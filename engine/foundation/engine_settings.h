#pragma once
// The engine's settings kept in its configuration file beside the options: the command line and file
// dialogs, the hatch pattern and linetype files, the language name and the places and column widths
// of the engine's dialogs. Most are readable and writable as global properties.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

inline constexpr size_t kLanguageNameLimit = 31;

// One remembered dialog value (a position, a size, a column width or a choice) under its key.
struct DialogValue {
    std::string key;
    int32_t value = 0;
};

struct EngineSettings {
    bool showRecentAtStart = true;            // SHOWRECENT
    int32_t windowStyle = 0;                  // WNDSTYLE, kept for the host
    std::u16string commandFont;               // CMDFONT
    int32_t commandFontSize = 15;             // CMDFONTSIZE, 8 to 24
    std::u16string lastFolder;                // LASTDIR of the file dialogs
    std::u16string hatchPatternFile;          // HATCHES
    std::u16string linetypeFile;              // LINETYPES
    std::u16string styleSampleText;           // DGTS_TEXT
    std::u16string languageName = u"English"; // DEFAULT_LNG
    bool writeRecentAfterLoad = true;         // kept in no file
    bool leaveOutNativeFormats = false;       // kept in no file: file dialogs list plug-in formats only
    std::vector<DialogValue> dialogValues = DefaultDialogValues();

    // Every dialog key with its default, in the configuration file's order.
    static std::vector<DialogValue> DefaultDialogValues();
};

EngineSettings& CurrentSettings();

// The remembered value of a dialog key; null for a key no dialog keeps.
int32_t* FindDialogValue(std::string_view key);

// False, with the name unchanged, for a name longer than the field.
bool SetLanguageName(std::u16string_view name);
// 8 to 24; false, with the size unchanged, otherwise.
bool SetCommandFontSize(int32_t size);

} // namespace kx
