/*
 * Collects highlight items in a node list and paints them in the order they were added. Entity
 * items and point items share one node type: an entity item carries a handle and penDown 0, and
 * Paint hands it to a wrapper made for that entity. Point items are joined up through the canvas
 * position instead.
 */
#include "app/model/highlight_painter.h"

#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "app/model/highlight_canvas.h"
#include "app/model/selection_set.h"

#include <memory>

gPoint* cLPaint::AddEntity(KxHandle entity, int colour, int width)
{
    gPoint* item = AddPoint(0, 0, 0, 0, colour, width);
    item->entity = entity;
    return item;
}

gPoint* cLPaint::AddPoint(int penDown, double x, double y, double z, int colour, int width)
{
    gPoint* item = gNodes::AddPoint(x, y, z);
    item->penDown = penDown;
    item->colour = colour;
    item->width = width;
    return item;
}

void cLPaint::AddSelection(const cSelect* set, int colour, int width)
{
    // The set is tested in the loop condition, so a null set adds nothing.
    for (int i = 0; set && i < set->Count(); ++i)
        AddEntity(set->Get(i), colour, width);
}

int cLPaint::GetColor(int i) const
{
    const gPoint* item = Get(i);
    return item ? item->colour : 255;
}

int cLPaint::GetWidth(int i) const
{
    const gPoint* item = Get(i);
    return item ? item->width : 3;
}

void cLPaint::Paint(KxHandle window, KxHandle deviceContext) const
{
    if (Count() == 0)
        return;
    HighlightCanvas canvas(deviceContext, GetColor(0), GetWidth(0), false);
    for (int i = 0; i < Count(); ++i) {
        const gPoint* item = Get(i);
        if (item->entity && item->penDown == 0) {
            int type = 0;
            // The wrapper lives for this item only; an entity that gets no wrapper is passed over.
            const std::unique_ptr<cEnt> wrapper(CreateEntityWrapper(item->entity, type));
            if (wrapper && wrapper->GetHandle())
                wrapper->DrawHighlight(window, deviceContext, GetColor(i), GetWidth(i));
            continue;
        }
        // The pen is chosen anew for each point, since neighbouring items may differ in colour and
        // width.
        canvas.SetPen(GetColor(i), GetWidth(i));
        const platform::Point p = HighlightCanvas::ToPixels(window, item->x, item->y);
        if (item->penDown)
            canvas.LineTo(p);
        else
            canvas.MoveTo(p);
    }
}
