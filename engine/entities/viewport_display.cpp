// How the viewport shows itself: the model view painted through its frame, then the frame.
#include "entities/viewport.h"

#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/display_builders.h"
#include "display/display_list.h"

namespace kx {

void KxDbViewport::BuildDisplay(KxViewState& view, const CGeInsertXform* /*chain*/, int /*mode*/)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    KxDbDrawing* drawing = GetDrawing();
    KxDbView* modelView = drawing ? drawing->Views().FirstView() : nullptr;
    CDispList* model = modelView ? DisplayListOf(modelView->State()) : nullptr;
    DispAddVport(*list, this, sheet_, model, viewScale_, viewAngle_, viewCenter_);
    CGePoint corners[4];
    sheet_.GetCorners(corners);
    for (int side = 0; side < 4; ++side)
        DispAddSegment(*list, this, corners[side], corners[(side + 1) % 4], false);
}

} // namespace kx
