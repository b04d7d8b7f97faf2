#pragma once
// The program's wrapper over one engine entity: typed accessors, each one engine property call on
// the handle, and the operations each entity kind answers in its own way. A wrapper owns nothing; a
// null or stale handle makes every call answer its "nothing" value.
#include "engine/api/Kadrix.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Converts one point; a non-zero answer asks the caller to write (newX, newY, newZ) back. The last
// argument is always 0. It may carry the state of the conversion under way.
using PointTransformFn =
    std::function<int(double x, double y, double z, double* newX, double* newY, double* newZ, int reserved)>;
// What a conversion makes of the direction at `angle` (radians) from (x, y), whose converted point is
// (nx, ny): the direction's new angle and how lengths along it change, measured over a metre; false
// when fn refuses the point a metre away. On a conformal map every direction there turns and scales
// alike.
struct DirectionChange {
    double angle = 0;
    double scale = 1;
};
bool ConvertDirection(const PointTransformFn& fn, double x, double y, double angle, double nx, double ny,
                      DirectionChange& change);
// The point converted into (nx, ny), with what becomes of the direction at `angle` there; false when fn
// refuses either point.
bool ConvertPlacement(const PointTransformFn& fn, double x, double y, double angle, double& nx, double& ny,
                      DirectionChange& change);

// Lines of text, each with the engine object it stands for.
using TaggedLines = std::vector<std::pair<std::u16string, KxHandle>>;
// Kind codes beyond the engine's: a closed polyline or multiline is its kind plus this.
inline constexpr int kClosedKindOffset = 1000;

class cEnt {
public:
    cEnt() = default;
    explicit cEnt(KxHandle entity) : handle(entity) {}
    virtual ~cEnt() = default;
    cEnt(const cEnt&) = default;
    cEnt& operator=(const cEnt&) = default;

    // ---- What each kind answers in its own way ----
    virtual double Area() { return 0; }
    virtual double Length() { return 0; }
    virtual bool IsClosed() { return false; }
    virtual KxHandle GetTextStyle() { return nullptr; }
    virtual KxHandle GetDimStyle() { return nullptr; }
    virtual KxHandle GetRefBlock() { return nullptr; }
    // A polyline that replaces the entity (the source erased), or the entity itself.
    virtual KxHandle ToPolyline() { return handle; }
    virtual void SetZ(double /*z*/) {}
    virtual int ShiftZ(double /*dz*/) { return 0; }
    // A highlight over the window's picture on its device context (a platform canvas).
    virtual void DrawHighlight(KxHandle /*window*/, KxHandle /*deviceContext*/, int /*colour*/, int /*width*/) {}
    // 1 with the extents; 0 and the outputs untouched for a kind without them.
    virtual int GetExtents(double& /*xmin*/, double& /*ymin*/, double& /*xmax*/, double& /*ymax*/) { return 0; }
    // The defining point i (z only where the kind has one and z is not null); answers the next
    // index, or -1 past the last point or on a handle of another kind.
    virtual int GetVertex(int /*i*/, double& /*x*/, double& /*y*/, double* /*z*/, int& /*pathEnd*/) { return -1; }
    virtual int SetVertex(int /*i*/, int /*pathEnd*/, double /*x*/, double /*y*/, double /*z*/) { return -1; }
    // Moves the entity's points through fn; 0 when its kind cannot follow (a conversion then names it).
    virtual int TransformPoints(PointTransformFn /*fn*/) { return 0; }
    virtual void SplitPaths() {}
    virtual void CopyAttributesFrom(KxHandle source);
    // 1.0 when the other entity matches this one up to the offset (dx, dy); negative codes say why not.
    virtual double MatchWithOffset(KxHandle /*other*/, double& /*dx*/, double& /*dy*/, int /*keepOffset*/,
                                   double /*tolerance*/)
    {
        return -10.0;
    }
    virtual int SameSize(KxHandle /*other*/, double /*tolerance*/) { return -10; }
    virtual void CopyGeometryFrom(KxHandle /*source*/) {}
    virtual int ListAttributes(TaggedLines& /*lines*/) { return 0; }

