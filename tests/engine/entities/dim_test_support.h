#pragma once
// What a dimension put on the model view's display list, sorted by the parts' colour selectors.
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_char.h"
#include "display/disp_line.h"
#include "display/disp_shape.h"
#include "display/display_list.h"
#include "foundation/ge_point.h"

#include <map>
#include <vector>

// One part's paths (a dot is a path of one point, a glyph one path of all its outline points) and
// how many of its shapes are filled.
struct DrawnDimPart {
    std::vector<std::vector<kx::CGePoint>> paths;
    int filledShapes = 0;
};

inline std::map<uint32_t, DrawnDimPart> DrawnDimParts(kx::KxDbDrawing& drawing, const kx::KxDbEntity* entity)
{
    using namespace kx;
    KxDbView* view = drawing.Views().FirstView();
    view->Regen(nullptr);
    std::map<uint32_t, DrawnDimPart> parts;
    for (const CDispGroup* group = DisplayListOf(view->State())->FirstGroup(); group; group = group->NextGroup()) {
        if (group->owner != entity)
            continue;
        for (const CDispObj* o = group->FirstObject(); o; o = CDispGroup::NextObject(o)) {
            DrawnDimPart& part = parts[o->colorSelector];
            if (const auto* line = dynamic_cast<const CDispLine*>(o)) {
                part.paths.push_back({line->Start()});
            } else if (const auto* glyph = dynamic_cast<const CDispChar*>(o)) {
                part.paths.push_back(glyph->vertices); // the outline points of every contour
            } else if (const auto* shape = dynamic_cast<const CDispShape*>(o)) {
                int first = 0;
                for (int p = 0; p < shape->PathCount(); ++p) {
                    std::vector<CGePoint> path;
                    for (int i = 0; i < shape->PathSize(p); ++i)
                        path.push_back(shape->Vertex(first + i));
                    first += shape->PathSize(p);
                    part.paths.push_back(path);
                }
                part.filledShapes += shape->filled ? 1 : 0;
            }
        }
    }
    return parts;
}
