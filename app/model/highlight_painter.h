#pragma once
// The program's own temporary highlights over a drawing window: entities outlined by their
// wrappers and rubber-band lines between points, painted after the engine has drawn the view.
#include "app/model/plane_points.h"

#include "engine/api/Kadrix.h"

class cSelect;

class cLPaint : public gNodes {
public:
    // An entity item: the entity's own highlight.
    gPoint* AddEntity(KxHandle entity, int colour, int width);
    // A point item: penDown 0 starts a path here, non-zero draws a line from the previous point.
    gPoint* AddPoint(int penDown, double x, double y, double z, int colour, int width);
    void AddSelection(const cSelect* set, int colour, int width);
    // 255 (red) and 3 when there is no item i.
    int GetColor(int i) const;
    int GetWidth(int i) const;
    void Paint(KxHandle window, KxHandle deviceContext) const;
};
