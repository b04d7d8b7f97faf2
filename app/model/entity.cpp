/*
 * Reads and writes one engine entity through property calls; a cEnt holds only a handle and caches
 * no value. Extra data is edited by reading the whole text, changing it through cXData and writing
 * it back. Point conversions run a caller's function over the vertices that the derived kinds
 * supply through GetVertex and take back through SetVertex. The shared wrappers form one
 * process-wide set, which RebindStaticWrapper points at the entity being read.
 */
#include "app/model/entity.h"

#include "app/model/colour_texts.h"
#include "app/model/engine_properties.h"
#include "app/model/extra_data.h"
#include "app/model/shared_functions.h"

#include <cmath>
#include <map>

namespace entity_detail {

struct KindLabel {
    int code;
    const char16_t* label;
};

// The leading digit is part of the label, not the geometry class: a circle is "1 CERCLE" but
// GeometryClassOfType answers 3. The contour rows match only when the caller has added
// kClosedKindOffset to the code.
const KindLabel kLabels[] = {
    {kxEntLine, u"2 LIGNE"},
    {kxEntPolyline, u"2 POLYLIGNE"},
    {kClosedKindOffset + kxEntPolyline, u"1 CONTOUR"},
    {kxEntCircle, u"1 CERCLE"},
    {kxEntArc, u"2 ARC"},
    {kxEntBlockRef, u"4 BLOCK"},
    {kxEntPoint, u"4 POINT"},
    {kxEntXline, u"2 XLIGNE"},
    {kxEntEllipse, u"1 ELLIPSE"},
    {kxEntText, u"3 TEXTE"},
    {kxEntTextWin, u"3 TEXT_WINDOWS"},
    {kxEntImageRef, u"5 IMAGE"},
    {kxEntViewport, u"5 VIEWPORT"},
    {kxEntRect, u"1 RECTANGLE"},
    {kxEntAttrib, u"4 ATTRIBUT"},
    {kxEntEcw, u"5 IMAGE ECW"},
    {kxEntMText, u"3 TEXTE MULTILIGNE"},
    {kxEntArcText, u"3 TEXTE ARC"},
    {kxEntHatch, u"1 HACHURE"},
    {kxEntMline, u"2 MULTILIGNE"},
    {kClosedKindOffset + kxEntMline, u"1 MLIGNE CONTOUR"},
    {kxEntDimRot, u"5 DIM ROT"},
    {kxEntDimAli, u"5 DIM ALIGNE"},
    {kxEntDimOrd, u"5 DIM ORD"},
    {kxEntDimRad, u"5 DIM RAD"},
    {kxEntDimDia, u"5 DIM DIA"},
    {kxEntDimAng, u"5 DIM ANGLE"},
    {kxEntLeader, u"3 ANNOT"},
    {kxEntRPlan, u"5 ROAD PLAN"},
    {kxEntTin, u"5 TRIANGUL"},
};

// Where the insertion point of a point-like or text kind is kept.
struct InsertionProperties {
    int code, x, y;
};
// GetInsertion answers 0 for a kind without a row here, even one classed as text such as
// kxEntMText.
const InsertionProperties kInsertions[] = {
    {kxEntPoint, kxPropPointX, kxPropPointY},
    {kxEntBlockRef, kxPropBlkRefX, kxPropBlkRefY},
    {kxEntCircle, kxPropCircleCenterX, kxPropCircleCenterY},
    {kxEntRect, kxPropRectCenterX, kxPropRectCenterY},
    {kxEntText, kxPropTextX, kxPropTextY},
    {kxEntTextWin, kxPropWinTextX, kxPropWinTextY},
};

struct SharedWrapper {
    std::unique_ptr<cEnt> wrapper;
    bool rebound;
};

// The shared wrappers live until the program ends. They are made at start-up, before the main form
// and its context, and rebound for each entity read: process-wide scratch, holding no data of the run.
struct SharedWrappers {
    cEnt plain;
    std::map<int, SharedWrapper> byCode;
};

SharedWrappers& Shared()
{
    static SharedWrappers wrappers;
    return wrappers;
}

} // namespace entity_detail

int EntityTypeOf(KxHandle handle)
{
    return PropInt(handle, kxPropEntKind);
}

