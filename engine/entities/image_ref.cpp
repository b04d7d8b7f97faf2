/*
 * Places an image of the drawing as a rectangle given by one corner, a width, a height and a
 * rotation about that corner. Centre, grips and scales are not stored but worked out from these
 * fields on each call. Setters change a field and report it through SetterDone, and grip drags are
 * built from those setters; moving, scaling, rotating and mirroring write the fields directly and
 * notify once at the end. The image is held by pointer: a clone shares it, and Relink exchanges it
 * for the image of the same name in another drawing.
 */
#include "entities/image_ref.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/grip.h"
#include "database/image.h"
#include "database/image_table.h"
#include "database/snap_query.h"
#include "entities/entity_creation.h"
#include "foundation/error_box.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_transform.h"
#include "foundation/lang_tables.h"
#include "foundation/property_ids.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace kx {

namespace image_ref_detail {

// An absolute difference in drawing units per pixel, not a ratio of the two scales.
constexpr double kUniformTolerance = 0.0001;
// The length only has to be other than 0, as the point it gives serves for a direction.
constexpr double kMirrorReach = 100;
constexpr double kQuarterTurn = std::numbers::pi / 2;

// The layout of the buffer that GetGeomSnapshot fills and SetGeomSnapshot reads back. Image,
// border and shadow are not part of it.
struct Snapshot {
    double x, y, width, height, rotation;
};

// Distance from the point to the infinite line through an edge.
double DistanceToEdge(const CGePoint& point, const CGePoint& from, const CGePoint& to)
{
    // Because the line has no ends, a drag beyond the edge's corners still measures straight
    // across to the edge.
    return DistancePointToLine(CGeLine(from, to), point);
}

} // namespace image_ref_detail

KxDbImageRef::KxDbImageRef(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntImageRef, objectId) {}

// Returns null without a target or when no new reference could be made. The copy points to the
// same image as this one, and its fields are set directly, with no change reported for each.
KxDbEntity* KxDbImageRef::Clone(KxDbBlock* target)
{
    KxDbImageRef* copy = target ? NewImageRef(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->image_ = image_;
    copy->position = position;
    copy->width = width;
    copy->height = height;
    copy->rotation = rotation;
    copy->border = border;
    copy->shadow = shadow;
    return copy;
}

void KxDbImageRef::Relink(KxDbDrawing& /*source*/, KxDbDrawing& target)
{
    if (!image_)
        return;
    const KxDbImage& source = *image_;
    // The name alone decides: an image of that name already in the target is used as it is, and
    // content is copied only into a newly added one. If none can be added, the reference is left
    // without an image.
    auto* same = static_cast<KxDbImage*>(target.Images().FindByName(source.Name()));
    if (!same) {
        same = target.Images().AddCopy(source.Name());
        if (same)
            KxDbImage::CopyFrom(*same, source);
    }
    image_ = same;
}

bool KxDbImageRef::ResolveReferences()
{
    if (!imageMissing_)
        return true;
    // The loader asks in drawing order: the first reference to a lost image warns for all of them.
    if (FirstWithMissingImage() == this)
        ShowWarningBox(std::u16string(GetLangText(u"IMAGE_REF_MISSING")));
    // Each reference with a missing image returns false, also those that left the warning to the
    // first one.
    return false;
}

// Walks the blocks and their entities in order and returns the first reference marked as missing.
// Without a drawing, or when the walk finds none, it returns this reference, so that the caller's
// comparison holds and the warning is still shown.
const KxDbImageRef* KxDbImageRef::FirstWithMissingImage() const
{
    const KxDbDrawing* drawing = GetDrawing();
    if (!drawing)
        return this;
    for (KxDbBlock* block = drawing->Blocks().FirstBlock(); block; block = block->NextBlock())
        for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity())
            if (entity->TypeCode() == kEntImageRef && static_cast<const KxDbImageRef*>(entity)->imageMissing_)
                return static_cast<const KxDbImageRef*>(entity);
    return this;
}

// ---- Derived values. ----

int KxDbImageRef::GetPixelWidth() const
{
    return image_ ? image_->Width() : 0;
}

int KxDbImageRef::GetPixelHeight() const
{
    return image_ ? image_->Height() : 0;
}

