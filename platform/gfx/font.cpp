#include "platform/gfx/font.h"

#include "platform/fonts/font_catalogue.h"
#include "platform/gfx/scaled_font.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace font_detail {

// Resolving a face asks fontconfig and the file system; controls make their fonts anew at every
// paint, so the faces resolved last are kept for the whole process, the most recent first.
constexpr size_t kKeptFaces = 64;

std::shared_ptr<const ScaledFont> KeptScaledFont(const FontSpec& spec)
{
    static std::vector<std::pair<FontSpec, std::shared_ptr<const ScaledFont>>> kept;
    auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) { return entry.first == spec; });
    if (found == kept.end()) {
        if (kept.size() == kKeptFaces)
            kept.pop_back();
        kept.insert(kept.begin(), {spec, ScaledFont::Create(spec)});
    } else {
        std::rotate(kept.begin(), found, found + 1);
    }
    return kept.front().second;
}

} // namespace font_detail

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
        scaled_ = font_detail::KeptScaledFont(spec_);
    return scaled_.get();
}

} // namespace platform