std::u16string EntityTypeLabel(int typeCode)
{
    for (const auto& kind : entity_detail::kLabels)
        if (kind.code == typeCode)
            return kind.label;
    return u"NON DEFINI";
}

int GeometryClassOfType(int typeCode)
{
    // Strips the closed offset so that both forms reach the same case: 1102 gives 102, the
    // polyline. The offset is lost in r, so the open or closed choice below compares typeCode
    // itself.
    const int r = static_cast<int>(std::fmod(static_cast<double>(typeCode), double(kClosedKindOffset)));
    switch (r) {
    case kxEntPolyline:
    case kxEntMline:
        return typeCode > kClosedKindOffset ? 1 : 2;
    case kxEntLine:
    case kxEntArc:
    case kxEntEllipse:
        return 2;
    case kxEntCircle:
    case kxEntBlockRef:
    case kxEntPoint:
    case kxEntRect:
        return 3;
    case kxEntText:
    case kxEntTextWin:
    case kxEntMText:
    case kxEntArcText:
        return 4;
    default:
        return 5;
    }
}

KxHandle GetEntityById(KxHandle drawing, int id)
{
    return EngineApi::kxDrwGetEntByID(drawing, id);
}

bool cEnt::IsOfType(int code) const
{
    return handle && GetType() == code;
}

int cEnt::Erase(int flag)
{
    return EngineApi::kxEntErase(handle, flag);
}

int cEnt::GetType() const
{
    return PropInt(handle, kxPropEntKind);
}
int cEnt::GetId() const
{
    return PropInt(handle, kxPropEntId);
}
void cEnt::SetKey(int key)
{
    PutInt(handle, kxPropEntUserData, key);
}
std::u16string cEnt::GetColor() const
{
    return PropText(handle, kxPropEntColor);
}
void cEnt::SetColor(const std::u16string& colour)
{
    PutText(handle, kxPropEntColor, NonEmptyText(colour));
}
// Written to the engine's border colour property, apart from the entity colour that SetColor
// writes.
void cEnt::SetFillColor(const std::u16string& colour)
{
    PutText(handle, kxPropEntBorderColor, NonEmptyText(colour));
}
int cEnt::GetColorNumber() const
{
    return PropInt(handle, kxPropEntColorIndex);
}
int cEnt::GetColorValue() const
{
    return ColorNameToRgb(GetColor());
}
// Takes an RGB value, not the palette index that GetColorNumber answers. It is stored as a colour
// text, where SetColorRgb writes the number itself.
void cEnt::SetColorNumber(int rgb)
{
    SetColor(ColorToRgbText(rgb));
}
void cEnt::SetColorRgb(int rgb)
{
    PutInt(handle, kxPropEntColorRgb, rgb);
}
KxHandle cEnt::GetLayer() const
{
    return PropHandle(handle, kxPropEntLayer);
}
void cEnt::SetLayer(KxHandle layer)
{
    PutHandle(handle, kxPropEntLayer, layer);
}
KxHandle cEnt::GetLinetype() const
{
    return PropHandle(handle, kxPropEntLinetype);
}
void cEnt::SetLinetype(KxHandle linetype)
{
    PutHandle(handle, kxPropEntLinetype, linetype);
}
int cEnt::GetLineWeight() const
{
    return PropInt(handle, kxPropEntLineweight);
}
void cEnt::SetLineWeight(int weight)
{
    PutInt(handle, kxPropEntLineweight, weight);
}
KxHandle cEnt::GetBlock() const
{
    return PropHandle(handle, kxPropEntOwnerBlock);
}
KxHandle cEnt::GetDrawing() const
{
    return PropHandle(handle, kxPropEntOwnerDrawing);
}
void cEnt::SetBorder(bool on)
{
    PutBool(handle, kxPropEntBorder, on);
}
void cEnt::SetFilled(bool on)
{
    PutBool(handle, kxPropEntFilled, on);
}
void cEnt::SetFillAlpha(int alpha)
{
    PutInt(handle, kxPropEntFillAlpha, alpha);
}
bool cEnt::IsLayerShown() const
{
    return PropBool(handle, kxPropEntShown);
}
bool cEnt::IsExcluded() const
{
    return PropBool(handle, kxPropEntHidden);
}
void cEnt::SetExcluded(bool on)
{
    PutBool(handle, kxPropEntHidden, on);
}
bool cEnt::IsErased() const
{
    return PropBool(handle, kxPropEntErased);
}
bool cEnt::IsSelected() const
{
    return PropBool(handle, kxPropEntSelected);
}
double cEnt::GetElevation() const
{
    return PropFloat(handle, kxPropEntZ);
}

