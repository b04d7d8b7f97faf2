#include "foundation/builtin_fonts.h"

#include "foundation/font_manager.h"

namespace kx {

void AddBuiltInFonts()
{
    AddFontFromResource(BuiltInFontResource(109), u"simplex");
    AddFontFromResource(BuiltInFontResource(110), u"complex");
    AddFontFromResource(BuiltInFontResource(111), u"monotxt");
}

} // namespace kx
