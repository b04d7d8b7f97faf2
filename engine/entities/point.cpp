#include "entities/point.h"

#include "database/block.h"
#include "database/drawing.h"
#include "database/grip.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/record_fields.h"
#include "database/snap_query.h"
#include "entities/entity_creation.h"
#include "entities/entity_rows.h"
#include "foundation/engine_options.h"
#include "foundation/ge_transform.h"
#include "foundation/number_format.h"
#include "foundation/property_cells.h"
#include "foundation/vy_stream.h"

#include <cstring>
#include <iterator>

namespace kx {

namespace point_detail {

constexpr int kFirstVersionWithCurrentLayout = 41;
constexpr int kLastVersionWithOldElevation = 53;
constexpr size_t kOldLabelCapacity = 255;
constexpr int kSizePrecision = 5;
// The byte of the flags word that holds the override.
constexpr uint32_t kOverrideByte = 0xFF000000;

// The rows that are greyed unless the point has its own style carry kOwnStyleRow.
constexpr int kOwnStyleRow = kPropLocked;

constexpr KxEntityRow kRows[] = {
    {0, kPropKindHeader, 0, u"PROP_PNT"},
    {kPropPointX, kPropKindText, 0, u"PROP_PNT_X"},
    {kPropPointY, kPropKindText, 0, u"PROP_PNT_Y"},
    {kPropEntZ, kPropKindText, 0, u"PROP_PNT_Z"},
    {kPropPointStyleOverride, kPropKindSwitch, 0, u"PROP_PNT_STYLEOVER"},
    {kPropPointSize, kPropKindText, kOwnStyleRow, u"PROP_PNT_SIZE"},
    {kPropPointMode, kPropKindChoice, kOwnStyleRow, u"PROP_PNT_MODE"},
    {kPropPointCircle, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_CIRCLE"},
    {kPropPointSquare, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_SQUARE"},
    {kPropPointRhomb, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_RHOMB"},
    {kPropEntFilled, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_FILLED"},
    {kPropEntBorder, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_BORDER"},
    {kPropEntBorderColor, kPropKindChoice, kOwnStyleRow, u"PROP_ENT_BCOLOR"},
};

constexpr int kMarks = 5;

std::u16string Decimal(long long value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace point_detail

KxDbPoint::KxDbPoint(KxDbBlock* block, uint64_t id) : KxDbEntity(block, kEntPoint, id)
{
    if (const KxDbDrawing* drawing = GetDrawing()) {
        mode_ = uint32_t(drawing->units.pointMode);
        size_ = drawing->units.pointSize;
    } else {
        mode_ = uint32_t(CurrentOptions().units.pointMode);
        size_ = CurrentOptions().units.pointSize;
    }
}

bool KxDbPoint::Write(CVyStream& stream)
{
    stream.WriteFloat8(position_.x, "X");
    stream.WriteFloat8(position_.y, "Y");
    if (HasOwnStyle()) {
        stream.WriteFloat8(size_, "Point Size");
        stream.WriteInt2(int16_t(mode_ & 0xFFFF), "Point Mode");
    }
    return !stream.Failed();
}

bool KxDbPoint::Read(CVyStream& stream)
{
    using namespace point_detail;
    const int version = stream.FileVersion();
    if (version >= kFirstVersionWithCurrentLayout) {
        position_.x = stream.ReadFloat8();
        position_.y = stream.ReadFloat8();
        if (version <= kLastVersionWithOldElevation)
            SetZ(stream.ReadFloat8());
        if (HasOwnStyle()) {
            size_ = stream.ReadFloat8();
            mode_ = uint32_t(int32_t(stream.ReadInt2()));
        }
        return !stream.Failed();
    }
    // The old layout: an identifier, the position and elevation, four reals and a label, of which
    // only the position and the elevation are kept.
    ReadRecordId(stream);
    position_.x = stream.ReadFloat8();
    position_.y = stream.ReadFloat8();
    SetZ(stream.ReadFloat8());
    for (int i = 0; i < 4; ++i)
        stream.ReadFloat8();
    char16_t label[kOldLabelCapacity];
    stream.ReadText(label, kOldLabelCapacity);
    return !stream.Failed();
}

KxDbEntity* KxDbPoint::Clone(KxDbBlock* target)
{
    KxDbPoint* copy = target ? NewPoint(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->position_ = position_;
    copy->mode_ = mode_;
    copy->size_ = size_;
    return copy;
}

int KxDbPoint::GetSubCount() const
{
    return int(std::size(point_detail::kRows));
}

bool KxDbPoint::ListProps(int row, KxPropDesc& descriptor) const
{
    if (row < 0 || row >= GetSubCount())
        return false;
    const KxEntityRow& entry = point_detail::kRows[row];
    FillEntityRow(*this, entry, HasOwnStyle() ? 0 : entry.switches, descriptor);
    if (entry.propertyId == kPropPointMode)
        for (int mark = 0; mark < point_detail::kMarks; ++mark)
            descriptor.AddChoice(mark);
    return true;
}

bool KxDbPoint::GetPropText(int propertyId, std::u16string& text) const
{
    const KxDbDrawing* drawing = GetDrawing();
    switch (propertyId) {
    case kPropPointCircle:
        text = FlagText(mode_ & kPointCircle);
        return true;
    case kPropPointSquare:
        text = FlagText(mode_ & kPointSquare);
        return true;
    case kPropPointRhomb:
        text = FlagText(mode_ & kPointRhomb);
        return true;
    case kPropEntFilled:
        text = FlagText(mode_ & kPointFilled);
        return true;
    case kPropEntBorder:
        text = FlagText(HasFlag(kEntFlagBorder));
        return true;
    case kPropEntBorderColor:
        text = BorderColorIndexText(*this);
        return true;
    case kPropEntZ:
        text = FormatDistance(Z(), drawing);
        return true;
    case kPropPointX:
        text = FormatDistance(position_.x, drawing);
        return true;
    case kPropPointY:
        text = FormatDistance(position_.y, drawing);
        return true;
    case kPropPointStyleOverride:
        text = FlagText(HasOwnStyle());
        return true;
    case kPropPointSize:
        text = FormatReal(size_, point_detail::kSizePrecision);
        return true;
    case kPropPointMode:
        text = point_detail::Decimal(mode_ & kPointMarkMask);
        return true;
    default:
        return false;
    }
}

bool KxDbPoint::SetPropText(int propertyId, std::u16string_view text)
{
    switch (propertyId) {
    case kPropPointCircle:
        SetCircle(TypedInt(text) != 0);
        return true;
    case kPropPointSquare:
        SetSquare(TypedInt(text) != 0);
        return true;
    case kPropPointRhomb:
        SetRhomb(TypedInt(text) != 0);
        return true;
    case kPropEntFilled:
        SetFilled(TypedInt(text) != 0);
        return true;
    case kPropEntBorder:
        SetBorder(TypedInt(text) != 0);
        return true;
    case kPropEntBorderColor:
        SetBorderColorByIndex(*this, text);
        return true;
    case kPropEntZ:
        SetZ(TypedReal(text));
        return true;
    case kPropPointX:
        SetX(TypedReal(text));
        return true;
    case kPropPointY:
        SetY(TypedReal(text));
        return true;
    case kPropPointStyleOverride:
        SetOwnStyleFlag(TypedInt(text) != 0);
        return true;
    case kPropPointSize:
        SetSize(TypedReal(text));
        return true;
    case kPropPointMode:
        SetShape(TypedInt(text));
        return true;
    default:
        return false;
    }
}

bool KxDbPoint::HitTest(KxSnapQuery& query)
{
    if (!(query.modes & kSnapNode))
        return false;
    query.kind = kSnapNode;
    query.result = position_;
    query.distance = query.point.DistanceTo(position_);
    return true;
}

void KxDbPoint::GetGeomSnapshot(void* buffer) const
{
    std::memcpy(buffer, &position_, sizeof position_);
}

void KxDbPoint::SetGeomSnapshot(const void* buffer)
{
    std::memcpy(&position_, buffer, sizeof position_);
}

bool KxDbPoint::GetGrip(int index, KxGrip& grip)
{
    if (index != 0)
        return false;
    grip.SetPoint(kGripPoint, position_);
    return true;
}

bool KxDbPoint::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    if (index != 0)
        return false;
    SetPosition(point);
    return true;
}

void KxDbPoint::Move(const CGePoint& displacement)
{
    MovePoint(position_, displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbPoint::Scale(const CGePoint* base, double factorX, double factorY)
{
    ScalePoint(position_, base ? *base : CGePoint(), factorX, factorY);
    GeometryChanged();
}

void KxDbPoint::Rotate(const CGePoint* base, double angle)
{
    RotatePoint(position_, base ? *base : CGePoint(), angle);
    GeometryChanged();
}

void KxDbPoint::Mirror(const CGeLine& axis)
{
    MirrorPoint(position_, axis);
    GeometryChanged();
}

void KxDbPoint::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    Move(displacement);
}

void KxDbPoint::SetPosition(const CGePoint& point)
{
    position_ = point;
    Changed(kPropPointPosition);
}

void KxDbPoint::SetX(double value)
{
    position_.x = value;
    Changed(kPropPointX);
}

void KxDbPoint::SetY(double value)
{
    position_.y = value;
    Changed(kPropPointY);
}

void KxDbPoint::SetStyleOverride(double size, uint32_t mode)
{
    size_ = size;
    mode_ = mode;
    SetOwnStyleFlag(true);
    Changed(kPropPointStyleOverride);
}

void KxDbPoint::SetSize(double value)
{
    size_ = value;
    Changed(kPropPointSize);
}

void KxDbPoint::SetMode(uint32_t mode)
{
    mode_ = mode;
    Changed(kPropPointMode);
}

void KxDbPoint::SetShape(int mark)
{
    mode_ = (mode_ & ~kPointMarkMask) | (uint32_t(mark) & kPointMarkMask);
    Changed(kPropPointMode);
}

void KxDbPoint::SetCircle(bool on)
{
    SetModeBit(kPointCircle, on);
}

void KxDbPoint::SetSquare(bool on)
{
    SetModeBit(kPointSquare, on);
}

void KxDbPoint::SetRhomb(bool on)
{
    SetModeBit(kPointRhomb, on);
}

void KxDbPoint::SetFilled(bool on)
{
    SetModeBit(kPointFilled, on);
}

void KxDbPoint::SetModeBit(uint32_t bit, bool on)
{
    mode_ = on ? mode_ | bit : mode_ & ~bit;
    Changed(kPropPointMode);
}

void KxDbPoint::SetOwnStyleFlag(bool on)
{
    SetFlags((Flags() & ~point_detail::kOverrideByte) | (on ? kEntFlagPointOwnStyle : 0));
}

bool KxDbPoint::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropPointX:
        cells.floatValue = position_.x;
        return true;
    case kPropPointY:
        cells.floatValue = position_.y;
        return true;
    case kPropPointStyleOverride:
        cells.boolValue = HasOwnStyle();
        return true;
    case kPropPointSize:
        cells.floatValue = size_;
        return true;
    case kPropPointMode:
        cells.intValue = int32_t(mode_);
        return true;
    case kPropPointBorder:
        cells.boolValue = HasFlag(kEntFlagBorder);
        return true;
    default:
        return false;
    }
}

bool KxDbPoint::PutPropValue(int propertyId)
{
    const PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropPointX:
        SetX(cells.floatValue);
        return true;
    case kPropPointY:
        SetY(cells.floatValue);
        return true;
    case kPropPointStyleOverride:
        SetOwnStyleFlag(cells.boolValue);
        return true;
    case kPropPointSize:
        SetSize(cells.floatValue);
        return true;
    case kPropPointMode:
        SetMode(uint32_t(cells.intValue));
        return true;
    case kPropPointBorder:
        SetBorder(cells.boolValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