void cEnt::Update()
{
    EngineApi::kxEntUpdate(handle);
}

// Selection is asked of the block that owns the entity, so the owner is read first.
void cEnt::Select(bool on)
{
    EngineApi::kxBlockSelectEnt(GetBlock(), handle, on ? 1 : 0);
}

std::u16string cEnt::GetTypeLabel() const
{
    return EntityTypeLabel(GetType());
}

// The type code read from the engine carries no closed offset, so polylines and multilines are
// asked for their closed property; GeometryClassOfType alone would class them as open.
int cEnt::GetGeometryClass() const
{
    const int type = GetType();
    if (type == kxEntPolyline)
        return PropBool(handle, kxPropPlineClosed) ? 1 : 2;
    if (type == kxEntMline)
        return PropBool(handle, kxPropMlineClosed) ? 1 : 2;
    return GeometryClassOfType(type);
}

// When the answer is 0, z has been set to 0 but x and y keep what the caller had in them.
int cEnt::GetInsertion(double& x, double& y, double& z) const
{
    z = 0;
    const int geometryClass = GetGeometryClass();
    if (geometryClass != 3 && geometryClass != 4)
        return 0;
    const int type = GetType();
    for (const auto& where : entity_detail::kInsertions)
        if (where.code == type) {
            // This read moves shared state: the plain wrapper, and the kind's own if it is a
            // rebound one, now stand on this entity, whatever they pointed at before.
            const KxHandle shared = RebindStaticWrapper(handle).GetHandle();
            x = PropFloat(shared, where.x);
            y = PropFloat(shared, where.y);
            z = GetElevation();
            return type;
        }
    return 0;
}

// The fill colour comes from the colour of the source's layer, not from the source's own fill. The
// three setters run after kxEntCopyBase so that their values are the ones that stay.
void cEnt::CopyAttributesFrom(KxHandle source)
{
    EngineApi::kxEntCopyBase(handle, source);
    const cEnt from(source);
    SetColor(from.GetColor());
    SetFillColor(PropText(from.GetLayer(), kxPropLayerColor));
    SetLineWeight(from.GetLineWeight());
}

std::u16string cEnt::GetXDataText() const
{
    return PropText(handle, kxPropEntXDataText);
}

void cEnt::SetXDataText(const std::u16string& text)
{
    PutText(handle, kxPropEntXDataText, NonEmptyText(text));
}

std::u16string cEnt::GetXDataValue(const std::u16string& key) const
{
    return cXData(GetXDataText()).GetValue(key);
}

// Rewrites the whole text, with the pair moved to the end: A=1, B=2 with A set to 3 becomes B=2,
// A=3. It does not call Update; PutXDataValue does.
std::u16string cEnt::SetXDataValue(const std::u16string& key, const std::u16string& value)
{
    const std::u16string text = cXData(GetXDataText()).SetValue(key, value);
    SetXDataText(text);
    return text;
}

void cEnt::PutXDataValue(const std::u16string& key, const std::u16string& value)
{
    SetXDataValue(key, value);
    Update();
}

std::u16string cEnt::RemoveXDataValue(const std::u16string& key)
{
    const std::u16string text = cXData(GetXDataText()).RemoveKey(key);
    SetXDataText(text);
    return text;
}

std::u16string cEnt::GetNumberedValue(int n) const
{
    return GetXDataValue(NumberedXDataKey(n));
}

void cEnt::SetNumberedValue(int n, const std::u16string& value)
{
    PutXDataValue(NumberedXDataKey(n), value);
}

std::u16string cEnt::GetAttributeValue(int n) const
{
    return AttributeValueOfStored(cXData(GetXDataText()).GetWholeValue(NumberedXDataKey(n)));
}

