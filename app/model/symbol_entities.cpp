/*
 * Gives block references, points, raster images and ECW images a common face over the engine's
 * properties, so that callers can read and move their vertices by index without knowing the type.
 * Coordinates are not cached: getters and setters go straight to the engine through the wrapped
 * handle. Block references carry most of the logic: walking attributes, comparing two references,
 * following the links in their "SCO" data and passing colours into the referenced block.
 * Recolouring is a mutual recursion between SetInnerColorRgb and SetColorRgbThroughBlocks, which
 * descends through nested references.
 */
#include "app/model/symbol_entities.h"

#include "app/model/engine_properties.h"
#include "app/model/highlight_canvas.h"
#include "app/model/selectable_entities.h"
#include "app/model/text_fields.h"

#include "platform/core/number_text.h"

#include <algorithm>
#include <cmath>

// ---- cBlockRef ----

KxHandle cBlockRef::GetRefBlock()
{
    return PropHandle(handle, kxPropBlkRefBlock);
}
void cBlockRef::SetRefBlock(KxHandle block)
{
    PutHandle(handle, kxPropBlkRefBlock, block);
}
double cBlockRef::GetX() const
{
    return PropFloat(handle, kxPropBlkRefX);
}
double cBlockRef::GetY() const
{
    return PropFloat(handle, kxPropBlkRefY);
}
void cBlockRef::SetX(double x)
{
    PutFloat(handle, kxPropBlkRefX, x);
}
void cBlockRef::SetY(double y)
{
    PutFloat(handle, kxPropBlkRefY, y);
}
double cBlockRef::GetScaleX() const
{
    return PropFloat(handle, kxPropBlkRefScaleX);
}
double cBlockRef::GetScaleY() const
{
    return PropFloat(handle, kxPropBlkRefScaleY);
}
double cBlockRef::GetAngle() const
{
    return PropFloat(handle, kxPropBlkRefAngle);
}
void cBlockRef::SetElevation(double z)
{
    PutFloat(handle, kxPropEntZ, z);
}

std::u16string RefBlockName(const cBlockRef& reference)
{
    return PropText(PropHandle(reference.GetHandle(), kxPropBlkRefBlock), kxPropRecordName);
}

KxHandle cBlockRef::Create(KxHandle block, KxHandle referenced, double x, double y, double z, double scale,
                           double angle)
{
    handle = EngineApi::kxBlockAddBlockRef(block, referenced, x, y, scale, angle);
    // The engine call takes no elevation, so z is written once the handle is held.
    SetElevation(z);
    return handle;
}

KxHandle cBlockRef::FirstAttribute()
{
    // The wrapper remembers the current attribute, and NextAttribute continues from it. Call this
    // first to begin a walk; one walk at a time per wrapper.
    attribute = EngineApi::kxBlkRefGetFirstAtt(handle);
    return attribute;
}

KxHandle cBlockRef::NextAttribute()
{
    attribute = EngineApi::kxBlkRefGetNextAtt(handle, attribute);
    return attribute;
}

std::u16string cBlockRef::GetAttributeValues()
{
    std::u16string values;
    // Uses the wrapper's own attribute cursor, so calling this inside another attribute walk on
    // the same wrapper ends that walk. Values A and B give "A|B|".
    for (KxHandle a = FirstAttribute(); a; a = NextAttribute())
        values += PropText(a, kxPropAttValue) + u"|";
    return values.empty() ? u" " : values;
}

int cBlockRef::ListAttributes(TaggedLines& lines)
{
    lines.clear();
    // Each line is paired with its attribute's handle, which lets a caller get from a line back to
    // the attribute. This walk moves the shared cursor as well.
    for (KxHandle a = FirstAttribute(); a; a = NextAttribute())
        lines.emplace_back(PropText(a, kxPropAttTag) + u"|" + PropText(a, kxPropAttPrompt) + u"|" +
                               PropText(a, kxPropAttValue) + u"|" + PropText(a, kxPropAttStyle) + u" ",
                           a);
    return static_cast<int>(lines.size());
}

void cBlockRef::DrawHighlight(KxHandle window, KxHandle deviceContext, int colour, int /*width*/)
{
    HighlightCanvas canvas(deviceContext, colour, 3, true);
    const platform::Point p = HighlightCanvas::ToPixels(window, GetX(), GetY());
    // The 5 is added after the conversion to pixels, so the mark keeps its size on screen at any
    // zoom.
    canvas.Ellipse({p.x - 5, p.y - 5, p.x + 5, p.y + 5});
}

int cBlockRef::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    // The insertion point is the one vertex, so any index but 0 is refused with -1. Success
    // answers i + 1, here 1.
    if (!IsOfType(kxEntBlockRef) || i != 0)
        return -1;
    x = GetX(), y = GetY();
    if (z)
        *z = 0;
    // Elevation is reported as 0 rather than read from the entity; SetVertex likewise ignores the
    // z it is given.
    return 1;
}

