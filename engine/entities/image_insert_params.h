#pragma once
// What the IMAGE command places: the image, its insertion point and resolution, and which of them
// the user picks on screen. The command keeps them between runs and the "Insert Image" dialog fills
// them.
namespace kx {

class KxDbImage;

struct KxImageInsertParams {
    KxDbImage* image = nullptr;
    bool pointGiven = false; // the insertion point is x, y; otherwise it is picked
    double x = 0;
    double y = 0;
    bool scaleGiven = false; // the resolution is taken as it is; otherwise the size is picked
    double dpi = 300;
    double rotation = 0;
};

} // namespace kx
