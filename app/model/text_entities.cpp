/*
 * Wraps the text-like entities of a drawing, giving them a common vertex interface, conversion by
 * a point function, and for some a highlight outline. GetVertex answers i + 1, or -1 on refusal,
 * and SetVertex answers the index written, or -1. Conversions take the old position and angle, ask
 * fn for the new point and ConvertDirection for the turn and scale there, then write the results
 * to the engine. The wrappers hold only a handle for this work, so a setter takes effect on the
 * entity at once.
 */
#include "app/model/text_entities.h"

#include "app/model/curve_entities.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_properties.h"
#include "app/model/highlight_canvas.h"
#include "app/model/plane_geometry.h"
#include "app/model/table_cursor.h"

#include <cmath>

namespace text_entities_detail {

// The single insertion point of a text converted (written back when fn asks); (x0, y0) before,
// (nx, ny) after.
bool ConvertInsertion(cEnt& text, PointTransformFn fn, double& x0, double& y0, double& nx, double& ny)
{
    double z = 0;
    int pathEnd = 0;
    // A -1 means that the wrapper cannot offer an insertion point, for instance because the entity
    // is of another kind; nothing has been written by then.
    if (text.GetVertex(0, x0, y0, &z, pathEnd) == -1)
        return false;
    // The outputs start at the old point, so a fn that leaves them alone yields an unchanged
    // position.
    nx = x0, ny = y0;
    double nz = z;
    // A false from fn only skips the write: the answer is still true, and the caller goes on to
    // the direction with the values left in nx and ny.
    if (fn(x0, y0, z, &nx, &ny, &nz, 0))
        text.SetVertex(0, pathEnd, nx, ny, nz);
    return true;
}

// Rotation, width factor and height of a window-font or multi-line text follow the conversion.
int TransformScaledText(cEnt& text, PointTransformFn fn, int angleId, int widthFactorId, int heightId)
{
    double x0 = 0, y0 = 0, nx = 0, ny = 0;
    if (!ConvertInsertion(text, fn, x0, y0, nx, ny))
        return -1;
    const KxHandle h = text.GetHandle();
    DirectionChange turn;
    // The stored angle is an input here and is overwritten just below, so this call must come
    // first. When it fails, angle, width factor and height keep their values.
    if (!ConvertDirection(fn, x0, y0, PropFloat(h, angleId), nx, ny, turn))
        return 0;
    PutFloat(h, angleId, turn.angle);
    PutFloat(h, widthFactorId, turn.scale);
    // The height is multiplied by the local scale, 2.5 at scale 2 becoming 5, and the outcome of
    // this last write is the answer for the whole conversion.
    return PutFloat(h, heightId, PropFloat(h, heightId) * turn.scale);
}

} // namespace text_entities_detail

// ---- cText ----

KxHandle cText::GetTextStyle()
{
    return PropHandle(handle, kxPropTextStyle);
}
std::u16string cText::GetText() const
{
    return PropText(handle, kxPropTextString);
}
int cText::GetAlign() const
{
    return PropInt(handle, kxPropTextAlignment);
}
void cText::SetAlign(int align)
{
    PutInt(handle, kxPropTextAlignment, align);
}
double cText::GetX() const
{
    return PropFloat(handle, kxPropTextX);
}
void cText::SetX(double x)
{
    PutFloat(handle, kxPropTextX, x);
}
double cText::GetY() const
{
    return PropFloat(handle, kxPropTextY);
}
void cText::SetY(double y)
{
    PutFloat(handle, kxPropTextY, y);
}
double cText::GetHeight() const
{
    return PropFloat(handle, kxPropTextHeight);
}
double cText::GetAngle() const
{
    return PropFloat(handle, kxPropTextAngle);
}
// Passes on the engine's answer, unlike the other setters of this class, because TransformPoints
// returns it as its own result.
int cText::SetAngle(double angle)
{
    return PutFloat(handle, kxPropTextAngle, angle);
}
double cText::GetTextWidth() const
{
    return PropFloat(handle, kxPropTextLength);
}
double cText::GetBoxX() const
{
    return PropFloat(handle, kxPropTextBaseX);
}
double cText::GetBoxY() const
{
    return PropFloat(handle, kxPropTextBaseY);
}
double cText::GetAlignDX() const
{
    return PropFloat(handle, kxPropTextAlignX);
}
double cText::GetAlignDY() const
{
    return PropFloat(handle, kxPropTextAlignY);
}
void cText::SetAlignDX(double dx)
{
    PutFloat(handle, kxPropTextAlignX, dx);
}
void cText::SetAlignDY(double dy)
{
    PutFloat(handle, kxPropTextAlignY, dy);
}