int cBlockRef::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!handle || i != 0)
        return -1;
    SetX(x), SetY(y);
    return 0;
}

int cBlockRef::TransformPoints(PointTransformFn fn)
{
    double nx = 0, ny = 0;
    DirectionChange change;
    // Position and angle are converted together before anything is written, so a failed conversion
    // leaves the reference as it was.
    if (!ConvertPlacement(fn, GetX(), GetY(), GetAngle(), nx, ny, change))
        return 0;
    SetX(nx), SetY(ny);
    return PutFloat(handle, kxPropBlkRefAngle, change.angle);
}

double cBlockRef::MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance)
{
    const cBlockRef them(other);
    if (EntityTypeOf(other) != kxEntBlockRef)
        return -1.0;
    // With keepOffset 0 the offset is measured from this pair and handed back in dx and dy.
    // Passing them on with keepOffset set holds later pairs to it: (10, 20) against (110, 20)
    // gives dx 100, and the next pair must also lie 100 apart within the tolerance.
    if (keepOffset == 0) {
        dx = them.GetX() - GetX();
        dy = them.GetY() - GetY();
    }
    if (std::fabs(them.GetX() - dx - GetX()) > tolerance || std::fabs(them.GetY() - dy - GetY()) > tolerance)
        return -2.0;
    // 1 is a match; the negative answers tell the reason: -1 another type, -2 another position, -3
    // another scale or angle.
    return SameSize(other, tolerance) == 1 ? 1.0 : -3.0;
}

int cBlockRef::SameSize(KxHandle other, double tolerance)
{
    const cBlockRef them(other);
    // 0 means the other entity is no block reference, -3 that a scale or the angle differs by more
    // than the tolerance.
    if (EntityTypeOf(other) != kxEntBlockRef)
        return 0;
    if (std::fabs(them.GetScaleX() - GetScaleX()) > tolerance ||
        std::fabs(them.GetScaleY() - GetScaleY()) > tolerance || std::fabs(them.GetAngle() - GetAngle()) > tolerance)
        return -3;
    return 1;
}

void cBlockRef::CopyGeometryFrom(KxHandle source)
{
    // Goes by name because a block handle belongs to its own drawing, while the source may come
    // from another one.
    const std::u16string name = RefBlockName(cBlockRef(source));
    SetRefBlock(EngineApi::kxDrwGetObjectByName(GetDrawing(), kxRecordBlock, name.c_str()));
}

std::vector<int> cBlockRef::LinkedIds() const
{
    std::vector<int> ids;
    const std::u16string links = GetXDataValue(u"SCO");
    // Fields count from 1 and the first empty one ends the list: "12|15||9" gives 12 and 15, and
    // the 9 is not reached.
    for (int k = 1;; ++k) {
        const std::u16string field = GetField(links, k, u"|");
        if (field.empty())
            return ids;
        ids.push_back(platform::ParseInt(field));
    }
}

void cBlockRef::SplitPaths()
{
    const KxHandle drawing = GetDrawing();
    for (const int id : LinkedIds()) {
        // 0 stands for a field that was no number, so there is no entity to look up.
        if (id == 0)
            continue;
        const KxHandle linked = GetEntityById(drawing, id);
        // Removes the whole list from each linked reference, not just the entry for this one.
        // Linked entities of other types are left alone.
        if (EntityTypeOf(linked) == kxEntBlockRef)
            cEnt(linked).RemoveXDataValue(u"SCO");
    }
}

void cBlockRef::EraseLinked(int flag)
{
    // One list serves the whole recursion, so a reference reached by two routes is still handled
    // once.
    std::vector<KxHandle> done;
    EraseLinkedOnce(flag, done);
}

void cBlockRef::EraseLinkedOnce(int flag, std::vector<KxHandle>& done)
{
    // References that link each other are erased once each instead of without end.
    if (std::find(done.begin(), done.end(), handle) != done.end())
        return;
    // Entered before the links are followed, or a loop would not end. If A links B and B links A,
    // A is noted, then B; B finds A already noted and is erased, then A is.
    done.push_back(handle);
    const KxHandle drawing = GetDrawing();
    for (const int id : LinkedIds()) {
        if (id == 0)
            continue;
        const KxHandle linked = GetEntityById(drawing, id);
        if (EntityTypeOf(linked) == kxEntBlockRef)
            cBlockRef(linked).EraseLinkedOnce(flag, done);
    }
    // Comes last, after this reference's links have been read and followed.
    Erase(flag);
}

