#pragma once
// What the image manager does to the references of one image of a drawing: erasing them before
// the image goes, and regenerating them after its picture changed.

namespace kx {

class KxDbDrawing;
class KxDbImage;

// Erases every unprotected reference to the image the host lets go; when the image is the current
// one, the table's first image becomes current. The drawing is marked modified when any reference
// was found. False only without an image.
bool EraseImageRefs(KxDbDrawing& drawing, KxDbImage* image);
// Regenerates every view for each reference to the image, then marks the drawing modified.
void RegenImageRefs(KxDbDrawing& drawing, KxDbImage* image);

} // namespace kx