double KxDbImageRef::GetScaleX() const
{
    const int pixels = GetPixelWidth();
    // The scale is in drawing units per pixel: a width of 6 over 300 pixels gives 0.02. Without an
    // image the pixel count is 0, and the test avoids the division.
    return pixels != 0 ? width / pixels : 0;
}

double KxDbImageRef::GetScaleY() const
{
    const int pixels = GetPixelHeight();
    return pixels != 0 ? height / pixels : 0;
}

bool KxDbImageRef::IsUniformScale() const
{
    // A reference without an image has 0 for both scales and so counts as uniform.
    return std::fabs(GetScaleX() - GetScaleY()) < image_ref_detail::kUniformTolerance;
}

// Takes the size from the loaded picture, where GetPixelWidth and GetPixelHeight ask the image.
// The scale setters use this one, so they refuse while no picture is loaded. On false both numbers
// are left untouched.
bool KxDbImageRef::LoadedPixels(int& pixelWidth, int& pixelHeight) const
{
    const CVyDib* picture = image_ ? image_->Picture() : nullptr;
    if (!picture)
        return false;
    pixelWidth = picture->Width();
    pixelHeight = picture->Height();
    return true;
}

CGePoint KxDbImageRef::GetCenter() const
{
    // The centre is found as if the image were upright and then turned about the corner. With the
    // corner at (10, 10), size 4 by 2 and a quarter turn, (12, 11) becomes (9, 12).
    CGePoint centre(position.x + width / 2, position.y + height / 2);
    RotatePoint(centre, position, rotation);
    return centre;
}

// The order is fixed, because MoveGrip picks edges by index: from the position corner up the left
// side, along the top, down the right side and back along the bottom, with the centre last. Even
// numbers below 8 are corners and odd ones are edge middles. Left and top refer to the image
// before its rotation.
std::array<CGePoint, KxDbImageRef::kGripCount> KxDbImageRef::GetGripPoints() const
{
    const double x = position.x, y = position.y, w = width, h = height;
    std::array<CGePoint, kGripCount> points = {{{x, y},
                                                {x, y + h / 2},
                                                {x, y + h},
                                                {x + w / 2, y + h},
                                                {x + w, y + h},
                                                {x + w, y + h / 2},
                                                {x + w, y},
                                                {x + w / 2, y},
                                                {x + w / 2, y + h / 2}}};
    for (CGePoint& point : points)
        RotatePoint(point, position, rotation);
    return points;
}

// ---- Setters. ----

void KxDbImageRef::SetterDone(int propertyId)
{
    // The refresh flag is set before the change is reported, so whatever reacts to the report
    // finds it already set.
    SetFlagBits(kEntFlagRefresh, true);
    Changed(propertyId);
}

void KxDbImageRef::SetImage(KxDbImage* image)
{
    image_ = image;
    // Setting an image ends the missing state, so ResolveReferences no longer warns for this
    // reference.
    imageMissing_ = false;
    SetterDone(kxPropImageRefImage);
}

bool KxDbImageRef::SetImageByName(std::u16string_view name)
{
    KxDbDrawing* drawing = GetDrawing();
    auto* image = drawing ? static_cast<KxDbImage*>(drawing->Images().FindByName(name)) : nullptr;
    // An unknown name, or a reference outside a drawing, leaves the present image in place.
    if (!image)
        return false;
    SetImage(image);
    return true;
}

void KxDbImageRef::SetPosition(const CGePoint& point)
{
    position = point;
    SetterDone(kPropImageRefPosition);
}

void KxDbImageRef::SetX(double x)
{
    position.x = x;
    SetterDone(kxPropImageRefX);
}

void KxDbImageRef::SetY(double y)
{
    position.y = y;
    SetterDone(kxPropImageRefY);
}

void KxDbImageRef::SetCenter(const CGePoint& point)
{
    // The reverse of GetCenter: the upright corner is laid out around the wanted centre and turned
    // about it. For the centre (9, 12), size 4 by 2 and a quarter turn, (7, 11) becomes (10, 10),
    // the corner GetCenter's example started from.
    CGePoint corner(point.x - width / 2, point.y - height / 2);
    RotatePoint(corner, point, rotation);
    position = corner;
    SetterDone(kPropImageRefPosition);
}

