#include "entities/line.h"

#include "database/block.h"
#include "database/grip.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/sel_set.h"
#include "database/snap_query.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/entity_rows.h"
#include "entities/snap_candidates.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_transform.h"
#include "foundation/property_cells.h"
#include "foundation/vy_stream.h"
#include "platform/ui/input.h"

#include <cstring>
#include <iterator>

namespace kx {

namespace line_detail {

// Files up to this version hold an elevation inside the line record instead of in the common record.
constexpr int kLastVersionWithOldElevation = 53;
constexpr int kFirstVersionWithPointHeights = 59;

constexpr KxEntityRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_LINE"},
    {kPropLineStartX, kPropKindText, 0, u"PROP_LINE_X0"},
    {kPropLineStartY, kPropKindText, 0, u"PROP_LINE_Y0"},
    {kPropLineStartZ, kPropKindText, 0, u"PROP_LINE_Z0"},
    {kPropLineEndX, kPropKindText, 0, u"PROP_LINE_X1"},
    {kPropLineEndY, kPropKindText, 0, u"PROP_LINE_Y1"},
    {kPropLineEndZ, kPropKindText, 0, u"PROP_LINE_Z1"},
    {kPropLineDeltaX, kPropKindText, 0, u"PROP_LINE_DX"},
    {kPropLineDeltaY, kPropKindText, 0, u"PROP_LINE_DY"},
    {kPropLineDeltaZ, kPropKindText, 0, u"PROP_LINE_DZ"},
    {kPropLineLength, kPropKindText, 0, u"PROP_LINE_LEN"},
    {kPropLineAngle, kPropKindText, 0, u"PROP_LINE_ANG"},
};

} // namespace line_detail

KxDbLine::KxDbLine(KxDbBlock* block, uint64_t id) : KxDbEntity(block, kEntLine, id) {}

bool KxDbLine::Write(CVyStream& stream)
{
    stream.WriteFloat8(x1, "Start X");
    stream.WriteFloat8(y1, "Start Y");
    stream.WriteFloat8(x2, "End X");
    stream.WriteFloat8(y2, "End Y");
    stream.WriteFloat8(startZ, "Start Z");
    stream.WriteFloat8(endZ, "End Z");
    return !stream.Failed();
}

bool KxDbLine::Read(CVyStream& stream)
{
    using namespace line_detail;
    const int version = stream.FileVersion();
    const bool hasOldElevation = version <= kLastVersionWithOldElevation;
    double oldElevation = 0;
    x1 = stream.ReadFloat8();
    y1 = stream.ReadFloat8();
    if (hasOldElevation)
        oldElevation = stream.ReadFloat8();
    x2 = stream.ReadFloat8();
    y2 = stream.ReadFloat8();
    if (hasOldElevation)
        oldElevation = stream.ReadFloat8();
    if (version >= kFirstVersionWithPointHeights) {
        startZ = stream.ReadFloat8();
        endZ = stream.ReadFloat8();
    }
    // Newer files keep the elevation in the common record, already read: only an old record's own
    // elevation replaces it.
    if (hasOldElevation)
        SetZ(oldElevation);
    return !stream.Failed();
}

KxDbEntity* KxDbLine::Clone(KxDbBlock* target)
{
    KxDbLine* copy = target ? NewLine(*target) : nullptr;
    if (!copy)
        return nullptr;
    static_cast<CGeLine&>(*copy) = *this;
    copy->startZ = startZ;
    copy->endZ = endZ;
    return copy;
}

int KxDbLine::GetSubCount() const
{
    return int(std::size(line_detail::kRows));
}

bool KxDbLine::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxEntityRow& entry = line_detail::kRows[row];
    FillEntityRow(*this, entry, entry.switches, descriptor);
    return true;
}

