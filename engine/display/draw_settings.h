#pragma once
// What the painter and the display objects read of the view and the options during a paint. The view
// state fills it before each paint (from the view's colours, the drawing and the engine options);
// the defaults are the options' defaults.
#include "database/disp_db_ent.h"
#include "foundation/engine_context.h"

#include <cstdint>

namespace kx {

struct KxDrawSettings {
    uint32_t foreground = 0;        // RGB
    uint32_t background = 0xFFFFFF; // RGB
    bool displayLineweights = false;
    int pointMode = 0;                  // the drawing's point mode, for points drawn with mode -1
    double pointSize = 0;               // and its point size
    int highlightPenStyle = 2;          // SELPENSTYLE (a Windows pen style)
    int highlightPenWidth = 1;          // SELPENSIZE
    uint32_t highlightColor = 16711935; // SELPENCOLOR
    int dragPenStyle = 0;               // DRAGPENSTYLE
    int dragPenWidth = 1;               // DRAGPENSIZE
    uint32_t dragColor = 13447885;      // DRAGPENCOLOR
    bool pixelEntities = true;          // PIXENT: objects below 2 pixels drawn as one pixel
    double charBoxSize = 5;             // CHARBOXSIZE: glyphs below it (pixels) drawn as their box
    double charFillSize = 15;           // CHARFILLSIZE: glyphs filled from this size (pixels)
    bool panLowRes = true;              // PANLOWRES
    bool panFilling = false;            // PANFILLING
    bool panHatch = false;              // PANHATCH
    bool panPlineWidth = false;         // PANPLWIDTH
    bool panLineweight = false;         // PANLWEIGHT
    bool panLinetype = false;           // PANLTYPE
    bool panFillChar = false;           // PANFILLCHAR
    int panRectChar = 15;               // PANRECTCHAR: texts below it (pixels) drawn as boxes while panning
};

inline KxDrawSettings& DrawSettings()
{
    return EngineArea<KxDrawSettings>();
}

// The colour to paint for an object's colour: the foreground marker becomes the foreground colour.
inline uint32_t PaintColor(uint32_t color)
{
    return color == kForegroundMarker ? DrawSettings().foreground : color;
}

} // namespace kx
