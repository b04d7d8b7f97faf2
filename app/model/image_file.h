#pragma once
// A picture file with its metadata tags, loaded on first use, and the image record it stands for in
// a drawing.
#include "app/model/table_cursor.h"

#include <string>

struct FIBITMAP;

class cImage : public cTable {
public:
    cImage() : cTable(kImage, 0) {}
    ~cImage();
    cImage(const cImage&) = delete;
    cImage& operator=(const cImage&) = delete;

    // The picture, loaded on first use; null when the file cannot be read (the next call tries
    // again).
    FIBITMAP* GetBitmap();
    // The tag's text in a metadata model (1 main, 2 EXIF, 3 GPS, 4 maker note); empty when the
    // picture or the tag is missing.
    std::u16string GetMetadata(int model, const std::u16string& key);
    // Shows the video window when show is true, hides it otherwise; nothing while no video window
    // exists.
    void ShowVideoWindow(bool show);
    // The image record's size in pixels.
    int GetPixelWidth() const;
    int GetPixelHeight() const;

    std::u16string fileName;

private:
    FIBITMAP* bitmap = nullptr;
};

// How the video window, which lives above this folder, is shown and hidden: registered while it
// exists (none: there is no video window).
using VideoWindowShower = void (*)(bool show);
void SetVideoWindowShower(VideoWindowShower shower);