void KxDbImageRef::SetCenterX(double x)
{
    // The whole centre is read first because the corner depends on both coordinates; on a rotated
    // image the centre's other coordinate could not be kept by changing one field.
    const CGePoint centre = GetCenter();
    SetCenter({x, centre.y});
}

void KxDbImageRef::SetCenterY(double y)
{
    const CGePoint centre = GetCenter();
    SetCenter({centre.x, y});
}

bool KxDbImageRef::SetWidth(double value)
{
    // Written this way round so that an undefined number is refused along with negative ones; 0 is
    // allowed.
    if (!(value >= 0))
        return false;
    width = value;
    SetterDone(kxPropImageRefWidth);
    return true;
}

bool KxDbImageRef::SetHeight(double value)
{
    if (!(value >= 0))
        return false;
    height = value;
    SetterDone(kxPropImageRefHeight);
    return true;
}

bool KxDbImageRef::SetScale(double scale)
{
    int pixelWidth = 0, pixelHeight = 0;
    if (!LoadedPixels(pixelWidth, pixelHeight))
        return false;
    // Both sides follow from the same factor, so the picture's own proportions return even if the
    // image was stretched: 0.02 with 300 by 200 pixels gives 6 by 4.
    width = scale * pixelWidth;
    height = scale * pixelHeight;
    SetterDone(kxPropImageRefScale);
    return true;
}

bool KxDbImageRef::SetScaleX(double scale)
{
    int pixelWidth = 0, pixelHeight = 0;
    if (!LoadedPixels(pixelWidth, pixelHeight))
        return false;
    width = scale * pixelWidth;
    SetterDone(kxPropImageRefScaleX);
    return true;
}

bool KxDbImageRef::SetScaleY(double scale)
{
    int pixelWidth = 0, pixelHeight = 0;
    if (!LoadedPixels(pixelWidth, pixelHeight))
        return false;
    height = scale * pixelHeight;
    SetterDone(kxPropImageRefScaleY);
    return true;
}

void KxDbImageRef::SetAngle(double value)
{
    rotation = NormalizeAngle(value);
    SetterDone(kxPropImageRefAngle);
}

void KxDbImageRef::SetBorder(bool on)
{
    border = on ? 1 : 0;
    // The shadow is cleared whether the border is switched on or off.
    shadow = 0;
    SetterDone(kxPropImageRefBorder);
}

// ---- Snap, grips, transforms and snapshots. ----

bool KxDbImageRef::HitTest(KxSnapQuery& query)
{
    // Only the corner that serves as insertion point is offered for snapping, not the other grips.
    return query.TakeInsertion(position);
}

bool KxDbImageRef::GetGrip(int index, KxGrip& grip)
{
    if (index < 0 || index >= kGripCount)
        return false;
    grip.SetPoint(kGripPoint, GetGripPoints()[size_t(index)]);
    return true;
}

