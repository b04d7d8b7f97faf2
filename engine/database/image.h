#pragma once
// A raster image record (table kind 6): a picture defined once in the drawing and placed by image
// reference entities. The picture is linked (only its file name is saved and it is loaded from the
// file), embedded (the picture itself travels in the drawing, zlib-compressed) or blank (made by the
// host with a size and a colour depth; only those are saved).
#include "database/prop_table_fwd.h"
#include "database/table_record.h"
#include "foundation/property_ids.h"
#include "foundation/vy_dib.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kx {

// Image flags in the record's flags word.
enum : uint32_t {
    kImageFound = 0x1,     // the picture file was found
    kImageLoaded = 0x2,    // the picture is in memory
    kImageEmbedded = 0x10, // the picture data is saved in the drawing
    kImageBlank = 0x20,    // made with a size and depth; only those are saved
};

class KxDbImage : public KxDbTableRecord {
public:
    static constexpr size_t kMaxFileNameLength = 255;

    // A linked image of that file (none: an empty name), without a picture.
    KxDbImage(KxDbDrawing* drawing, std::u16string_view path);
    // A blank image: a zeroed picture of that size and depth (none for a bad size or depth).
    KxDbImage(KxDbDrawing* drawing, int width, int height, int bitsPerPixel);

    void MarkStandard(std::u16string_view) override {}
    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    bool IsStandard() const override { return false; }

    const std::u16string& FileName() const { return fileName_; }
    // Stores at most kMaxFileNameLength characters; does not reload.
    void SetFileName(std::u16string_view path);
    const CVyDib* Picture() const { return picture_.get(); }
    bool IsEmbedded() const { return (Flags() & kImageEmbedded) != 0; }
    bool IsBlank() const { return (Flags() & kImageBlank) != 0; }
    // The picture's size when there is one, else the size last created or read.
    int Width() const { return picture_ ? picture_->Width() : pixelWidth_; }
    int Height() const { return picture_ ? picture_->Height() : pixelHeight_; }

    // Searches the linked file (stored path, then by name in the usual folders and the drawing's
    // folder) and loads its picture; embedded and blank images keep theirs (true).
    bool Load();
    // Frees a loaded picture; false when the file was never found.
    bool Unload();
    // Only a loaded picture, or a blank one with its pixels, can be embedded: a blank image embedded
    // saves the pixels its host wrote. Answers whether the image is embedded.
    bool SetEmbedded();
    // Makes the first image of the table with this identifier current; true when that is this one.
    bool MakeActive();
    // Everything but the name and identifier, the picture copied.
    static void CopyFrom(KxDbImage& target, const KxDbImage& source);

    // ---- Pixels and palette: none of these marks the drawing modified. ----
    bool HasNoPalette() const;
    uint8_t* GetPalette() const;
    bool SetPixelRGB(int x, int y, uint8_t red, uint8_t green, uint8_t blue);
    bool SetPixelI(int x, int y, uint8_t index);
    bool GetPixelRGB(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) const;
    bool GetPixelI(int x, int y, uint8_t& index) const;
    bool GetPalColor(int index, uint8_t& red, uint8_t& green, uint8_t& blue) const;
    // False without a picture or for an index beyond its palette.
    bool SetPalColor(int index, uint8_t red, uint8_t green, uint8_t blue);
    // False without a picture; else the switch, and when on the colour (r + g*256 + b*65536).
    bool SetTranColor(bool on, uint32_t color);
    // The whole colour table / pixel data of the picture from the caller's memory.
    bool SetPaletteFrom(const void* entries);
    bool SetPixelsFrom(const void* pixels);

    // Image properties 1405 to 1417 through the value cells (image_properties.cpp).
    bool GetKindProp(int propertyId) const override;
    bool PutKindProp(int propertyId, PropCellKind cell) override;
    static std::span<const KxPropSpec<KxDbImage>> PropTable();

private:
    // A pixel of the picture inside its size at that depth, or null.
    uint8_t* PixelAt(int x, int y, int bitsPerPixel) const;
    // The record's transparency onto the picture, which draws and saves with it.
    void ApplyTransparency();

    std::u16string fileName_;
    std::unique_ptr<CVyDib> picture_;
    int32_t pixelWidth_ = 0;
    int32_t pixelHeight_ = 0;
    bool transparent_ = false;
    uint32_t transparentColor_ = 0xFFFFFF; // a new picture's
};

} // namespace kx
