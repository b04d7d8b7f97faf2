// TrueType fonts: outlines read from the installed face at a cell height of 10000 pixels, scaled so
// that the capital I stands one unit high, and cached per UTF-16 code.
#include "foundation/font.h"

#include "platform/fonts/font_face.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kx {

namespace truetype_font_detail {

constexpr size_t kFaceNameLimit = 158;
constexpr size_t kFileNameLimit = 62;
// The outline work record holds no more than this; a larger outline gives no glyph.
constexpr size_t kMaxOutlinePoints = 1000;
constexpr size_t kMaxOutlineContours = 200;
// A face without the empty-set sign gets the slashed O drawn in its place.
constexpr char32_t kEmptySet = 0x2205;
constexpr char32_t kEmptySetStandIn = 0xD8; // the slashed O

// Clamped before the cast, because converting a double outside the integer's range is undefined:
// 12.9 becomes 12, -12.9 becomes -12 and 40000 becomes 32767.
int16_t OutlineCoordinate(double pixels)
{
    return int16_t(std::clamp(std::trunc(pixels), -32768.0, 32767.0));
}

} // namespace truetype_font_detail

std::unique_ptr<KxFont> KxFont::TrueType(std::u16string_view fileName, std::u16string_view faceName, uint32_t fileSize,
                                         uint64_t id)
{
    using namespace truetype_font_detail;
    std::unique_ptr<KxFont> font(new KxFont(id));
    font->name_ = faceName.substr(0, kFaceNameLimit);
    font->fileName_ = fileName.substr(0, kFileNameLimit);
    font->pointFlags_ = true;
    font->headerFlag_ = 1;
    font->codeIndexed_ = true;
    font->fileSize_ = fileSize;
    // The face is opened by its full name, not by the shortened copy in name_.
    font->OpenTrueType(faceName);
    return font;
}

void KxFont::OpenTrueType(std::u16string_view faceName)
{
    glyphCache_.clear();
    // One empty slot for each UTF-16 code; TrueTypeGlyph fills them on demand.
    glyphCache_.resize(0x10000);
    face_ = platform::FontFace::Open(faceName, kTrueTypeDesignHeight);
    heightScale_ = kTrueTypeDesignHeight;
    if (!face_)
        return;
    if (std::optional<platform::GlyphOutline> capital = face_->Outline(U'I')) {
        double top = 0;
        for (const platform::OutlineContour& contour : capital->contours)
            for (const platform::OutlinePoint& point : contour)
                top = std::max(top, std::trunc(point.y));
        if (top > 0)
            heightScale_ = top;
    }
}

// A glyph is read at its first request and served from its slot afterwards. A failed read leaves
// the slot empty, so the next request tries again; null means no glyph.
const KxGlyph* KxFont::TrueTypeGlyph(uint32_t code)
{
    using namespace truetype_font_detail;
    if (code >= glyphCache_.size())
        return nullptr;
    std::unique_ptr<KxGlyph>& slot = glyphCache_[code];
    if (!slot && face_) {
        const uint32_t drawn = code == kEmptySet && !face_->Covers(kEmptySet) ? kEmptySetStandIn : code;
        if (std::unique_ptr<KxGlyph> glyph = ReadTrueTypeGlyph(drawn)) {
            glyph->code = uint16_t(code);
            KeepGlyph(slot, std::move(glyph));
        }
    }
    return slot.get();
}

// Needs an open face, which TrueTypeGlyph checks before calling.
std::unique_ptr<KxGlyph> KxFont::ReadTrueTypeGlyph(uint32_t code) const
{
    using namespace truetype_font_detail;
    const std::optional<platform::GlyphOutline> outline = face_->Outline(code);
    if (!outline || outline->contours.size() > kMaxOutlineContours)
        return nullptr;
    std::vector<uint16_t> contourSizes;
    std::vector<KxOutlinePoint> points;
    for (const platform::OutlineContour& contour : outline->contours) {
        // Tested before the contour is added, so an outline that would pass the limit is refused
        // whole: after 600 points, a contour of 500 ends the reading.
        if (points.size() + contour.size() > kMaxOutlinePoints)
            return nullptr;
        contourSizes.push_back(uint16_t(contour.size()));
        for (const platform::OutlinePoint& point : contour)
            points.push_back({OutlineCoordinate(point.x), OutlineCoordinate(point.y), uint8_t(point.onCurve ? 1 : 0)});
    }
    const platform::GlyphMetrics& metrics = outline->metrics;
    auto glyph = std::make_unique<KxGlyph>();
    // Black box width plus origin is the right edge of the ink: an origin of 100 and a width of
    // 500 give 600. The contour sizes tell where the flat point list divides.
    if (!glyph->FromOutline(int(points.size()), heightScale_, metrics.blackBoxWidth + metrics.originX,
                            std::abs(metrics.cellIncX), contourSizes, points))
        return nullptr;
    return glyph;
}

} // namespace kx