// The wrapper switches to the new entity, so whatever it stood on before is no longer reached
// through it.
KxHandle cText::Create(KxHandle block, const std::u16string& text, double x, double y)
{
    handle = EngineApi::kxBlockAddText(block, text.c_str(), x, y);
    return handle;
}

// Point 0 is the insertion point, 1 the alignment point and 2 the start of the box. Fed back as
// the next index, the answers run 1, 2, 3 and then -1. z is not written, so a caller that reads it
// must set it first.
int cText::GetVertex(int i, double& x, double& y, double* /*z*/, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntText) || i < 0 || i > 2)
        return -1;
    x = i == 0 ? GetX() : i == 1 ? GetAlignDX() : GetBoxX();
    y = i == 0 ? GetY() : i == 1 ? GetAlignDY() : GetBoxY();
    return i + 1;
}

// One point fewer than GetVertex accepts: the start of the box can be read but not set through
// this class.
int cText::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!IsOfType(kxEntText) || i < 0 || i > 1)
        return -1;
    if (i == 0)
        SetX(x), SetY(y);
    else
        SetAlignDX(x), SetAlignDY(y);
    return i;
}

int cText::TransformPoints(PointTransformFn fn)
{
    double x0 = 0, y0 = 0, z = 0;
    int pathEnd = 0;
    if (GetVertex(0, x0, y0, &z, pathEnd) == -1)
        return -1;
    double nx = x0, ny = y0, nz = z;
    // Here a false from fn ends the conversion before anything is written. Only the insertion
    // point passes through fn.
    if (!fn(x0, y0, z, &nx, &ny, &nz, 0))
        return 0;
    // Taken before the point moves, so that ConvertDirection gets the angle that belongs to the
    // old position x0, y0.
    const double angle = GetAngle();
    SetVertex(0, pathEnd, nx, ny, nz);
    DirectionChange turn;
    if (!ConvertDirection(fn, x0, y0, angle, nx, ny, turn))
        return 0;
    return SetAngle(turn.angle);
}

int cText::GetExtents(double& xmin, double& ymin, double& xmax, double& ymax)
{
    // The box point starts the text's baseline: the box turns about it, as its highlight does.
    const double w = GetTextWidth(), h = GetHeight(), a = GetAngle();
    // From the start of the baseline, the centre lies half a width along the text and half a
    // height across it; the angle is in radians. With the start at (10, 20), width 8 and height 2,
    // angle 0 gives (14, 21) and a quarter turn gives (9, 24).
    const double cx = GetBoxX() + w / 2 * std::cos(a) - h / 2 * std::sin(a);
    const double cy = GetBoxY() + w / 2 * std::sin(a) + h / 2 * std::cos(a);
    RotatedBoxExtents(cx, cy, w, h, a, xmin, ymin, xmax, ymax);
    return 1;
}