bool KxDbLine::GetPropText(int propertyId, std::u16string& text) const
{
    const KxDbDrawing* drawing = GetDrawing();
    double value = 0;
    switch (propertyId) {
    case kPropLineAngle:
        text = FormatAngle(kAngleUnitOfDrawing, drawing, true, GetAngle());
        return true;
    case kPropLineStartX:
        value = x1;
        break;
    case kPropLineStartY:
        value = y1;
        break;
    case kPropLineStartZ:
        value = startZ;
        break;
    case kPropLineEndX:
        value = x2;
        break;
    case kPropLineEndY:
        value = y2;
        break;
    case kPropLineEndZ:
        value = endZ;
        break;
    case kPropLineDeltaX:
        value = x2 - x1;
        break;
    case kPropLineDeltaY:
        value = y2 - y1;
        break;
    case kPropLineDeltaZ:
        value = endZ - startZ;
        break;
    case kPropLineLength:
        value = Length();
        break;
    default:
        return false;
    }
    text = FormatDistance(value, drawing);
    return true;
}

bool KxDbLine::SetPropText(int propertyId, std::u16string_view text)
{
    // The length and angle rows move the end point directly, without an announcement.
    if (propertyId == kPropLineAngle) {
        SetAngle(ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, false));
        return true;
    }
    const double value = TypedReal(text);
    switch (propertyId) {
    case kPropLineStartX:
        SetStartX(value);
        return true;
    case kPropLineStartY:
        SetStartY(value);
        return true;
    case kPropLineStartZ:
        SetStartZ(value);
        return true;
    case kPropLineEndX:
        SetEndX(value);
        return true;
    case kPropLineEndY:
        SetEndY(value);
        return true;
    case kPropLineEndZ:
        SetEndZ(value);
        return true;
    case kPropLineDeltaX:
        SetEndX(x1 + value);
        return true;
    case kPropLineDeltaY:
        SetEndY(y1 + value);
        return true;
    case kPropLineDeltaZ:
        SetEndZ(startZ + value);
        return true;
    case kPropLineLength:
        SetLength(value);
        return true;
    default:
        return false;
    }
}

bool KxDbLine::HitTest(KxSnapQuery& query)
{
    SnapCandidates candidates(query);
    const CGePoint start = Start();
    const CGePoint end = End();
    if (query.modes & kSnapEndpoint)
        candidates.Offer(kSnapEndpoint, query.point.DistanceTo(start) < query.point.DistanceTo(end) ? start : end);
    if (query.modes & kSnapMidpoint)
        candidates.Offer(kSnapMidpoint, GetMidPoint());
    if (query.modes & kSnapNearest) {
        CGePoint nearest;
        DistanceToSegment(*this, query.point, &nearest);
        candidates.Offer(kSnapNearest, nearest);
    }
    if (query.modes & kSnapPerpendicular) {
        if (query.hasReference) {
            CGePoint foot;
            double across = 0;
            ProjectPointOnLine(*this, query.reference, &foot, nullptr, &across);
            if (across > 0.0001)
                candidates.Offer(kSnapPerpendicular, foot);
        } else {
            DeferSnap(query, kSnapPerpendicular, this);
        }
    }
    return candidates.Answer(query);
}

void KxDbLine::GetGeomSnapshot(void* buffer) const
{
    const double points[4] = {x1, y1, x2, y2};
    std::memcpy(buffer, points, sizeof points);
}

void KxDbLine::SetGeomSnapshot(const void* buffer)
{
    double points[4];
    std::memcpy(points, buffer, sizeof points);
    *static_cast<CGeLine*>(this) = CGeLine(points[0], points[1], points[2], points[3]);
}

bool KxDbLine::GetGrip(int index, KxGrip& grip)
{
    switch (index) {
    case 0:
        grip.SetPoint(kGripPoint, Start());
        return true;
    case 1:
        grip.SetPoint(kGripPoint, End());
        return true;
    case 2:
        grip.SetPoint(kGripPoint, GetMidPoint());
        return true;
    default:
        return false;
    }
}

bool KxDbLine::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    const bool constrained = platform::IsKeyDown(platform::key::Control);
    CGePoint target = point;
    double along = 0;
    switch (index) {
    case 0:
    case 1:
        if (constrained) {
            ProjectPointOnLine(*this, point, &target, &along, nullptr);
            if (along == 0)
                return true;
        }
        index == 0 ? SetStart(target) : SetEnd(target);
        return true;
    case 2: {
        const CGePoint middle = GetMidPoint();
        if (constrained) {
            CGeLine across = *this;
            across.TurnQuarterAboutMid();
            ProjectPointOnLine(across, point, &target, &along, nullptr);
            if (along == 0)
                return true;
        }
        Move(CGePoint(target.x - middle.x, target.y - middle.y));
        return true;
    }
    default:
        return false;
    }
}