// A number without a pair leaves an empty text at its index, so the result has count elements in
// every case.
std::vector<std::u16string> cEnt::GetAttributeValues(size_t count) const
{
    std::vector<std::u16string> values = cXData(GetXDataText()).NumberedWholeValues(count);
    for (std::u16string& value : values)
        value = AttributeValueOfStored(value);
    return values;
}

// An empty text returns before anything is written, so a value stored earlier stays;
// RemoveNumberedValue takes it out.
void cEnt::SetAttributeValue(int n, const std::u16string& text)
{
    if (!text.empty())
        SetNumberedValue(n, StoredAttributeValue(text));
}

void cEnt::RemoveNumberedValue(int n)
{
    RemoveXDataValue(NumberedXDataKey(n));
    Update();
}

// Converts a second point one unit away and compares it with (nx, ny). If fn maps (x, y) to (-2y,
// 2x), the point (10, 20) goes to (-40, 20) and its neighbour at angle 0, (11, 20), to (-40, 22):
// the angle becomes pi/2 and the scale 2. When fn refuses, change is left untouched.
bool ConvertDirection(const PointTransformFn& fn, double x, double y, double angle, double nx, double ny,
                      DirectionChange& change)
{
    const double px = x + std::cos(angle), py = y + std::sin(angle);
    double tx = px, ty = py, tz = 0;
    if (!fn(px, py, 0, &tx, &ty, &tz, 0))
        return false;
    change.angle = std::atan2(ty - ny, tx - nx);
    // Divides by the step as stored, not by 1, because adding a cosine or sine to a large
    // coordinate rounds it.
    change.scale = std::hypot(tx - nx, ty - ny) / std::hypot(px - x, py - y);
    return true;
}

// The point must be converted first, as ConvertDirection measures from (nx, ny). If only the
// second point is refused, nx and ny already hold the converted first one, so use them only on
// true.
bool ConvertPlacement(const PointTransformFn& fn, double x, double y, double angle, double& nx, double& ny,
                      DirectionChange& change)
{
    nx = x, ny = y;
    double nz = 0;
    return fn(x, y, 0, &nx, &ny, &nz, 0) && ConvertDirection(fn, x, y, angle, nx, ny, change);
}

int cEnt::TransformByWalk(PointTransformFn fn)
{
    double x = 0, y = 0, z = 0;
    int pathEnd = 0;
    // GetVertex reads point i and answers the index after it, so the body still works on point i.
    // With two points the answers are 1, 2, then -1, which ends the loop before a third write.
    for (int i = 0, next = GetVertex(0, x, y, &z, pathEnd); next != -1;
         i = next, next = GetVertex(i, x, y, &z, pathEnd)) {
        double nx = x, ny = y, nz = z;
        if (fn(x, y, z, &nx, &ny, &nz, 0))
            SetVertex(i, pathEnd, nx, ny, nz);
    }
    return -1;
}

// A kind already present keeps its wrapper, so pointers given out by StaticWrapper stay valid, and
// the new one is destroyed. A rebound wrapper must not be null: RebindStaticWrapper calls it
// unchecked.
void ShareStaticWrapper(int typeCode, std::unique_ptr<cEnt> wrapper, bool rebound)
{
    entity_detail::Shared().byCode.try_emplace(typeCode, entity_detail::SharedWrapper{std::move(wrapper), rebound});
}

// The copy returned keeps its handle when a later call moves the shared wrappers to another
// entity.
cEnt RebindStaticWrapper(KxHandle handle)
{
    auto& shared = entity_detail::Shared();
    shared.plain.SetHandle(handle);
    const auto it = shared.byCode.find(EntityTypeOf(handle));
    if (it != shared.byCode.end() && it->second.rebound)
        it->second.wrapper->SetHandle(handle);
    return shared.plain;
}

// The pointer stays owned by the shared set and must not be deleted. Its handle is whichever was
// set last, so rebind before reading.
cEnt* StaticWrapper(int typeCode)
{
    const auto& byCode = entity_detail::Shared().byCode;
    const auto it = byCode.find(typeCode);
    return it == byCode.end() ? nullptr : it->second.wrapper.get();
}