bool KxDbImageRef::MoveGrip(int index, const CGePoint& q, double /*angle*/, bool /*final*/)
{
    using namespace image_ref_detail;
    if (index < 0 || index >= kGripCount)
        return false;
    // The grips are taken once, before any setter runs. The edges and corners that must stay in
    // place are measured from these old points while width, height and position change.
    const std::array<CGePoint, kGripCount> g = GetGripPoints();
    const double a = rotation;
    // The position that keeps the right edge (G4-G6) or the top edge (G2-G4) in place.
    const auto keepRight = [&] {
        // Steps back from the old lower right corner by the present width, so it must run after
        // SetWidth. With the corner at 0, width 4 and the left grip dragged to 1, the width
        // becomes 3 and the corner 4 - 3 = 1.
        CGePoint corner;
        GetPolarPoint(g[6], a, -width, corner);
        SetPosition(corner);
    };
    const auto keepTop = [&] {
        // Steps down from the old upper left corner by the present height, so the new height must
        // be set first.
        CGePoint corner;
        GetPolarPoint(g[2], a - kQuarterTurn, height, corner);
        SetPosition(corner);
    };
    // A corner drag keeps the aspect: the side that would grow the less follows the other.
    const auto resize = [&](double w1, double h1) {
        // The ratio is taken before the setters change the sides. For 4 by 2 it is 0.5: a drag to
        // 6 by 2.5 gives 6 by 3, and one to 6 by 4 gives 8 by 4. When either side is 0 there is no
        // ratio to keep and nothing is resized.
        const double r = width != 0 ? height / width : 0;
        if (w1 != 0 && h1 / w1 < r) {
            SetHeight(w1 * r);
            SetWidth(w1);
        } else if (r != 0) {
            SetWidth(h1 / r);
            SetHeight(h1);
        }
    };
    switch (index) {
    case 0:
        SetPosition(q);
        break;
    case 1:
        SetWidth(DistanceToEdge(q, g[4], g[6]));
        keepRight();
        break;
    case 2:
        // Width is measured to the right edge and height to the bottom edge, the two that stay.
        // The corner lies on the bottom edge, so only its place along that edge needs correcting.
        resize(DistanceToEdge(q, g[4], g[6]), DistanceToEdge(q, g[6], g[0]));
        keepRight();
        break;
    case 3:
        // For the top, upper right and right grips the position corner lies on the edges that
        // stay, so no correction follows.
        SetHeight(DistanceToEdge(q, g[6], g[0]));
        break;
    case 4:
        resize(DistanceToEdge(q, g[0], g[2]), DistanceToEdge(q, g[6], g[0]));
        break;
    case 5:
        SetWidth(DistanceToEdge(q, g[0], g[2]));
        break;
    case 6:
        // Here the left and top edges stay, so the height is measured from the top and the corner
        // then moves down along the left edge.
        resize(DistanceToEdge(q, g[0], g[2]), DistanceToEdge(q, g[2], g[4]));
        keepTop();
        break;
    case 7:
        SetHeight(DistanceToEdge(q, g[2], g[4]));
        keepTop();
        break;
    default:
        // The centre grip moves the image by the distance from the old centre to the new point;
        // size and rotation stay.
        SetPosition({position.x + q.x - g[8].x, position.y + q.y - g[8].y});
        break;
    }
    return true;
}

void KxDbImageRef::Move(const CGePoint& displacement)
{
    MovePoint(position, displacement.x, displacement.y);
    NotifyChanged(false, 0);
}

void KxDbImageRef::Scale(const CGePoint* base, double factorX, double factorY)
{
    // A null base stands for a default CGePoint; Rotate treats it the same way.
    ScalePoint(position, base ? *base : CGePoint(), factorX, factorY);
    width *= factorX;
    height *= factorY;
    NotifyChanged(false, 0);
}

void KxDbImageRef::Rotate(const CGePoint* base, double angle)
{
    // The corner and the angle both turn by the same amount, and the rest of the rectangle follows
    // because it is worked out from them.
    rotation = NormalizeAngle(rotation + angle);
    RotatePoint(position, base ? *base : CGePoint(), angle);
    NotifyChanged(false, 0);
}

void KxDbImageRef::Mirror(const CGeLine& axis)
{
    // The second point has to be found before the position is mirrored, since it is laid out from
    // the old corner and rotation.
    CGePoint along;
    GetPolarPoint(position, rotation, image_ref_detail::kMirrorReach, along);
    MirrorPoint(position, axis);
    MirrorPoint(along, axis);
    rotation = AngleFromPoints(along, position);
    NotifyChanged(false, 0);
}

// The caller's buffer must have room for the five doubles of Snapshot. Copying bytes puts no
// demand on the buffer's alignment.
void KxDbImageRef::GetGeomSnapshot(void* buffer) const
{
    const image_ref_detail::Snapshot snapshot{position.x, position.y, width, height, rotation};
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

void KxDbImageRef::SetGeomSnapshot(const void* buffer)
{
    // Puts the fields back without setters, so neither SetterDone nor NotifyChanged is called; a
    // caller that needs the change reported has to do it. The buffer must have been filled by
    // GetGeomSnapshot, as nothing in it is checked.
    image_ref_detail::Snapshot snapshot;
    std::memcpy(&snapshot, buffer, sizeof snapshot);
    position.Set(snapshot.x, snapshot.y);
    width = snapshot.width;
    height = snapshot.height;
    rotation = snapshot.rotation;
}

} // namespace kx
