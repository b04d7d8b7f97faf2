/*
 * Builds a default drawing in memory and saves it to the given path, handing over the preview as a
 * BMP image or as null when no colour is given.
 */
#pragma once
// Drawing files for the file dialogs' tests: a native binary drawing with a comment and, when asked,
// a plain-coloured preview picture of 4 x 2 pixels.
#include "database/drawing.h"
#include "foundation/vy_dib.h"
#include "platform/gfx/color.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline void WriteDrawing(const std::u16string& path, std::optional<platform::Color> previewColor,
                         std::u16string_view comment = u"")
{
    kx::KxDbDrawing drawing;
    drawing.InitDefaults();
    drawing.SetComment(comment);
    std::vector<uint8_t> image;
    if (previewColor) {
        kx::CVyDib picture;
        ASSERT_TRUE(picture.Create(4, 2, 24));
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column) {
                // Rows are Stride() bytes apart, which can be more than the 12 bytes of four
                // pixels; each pixel stores blue, green, red.
                uint8_t* pixel = picture.Pixels() + row * picture.Stride() + column * 3;
                pixel[0] = uint8_t(platform::BlueOf(*previewColor));
                pixel[1] = uint8_t(platform::GreenOf(*previewColor));
                pixel[2] = uint8_t(platform::RedOf(*previewColor));
            }
        // The call with null only returns the size needed; the second call fills the buffer.
        image.resize(picture.ToBmpImage(nullptr));
        picture.ToBmpImage(image.data());
    }
    char16_t errorText[256] = {};
    ASSERT_TRUE(drawing.SaveFile(path, image.empty() ? nullptr : image.data(), uint32_t(image.size()), errorText));
}
