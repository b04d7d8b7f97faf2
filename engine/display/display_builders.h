#pragma once
// The builders through which entities describe themselves: each appends one display object to the
// list's current group (none without a current group: null, nothing added) with the colours and
// lineweight that the entity answers for the list's colour selector.
#include "database/disp_db_ent.h"
#include "display/display_list.h"
#include "display/display_object.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {
struct Point;
}

namespace kx {

class CDispArc;
class CDispChar;
class CDispCircle;
class CDispImage;
class CDispLine;
class CDispPoint;
class CDispShape;
class CDispText;
class CDispTStyle;
class CDispUnknown;
class CDispVport;
class CDispWidseg;
class CDispXline;
class CGeVertexList;
class CVyDib;
struct KxLinetypePattern;

// Which colours a builder asks of the entity.
enum class KxObjectColors {
    PenOnly,       // the pen colour
    Entity,        // pen = fill = the entity's colour
    BorderPenFill, // pen = the entity's second (border) colour, fill = its colour
};

// The entity's colours (and, when asked, its lineweight in pixels) for the list's colour selector,
// stored in the object with the selector.
void TakeEntityColors(CDispObj& object, const CDispList& list, KxObjectColors colors, bool withLineweight);
// The same for one part code, the object's selector left alone.
void TakeEntityPartColors(CDispObj& object, int part, KxObjectColors colors, bool withLineweight);

// The entity's dash pattern (null: continuous or no entity) and its linetype scale, a scale not
// above 0 giving 1.
const KxLinetypePattern* TakeEntityLinetype(const CDispDbEnt* entity, double& scale);

// Appends the object to the current group; null (the object freed) when there is none.
template <class Object>
Object* JoinCurrentGroup(CDispList& list, std::unique_ptr<Object> object)
{
    if (!list.CurrentGroup())
        return nullptr;
    return list.AppendToCurrentGroup(std::move(object));
}

// ---- Points, lines, shapes, circles and arcs ----
// Mode -1: the drawing's point mode and size when painting.
CDispPoint* DispAddPoint(CDispList& list, CDispDbEnt* entity, const CGePoint& point, int mode, double size);
// A dot: both ends at the point, drawn as one pixel.
CDispLine* DispAddLine(CDispList& list, CDispDbEnt* entity, const CGePoint& point);
// A line, or, when not solid and the entity's linetype has a dash pattern, a two-vertex dashed shape.
CDispObj* DispAddSegment(CDispList& list, CDispDbEnt* entity, const CGePoint& start, const CGePoint& end, bool solid);
CDispXline* DispAddXline(CDispList& list, CDispDbEnt* entity, const CGePoint& base, double angle, bool ray);
// A shape of n zeroed vertices in m paths (one path: its size is n); without a pattern the entity's
// linetype pattern and scale are used and the given scale is ignored.
CDispShape* DispAddShape(CDispList& list, CDispDbEnt* entity, int vertexCount, int pathCount, bool outline,
                         double linetypeScale, const KxLinetypePattern* pattern, bool filled);
// One shape with a path per run of vertices ending at a vertex marked as a path end.
CDispShape* DispAddPolyline(CDispList& list, CDispDbEnt* entity, const CGeVertexList& vertices, bool filled,
                            bool outline);
CDispWidseg* DispAddWidseg(CDispList& list, CDispDbEnt* entity, const CGePoint& start, const CGePoint& end,
                           const CGePoint corners[4], double width);
CDispCircle* DispAddCircle(CDispList& list, CDispDbEnt* entity, const CGePoint& centre, double radius, bool filled,
                           bool outline);
CDispArc* DispAddArc(CDispList& list, CDispDbEnt* entity, const CGePoint& centre, double radius, double startAngle,
                     double sweep, uint8_t arcFlag, bool filled, bool outline);

// ---- Glyphs, texts, images, viewports and self-drawn objects ----
CDispChar* DispAddChar(CDispList& list, CDispDbEnt* entity, int vertexCount, int pathCount, double size, bool filled);
CDispImage* DispAddImage(CDispList& list, CDispDbEnt* entity, const CGePoint& position, double width, double height,
                         const CVyDib* bitmap, double rotation);
CDispVport* DispAddVport(CDispList& list, CDispDbEnt* entity, const CGeRect& frame, CDispList* model, double scale,
                         double rotation, const CGePoint& viewCentre);
CDispUnknown* DispAddUnknown(CDispList& list, CDispDbEnt* entity, const CGeRect& box);
// Null style: the list's default text style (no text when the list has none yet). The pixel offset is
// optional.
CDispText* DispAddText(CDispList& list, CDispDbEnt* entity, CDispTStyle* style, std::u16string_view text,
                       const CGePoint& insertion, int alignment, const platform::Point* pixelOffset);
// The list's text style with these values, made and appended when there is none; the first style
// made becomes the list's default.
CDispTStyle* DispGetTextStyle(CDispList& list, std::u16string_view fontName, double height, double widthFactor,
                              double angle, const uint8_t styleBytes[4]);

} // namespace kx
