#pragma once
// The drawing's raster image records. Its current record is the drawing's current image.
#include "database/image.h"
#include "database/symbol_table.h"

#include <string_view>

namespace kx {

class KxDbImageTable : public KxDbSymbolTable {
public:
    static constexpr size_t kMaxNameLength = 159;

    explicit KxDbImageTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::Image) {}

    KxDbImage* FirstImage() const { return static_cast<KxDbImage*>(First()); }

    // A linked image of the file, its picture loaded when the file can be found and read. Named as
    // given, or after the file's title when no name is given; null when an image has that name.
    KxDbImage* Add(std::u16string_view name, std::u16string_view path);
    // A blank image; a name that is empty or taken leaves it unnamed.
    KxDbImage* Add2(std::u16string_view name, int width, int height, int bitsPerPixel);
    // An image to copy another drawing's into (KxDbImage::CopyFrom), marked found and loaded; null
    // when an image has the name.
    KxDbImage* AddCopy(std::u16string_view name);
    // An image with no file name, picture or identifier, for the drawing reader to fill.
    KxDbImage* AppendEmpty();
    // An empty name changes nothing (true); a taken one is refused.
    bool Rename(KxDbImage* image, std::u16string_view name);

private:
    // Appends the image with the drawing's next identifier, current when the table has none.
    KxDbImage* Number(std::unique_ptr<KxDbImage> image) { return Join(std::move(image)); }
};

} // namespace kx
