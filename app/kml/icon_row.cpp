#include "app/kml/icon_row.h"

#include "platform/gfx/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <FreeImage.h>
#include <cstring>

std::shared_ptr<platform::Bitmap> DecodePicture(const std::string& bytes)
{
    FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                            static_cast<DWORD>(bytes.size()));
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, 0);
    FIBITMAP* loaded = format == FIF_UNKNOWN ? nullptr : FreeImage_LoadFromMemory(format, memory, 0);
    FreeImage_CloseMemory(memory);
    FIBITMAP* pixels = loaded ? FreeImage_ConvertTo32Bits(loaded) : nullptr;
    if (loaded)
        FreeImage_Unload(loaded);
    if (!pixels)
        return nullptr;
    const int width = static_cast<int>(FreeImage_GetWidth(pixels)),
              height = static_cast<int>(FreeImage_GetHeight(pixels));
    auto bitmap = platform::Bitmap::CreateDib(width, height, 32);
    if (bitmap) {
        // Both keep their rows bottom-up as blue, green, red, alpha; the section wants the colours
        // premultiplied by the alpha.
        for (int y = 0; y < height; ++y) {
            const BYTE* from = FreeImage_GetScanLine(pixels, y);
            std::uint8_t* to = bitmap->Bits() + static_cast<std::ptrdiff_t>(y) * bitmap->Stride();
            for (int x = 0; x < 4 * width; x += 4) {
                const unsigned alpha = from[x + 3];
                for (int c = 0; c < 3; ++c)
                    to[x + c] = static_cast<std::uint8_t>(from[x + c] * alpha / 255);
                to[x + 3] = static_cast<std::uint8_t>(alpha);
            }
        }
    }
    FreeImage_Unload(pixels);
    return bitmap;
}

IconRow::IconRow(std::u16string_view name, platform::Window* parent) : Panel(name, parent)
{
    surface_ =
        platform::CreateWindow({platform::control_class::Static, u"",
                                platform::style::Child | platform::style::Visible | platform::static_style::OwnerDraw,
                                0, 0, 0, Width(), Height(), Handle(), 1});
    OnResize = [this] { platform::MoveWindow(surface_, 0, 0, Width(), Height()); };
}

void IconRow::SetPictures(std::vector<Placed> pictures)
{
    pictures_ = std::move(pictures);
    platform::InvalidateRect(surface_, nullptr, true);
}

void IconRow::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (kind != platform::Message::DrawItem) {
        Panel::Notified(kind, wparam, lparam);
        return;
    }
    const auto& item = *reinterpret_cast<const platform::DrawItemInfo*>(lparam);
    for (const Placed& placed : pictures_) {
        const platform::Bitmap& picture = *placed.picture;
        item.canvas->AlphaBlend({placed.left, 0, placed.left + picture.Width(), picture.Height()}, picture,
                                {0, 0, picture.Width(), picture.Height()}, 255, true);
    }
}