void KxDbLine::Move(const CGePoint& displacement)
{
    CGeLine::Move(displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbLine::Scale(const CGePoint* base, double factorX, double factorY)
{
    CGeLine::Scale(base ? *base : CGePoint(), factorX, factorY);
    GeometryChanged();
}

void KxDbLine::Rotate(const CGePoint* base, double angle)
{
    CGeLine::Rotate(base ? *base : CGePoint(), angle);
    GeometryChanged();
}

void KxDbLine::Mirror(const CGeLine& axis)
{
    CGePoint start = Start();
    CGePoint end = End();
    MirrorPoint(start, axis);
    MirrorPoint(end, axis);
    SetPoints(start, end);
    GeometryChanged();
}

bool KxDbLine::Offset(double distance, int* count, KxDbEntity** made)
{
    const double direction = GetAngle() - kHalfPi;
    CGePoint start = Start();
    CGePoint end = End();
    MovePolar(start, direction, distance);
    MovePolar(end, direction, distance);
    KxDbLine* line = Block() ? NewLine(*Block()) : nullptr;
    if (!line)
        return false;
    line->SetPoints(start, end);
    TakeSourceProperties(*line, *this);
    return AnswerOneMade(*line, count, made);
}

void KxDbLine::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    CGePoint start = Start();
    CGePoint end = End();
    StretchPoint(*this, start, displacement);
    StretchPoint(*this, end, displacement);
    SetPoints(start, end);
}

void KxDbLine::SetStartX(double value)
{
    x1 = value;
    Changed(kPropLineStartX);
}

void KxDbLine::SetStartY(double value)
{
    y1 = value;
    Changed(kPropLineStartY);
}

void KxDbLine::SetStartZ(double value)
{
    startZ = value;
    Changed(kPropLineStartZ);
}

void KxDbLine::SetEndX(double value)
{
    x2 = value;
    Changed(kPropLineEndX);
}

void KxDbLine::SetEndY(double value)
{
    y2 = value;
    Changed(kPropLineEndY);
}

void KxDbLine::SetEndZ(double value)
{
    endZ = value;
    Changed(kPropLineEndZ);
}

void KxDbLine::SetStart(const CGePoint& point)
{
    x1 = point.x;
    y1 = point.y;
    Changed(kPropLineStart);
}

void KxDbLine::SetEnd(const CGePoint& point)
{
    x2 = point.x;
    y2 = point.y;
    Changed(kPropLineEnd);
}

bool KxDbLine::GetPropValue(int propertyId) const
{
    double& cell = ValueCells().floatValue;
    switch (propertyId) {
    case kPropLineStartX:
        cell = x1;
        return true;
    case kPropLineStartY:
        cell = y1;
        return true;
    case kPropLineStartZ:
        cell = startZ;
        return true;
    case kPropLineEndX:
        cell = x2;
        return true;
    case kPropLineEndY:
        cell = y2;
        return true;
    case kPropLineEndZ:
        cell = endZ;
        return true;
    case kPropLineDeltaX:
        cell = x2 - x1;
        return true;
    case kPropLineDeltaY:
        cell = y2 - y1;
        return true;
    case kPropLineDeltaZ:
        cell = endZ - startZ;
        return true;
    case kPropLineAngle:
        cell = GetAngle();
        return true;
    case kPropLineLength:
        cell = Length();
        return true;
    default:
        return false;
    }
}

bool KxDbLine::PutPropValue(int propertyId)
{
    const double value = ValueCells().floatValue;
    switch (propertyId) {
    case kPropLineStartX:
        SetStartX(value);
        return true;
    case kPropLineStartY:
        SetStartY(value);
        return true;
    case kPropLineStartZ:
        SetStartZ(value);
        return true;
    case kPropLineEndX:
        SetEndX(value);
        return true;
    case kPropLineEndY:
        SetEndY(value);
        return true;
    case kPropLineEndZ:
        SetEndZ(value);
        return true;
    case kPropLineAngle:
        SetAngle(value);
        return true;
    case kPropLineLength:
        SetLength(value);
        return true;
    default:
        return false;
    }
}

} // namespace kx