void cText::DrawHighlight(KxHandle window, KxHandle deviceContext, int colour, int width)
{
    // Drawing units are divided by this value below to get pixels, so a window that reports 0 or
    // less gets no outline.
    const double unitsPerPixel = PropFloat(window, kxPropWindowUnitsPerPixel);
    if (unitsPerPixel <= 0)
        return;
    // The margin is in pixels and follows the pen width given, so it looks the same at each zoom.
    const double m = 2.0 * width;
    HighlightCanvas canvas(deviceContext, colour, 3, true);
    const platform::Point p = HighlightCanvas::ToPixels(window, GetBoxX(), GetBoxY());
    const double a = GetAngle();
    const double h = GetHeight() / unitsPerPixel, w = GetTextWidth() / unitsPerPixel;
    // The side across the text and the side along it, as pixel offsets. Screen y grows downwards,
    // hence the negated y parts: at angle 0 with h = 10, w = 50 and m = 4 they are (0, -18) and
    // (58, 0).
    const double ux = -(h + 2 * m) * std::sin(a), uy = -(h + 2 * m) * std::cos(a);
    const double lx = (w + 2 * m) * std::cos(a), ly = -(w + 2 * m) * std::sin(a);
    const int sx = static_cast<int>(p.x - m * std::cos(a)), sy = static_cast<int>(p.y + 2 * m * std::sin(a));
    // Each corner is an offset from the same start, cut to whole pixels, so rounding does not add
    // up around the outline.
    const auto at = [&](double dx, double dy) {
        return platform::Point{sx + static_cast<int>(dx), sy + static_cast<int>(dy)};
    };
    // The corners are visited in ring order and the last line returns to the exact start pixel,
    // which closes the outline.
    canvas.MoveTo({sx, sy});
    canvas.LineTo(at(ux, uy));
    canvas.LineTo(at(ux + lx, uy + ly));
    canvas.LineTo(at(lx, ly));
    canvas.LineTo({sx, sy});
}

// ---- cWText ----

KxHandle cWText::GetTextStyle()
{
    return PropHandle(handle, kxPropWinTextStyle);
}
void cWText::SetTextStyle(KxHandle style)
{
    PutHandle(handle, kxPropWinTextStyle, style);
}
double cWText::GetX() const
{
    return PropFloat(handle, kxPropWinTextX);
}
double cWText::GetY() const
{
    return PropFloat(handle, kxPropWinTextY);
}
void cWText::SetX(double x)
{
    PutFloat(handle, kxPropWinTextX, x);
}
void cWText::SetY(double y)
{
    PutFloat(handle, kxPropWinTextY, y);
}
double cWText::GetHeight() const
{
    return PropFloat(handle, kxPropWinTextHeight);
}
void cWText::SetHeight(double height)
{
    PutFloat(handle, kxPropWinTextHeight, height);
}
void cWText::SetWidthFactor(double factor)
{
    PutFloat(handle, kxPropWinTextWidthFactor, factor);
}
double cWText::GetAngle() const
{
    return PropFloat(handle, kxPropWinTextAngle);
}
void cWText::SetAngle(double angle)
{
    PutFloat(handle, kxPropWinTextAngle, angle);
}

// A window-font text has a single vertex, so a loop over indices ends at i = 1 with -1.
int cWText::GetVertex(int i, double& x, double& y, double* /*z*/, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntTextWin) || i != 0)
        return -1;
    x = GetX(), y = GetY();
    return 1;
}

// Answers 0, the index written, where GetVertex answers 1; a test for success must compare with -1
// and not with zero.
int cWText::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!handle || i != 0)
        return -1;
    SetX(x), SetY(y);
    return 0;
}

// Only the property ids differ from the multi-line text; the shared routine reaches the insertion
// point through this class's GetVertex and SetVertex.
int cWText::TransformPoints(PointTransformFn fn)
{
    return text_entities_detail::TransformScaledText(*this, fn, kxPropWinTextAngle, kxPropWinTextWidthFactor,
                                                     kxPropWinTextHeight);
}

void cWText::CopyAttributesFrom(KxHandle source)
{
    // The style and height below are read with window-text properties, so a source of another kind
    // is left out altogether, base attributes included.
    if (EntityTypeOf(source) != kxEntTextWin)
        return;
    // The qualified call runs the base version; without the qualifier the method would call
    // itself.
    cEnt::CopyAttributesFrom(source);
    cWText from(source);
    SetTextStyle(from.GetTextStyle());
    // Written after the style, so the height of the source is the last value set.
    SetHeight(from.GetHeight());
}

// ---- cMText ----

