#pragma once
// What the display, picking and snapping ask of any entity without knowing its class: visibility,
// selection, and the colour, linetype and lineweight to draw with, resolved through the layer, the
// block reference being shown and the drawing. Every entity answers through KxDbEntity.
#include "foundation/engine_context.h"

#include <cstdint>

namespace platform {
class Canvas;
}

namespace kx {

class CDispLayer;
class CGeLine;
class CGePoint;
class CGeRect;
class CGeVertexList;
class KxDbEntity;
class KxViewDisplay;
struct KxLinetypePattern;

// The colour the painter draws in the view's foreground colour.
constexpr uint32_t kForegroundMarker = 0xEFFFFFFE;

class CDispDbEnt {
public:
    virtual bool IsLive() const = 0;
    virtual bool IsErased() const = 0;
    // Not hidden, and on a layer that is on.
    virtual bool IsShownByLayer() const = 0;
    // Hidden, or on a layer that is off (viewports show whatever their layer).
    virtual bool IsHidden() const = 0;
    virtual bool IsNotPrintable() const = 0;
    virtual bool IsSelected() const = 0;
    virtual bool IsSelectable() const = 0;
    virtual uint16_t GetType() const = 0;
    virtual uint64_t GetID() const = 0;
    // The dash pattern to draw with (null for a continuous line) and the entity's linetype scale.
    virtual const KxLinetypePattern* GetLinetype(double& scale) const = 0;
    // The pen colour (RGB or kForegroundMarker) for the part code, and on request the fill colour.
    virtual uint32_t GetColor(uint32_t* fill, int part) const = 0;
    virtual int GetAlpha() const = 0;
    // Hundredths of a millimetre with raw, else pixels at the drawing's lineweight scale.
    virtual int GetLineweight(int part, bool raw) const = 0;
    virtual const CDispLayer* GetLayerDisp() const = 0;
    // Sets or clears the pick mark.
    virtual void SetMark(bool on) = 0;
    // The first crossing of the entity and the segment (in the order the intersection routines give
    // them) that lies strictly inside the window.
    virtual bool IntersectLine(const CGeLine& segment, const CGeRect& window, CGePoint& crossing) const = 0;
    // Only the ECW image draws itself into the device context.
    virtual bool IsSelfDrawn() const = 0;
    // The drawing and hit tests of an entity that draws itself, for its display object; every other
    // entity draws nothing and answers false.
    virtual void DrawSelf(platform::Canvas& /*dc*/, KxViewDisplay& /*display*/) {}
    virtual bool SelfCrossesPolygon(const CGeVertexList& /*polygon*/) const { return false; }
    virtual bool SelfCrossesRect(const CGeRect& /*rect*/) const { return false; }
    virtual bool SelfInsidePolygon(const CGeVertexList& /*polygon*/) const { return false; }
    virtual bool SelfIsFilled() const { return false; }
    virtual bool SelfContainsPoint(const CGePoint& /*point*/) const { return false; }
    virtual bool SelfNeedsPen() const { return false; }
    virtual bool SelfNeedsBrush() const { return false; }
    // Code 1 on a viewport: its on switch (true); anything else false and 0.
    virtual bool GetVportState(int code, int& value) const = 0;

protected:
    ~CDispDbEnt() = default;
};

// The block reference whose block the display is building: the entities shown through it (entity
// flag 0x2) take its colour, linetype and layer where they say by block, or by layer on layer "0".
// The reference's display building sets it for the time it builds its block.
struct ShownReferenceState {
    const KxDbEntity* reference = nullptr;
};

inline const KxDbEntity*& ShownReference()
{
    return EngineArea<ShownReferenceState>().reference;
}

} // namespace kx
