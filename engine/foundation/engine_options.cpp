/*
 * Gives access to one shared options record and changes those options that need a check or a rule.
 * Callers may write fields directly through CurrentOptions; the setters here write to the same
 * record. TemplatePath reads the template folder that SetTemplateDir stored, so its answer for a
 * bare name depends on that earlier call.
 */
#include "foundation/engine_options.h"

#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "platform/core/file_system.h"

#include <utility>

namespace kx {

EngineOptions& CurrentOptions()
{
    return EngineArea<EngineOptions>();
}

void SetDefaultOptions()
{
    EngineOptions& options = CurrentOptions();
    // A fresh record takes its values from the field initialisers, so a newly added option is
    // reset without a change here; what must survive is carried over before the whole record is
    // overwritten.
    EngineOptions defaults;
    defaults.units = options.units;
    defaults.newDrawingTemplate = std::move(options.newDrawingTemplate);
    defaults.templateFolder = std::move(options.templateFolder);
    options = std::move(defaults);
}

std::u16string TemplatePath(std::u16string_view name)
{
    // With a templates folder T, the name "\a/b" gives "T/a/b": the backslash is dropped and a
    // slash put in.
    if (!name.empty() && name.front() == u'\\')
        return GetEngineFolders().templates + u'/' + std::u16string(name.substr(1));
    const std::u16string& folder = CurrentOptions().templateFolder;
    if (name.find_first_of(u"/\\") == std::u16string_view::npos && !folder.empty())
        return folder + u'/' + std::u16string(name);
    return std::u16string(name);
}

void SetNewDrawingTemplate(std::u16string_view name)
{
    std::u16string& option = CurrentOptions().newDrawingTemplate;
    // Cleared before any check, so an empty, overlong or missing file name leaves no template set.
    option.clear();
    if (name.empty())
        return;
    std::u16string path;
    if (name.front() == u'\\') {
        path = GetEngineFolders().templates + u'/';
        path += name.substr(1);
    } else {
        path = name;
    }
    // A longer name is refused rather than cut: cut, it would name another file.
    if (path.size() <= 127 && platform::FileExists(path))
        option = std::move(path);
}

void SetTemplateDir(std::u16string_view folder)
{
    std::u16string& option = CurrentOptions().templateFolder;
    option.clear();
    // A path of three characters, such as a drive root "C:/", is too short and leaves the option
    // empty.
    if (folder.size() > 3 && folder.size() <= 255 && platform::FolderExists(folder))
        option = folder;
}

int SetAngleSeparators(std::u16string_view marks)
{
    // For example "d' x" takes two marks and stops at the blank; a text starting with a blank
    // takes none and empties the option.
    size_t taken = 0;
    while (taken < marks.size() && taken < 3 && marks[taken] > u' ')
        ++taken;
    CurrentOptions().angleSeparators = marks.substr(0, taken);
    return int(taken);
}

namespace engine_options_detail {

bool SetWithin(double& option, double value, double minimum, double maximum)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too;
    // both limits are accepted.
    if (!(value >= minimum && value <= maximum))
        return false;
    option = value;
    return true;
}

} // namespace engine_options_detail

bool SetCharBoxSize(double size)
{
    return engine_options_detail::SetWithin(CurrentOptions().charBoxSize, size, 3, 30);
}

bool SetCharFillSize(double size)
{
    return engine_options_detail::SetWithin(CurrentOptions().charFillSize, size, 3, 100);
}

bool SetZoomStep(double step)
{
    return engine_options_detail::SetWithin(CurrentOptions().zoomStep, step, 1.01, 3);
}

} // namespace kx
