#pragma once
// The rubber band of the selection edits: while the cursor moves, each selected entity is transformed
// for a moment, drawn into a working display list and put back. Nothing of the drawing changes: no
// geometry, no undo data, no events but the host's preview callbacks (flag 1), and the drawing's
// modified mark stays as it was. The band is painted in the drag pen, its colour the background
// (white for a paper space) XOR DRAGPENCOLOR.
namespace platform {
class Canvas;
}

namespace kx {

class CGePoint;
class KxDbBlock;
class KxDbEntity;
class KxViewState;

void PreviewSelMove(KxDbBlock& block, const CGePoint& displacement, platform::Canvas& dc, const KxViewState& view);
void PreviewSelRotate(KxDbBlock& block, const CGePoint& centre, platform::Canvas& dc, const KxViewState& view,
                      double angle);
void PreviewSelScale(KxDbBlock& block, const CGePoint& base, platform::Canvas& dc, const KxViewState& view,
                     double factor);
// Mirrored about the line from the first point to the second.
void PreviewSelMirror(KxDbBlock& block, const CGePoint& second, const CGePoint& first, platform::Canvas& dc,
                      const KxViewState& view);
// No host callback.
void PreviewSelStretch(KxDbBlock& block, const CGePoint& displacement, platform::Canvas& dc, const KxViewState& view);
// Each grip marked for dragging moved to the point into the view's display list (the window passes a
// working copy and paints it with PaintPreview); a grip the host's GripMove refuses draws nothing.
void PreviewGripMove(KxDbBlock& block, KxViewState& view, const CGePoint& point, double angle);
// The entity as it stands, in a new group at the end of the view's display list, built fast.
void BuildInto(KxDbEntity& entity, KxViewState& view);
// The view's display list made anew from the block's selection, one group per selected entity in
// selection order, and its content extents taken from it.
void BuildBlockPreview(KxViewState& view, KxDbBlock& source);
// The view's display list in the block's drag pen.
void PaintPreview(const KxDbBlock& block, KxViewState& view, platform::Canvas& dc);

} // namespace kx
