// The leader: its geometry, setters, grips, copies and transforms.
#include "entities/leader.h"

#include "database/dim_style.h"
#include "database/grip.h"
#include "database/sel_set.h"
#include "database/text_style.h"
#include "entities/entity_creation.h"
#include "entities/text_shared.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kx {

namespace leader_detail {

// What the undo snapshot keeps of the geometry.
struct Snapshot {
    // Copied byte by byte, so the members must stay trivially copyable, and their order must match
    // the initialiser in GetGeomSnapshot.
    CGePoint origin, knee, landingEnd, textPoint;
    double landingDistance, arrowDirection;
};
// The caller's buffer has this fixed size; a member too many stops the build instead of
// overrunning it.
static_assert(sizeof(Snapshot) <= KxDbEntity::kGeomSnapshotBytes);

// These numbers index the point array in GetGrip, so both must keep the same order.
enum : int { kOriginGrip = 0, kKneeGrip = 1, kTextGrip = 2 };

// Where the block is anchored and how its lines are justified: always on the middle row, so the
// block stays centred on the text point whatever the alignment.
constexpr uint8_t kAttachmentFor[] = {4, 3, 5};

// The text origin's offset from the text point in block widths: the left, the middle or the right.
double AnchorShare(int alignment)
{
    // With the text point at x 100 and a block 20 wide, the text origin lies at 90 for left, 110
    // for right and 100 for centre.
    return alignment == KxDbLeader::kLeft ? -0.5 : alignment == KxDbLeader::kRight ? 0.5 : 0;
}

} // namespace leader_detail

// For origin (0, 0), text point (100, 50), a 20 × 10 block, gap 2 and distance 5, the half sizes
// are 12 and 7. The landing then ends at (88, 50) with its knee at (83, 50); with the corner flag
// both drop to y 43. With the vertical flag alone they are (100, 43) and (100, 38).
KxLeaderLanding LeaderLanding(const CGePoint& origin, const CGePoint& textPoint, double landingDistance, double width,
                              double height, double gap, uint32_t flags)
{
    // Both points start at the text point, so without the corner flag the coordinate across the
    // run stays on the text's middle.
    KxLeaderLanding landing{textPoint, textPoint};
    const bool vertical = (flags & kLeaderVertical) != 0;
    const bool corner = (flags & kLeaderCorner) != 0;
    // Across the landing's run: the side of the text facing the origin, by its half size and the gap.
    const double halfX = width / 2 + gap, halfY = height / 2 + gap;
    // An origin level with the text point counts as lying to its left, or below it;
    // SetLandingFromPoint makes the same choice and must stay in step.
    const double sideX = origin.x <= textPoint.x ? -1 : 1;
    const double sideY = origin.y <= textPoint.y ? -1 : 1;
    if (!vertical) {
        landing.end.x = textPoint.x + sideX * halfX;
        landing.knee.x = landing.end.x + sideX * landingDistance;
        if (corner)
            landing.end.y = landing.knee.y = textPoint.y + sideY * halfY;
    } else {
        landing.end.y = textPoint.y + sideY * halfY;
        landing.knee.y = landing.end.y + sideY * landingDistance;
        if (corner)
            landing.end.x = landing.knee.x = textPoint.x + sideX * halfX;
    }
    return landing;
}

KxDbLeader::KxDbLeader(KxDbBlock* block, uint64_t objectId) : KxDbDim(block, kEntLeader, objectId)
{
    text.Init();
}

void KxDbLeader::ChangedGeometry(int propertyId)
{
    MarkRefresh();
    Changed(propertyId);
}

// An empty text needs no clearance. A negative style gap counts by its size.
double KxDbLeader::TextGap() const
{
    return text.Text().empty() ? 0 : std::fabs(StyleValues().textGap);
}

// Derives the knee, landing end, arrow direction and text origin from the origin, text point,
// landing distance and alignment, so whatever those four derived members held before is
// overwritten.
void KxDbLeader::UpdateGeometry()
{
    using namespace leader_detail;
    // An alignment out of range falls back to the centre, which keeps the index into
    // kAttachmentFor inside the array.
    const int alignment = alignment_ >= kCentre && alignment_ <= kRight ? alignment_ : kCentre;
    // The landing needs the block's size, which the layout gives: a changed width takes one more pass.
    for (int pass = 0; pass < 2; ++pass) {
        // Kept from before the layout so it can be compared afterwards. If it was 0 and the layout
        // gives 40, the landing was placed for 0 and the second pass places it for 40; the loop
        // ends there in any case.
        const double width = text.ActualWidth();
        const KxLeaderLanding landing =
            LeaderLanding(origin, textPoint, landingDistance_, width, text.TotalHeight(), TextGap(), dimFlags_);
        knee_ = landing.knee;
        landingEnd_ = landing.end;
        // The direction runs from the origin towards the knee, so the knee must be set first;
        // LeaderLine steps along it.
        arrowDirection_ = AngleFromPoints(knee_, origin);
        cosine = std::cos(text.rotation);
        sine = std::sin(text.rotation);
        text.height = TextHeight();
        text.attachment = kAttachmentFor[alignment];
        textOrigin_ = {textPoint.x + AnchorShare(alignment) * width, textPoint.y};
        text.Layout();
        if (text.ActualWidth() == width)
            break;
    }
}

