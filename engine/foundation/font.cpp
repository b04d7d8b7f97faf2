/*
 * Keeps a font's glyphs and finds them by code or by name. Vector fonts go through the sorted
 * directory, whose entries load from the held file when first asked for; code-indexed fonts go to
 * TrueTypeGlyph instead. The font owns its glyphs, so pointers answered by the lookups end with
 * FreeData or the font itself.
 */
#include "foundation/font.h"

#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"
#include "platform/fonts/font_face.h"

#include <algorithm>

namespace kx {

namespace font_detail {

constexpr size_t kSearchBlock = 50;

// The name without its last extension.
std::u16string_view WithoutExtension(std::u16string_view name)
{
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? name : name.substr(0, dot);
}

} // namespace font_detail

KxFont::KxFont(uint64_t objectId)
{
    marker = kFontMarker;
    this->id = objectId;
}

KxFont::~KxFont()
{
    FreeData();
}

void KxFont::FreeData()
{
    directory_.clear();
    directoryRead_ = false;
    glyphCache_.clear();
    heldFile_.clear();
    // clear() alone keeps the capacity; this asks for the file's memory back.
    heldFile_.shrink_to_fit();
    fileHeld_ = false;
    face_.reset();
    memoryTotal_ = 0;
}

void KxFont::KeepGlyph(std::unique_ptr<KxGlyph>& slot, std::unique_ptr<KxGlyph> glyph)
{
    // A replaced glyph's size comes off the total first, and the count goes up only for an empty
    // slot, so it counts filled slots, not loads.
    if (slot)
        memoryTotal_ -= slot->MemorySize();
    else
        ++glyphsLoaded_;
    memoryTotal_ += glyph->MemorySize();
    slot = std::move(glyph);
}

const KxGlyph* KxFont::GetGlyph(uint32_t code)
{
    if (codeIndexed_)
        return TrueTypeGlyph(code);
    if (const KxGlyph* glyph = DirectoryGlyph(code))
        return glyph;
    // A font drawn for Windows-1252 keeps its dashes, quotes and ligatures at their byte ("–" at 0x96).
    const auto byte = code > 0xFF && code <= 0xFFFF ? uint8_t(platform::Utf16UnitToAnsi(char16_t(code))) : 0;
    // Codes that were not converted gave 0, which fails this range test.
    return byte >= 0x80 && byte < 0xA0 ? DirectoryGlyph(byte) : nullptr;
}

// The directory is sorted by code: the first block of 50 entries whose last code reaches the one
// sought is the only block that can hold it.
const KxGlyph* KxFont::DirectoryGlyph(uint32_t code)
{
    if (!directoryRead_)
        return nullptr;
    const size_t count = directory_.size();
    // With 120 entries the blocks end at indexes 49, 99 and 119: a code at index 73 skips the
    // first block on one comparison and is found in the second.
    for (size_t blockStart = 0; blockStart < count; blockStart += font_detail::kSearchBlock) {
        const size_t blockEnd = std::min(blockStart + font_detail::kSearchBlock, count);
        if (directory_[blockEnd - 1].code < code)
            continue;
        for (size_t i = blockStart; i < blockEnd; ++i) {
            if (directory_[i].code != code)
                continue;
            if (!directory_[i].glyph && fileHeld_)
                LoadGlyph(i, heldFile_);
            return directory_[i].glyph.get();
        }
        return nullptr;
    }
    return nullptr;
}

const KxGlyph* KxFont::FindGlyphByName(std::u16string_view glyphName, uint16_t& code)
{
    if (codeIndexed_ || !directoryRead_)
        return nullptr;
    // Names are stored in the glyphs, so each entry up to the match must be loaded; a miss loads
    // the whole font.
    for (size_t i = 0; i < directory_.size(); ++i) {
        if (!directory_[i].glyph && fileHeld_)
            LoadGlyph(i, heldFile_);
        const KxGlyph* glyph = directory_[i].glyph.get();
        if (glyph && platform::EqualsIgnoringAsciiCase(glyph->name, glyphName)) {
            code = directory_[i].code;
            return glyph;
        }
    }
    return nullptr;
}

bool KxFont::MatchesFileName(std::u16string_view fileName) const
{
    using font_detail::WithoutExtension;
    if (fileName.find(u'.') == std::u16string_view::npos)
        return platform::EqualsIgnoringAsciiCase(fileName, name_);
    const std::u16string_view own = fileName_ == kEmbeddedFontFile ? std::u16string_view(name_) : fileName_;
    // Extensions do not count here: "romans.shx" designates a font whose file is "romans.abc".
    return platform::EqualsIgnoringAsciiCase(WithoutExtension(fileName), WithoutExtension(own));
}

} // namespace kx
