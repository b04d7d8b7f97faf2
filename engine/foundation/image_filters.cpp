/*
 * Builds file-dialog filter texts, in which descriptions and pattern lists alternate between
 * vertical bars. Both public functions first ask whether the image library is loaded and fall back
 * to a fixed BMP filter when it is not. Otherwise they run through a constant table and let Append
 * write each entry; the open filter also starts with a combined entry whose patterns AllPatterns
 * collects from the same table, so a format added there appears in both places.
 */
#include "foundation/image_filters.h"

#include "foundation/image_library.h"
#include "foundation/lang_tables.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kx {

namespace image_filters_detail {

// A complete filter by itself, returned as it stands and not passed through Append.
constexpr std::u16string_view kBmpOnly = u"Windows bitmap  (*.bmp)|*.bmp";

struct FilterEntry {
    std::u16string_view description;
    std::u16string_view patterns;
};

// Entries may share a pattern, as the ASCII and binary *.pbm do: both stay separate choices in the
// dialog, while the combined entry lists the pattern once. Several patterns in one entry are
// separated by semicolons without spaces, because AllPatterns splits at the semicolon and trims
// nothing.
constexpr FilterEntry kOpenEntries[] = {
    {u"Windows or OS/2 Bitmap File (*.BMP)", u"*.bmp"},
    {u"Dr. Halo (*.CUT)", u"*.cut"},
    {u"DirectDraw Surface (*.DDS)", u"*.dds"},
    {u"ILM OpenEXR (*.EXR)", u"*.exr"},
    {u"Raw Fax format CCITT G3 (*.G3)", u"*.g3"},
    {u"Graphics Interchange Format (*.GIF)", u"*.gif"},
    {u"High Dynamic Range (*.HDR)", u"*.hdr"},
    {u"Windows Icon (*.ICO)", u"*.ico"},
    {u"Amiga IFF (*.IFF, *.LBM)", u"*.iff;*.lbm"},
    {u"JPEG-2000 codestream (*.J2K, *.J2C)", u"*.j2k;*.j2c"},
    {u"JPEG Network Graphics (*.JNG)", u"*.jng"},
    {u"JPEG-2000 File Format (*.JP2)", u"*.jp2"},
    {u"Independent JPEG Group (*.JPG, *.JIF, *.JPEG, *.JPE)", u"*.jpg;*.jpeg;*.jif;*.jpe"},
    {u"Commodore 64 Koala format (*.KOA)", u"*.koa"},
    {u"Multiple Network Graphics (*.MNG)", u"*.mng"},
    {u"Portable Bitmap (ASCII) (*.PBM)", u"*.pbm"},
    {u"Portable Bitmap (BINARY) (*.PBM)", u"*.pbm"},
    {u"Kodak PhotoCD (*.PCD)", u"*.pcd"},
    {u"Zsoft Paintbrush PCX bitmap format (*.PCX)", u"*.pcx"},
    {u"Portable Floatmap (*.PFM)", u"*.pfm"},
    {u"Portable Graymap (ASCII) (*.PGM)", u"*.pgm"},
    {u"Portable Graymap (BINARY) (*.PGM)", u"*.pgm"},
    {u"Macintosh PICT (*.PCT, *.PICT, *.PIC)", u"*.pct;*.pict;*.pic"},
    {u"Portable Network Graphics (*.PNG)", u"*.png"},
    {u"Portable Pixelmap (ASCII) (*.PPM)", u"*.ppm"},
    {u"Portable Pixelmap (BINARY) (*.PPM)", u"*.ppm"},
    {u"Adobe Photoshop (*.PSD)", u"*.psd"},
    {u"Sun Rasterfile (*.RAS)", u"*.ras"},
    {u"RAW camera image (*.RAW)", u"*.raw"},
    {u"Silicon Graphics SGI image format (*.SGI)", u"*.sgi"},
    {u"Truevision Targa files (*.TGA, *.TARGA)", u"*.tga;*.targa"},
    {u"Tagged Image File Format (*.TIF, *.TIFF)", u"*.tif;*.tiff"},
    {u"Wireless Bitmap (*.WBMP)", u"*.wbmp"},
    {u"X11 Bitmap Format (*.XBM)", u"*.xbm"},
    {u"X11 Pixmap Format (*.XPM)", u"*.xpm"},
};

// The save filter lists its entries in this order and has no combined entry, so each choice stands
// for one format.
constexpr FilterEntry kSaveEntries[] = {
    {u"Windows bitmap  (*.bmp)", u"*.bmp"},
    {u"Portable Network Graphics (*.PNG)", u"*.png"},
    {u"Graphics Interchange Format (*.GIF)", u"*.gif"},
    {u"JPEG (*.JPG, *.JIF, *.JPEG, *.JPE)", u"*.jpg;*.jpeg;*.jif;*.jpe"},
    {u"Tagged Image File Format (*.TIF, *.TIFF)", u"*.tif;*.tiff"},
};

void Append(std::u16string& filter, std::u16string_view description, std::u16string_view patterns)
{
    // Every entry ends with a bar, so entries can be appended one after another without a
    // separator between them.
    filter.append(description).append(u"|").append(patterns).append(u"|");
}

// The distinct patterns of all the entries, in their order, separated by semicolons.
std::u16string AllPatterns()
{
    // The views point into the constant table, so they stay valid while the result text grows and
    // reallocates.
    std::vector<std::u16string_view> seen;
    std::u16string all;
    for (const FilterEntry& entry : kOpenEntries) {
        // For "*.iff;*.lbm" the first semicolon is at 5, giving "*.iff"; the next start is 6, no
        // further semicolon is found, and the end becomes 11, giving "*.lbm". The start then
        // becomes 12, past the size of 11, and the loop ends.
        for (size_t start = 0; start <= entry.patterns.size();) {
            size_t end = entry.patterns.find(u';', start);
            if (end == std::u16string_view::npos)
                end = entry.patterns.size();
            const std::u16string_view pattern = entry.patterns.substr(start, end - start);
            if (std::find(seen.begin(), seen.end(), pattern) == seen.end()) {
                seen.push_back(pattern);
                // The semicolon goes before each pattern but the first, so the text neither starts
                // nor ends with one.
                all.append(all.empty() ? u"" : u";").append(pattern);
            }
            start = end + 1;
        }
    }
    return all;
}

} // namespace image_filters_detail

std::u16string GetImageOpenFilter()
{
    using namespace image_filters_detail;
    if (!ImageLibraryLoaded())
        return std::u16string(kBmpOnly);
    std::u16string filter;
    // The combined entry goes in before the loop so that it is the first choice; its description
    // comes from the language table, while the format descriptions are fixed text.
    Append(filter, GetLangText(u"IMG_FILTER_ALLFILES"), AllPatterns());
    for (const FilterEntry& entry : kOpenEntries)
        Append(filter, entry.description, entry.patterns);
    return filter;
}

std::u16string GetImageSaveFilter()
{
    using namespace image_filters_detail;
    if (!ImageLibraryLoaded())
        return std::u16string(kBmpOnly);
    std::u16string filter;
    for (const FilterEntry& entry : kSaveEntries)
        Append(filter, entry.description, entry.patterns);
    return filter;
}

} // namespace kx
