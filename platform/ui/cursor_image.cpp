#include "platform/ui/cursor_image.h"

#include "platform/core/handle_table.h"

#include <utility>

namespace platform {

namespace cursor_image_detail {

// Never destroyed: handles stay valid while any module may still show them, even during exit.
HandleTable<CursorImage>& Registry()
{
    static auto* const cursors = new HandleTable<CursorImage>(0x10000);
    return *cursors;
}

} // namespace cursor_image_detail

Cursor LoadCursorImage(CursorImage image)
{
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != std::size_t(image.width) * image.height)
        return Cursor::None;
    return Cursor(cursor_image_detail::Registry().Add(std::move(image)));
}

const CursorImage* FindCursorImage(Cursor cursor)
{
    return cursor_image_detail::Registry().Find(std::uintptr_t(cursor));
}

} // namespace platform
