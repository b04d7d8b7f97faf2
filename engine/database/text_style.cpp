/*
 * Keeps a text style's font and text defaults, and tells the drawing when a change affects the
 * texts that use them. The font is held twice: as a file name, which is what lasts, and as a bound
 * font pointer, which may be null. Giving a new name drops the pointer, and BindFont later
 * resolves the name again through the font lookups. Changes to height, width factor, obliquing or
 * the bound font also mark the style's users, because these alter the measured size of texts; the
 * other defaults do not.
 */
#include "database/text_style.h"

#include "database/drawing.h"
#include "database/text_style_font.h"
#include "foundation/path_text.h"
#include "platform/core/ascii_case.h"

namespace kx {

namespace text_style_detail {

constexpr std::u16string_view kDefaultFont = u"simplex";

} // namespace text_style_detail

KxDbTextStyle::KxDbTextStyle(KxDbDrawing* drawing, std::u16string_view fontFile)
    : KxDbTableRecord(drawing, KxObjectType::TextStyle),
      fontFile_(fontFile.empty() ? text_style_detail::kDefaultFont : fontFile.substr(0, kMaxInitialFontFileLength))
{
}

// Sets the flag for "Standard" in any ASCII case, but does not clear it for another name.
void KxDbTextStyle::MarkStandard(std::u16string_view name)
{
    if (platform::EqualsIgnoringAsciiCase(name, u"Standard"))
        SetFlags(Flags() | kRecordStandard);
}

bool KxDbTextStyle::SetFontFile(std::u16string_view name)
{
    if (name.empty() && !fontFile_.empty()) {
        BindFont();
        return true;
    }
    fontFile_ = name.substr(0, kMaxFontFileLength);
    // The old font no longer fits the name. With the pointer null, the next BindFont that finds a
    // font sees a change and marks the users, even if it is the same font as before.
    font_ = nullptr;
    MarkDrawingModified();
    return true;
}

void KxDbTextStyle::SetHeight(double height)
{
    // Written as a negated comparison so that NaN is refused along with negative heights; the
    // width factor and obliquing tests do the same.
    if (!(height >= 0))
        return;
    height_ = height;
    MarkUsers();
    MarkDrawingModified();
}

void KxDbTextStyle::SetWidthFactor(double factor)
{
    if (factor == 0)
        factor = 1.0;
    else if (!(factor >= 0.05 && factor <= 20))
        return;
    widthFactor_ = factor;
    MarkUsers();
    MarkDrawingModified();
}

void KxDbTextStyle::SetOblique(double radians)
{
    if (!(radians >= -kMaxOblique && radians <= kMaxOblique))
        return;
    oblique_ = radians;
    MarkUsers();
    MarkDrawingModified();
}

void KxDbTextStyle::SetDefaultAngle(double radians)
{
    defaultAngle_ = radians;
    MarkDrawingModified();
}

void KxDbTextStyle::SetDefaultAlignment(int32_t alignment)
{
    if (!((alignment >= 0 && alignment <= 8) || alignment == 11 || alignment == 12))
        return;
    defaultAlignment_ = alignment;
    MarkDrawingModified();
}

void KxDbTextStyle::SetMTextLineSpacing(double spacing)
{
    if (spacing >= 0 && spacing <= 3)
        mtextLineSpacing_ = spacing;
    MarkDrawingModified();
}

void KxDbTextStyle::SetMTextCharSpacing(double spacing)
{
    if (spacing >= 0 && spacing <= 3)
        mtextCharSpacing_ = spacing;
    MarkDrawingModified();
}

void KxDbTextStyle::SetFlagBits(uint32_t bits, bool on)
{
    SetFlags(on ? Flags() | bits : Flags() & ~bits);
    MarkDrawingModified();
}

void KxDbTextStyle::BindFont()
{
    const KxFontLookups& fonts = FontLookups();
    if (!fonts.match)
        return;
    KxFont* font = fonts.match(fontFile_);
    // Only a name with an extension is replaced, and only when its font was found, so a missing
    // font's file name is kept for a later try.
    if (font && !GetFileExt(fontFile_).empty())
        fontFile_ = fonts.nameOf(*font);
    // A font that cannot be found is drawn with the default one; the style keeps the name it asked.
    KxFont* bound = font ? font : fonts.defaultFont();
    // Every full regeneration binds every style again: the texts are measured again only when that
    // changes their font, not walked on each regeneration.
    if (bound == font_)
        return;
    font_ = bound;
    MarkUsers();
}

void KxDbTextStyle::MarkUsers() const
{
    if (Drawing())
        Drawing()->MarkTextStyleUsers(this);
}

void KxDbTextStyle::CopyFrom(const KxDbTextStyle& other)
{
    CopyCommonFrom(other);
    // The copy may come from another drawing, so its font is looked up again, preferably by the
    // bound font's own name. Without a match lookup the copy stays unbound and keeps the source's
    // file name.
    const KxFontLookups& fonts = FontLookups();
    font_ = nullptr;
    fontFile_ = other.fontFile_;
    if (fonts.match) {
        KxFont* font = fonts.match(other.font_ ? fonts.nameOf(*other.font_) : other.fontFile_);
        if (font)
            fontFile_ = fonts.nameOf(*font);
        // When nothing matches, the default font is bound while fontFile_ still holds the name
        // copied from the source.
        font_ = font ? font : fonts.defaultFont();
    }
    height_ = other.height_;
    oblique_ = other.oblique_;
    widthFactor_ = other.widthFactor_;
    defaultAngle_ = other.defaultAngle_;
    defaultAlignment_ = other.defaultAlignment_;
    mtextLineSpacing_ = other.mtextLineSpacing_;
    mtextCharSpacing_ = other.mtextCharSpacing_;
    styleFlag = other.styleFlag;
}

} // namespace kx