void KxDbLeader::ApplyStyle()
{
    // A leader without a dimension style is left without a text style too.
    text.style = DimStyle() ? DimStyle()->TextStyle() : nullptr;
    MarkRefresh();
}

KxDimPath KxDbLeader::LeaderLine() const
{
    // The line starts behind the arrowhead, its extent away from the origin towards the knee, so
    // it does not run through the arrow.
    CGePoint start;
    GetPolarPoint(origin, arrowDirection_, DimArrowExtent(StyleValues(), KxDimArrow::leader).extent, start);
    KxDimPath line{start, knee_};
    // At distance 0 the knee and the landing end coincide, and a third point would only add a
    // segment of no length.
    if (landingDistance_ > 0)
        line.push_back(landingEnd_);
    return line;
}

KxDimPath KxDbLeader::TextFrame() const
{
    using namespace leader_detail;
    // Each side stands the gap less 0.0001 off the block, so for a text that is not empty it falls
    // just short of the landing end, which uses the full gap.
    const double u = std::fabs(StyleValues().textGap) - 0.0001;
    const double w = text.ActualWidth(), h = text.TotalHeight();
    // The frame is drawn from the block's lower left corner.
    const double left = textOrigin_.x - (AnchorShare(alignment_) + 0.5) * w;
    // The text origin sits on the block's middle row, so half the height leads down to the bottom
    // edge.
    const double bottom = textOrigin_.y - h / 2;
    return {{left - u, bottom - u},
            {left - u, bottom + h + u},
            {left + w + u, bottom + h + u},
            {left + w + u, bottom - u},
            {left - u, bottom - u}};
}

// ---- Setters ----

void KxDbLeader::SetOrigin(const CGePoint& point)
{
    origin = point;
    ChangedGeometry(kPropLeaderOrigin);
}

void KxDbLeader::SetTextPoint(const CGePoint& point)
{
    textPoint = point;
    ChangedGeometry(kPropLeaderTextPoint);
}

bool KxDbLeader::SetLandingDistance(double distance)
{
    // Written as a negation so that a NaN is refused along with negative values.
    if (!(distance >= 0))
        return false;
    landingDistance_ = distance;
    ChangedGeometry(kxPropLeaderLandingDistance);
    return true;
}

void KxDbLeader::SetLandingFromPoint(const CGePoint& point)
{
    // Measures how far the point lies beyond the landing end on the origin's side. With the origin
    // to the left and the end at x 88, a point at 80 gives 8, while one at 95 gives -7 and becomes
    // 0. It relies on landingEnd_ being up to date.
    double beyond = 0;
    if (dimFlags_ & kLeaderVertical)
        beyond = origin.y <= textPoint.y ? landingEnd_.y - point.y : point.y - landingEnd_.y;
    else
        beyond = origin.x <= textPoint.x ? landingEnd_.x - point.x : point.x - landingEnd_.x;
    landingDistance_ = std::max(beyond, 0.0);
    ChangedGeometry(kxPropLeaderLandingDistance);
}

bool KxDbLeader::SetText(std::u16string_view string)
{
    if (!text.SetText(string))
        return false;
    ChangedGeometry(kxPropLeaderText);
    return true;
}

bool KxDbLeader::SetAlignment(int code)
{
    if (code < kCentre || code > kRight)
        return false;
    alignment_ = code;
    ChangedGeometry(kxPropLeaderAlignment);
    return true;
}

void KxDbLeader::SetLandingFlags(int mask)
{
    // Bit 1 stands for the vertical run and bit 2 for the corner, so 3 sets both flags and 0
    // clears both.
    SetDimFlagBits(kLeaderVertical, (mask & 1) != 0);
    SetDimFlagBits(kLeaderCorner, (mask & 2) != 0);
    Changed(kPropLeaderLandingFlags);
}

void KxDbLeader::SetHorizontalLanding(bool on)
{
    SetDimFlagBits(kLeaderVertical, !on);
    ChangedGeometry(kPropLeaderLandingFlags);
}

