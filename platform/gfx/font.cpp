#include "platform/gfx/font.h"

#include "platform/fonts/font_catalogue.h"
#include "platform/gfx/scaled_font.h"

namespace platform {

Font::Font() : Font(DefaultGui()) {}

Font::Font(FontSpec spec) : spec_(std::move(spec)) {}

Font Font::DefaultGui()
{
    FontSpec spec;
    spec.face = std::u16string(kDefaultGuiFaceName);
    spec.height = kDefaultGuiFontHeight;
    return Font(spec);
}

const ScaledFont* Font::Scaled() const
{
    if (!scaled_)
        scaled_ = ScaledFont::Create(spec_);
    return scaled_.get();
}

} // namespace platform