void cBlockRef::SetInnerColorRgb(int rgb)
{
    // The filter applies here too: entities that are erased, on a hidden layer or marked as
    // excluded keep their colour. The change is made in the block's own entities, not in the
    // reference.
    for (KxHandle e : SelectableEntities(GetRefBlock(), nullptr))
        SetColorRgbThroughBlocks(e, rgb);
}

void SetColorRgbThroughBlocks(KxHandle entity, int rgb)
{
    // A reference is not coloured itself; the call goes down into its block and comes back here
    // for each entity found, until it meets entities that are not references.
    if (EntityTypeOf(entity) == kxEntBlockRef) {
        cBlockRef(entity).SetInnerColorRgb(rgb);
        return;
    }
    cEnt member(entity);
    member.SetColorRgb(rgb);
    member.Update();
}

// ---- cPoint ----

double cPoint::GetX() const
{
    return PropFloat(handle, kxPropPointX);
}
double cPoint::GetY() const
{
    return PropFloat(handle, kxPropPointY);
}
void cPoint::SetX(double x)
{
    PutFloat(handle, kxPropPointX, x);
}
void cPoint::SetY(double y)
{
    PutFloat(handle, kxPropPointY, y);
}
void cPoint::SetZ(double z)
{
    PutFloat(handle, kxPropEntZ, z);
}

int cPoint::ShiftZ(double dz)
{
    // Relative to the present elevation, so repeated calls add up: 10 shifted by 2 twice gives 14.
    PutFloat(handle, kxPropEntZ, GetElevation() + dz);
    return 1;
}

KxHandle cPoint::Create(KxHandle block, double x, double y, double z)
{
    handle = EngineApi::kxBlockAddPoint(block, x, y);
    // Elevation is a separate property, set only when the engine really made the point.
    if (handle)
        SetZ(z);
    Update();
    return handle;
}

int cPoint::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntPoint) || i != 0)
        return -1;
    x = GetX(), y = GetY();
    // Unlike a block reference, a point reports its real elevation, and SetVertex writes it back.
    if (z)
        *z = GetElevation();
    return 1;
}

int cPoint::SetVertex(int i, int /*pathEnd*/, double x, double y, double z)
{
    if (!IsOfType(kxEntPoint) || i != 0)
        return -1;
    // All three coordinates are written, so a caller moving the point in plan must pass the
    // present z to keep it.
    SetX(x), SetY(y), SetZ(z);
    return 0;
}

// ---- cImageRef ----

double cImageRef::GetX() const
{
    return PropFloat(handle, kxPropImageRefX);
}
double cImageRef::GetY() const
{
    return PropFloat(handle, kxPropImageRefY);
}
void cImageRef::SetX(double x)
{
    PutFloat(handle, kxPropImageRefX, x);
}
void cImageRef::SetY(double y)
{
    PutFloat(handle, kxPropImageRefY, y);
}
double cImageRef::GetCenterX() const
{
    return PropFloat(handle, kxPropImageRefCenterX);
}
double cImageRef::GetCenterY() const
{
    return PropFloat(handle, kxPropImageRefCenterY);
}
void cImageRef::SetCenterX(double x)
{
    PutFloat(handle, kxPropImageRefCenterX, x);
}
void cImageRef::SetCenterY(double y)
{
    PutFloat(handle, kxPropImageRefCenterY, y);
}

int cImageRef::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntImageRef) || i < 0 || i > 1)
        return -1;
    // Vertex 0 is the reference's own position and vertex 1 its centre; other indices are refused
    // above.
    x = i == 0 ? GetX() : GetCenterX();
    y = i == 0 ? GetY() : GetCenterY();
    if (z)
        *z = 0;
    return i + 1;
}

int cImageRef::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!handle || i < 0 || i > 1)
        return -1;
    if (i == 0)
        SetX(x), SetY(y);
    else
        SetCenterX(x), SetCenterY(y);
    // Answers the index written, where GetVertex answers the index plus one; both use -1 for a
    // refusal.
    return i;
}

// ---- cECW ----

double cECW::GetXMin() const
{
    return PropFloat(handle, kxPropEcwLeft);
}
double cECW::GetYMin() const
{
    return PropFloat(handle, kxPropEcwBottom);
}
double cECW::GetXMax() const
{
    return PropFloat(handle, kxPropEcwRight);
}
double cECW::GetYMax() const
{
    return PropFloat(handle, kxPropEcwTop);
}

int cECW::GetVertex(int i, double& x, double& y, double* /*z*/, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntEcw) || i < 0 || i > 1)
        return -1;
    // Vertex 0 is the left bottom corner and vertex 1 the right top one, which together span the
    // image. z is left untouched, so a caller must set it beforehand if it reads it.
    x = i == 0 ? GetXMin() : GetXMax();
    y = i == 0 ? GetYMin() : GetYMax();
    return i + 1;
}
