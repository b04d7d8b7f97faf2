#pragma once
// The row of icon pictures of the icon picker: each picture drawn at its place, over its own alpha.
#include "platform/forms/control.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/outside_picture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The icons of the icon server: a few dozen pixels each, far less than this.
inline constexpr platform::PictureLimits kIconLimits{1024, 1 << 20, u"une icône"};

// The picture the bytes hold (any kind the image library reads) as a 32-bit bitmap with
// premultiplied alpha; none, with the reason in French naming the picture by name, when they hold
// no picture or one larger than an icon.
std::shared_ptr<platform::Bitmap> DecodePicture(const std::string& bytes, std::u16string_view name,
                                                std::u16string& failure);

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