    // ---- The same for every kind ----
    // Non-zero erases (the engine's erase event may refuse), 0 restores.
    int Erase(int flag);
    KxHandle GetHandle() const { return handle; }
    void SetHandle(KxHandle h) { handle = h; }

    int GetType() const;
    int GetId() const;
    void SetKey(int key);
    std::u16string GetColor() const;
    void SetColor(const std::u16string& colour);
    void SetFillColor(const std::u16string& colour);
    // 1..255 a palette colour, 256 by layer, 0 by block or an RGB colour.
    int GetColorNumber() const;
    int GetColorValue() const;
    void SetColorNumber(int rgb);
    void SetColorRgb(int rgb);
    KxHandle GetLayer() const;
    void SetLayer(KxHandle layer);
    KxHandle GetLinetype() const;
    void SetLinetype(KxHandle linetype);
    int GetLineWeight() const;
    void SetLineWeight(int weight);
    KxHandle GetBlock() const;
    KxHandle GetDrawing() const;
    void SetBorder(bool on);
    void SetFilled(bool on);
    void SetFillAlpha(int alpha);
    bool IsLayerShown() const;
    bool IsExcluded() const;
    void SetExcluded(bool on);
    bool IsErased() const;
    bool IsSelected() const;
    double GetElevation() const;
    void Update();
    void Select(bool on);
    std::u16string GetTypeLabel() const;
    // 1 closed line-like, 2 open line-like, 3 point-like, 4 text, 5 other.
    int GetGeometryClass() const;
    // The insertion point of a point-like or text entity; answers its type code, 0 when it has none.
    int GetInsertion(double& x, double& y, double& z) const;

    std::u16string GetXDataText() const;
    void SetXDataText(const std::u16string& text);
    std::u16string GetXDataValue(const std::u16string& key) const;
    std::u16string SetXDataValue(const std::u16string& key, const std::u16string& value);
    void PutXDataValue(const std::u16string& key, const std::u16string& value);
    std::u16string RemoveXDataValue(const std::u16string& key);
    std::u16string GetNumberedValue(int n) const;
    void SetNumberedValue(int n, const std::u16string& value);
    void RemoveNumberedValue(int n);
    // Attribute value n whole ("=" and U+00FF kept); the empty text when none. Setting an empty
    // value stores nothing.
    std::u16string GetAttributeValue(int n) const;
    // The attribute values 0 to count - 1, the extra data read once for all.
    std::vector<std::u16string> GetAttributeValues(size_t count) const;
    void SetAttributeValue(int n, const std::u16string& text);

protected:
    // The plain walk over the defining points: each goes through fn and, when fn asks, is written
    // back. fn starts from the old point, so a function that sets only x and y keeps z. Answers -1.
    int TransformByWalk(PointTransformFn fn);
    // A live handle of the given type code.
    bool IsOfType(int code) const;

    KxHandle handle = nullptr;
};

int EntityTypeOf(KxHandle handle);
// "2 LIGNE", "1 CONTOUR" (1102)..., "NON DEFINI" for a code without a label.
std::u16string EntityTypeLabel(int typeCode);
int GeometryClassOfType(int typeCode);
KxHandle GetEntityById(KxHandle drawing, int id);

// The shared wrappers, one of every kind that has a class, for reads without allocating; the
// factory makes them (CreateStaticWrappers in entity_factory.h). The wrapper becomes the kind's
// shared one unless the kind has one already; a rebound one follows every RebindStaticWrapper.
void ShareStaticWrapper(int typeCode, std::unique_ptr<cEnt> wrapper, bool rebound);
// The shared plain wrapper and that of the handle's kind take the handle; answers a plain copy.
cEnt RebindStaticWrapper(KxHandle handle);
// The shared wrapper of a kind (null before CreateStaticWrappers or for a kind without a class).
cEnt* StaticWrapper(int typeCode);
