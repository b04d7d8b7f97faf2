/*
 * Carries the engine's current settings to and from key=value text. Reading parses a file into a
 * store and then copies each key found there into the settings; writing builds the whole text from
 * the same settings and hands it over to replace the file. Both directions go through the options
 * and the list of dialog values, so an entry added to that list is read and written without a
 * change here. The other keys are named once in ApplyConfig and once in ConfigText, and the two
 * must agree or a setting is lost between runs.
 */
#include "engine/api/config_file.h"

#include "foundation/engine_settings.h"
#include "foundation/option_profile.h"
#include "foundation/vy_profile.h"
#include "platform/core/code_page.h"
#include "platform/core/file_replace.h"

namespace kx {

namespace config_file_detail {

// The texts that sit among the dialog keys: each follows the dialog key named beside it.
struct TextAfter {
    const char* previousKey;
    const char* key;
    std::u16string EngineSettings::*field;
    size_t limit;
};

// Both loops over the dialog values compare against these keys, so a dialog key that is renamed or
// dropped from the list takes its text out of reading and writing without any error.
constexpr TextAfter kTextsAmongDialogs[] = {
    {"DGLAY2_COLW10", "LINETYPES", &EngineSettings::linetypeFile, 255},
    {"DGTS_COLW9", "DGTS_TEXT", &EngineSettings::styleSampleText, 63},
};

bool Lookup(const CVyProfile& store, std::string_view key, std::u16string& value, size_t limit)
{
    return store.GetString(platform::AnsiToUtf16(key), value, limit + 1);
}

// A choice kept as 0 or 1 among the dialog values.
bool IsChoice(std::string_view key)
{
    // ConfigText writes these like any other number; only reading treats them apart.
    return key == "DGLAY_FILTERS" || key == "DGSF_SEP";
}

// A text the file may lack: absent, the setting keeps the value it had (a host sets the hatch pattern
// and linetype files before start-up; a file without them must not blank them).
void ReadText(const CVyProfile& store, std::string_view key, std::u16string& setting, size_t limit)
{
    std::u16string value;
    if (Lookup(store, key, value, limit))
        setting = std::move(value);
}

std::string Line(std::string_view key, std::string_view value)
{
    return std::string(key) + "=" + std::string(value) + "\n";
}

std::string TextLine(std::string_view key, std::u16string_view text)
{
    // The cut counts bytes of the converted text, not UTF-16 units: a text of 300 bytes is written
    // as its first 254.
    return Line(key, platform::Utf16ToAnsi(text).substr(0, 254));
}

} // namespace config_file_detail

bool ReadConfigFile(std::u16string_view path, std::vector<std::u16string>& ignored)
{
    CVyProfile store;
    // The file is parsed into a local store first, so a failed load returns before any setting or
    // the caller's list is touched.
    if (!store.Load(path))
        return false;
    ignored = ApplyConfig(store);
    return true;
}

std::vector<std::u16string> ApplyConfig(const CVyProfile& store)
{
    using namespace config_file_detail;
    EngineSettings& settings = CurrentSettings();
    std::u16string value;
    // One value serves all the lookups, so it is used only where Lookup has just answered true.
    if (Lookup(store, "SHOWRECENT", value, 30))
        settings.showRecentAtStart = LeadingInteger(value) != 0;
    if (Lookup(store, "WNDSTYLE", value, 30))
        settings.windowStyle = LeadingInteger(value);
    ReadText(store, "CMDFONT", settings.commandFont, 30);
    if (Lookup(store, "CMDFONTSIZE", value, 30))
        SetCommandFontSize(LeadingInteger(value));
    ReadText(store, "LASTDIR", settings.lastFolder, 254);
    std::vector<std::u16string> ignored = ApplyOptions(store);
    for (DialogValue& entry : settings.dialogValues) {
        // Any number but 0 counts as 1 for a choice: DGSF_SEP=7 gives 1, while a column width of 7
        // stays 7.
        if (Lookup(store, entry.key, value, 30))
            entry.value = IsChoice(entry.key) ? LeadingInteger(value) != 0 : LeadingInteger(value);
        for (const TextAfter& text : kTextsAmongDialogs)
            if (entry.key == text.previousKey)
                ReadText(store, text.key, settings.*text.field, text.limit);
    }
    ReadText(store, "HATCHES", settings.hatchPatternFile, 255);
    if (Lookup(store, "DEFAULT_LNG", value, CVyProfile::kMaxPieceBytes))
        SetLanguageName(value);
    return ignored;
}

bool WriteConfigFile(std::u16string_view path)
{
    // The text is complete in memory before the file is touched.
    return platform::WriteFileReplacing(path, ConfigText());
}

std::string ConfigText()
{
    using namespace config_file_detail;
    const EngineSettings& settings = CurrentSettings();
    std::string lines = Line("SHOWRECENT", settings.showRecentAtStart ? "1" : "0");
    lines += Line("WNDSTYLE", std::to_string(settings.windowStyle));
    lines += TextLine("CMDFONT", settings.commandFont);
    lines += Line("CMDFONTSIZE", std::to_string(settings.commandFontSize));
    lines += TextLine("LASTDIR", settings.lastFolder);
    lines += OptionLines();
    for (const DialogValue& entry : settings.dialogValues) {
        lines += Line(entry.key, std::to_string(entry.value));
        // The text goes out directly after its dialog key, which keeps the file order the table
        // describes.
        for (const TextAfter& text : kTextsAmongDialogs)
            if (entry.key == text.previousKey)
                lines += TextLine(text.key, settings.*text.field);
    }
    lines += TextLine("HATCHES", settings.hatchPatternFile);
    lines += TextLine("DEFAULT_LNG", settings.languageName);
    return lines;
}

} // namespace kx
