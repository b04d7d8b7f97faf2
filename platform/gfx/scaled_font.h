#pragma once
// A logical font resolved to an installed face at its pixel size, ready for Cairo: the realised
// font behind a Font, shared by every Font of the same description.
#include <memory>
#include <string_view>

#include "platform/gfx/font.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace platform {

class ScaledFont {
public:
    // None when no font is installed or the face cannot be opened.
    static std::shared_ptr<const ScaledFont> Create(const FontSpec& spec);
    ~ScaledFont();
    ScaledFont(const ScaledFont&) = delete;
    ScaledFont& operator=(const ScaledFont&) = delete;

    const TextMetrics& Metrics() const { return metrics_; }
    // Width of the text along its baseline, whole pixels per character as Windows adds them up.
    int Advance(std::u16string_view text) const;
    // Selects the face, size and rendering options into cr; text then runs along cr's x axis.
    void Apply(cairo_t* cr) const;
    // Underline and strike-out strokes: offset below the baseline (negative above) and thickness.
    int UnderlineOffset() const { return underlineOffset_; }
    int StrikeOutOffset() const { return strikeOutOffset_; }
    int LineThickness() const { return lineThickness_; }

private:
    ScaledFont() = default;

    cairo_font_face_t* face_ = nullptr;
    cairo_scaled_font_t* measuring_ = nullptr;
    double scaleX_ = 1;
    double scaleY_ = 1;
    TextMetrics metrics_;
    int underlineOffset_ = 1;
    int strikeOutOffset_ = -1;
    int lineThickness_ = 1;
};

} // namespace platform