void KxDbLeader::SetCentreAttachment(bool on)
{
    // The flag has the opposite sense: cleared, the landing meets the middle of the text's side.
    SetDimFlagBits(kLeaderCorner, !on);
    ChangedGeometry(kPropLeaderLandingFlags);
}

// ---- Grips, snapshots and transforms ----

bool KxDbLeader::GetGrip(int index, KxGrip& grip)
{
    using namespace leader_detail;
    const CGePoint points[] = {origin, knee_, textPoint};
    if (index < kOriginGrip || index > kTextGrip)
        return false;
    grip.SetPoint(kGripPoint, points[index]);
    return true;
}

// The knee grip does not put the knee on the point: only the landing distance follows it, and the
// knee stays on its run.
bool KxDbLeader::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    using namespace leader_detail;
    switch (index) {
    case kOriginGrip:
        SetOrigin(point);
        break;
    case kKneeGrip:
        SetLandingFromPoint(point);
        break;
    case kTextGrip:
        SetTextPoint(point);
        break;
    default:
        return false;
    }
    // Brings the knee and landing end up to date at once, so the next drag of the knee measures
    // from the current end.
    UpdateGeometry();
    return true;
}

void KxDbLeader::GetGeomSnapshot(void* buffer) const
{
    const leader_detail::Snapshot snapshot{origin, knee_, landingEnd_, textPoint, landingDistance_, arrowDirection_};
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

// Puts back the derived points as well as the given ones, so the old shape is there without a new
// layout.
void KxDbLeader::SetGeomSnapshot(const void* buffer)
{
    leader_detail::Snapshot snapshot;
    std::memcpy(&snapshot, buffer, sizeof snapshot);
    origin = snapshot.origin;
    knee_ = snapshot.knee;
    landingEnd_ = snapshot.landingEnd;
    textPoint = snapshot.textPoint;
    landingDistance_ = snapshot.landingDistance;
    arrowDirection_ = snapshot.arrowDirection;
    MarkRefresh();
}

// Only the two given points move; the knee and landing end follow when UpdateGeometry derives them
// again.
void KxDbLeader::Move(const CGePoint& displacement)
{
    for (CGePoint* p : {&origin, &textPoint})
        MovePoint(*p, displacement.x, displacement.y);
    MarkRefresh();
    NotifyChanged(false, 0);
}

void KxDbLeader::Scale(const CGePoint* base, double factorX, double factorY)
{
    // Without a base the scaling is about (0, 0).
    const CGePoint centre = base ? *base : CGePoint();
    for (CGePoint* p : {&origin, &textPoint})
        ScalePoint(*p, centre, factorX, factorY);
    // A mirroring factor leaves the landing on the text's far side of the knee, never inside it.
    landingDistance_ *= std::fabs(factorX);
    MarkRefresh();
    NotifyChanged(false, 0);
}

// Turns the two points only: LeaderLanding lays the landing along x or y, so it does not tilt with
// the leader, and the text keeps its own rotation.
void KxDbLeader::Rotate(const CGePoint* base, double angle)
{
    const CGePoint centre = base ? *base : CGePoint();
    for (CGePoint* p : {&origin, &textPoint})
        RotatePoint(*p, centre, angle);
    MarkRefresh();
    NotifyChanged(false, 0);
}

void KxDbLeader::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    bool moved = false;
    // StretchPoint stands before the || so that the second point is still stretched when the first
    // has already moved.
    for (CGePoint* p : {&origin, &textPoint})
        moved = StretchPoint(*this, *p, displacement) || moved;
    if (moved)
        MarkRefresh();
}

// ---- Copies ----

KxDbEntity* KxDbLeader::Clone(KxDbBlock* target)
{
    // A null target or a failed creation gives null, before anything is copied.
    KxDbLeader* copy = target ? NewLeader(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->CopyDimFrom(*this);
    copy->text = text;
    copy->origin = origin;
    copy->knee_ = knee_;
    copy->landingEnd_ = landingEnd_;
    copy->textPoint = textPoint;
    copy->textOrigin_ = textOrigin_;
    copy->landingDistance_ = landingDistance_;
    copy->arrowDirection_ = arrowDirection_;
    copy->alignment_ = alignment_;
    copy->cosine = cosine;
    copy->sine = sine;
    // Comes last because SetText reports a change and marks the copy for refresh, by which time
    // its other members are in place.
    copy->SetText(text.Text());
    return copy;
}

void KxDbLeader::Relink(KxDbDrawing& source, KxDbDrawing& target)
{
    KxDbDim::Relink(source, target);
    // The style pointer belongs to the source drawing and is exchanged for the target's
    // counterpart; a leader without a text style stays without one.
    text.style = text.style ? SameTextStyleIn(target, *text.style) : nullptr;
    MarkRefresh();
}

} // namespace kx
