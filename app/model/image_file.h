#pragma once
// A picture file with its metadata tags, loaded on first use, and the image record it stands for in
// a drawing.
#include "app/model/table_cursor.h"

#include "platform/gfx/outside_picture.h"

#include <optional>
#include <string>

// The photos a report or the photo list shows: a camera's largest and then some.
inline constexpr platform::PictureLimits kPhotoLimits{30'000, 100'000'000, u"une photo"};

class VideoWindow;

class cImage : public cTable {
public:
    cImage() : cTable(kImage, 0) {}
    cImage(const cImage&) = delete;
    cImage& operator=(const cImage&) = delete;

    // The decoded picture at 24 bits with its metadata tags, read on first use and held once; null
    // when the file cannot be read or is larger than a photo (the next call tries again).
    const platform::OutsidePicture* GetBitmap();
    // Why the last load gave no picture, in French; empty when it gave one.
    const std::u16string& Failure() const { return failure_; }
    // The tag's text in a metadata model (1 main, 2 EXIF, 3 GPS, 4 maker note); empty when the
    // picture or the tag is missing.
    std::u16string GetMetadata(int model, const std::u16string& key);
    // Shows the workspace's video window when show is true, hides it otherwise; nothing while the
    // workspace has none.
    void ShowVideoWindow(VideoWindow* video, bool show);
    // The image record's size in pixels.
    int GetPixelWidth() const;
    int GetPixelHeight() const;

    std::u16string fileName;

private:
    std::optional<platform::OutsidePicture> picture_;
    std::u16string failure_;
};

// The program's video window, which lives above this folder: the workspace hands it over while it
// exists.
class VideoWindow {
public:
    // Shown, its live picture starts; hidden, it stops.
    virtual void ShowVideo(bool show) = 0;

protected:
    ~VideoWindow() = default;
};