KxHandle cMText::GetTextStyle()
{
    return PropHandle(handle, kxPropMTextStyle);
}
double cMText::GetX() const
{
    return PropFloat(handle, kxPropMTextX);
}
double cMText::GetY() const
{
    return PropFloat(handle, kxPropMTextY);
}
void cMText::SetX(double x)
{
    PutFloat(handle, kxPropMTextX, x);
}
void cMText::SetY(double y)
{
    PutFloat(handle, kxPropMTextY, y);
}
double cMText::GetCharHeight() const
{
    return PropFloat(handle, kxPropMTextHeight);
}
void cMText::SetCharHeight(double height)
{
    PutFloat(handle, kxPropMTextHeight, height);
}
void cMText::SetWidthFactor(double factor)
{
    PutFloat(handle, kxPropMTextWidthFactor, factor);
}
double cMText::GetAngle() const
{
    return PropFloat(handle, kxPropMTextAngle);
}
void cMText::SetAngle(double angle)
{
    PutFloat(handle, kxPropMTextAngle, angle);
}
double cMText::GetActualWidth() const
{
    return PropFloat(handle, kxPropMTextActualWidth);
}

// Unlike the window-font text, this one reports an elevation, and only if the caller passes a z.
int cMText::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    if (!handle || i != 0)
        return -1;
    x = GetX(), y = GetY();
    if (z)
        *z = GetElevation();
    return 1;
}

// The z received is dropped, so moving the text leaves its elevation alone.
int cMText::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!handle || i != 0)
        return -1;
    SetX(x), SetY(y);
    return 0;
}

int cMText::TransformPoints(PointTransformFn fn)
{
    return text_entities_detail::TransformScaledText(*this, fn, kxPropMTextAngle, kxPropMTextWidthFactor,
                                                     kxPropMTextHeight);
}

void cMText::DrawHighlight(KxHandle window, KxHandle deviceContext, int colour, int width)
{
    const double unitsPerPixel = PropFloat(window, kxPropWindowUnitsPerPixel);
    // Guards the two divisions below, as in the highlight of cText.
    if (unitsPerPixel <= 0)
        return;
    HighlightCanvas canvas(deviceContext, colour, 3, true);
    const platform::Point p = HighlightCanvas::ToPixels(window, GetX(), GetY());
    const int a = width;
    const int h = static_cast<int>(GetCharHeight() / unitsPerPixel);
    const int w = static_cast<int>(GetActualWidth() / unitsPerPixel);
    // Screen y grows downwards, so the top edge is at p.y - h - a. With p at (100, 200), a = 2, h
    // = 10 and w = 50 the corners are (98, 202), (98, 188), (152, 188) and (152, 202), and the
    // last line returns to the first.
    canvas.MoveTo({p.x - a, p.y + a});
    canvas.LineTo({p.x - a, p.y - h - a});
    canvas.LineTo({p.x + a + w, p.y - h - a});
    canvas.LineTo({p.x + a + w, p.y + a});
    canvas.LineTo({p.x - a, p.y + a});
}

// ---- cArcText ----

KxHandle cArcText::GetTextStyle()
{
    return PropHandle(handle, kxPropArcTextStyle);
}
void cArcText::SetTextStyle(KxHandle style)
{
    PutHandle(handle, kxPropArcTextStyle, style);
}
double cArcText::GetCenterX() const
{
    return PropFloat(handle, kxPropArcTextCenterX);
}
double cArcText::GetCenterY() const
{
    return PropFloat(handle, kxPropArcTextCenterY);
}
void cArcText::SetCenterX(double x)
{
    PutFloat(handle, kxPropArcTextCenterX, x);
}
void cArcText::SetCenterY(double y)
{
    PutFloat(handle, kxPropArcTextCenterY, y);
}

// The one vertex is the centre of the arc and not a point on the text; z is reported as 0.
int cArcText::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntArcText) || i != 0)
        return -1;
    x = GetCenterX(), y = GetCenterY();
    if (z)
        *z = 0;
    return 1;
}

int cArcText::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!handle || i != 0)
        return -1;
    SetCenterX(x), SetCenterY(y);
    return 0;
}

void cArcText::CopyGeometryFrom(KxHandle source)
{
    // The source may lie in another drawing, so its style is not assigned directly:
    // CopyTextStyleTo receives it with this entity's drawing and supplies the handle to set. The
    // wrapper must therefore already stand on an entity in its target drawing.
    const cTable style = cTable::AttachTextStyle(cArcText(source).GetTextStyle());
    SetTextStyle(CopyTextStyleTo(style, GetDrawing()));
}

