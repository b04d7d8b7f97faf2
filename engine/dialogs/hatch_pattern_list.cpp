/*
 * Supplies the hatch dialogs with their pattern items and manages which pattern file those items
 * come from. The file path lives in the current settings and the remembered position in an engine
 * area, so both outlast a single dialog. Changing the file makes earlier items stale, and the list
 * has to be read again.
 */
#include "dialogs/hatch_pattern_list.h"

#include "dialogs/dialog_conventions.h"
#include "entities/hatch_pattern_file.h"
#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "foundation/engine_settings.h"
#include "foundation/file_choice.h"
#include "foundation/path_text.h"
#include "platform/core/file_system.h"

namespace kx {

namespace hatch_pattern_list_detail {

constexpr char16_t kExtension[] = u"pat";

struct RememberedIndex {
    int index = 0;
};

// The chosen file becomes the engine's pattern file; false, keeping the old one, when the file
// dialog was cancelled or the path is too long to keep.
bool AskForPatternFile(platform::Window* owner, std::u16string folder, std::u16string name)
{
    int filterIndex = 1;
    if (!ChooseOpenFile(folder, owner, DialogText(u"DG_HAT_FILTER"), kExtension, name, filterIndex) ||
        name.size() > kPatternFilePathLimit)
        return false;
    // Reached only after both tests pass, so a cancelled or refused choice leaves the setting
    // untouched.
    CurrentSettings().hatchPatternFile = name;
    return true;
}

} // namespace hatch_pattern_list_detail

std::u16string PatternNameOfItem(std::u16string_view item)
{
    if (item == kSolidPatternItem)
        return u"SOLID";
    // Without a comma, find gives npos and the whole item is the name; "BRICK,Brick wall" gives
    // "BRICK".
    return std::u16string(item.substr(0, item.find(u',')));
}

int& RememberedPatternIndex()
{
    return EngineArea<hatch_pattern_list_detail::RememberedIndex>().index;
}

std::vector<std::u16string> PatternListItems()
{
    std::vector<std::u16string> items{kSolidPatternItem};
    for (std::u16string& header : ReadPatternHeadersFromFile(CurrentSettings().hatchPatternFile))
        items.push_back(std::move(header));
    return items;
}

bool EnsurePatternFile(platform::Window* owner)
{
    const std::u16string& file = CurrentSettings().hatchPatternFile;
    if (!file.empty() && platform::FileExists(PatternFileLocation(file)))
        return true;
    return hatch_pattern_list_detail::AskForPatternFile(owner, GetEngineFolders().engine, {});
}

bool ChooseOtherPatternFile(platform::Window* owner)
{
    // Resolved before asking, because a successful choice overwrites the setting this is read
    // from.
    const std::u16string current = PatternFileLocation(CurrentSettings().hatchPatternFile);
    if (!hatch_pattern_list_detail::AskForPatternFile(owner, GetFileDir(current, true), GetFileTitle(current, true)))
        return false;
    // The old position counted items of the previous file; 0 is the solid item, which each list
    // has.
    RememberedPatternIndex() = 0;
    return true;
}

} // namespace kx
