/*
 * Keeps the engine's folder paths in one engine area and checks the fonts, languages, templates
 * and configuration folders on disk before storing them. InitEngineFolders fills in the engine
 * folder first, because the relative paths it then passes to SetEngineFolder are joined to it. A
 * folder that fails the check keeps its former value, which is empty if none was set.
 */
#include "foundation/engine_folders.h"

#include "foundation/engine_context.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <sys/stat.h>

namespace kx {

namespace engine_folders_detail {

// Lengths are compared with >=, so 59 characters after the prefix pass and 60 are refused.
constexpr size_t kRelativeNameLimit = 60;
constexpr size_t kAbsoluteNameLimit = 254;

std::u16string* FolderOfKind(EngineFolders& folders, int kind)
{
    switch (kind) {
    case kFontsFolder:
        return &folders.fonts;
    case kLanguagesFolder:
        return &folders.languages;
    case kTemplatesFolder:
        return &folders.templates;
    case kConfigFolder:
        return &folders.config;
    default:
        return nullptr;
    }
}

bool IsRelative(std::u16string_view path)
{
    // Only a single dot and a separator count: "../Fonts" and "Fonts" are taken as they stand,
    // without the engine folder.
    return path.size() >= 2 && path[0] == u'.' && (path[1] == u'\\' || path[1] == u'/');
}

// A read-only folder, as the configuration folder must not be, is one nobody may write to.
bool IsUsableFolder(const std::u16string& path, bool mustBeWritable)
{
    struct stat info {};
    if (stat(platform::Utf16ToUtf8(path).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // One write bit is enough: mode 0755 passes and 0555 is refused.
    return !mustBeWritable || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

} // namespace engine_folders_detail

const EngineFolders& GetEngineFolders()
{
    return EngineArea<EngineFolders>();
}

bool SetEngineFolder(std::u16string_view path, int kind)
{
    using namespace engine_folders_detail;
    EngineFolders& folders = EngineArea<EngineFolders>();
    std::u16string* folder = FolderOfKind(folders, kind);
    if (!folder)
        return false;
    std::u16string full;
    if (IsRelative(path)) {
        const std::u16string_view below = path.substr(2);
        if (below.size() >= kRelativeNameLimit)
            return false;
        full = folders.engine + u'/';
        full += below;
    } else {
        if (path.size() >= kAbsoluteNameLimit)
            return false;
        full = path;
    }
    // Done before the check, since stat takes a backslash as an ordinary character of a name.
    std::replace(full.begin(), full.end(), u'\\', u'/');
    if (!IsUsableFolder(full, kind == kConfigFolder))
        return false;
    *folder = std::move(full);
    return true;
}

void InitEngineFolders(std::u16string_view engineFolder)
{
    EngineFolders& folders = EngineArea<EngineFolders>();
    folders.engine = engineFolder;
    folders.plugins = engineFolder;
    SetEngineFolder(u"./Fonts", kFontsFolder);
    SetEngineFolder(u"./Languages", kLanguagesFolder);
    SetEngineFolder(u"./Templates", kTemplatesFolder);
    SetEngineFolder(u"./Config", kConfigFolder);
}

} // namespace kx