// ---- cAtt ----

KxHandle cAtt::GetTextStyle()
{
    return PropHandle(handle, kxPropAttStyle);
}
// Reads the property that GetTextStyle reads as a handle, this time as text.
std::u16string cAtt::GetStyleName() const
{
    return PropText(handle, kxPropAttStyle);
}
std::u16string cAtt::GetTag() const
{
    return PropText(handle, kxPropAttTag);
}
std::u16string cAtt::GetPrompt() const
{
    return PropText(handle, kxPropAttPrompt);
}
std::u16string cAtt::GetValue() const
{
    return PropText(handle, kxPropAttValue);
}

// ---- cLeader ----

namespace text_entities_detail {

// The text point, the origin, the third and the fourth point.
const int kLeaderPoints[4][2] = {{kxPropLeaderTextX, kxPropLeaderTextY},
                                 {kxPropLeaderOriginX, kxPropLeaderOriginY},
                                 {kxPropLeaderKneeX, kxPropLeaderKneeY},
                                 {kxPropLeaderLandingEndX, kxPropLeaderLandingEndY}};

} // namespace text_entities_detail

KxHandle cLeader::GetDimStyle()
{
    return PropHandle(handle, kxPropLeaderStyle);
}
double cLeader::GetTextX() const
{
    return PropFloat(handle, kxPropLeaderTextX);
}
double cLeader::GetTextY() const
{
    return PropFloat(handle, kxPropLeaderTextY);
}
void cLeader::SetTextX(double x)
{
    PutFloat(handle, kxPropLeaderTextX, x);
}
void cLeader::SetTextY(double y)
{
    PutFloat(handle, kxPropLeaderTextY, y);
}
double cLeader::GetOriginX() const
{
    return PropFloat(handle, kxPropLeaderOriginX);
}
double cLeader::GetOriginY() const
{
    return PropFloat(handle, kxPropLeaderOriginY);
}
void cLeader::SetOriginX(double x)
{
    PutFloat(handle, kxPropLeaderOriginX, x);
}
void cLeader::SetOriginY(double y)
{
    PutFloat(handle, kxPropLeaderOriginY, y);
}

int cLeader::GetVertex(int i, double& x, double& y, double* /*z*/, int& /*pathEnd*/)
{
    // The bound matches the four rows of kLeaderPoints, which i indexes directly; a row added
    // there needs a new limit here.
    if (!IsOfType(kxEntLeader) || i < 0 || i > 3)
        return -1;
    x = PropFloat(handle, text_entities_detail::kLeaderPoints[i][0]);
    y = PropFloat(handle, text_entities_detail::kLeaderPoints[i][1]);
    return i + 1;
}

// Writes rows 0 and 1 only, the text point and the origin; the third and fourth points can be read
// but not set here.
int cLeader::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!IsOfType(kxEntLeader) || i < 0 || i > 1)
        return -1;
    PutFloat(handle, text_entities_detail::kLeaderPoints[i][0], x);
    PutFloat(handle, text_entities_detail::kLeaderPoints[i][1], y);
    return i;
}

int cLeader::TransformPoints(PointTransformFn fn)
{
    int result = 0;
    // The two points that SetVertex accepts, the text point first and then the origin, each
    // converted on its own with z taken as 0.
    for (int i = 0; i < 2; ++i) {
        const double x = PropFloat(handle, text_entities_detail::kLeaderPoints[i][0]);
        const double y = PropFloat(handle, text_entities_detail::kLeaderPoints[i][1]);
        double nx = x, ny = y, nz = 0;
        if (!fn(x, y, 0, &nx, &ny, &nz, 0)) {
            // A refused text point stays where it is and the loop goes on; a refused origin makes
            // the answer 0, even if the text point has moved.
            if (i == 1)
                return 0;
            continue;
        }
        PutFloat(handle, text_entities_detail::kLeaderPoints[i][0], nx);
        // The origin comes last, so its y write overwrites the result of the text point and
        // decides the final answer.
        result = PutFloat(handle, text_entities_detail::kLeaderPoints[i][1], ny);
    }
    return result;
}
