// Pictures from outside as the program takes them: any bytes as an icon from the icon server (from
// memory) and as a report photo (from a file). Whatever the bytes, the program goes on; a picture it
// takes is within its use's limits, every pixel there; one it refuses says why.
#include "app/kml/icon_row.h"
#include "app/model/image_file.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::u16string failure;
    const auto icon = DecodePicture(bytes, u"icone", failure);
    if (icon ? !failure.empty() || icon->BitsPerPixel() != 32 || icon->Width() > kIconLimits.side ||
                icon->Height() > kIconLimits.side
             : failure.empty())
        std::abort();

    static ScratchFolder scratch;
    cImage photo;
    photo.fileName = scratch.Write("photo.jpg", bytes).u16string();
    const platform::OutsidePicture* picture = photo.GetBitmap();
    if (picture
            ? picture->bitsPerPixel != 24 || picture->width > kPhotoLimits.side || picture->height > kPhotoLimits.side
            : photo.Failure().empty())
        std::abort();
    return 0;
}
