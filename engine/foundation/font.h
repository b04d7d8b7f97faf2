#pragma once
// A loaded font: a vector font of the engine's own format (glyphs read from its file or a memory
// image, listed in a directory sorted by character code) or a TrueType face (glyphs read from the
// outline of each character on first use and cached by code). Owned by the font manager's list.
#include "foundation/ge_glyph.h"
#include "foundation/vy_object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FontFace;
}

namespace kx {

// The handle family of fonts, checked by the font properties of the engine interface.
inline constexpr uint16_t kFontMarker = 3241;
// The file name of a font made from a memory image.
inline constexpr std::u16string_view kEmbeddedFontFile = u"<embedded>";
// Glyph points of TrueType fonts are read at this cell height before they are scaled down.
inline constexpr int kTrueTypeDesignHeight = 10000;

struct KxFontDirectoryEntry {
    uint16_t code = 0;
    uint32_t offset = 0;            // of the glyph record, from the start of the file
    std::unique_ptr<KxGlyph> glyph; // none until loaded
};

class KxFont : public CVyObject {
public:
    // A font with that name and nothing read yet; ReadHeader fills it.
    static std::unique_ptr<KxFont> Named(std::u16string_view name, uint64_t id);
    // The vector font of that file in the Fonts folder: header and directory read, glyphs on demand.
    // The font comes back even when its file cannot be read (it then has no glyph).
    static std::unique_ptr<KxFont> FromFontsFolder(std::u16string_view fileName, uint64_t id);
    // A vector font from a memory image, every glyph read at once; a non-empty name replaces the
    // header's. None when the image is not a font.
    static std::unique_ptr<KxFont> FromMemory(std::span<const uint8_t> image, std::u16string_view name, uint64_t id);
    // The bytes a font image in caller memory of unknown length declares: its header, its directory,
    // then its glyph records in the order of their offsets, each read only when it starts within the
    // bytes already declared (an image with a gap between its records has no known end). 0 when the
    // image is not a font or has such a gap.
    static size_t MemoryImageSize(const uint8_t* image);
    // An installed TrueType face. A face that cannot be opened gives a font without glyphs.
    static std::unique_ptr<KxFont> TrueType(std::u16string_view fileName, std::u16string_view faceName,
                                            uint32_t fileSize, uint64_t id);
    ~KxFont() override;

    // Reads the header and directory of a vector-font file: the given path, or the font's file name
    // in the Fonts folder when the path is empty. With loadAll every glyph is read and the file
    // released; otherwise the file is held for later glyph reads. False when the file is already
    // held, missing, short, not a font or of a version above 2.
    bool ReadHeader(std::u16string_view path, bool loadAll);
    // The same from a memory image, reading every glyph at once.
    bool ReadHeaderFromMemory(std::span<const uint8_t> image);

    // The glyph of a character code, loaded on first use; none when the font lacks it.
    const KxGlyph* GetGlyph(uint32_t code);
    // The first glyph whose name equals the text without ASCII case; its code goes to code.
    const KxGlyph* FindGlyphByName(std::u16string_view glyphName, uint16_t& code);
    // Whether a file name designates this font: with a dot, the two file names without their last
    // extension compare without case (the font's name stands for an embedded font's file name);
    // without a dot, the file name is compared with the font's name.
    bool MatchesFileName(std::u16string_view fileName) const;
    // The character code whose glyph a host reads through the font's properties.
    uint32_t CurrentGlyphCode() const { return currentCode_; }
    void SetCurrentGlyphCode(uint32_t code) { currentCode_ = code; }

    // Frees the directory, the glyph cache and their glyphs, the held file and the TrueType face.
    void FreeData();

    const std::u16string& Name() const { return name_; }
    const std::u16string& FileName() const { return fileName_; }
    bool IsTrueType() const { return codeIndexed_; }
    bool IsFileHeld() const { return fileHeld_; }
    uint8_t HeaderFlag() const { return headerFlag_; }
    bool HasPointFlags() const { return pointFlags_; }
    uint32_t GlyphCount() const { return uint32_t(directory_.size()); }
    uint32_t GlyphsLoaded() const { return glyphsLoaded_; }
    int Version() const { return version_; }
    double DesignHeight() const { return designHeight_; }
    uint32_t MemoryTotal() const { return memoryTotal_; }
    uint32_t FileSize() const { return fileSize_; }
    const std::vector<KxFontDirectoryEntry>& Directory() const { return directory_; }

private:
    explicit KxFont(uint64_t objectId);

    // Takes a header and directory from the bytes of a whole file or image.
    bool TakeHeader(std::span<const uint8_t> bytes, bool takeName);
    // Reads the glyph of a directory entry from the bytes; false, and no glyph, when it is damaged.
    bool LoadGlyph(size_t index, std::span<const uint8_t> bytes);
    void KeepGlyph(std::unique_ptr<KxGlyph>& slot, std::unique_ptr<KxGlyph> glyph);
    const KxGlyph* DirectoryGlyph(uint32_t code);

    void OpenTrueType(std::u16string_view faceName);
    const KxGlyph* TrueTypeGlyph(uint32_t code);
    std::unique_ptr<KxGlyph> ReadTrueTypeGlyph(uint32_t code) const;

    std::u16string name_;
    std::u16string fileName_;
    std::vector<uint8_t> heldFile_; // the vector-font file while glyphs are read on demand
    bool fileHeld_ = false;
    bool directoryRead_ = false; // a short directory leaves its entries empty and unusable
    uint8_t headerFlag_ = 0;
    bool pointFlags_ = false;
    bool codeIndexed_ = false;
    uint32_t glyphsLoaded_ = 0;
    int version_ = 0;
    double designHeight_ = 1.0;
    std::vector<KxFontDirectoryEntry> directory_;
    std::vector<std::unique_ptr<KxGlyph>> glyphCache_; // TrueType: one slot per UTF-16 code
    std::unique_ptr<platform::FontFace> face_;
    double heightScale_ = kTrueTypeDesignHeight;
    uint32_t memoryTotal_ = 0;
    uint32_t fileSize_ = 0;
    uint32_t currentCode_ = 0;
};

} // namespace kx
