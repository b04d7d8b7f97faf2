/*
 * Decodes downloaded icon bytes into bitmaps and paints a row of them. SetPictures stores the
 * pictures and invalidates the surface; the surface then asks its parent, the IconRow, to draw it,
 * and Notified does so from the stored list. The row shares ownership of its bitmaps, so they
 * outlive the caller's list.
 */
#include "app/kml/icon_row.h"

#include "platform/gfx/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <cstdint>

std::shared_ptr<platform::Bitmap> DecodePicture(const std::string& bytes, std::u16string_view name,
                                                std::u16string& failure)
{
    // The bytes come from a server: the image library decodes them in a process of its own.
    platform::PictureReading reading =
        platform::ReadPictureBytes(bytes, name, platform::PictureDepth::Rgba, kIconLimits);
    // Assigned on success too, so text left by an earlier picture does not remain.
    failure = std::move(reading.failure);
    if (!reading.picture)
        return nullptr;
    auto bitmap = platform::TakeSection(std::move(*reading.picture));
    if (!bitmap)
        failure = u"Mémoire insuffisante pour l'icône « " + std::u16string(name) + u" ».";
    return bitmap;
}

IconRow::IconRow(std::u16string_view name, platform::Window* parent) : Panel(name, parent)
{
    surface_ =
        platform::CreateWindow({platform::control_class::Static, u"",
                                platform::style::Child | platform::style::Visible | platform::static_style::OwnerDraw,
                                0, 0, 0, Width(), Height(), Handle(), 1});
    // Without this the surface would keep its first size and cut off pictures when the row grows.
    OnResize = [this] { platform::MoveWindow(surface_, 0, 0, Width(), Height()); };
}

void IconRow::SetPictures(std::vector<Placed> pictures)
{
    pictures_ = std::move(pictures);
    platform::InvalidateRect(surface_, nullptr, true);
}

void IconRow::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    // Only for this message does lparam point to a DrawItemInfo.
    if (kind != platform::Message::DrawItem) {
        Panel::Notified(kind, wparam, lparam);
        return;
    }
    const auto& item = *reinterpret_cast<const platform::DrawItemInfo*>(lparam);
    for (const Placed& placed : pictures_) {
        const platform::Bitmap& picture = *placed.picture;
        // Source and target have the same size, so pictures are not scaled.
        item.canvas->AlphaBlend({placed.left, 0, placed.left + picture.Width(), picture.Height()}, picture,
                                {0, 0, picture.Width(), picture.Height()}, 255, true);
    }
}
