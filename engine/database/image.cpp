/*
 * Keeps one raster image record and the CVyDib picture it owns. The picture comes from a linked
 * file through Load, from the size constructor for a blank image, or from another record through
 * CopyFrom. The flags word says which case holds, and Load, Unload and SetEmbedded decide by it,
 * so flags and picture must change together. Transparency is held twice, in the record and in the
 * picture, and ApplyTransparency carries it from the first to the second. The pixel and palette
 * methods work straight on the picture's memory and fail when there is none.
 */
#include "database/image.h"

#include "database/drawing.h"
#include "database/image_table.h"
#include "foundation/engine_folders.h"
#include "foundation/locate_file.h"
#include "foundation/path_text.h"

#include <cstring>

namespace kx {

KxDbImage::KxDbImage(KxDbDrawing* drawing, std::u16string_view path) : KxDbTableRecord(drawing, KxObjectType::Image)
{
    SetFileName(path);
}

KxDbImage::KxDbImage(KxDbDrawing* drawing, int width, int height, int bitsPerPixel)
    : KxDbTableRecord(drawing, KxObjectType::Image),
      picture_(std::make_unique<CVyDib>()),
      pixelWidth_(width),
      pixelHeight_(height)
{
    picture_->Create(width, height, bitsPerPixel);
    // The blank flag makes Load return at once instead of searching for a file this image does not
    // have.
    SetFlags(kImageBlank);
}

void KxDbImage::SetFileName(std::u16string_view path)
{
    // The cut matches Read, whose buffer holds 255 characters and the terminator.
    fileName_ = path.substr(0, kMaxFileNameLength);
}

bool KxDbImage::Load()
{
    // Must come before the reset below: no linked file stands behind these pictures to bring them
    // back.
    if (Flags() & (kImageEmbedded | kImageBlank))
        return true;
    picture_.reset();
    SetFlags(Flags() & ~(kImageFound | kImageLoaded | kImageEmbedded | kImageBlank));
    const KxDbDrawing* drawing = Drawing();
    // The folder of the drawing's own file, or the engine folder while the drawing has no file
    // name.
    const std::u16string extraFolder =
        drawing && !drawing->FileName().empty() ? GetFileDir(drawing->FileName(), false) : GetEngineFolders().engine;
    std::u16string found;
    if (LocateFile(fileName_, found, extraFolder) == FileFoundAt::Nowhere)
        return false;
    // Set before the file is decoded, so a file that is found but unreadable leaves found without
    // loaded.
    SetFlags(Flags() | kImageFound);
    SetFileName(found);
    auto picture = std::make_unique<CVyDib>();
    if (!picture->LoadFile(fileName_))
        return false;
    picture_ = std::move(picture);
    // The new picture knows nothing of the record's transparency, and Write saves the picture's
    // values, not the record's.
    ApplyTransparency();
    SetFlags(Flags() | kImageLoaded);
    MarkDrawingModified();
    return true;
}

bool KxDbImage::Unload()
{
    if (!(Flags() & kImageFound))
        return false;
    // Found but not loaded: there is nothing to free, and the drawing is not marked modified.
    if (!(Flags() & kImageLoaded))
        return true;
    picture_.reset();
    SetFlags(Flags() & ~kImageLoaded);
    MarkDrawingModified();
    return true;
}

bool KxDbImage::SetEmbedded()
{
    if (IsEmbedded())
        return true;
    // A blank image is made without the loaded flag, so its pixels are checked instead.
    const bool blankWithPixels = IsBlank() && picture_ && picture_->HasPixels();
    if (!(Flags() & kImageLoaded) && !blankWithPixels)
        return false;
    // No longer blank: a blank image saves its size alone, an embedded one its picture.
    SetFlags((Flags() & ~kImageBlank) | kImageLoaded | kImageEmbedded);
    MarkDrawingModified();
    return true;
}

bool KxDbImage::MakeActive()
{
    KxDbDrawing* drawing = Drawing();
    return drawing && drawing->Images().SetActiveByID(id) == this;
}

void KxDbImage::CopyFrom(KxDbImage& target, const KxDbImage& source)
{
    target.SetFlags(source.Flags());
    target.SetDescription(source.Description());
    target.CopyUserData(source);
    target.sortOrder = source.sortOrder;
    target.fileName_ = source.fileName_;
    target.pixelWidth_ = source.pixelWidth_;
    target.pixelHeight_ = source.pixelHeight_;
    target.transparent_ = source.transparent_;
    target.transparentColor_ = source.transparentColor_;
    // Reset first, so a source without a picture leaves the target without one, in step with the
    // flags copied above.
    target.picture_.reset();
    if (source.picture_) {
        target.picture_ = std::make_unique<CVyDib>();
        target.picture_->CopyFrom(*source.picture_);
    }
}

void KxDbImage::ApplyTransparency()
{
    // Without a picture the settings stay in the record until Load applies them.
    if (!picture_)
        return;
    picture_->transparencyMode = transparent_ ? 1 : 0;
    picture_->transparentColor = transparentColor_;
}

bool KxDbImage::HasNoPalette() const
{
    // A false answer also proves that picture_ is set; the palette methods dereference it on that
    // ground.
    return !picture_ || picture_->PaletteEntries() == 0;
}

uint8_t* KxDbImage::GetPalette() const
{
    return HasNoPalette() ? nullptr : picture_->Palette();
}

// The depth must match exactly, so a 24-bit access to an 8-bit picture gets null instead of a
// wrong offset.
uint8_t* KxDbImage::PixelAt(int x, int y, int bitsPerPixel) const
{
    if (!picture_ || !picture_->HasPixels() || picture_->BitsPerPixel() != bitsPerPixel || x < 0 || y < 0 ||
        x >= picture_->Width() || y >= picture_->Height())
        return nullptr;
    // With a stride of 12, pixel (2, 1) at 24 bits starts at byte 1 * 12 + 2 * 3 = 18.
    return picture_->Pixels() + size_t(y) * size_t(picture_->Stride()) + size_t(x) * size_t(bitsPerPixel / 8);
}

bool KxDbImage::SetPixelRGB(int x, int y, uint8_t red, uint8_t green, uint8_t blue)
{
    uint8_t* pixel = PixelAt(x, y, 24);
    if (!pixel)
        return false;
    // Pixels are stored blue first.
    pixel[0] = blue;
    pixel[1] = green;
    pixel[2] = red;
    return true;
}

bool KxDbImage::SetPixelI(int x, int y, uint8_t index)
{
    uint8_t* pixel = PixelAt(x, y, 8);
    if (!pixel)
        return false;
    *pixel = index;
    return true;
}

bool KxDbImage::GetPixelRGB(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) const
{
    // PixelAt serves only as the check here; on failure the output colours stay untouched.
    if (!PixelAt(x, y, 24))
        return false;
    picture_->GetPixelRGB(x, y, red, green, blue);
    return true;
}

bool KxDbImage::GetPixelI(int x, int y, uint8_t& index) const
{
    const uint8_t* pixel = PixelAt(x, y, 8);
    if (!pixel)
        return false;
    index = *pixel;
    return true;
}

bool KxDbImage::GetPalColor(int index, uint8_t& red, uint8_t& green, uint8_t& blue) const
{
    if (HasNoPalette() || index < 0 || index >= picture_->PaletteEntries())
        return false;
    // Entries take four bytes, so index 3 starts at byte 12; the fourth byte is not read.
    const uint8_t* entry = picture_->Palette() + 4 * index;
    blue = entry[0];
    green = entry[1];
    red = entry[2];
    return true;
}

bool KxDbImage::SetPalColor(int index, uint8_t red, uint8_t green, uint8_t blue)
{
    return picture_ && picture_->SetPaletteColor(index, red, green, blue);
}

bool KxDbImage::SetTranColor(bool on, uint32_t color)
{
    if (!picture_)
        return false;
    transparent_ = on;
    // Switching off keeps the earlier colour in the record.
    if (on)
        transparentColor_ = color;
    ApplyTransparency();
    return true;
}

bool KxDbImage::SetPaletteFrom(const void* entries)
{
    if (HasNoPalette() || !entries)
        return false;
    // The caller must supply four bytes for each entry, 1024 for a palette of 256; no size is
    // passed to check.
    std::memcpy(picture_->Palette(), entries, 4 * size_t(picture_->PaletteEntries()));
    return true;
}

bool KxDbImage::SetPixelsFrom(const void* pixels)
{
    if (!picture_ || !picture_->HasPixels() || !pixels)
        return false;
    // Copied raw, so the caller's buffer must hold PixelBytes() bytes in the picture's own row
    // layout.
    std::memcpy(picture_->Pixels(), pixels, picture_->PixelBytes());
    return true;
}

} // namespace kx
