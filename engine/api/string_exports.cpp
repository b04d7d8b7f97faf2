// The string family: the texts the engine shows, looked up by tag, and the language files.
#include "engine/api/builtin_strings.h"
#include "engine/api/export_frame.h"
#include "engine/api/language_walk.h"
#include "foundation/engine_options.h"
#include "foundation/engine_settings.h"
#include "foundation/error_state.h"
#include "foundation/file_filters.h"
#include "foundation/lang_file.h"
#include "foundation/lang_tables.h"

#include <string_view>

using namespace kx;

extern "C" {

const KxChar* kxStrGet(const KxChar* key)
{
    // The text lives in a table entry (or is the key itself) until the tables change.
    static const KxChar kEmpty[1] = {0};
    if (!key)
        return kEmpty;
    const std::u16string_view text = GetLangText(key);
    return text.empty() ? kEmpty : text.data();
}

int kxStrSet(const KxChar* key, const KxChar* text)
{
    if (TextArg(key).empty())
        return StepLanguageWalk(TextArg(text)) ? 1 : 0;
    CVyLangStr* entry = FindLangString(CurrentLangTable(), TextArg(key));
    if (!entry) {
        SetErrorCode(kErrorStringTagNotFound);
        return 0;
    }
    entry->SetText(TextArg(text));
    return 1;
}

int kxStrAdd(const KxChar* key, const KxChar* englishText)
{
    DefaultLangTable().Append(TextArg(key), TextArg(englishText));
    CurrentLangTable().Append(TextArg(key), u"");
    return 1;
}

int kxStrFileLoad(const KxChar* fileName)
{
    const std::u16string_view name = TextArg(fileName);
    if (name.empty())
        RegisterBuiltinStrings();
    else if (!LoadLangFile(name, CurrentOptions().languageFileReplacesTable))
        return 0;
    // The open and save dialogs describe the engine's own formats in the language now loaded.
    BuildFileFilters(CurrentSettings().leaveOutNativeFormats);
    return 1;
}

int kxStrFileSave(const KxChar* fileName, const KxChar* languageName, int keysOnly)
{
    CurrentLangTable().SetName(TextArg(languageName));
    return SaveLangFile(TextArg(fileName), keysOnly != 0) ? 1 : 0;
}

} // extern "C"
