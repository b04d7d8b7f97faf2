/*
 * Walks the same built-in font table for both jobs: handing the images to a module as resources
 * and loading them as named fonts.
 */
#include "foundation/builtin_fonts.h"

#include "foundation/font_manager.h"
#include "platform/core/module_resources.h"

namespace kx {

void RegisterBuiltInFontResources(const void* module)
{
    for (const BuiltInFont& font : kBuiltInFonts)
        platform::RegisterModuleResource(module, font.resource, BuiltInFontResource(font.resource));
}

void AddBuiltInFonts()
{
    for (const BuiltInFont& font : kBuiltInFonts)
        AddFontFromResource(BuiltInFontResource(font.resource), font.name);
}

} // namespace kx
