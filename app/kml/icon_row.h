#pragma once
// The row of icon pictures of the icon picker: each picture drawn at its place, over its own alpha.
#include "platform/forms/control.h"
#include "platform/gfx/bitmap.h"

#include <memory>
#include <string>
#include <vector>

// The picture the bytes hold (any kind the image library reads) as a 32-bit bitmap with
// premultiplied alpha; none when they hold no picture.
std::shared_ptr<platform::Bitmap> DecodePicture(const std::string& bytes);

class IconRow : public platform::forms::Panel {
public:
    IconRow(std::u16string_view name, platform::Window* parent);

    struct Placed {
        std::shared_ptr<platform::Bitmap> picture;
        int left = 0;
    };
    // Shows these pictures, each at its left edge and the top of the row, and nothing else.
    void SetPictures(std::vector<Placed> pictures);
    const std::vector<Placed>& Pictures() const { return pictures_; }
    platform::Window* Surface() const { return surface_; }

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    platform::Window* surface_ = nullptr; // an owner-drawn child the size of the row
    std::vector<Placed> pictures_;
};
