// The hatch's own record fields, after the common entity record. The fill is not stored: it is
// generated again after reading.
#include "entities/hatch.h"

#include "database/record_fields.h"
#include "database/sel_set.h"
#include "foundation/vy_stream.h"

#include <array>
#include <cmath>

namespace kx {

namespace hatch_record_detail {

// ReadFamily takes the fields in exactly this order, with no marks between them, so a change here
// needs the same change there. The dash count comes before the dashes because it is what tells the
// reader how many follow.
void WriteFamily(CVyStream& stream, const KxPatternLine& family)
{
    stream.WriteFloat8(family.angle, "Line angle");
    stream.WriteFloat8(family.x0, "Line x0");
    stream.WriteFloat8(family.y0, "Line y0");
    stream.WriteFloat8(family.dx, "Line dx");
    stream.WriteFloat8(family.dy, "Line dy");
    stream.WriteFloat8(family.totalDashLength, "total dashes length");
    stream.WriteInt2(int16_t(family.dashCount), "Num of dashes in a line");
    for (int k = 0; k < family.dashCount; ++k)
        stream.WriteFloat8(family.dashes[size_t(k)], "Dash length");
}

// A family holds 8 dashes: the dashes of a record past them are read and dropped.
KxPatternLine ReadFamily(CVyStream& stream)
{
    KxPatternLine family;
    family.angle = stream.ReadFloat8();
    family.x0 = stream.ReadFloat8();
    family.y0 = stream.ReadFloat8();
    family.dx = stream.ReadFloat8();
    family.dy = stream.ReadFloat8();
    // The total is taken as stored and not summed again from the dashes.
    family.totalDashLength = stream.ReadFloat8();
    const int count = stream.ReadInt2();
    // With a count of 10 all ten numbers are read, so that the stream stands at the next field,
    // and the first 8 are kept. A negative count reads none, and a failed stream ends the loop
    // whatever the count says.
    for (int k = 0; k < count && !stream.Failed(); ++k) {
        const double dash = stream.ReadFloat8();
        if (k < kPatternDashes)
            family.dashes[size_t(family.dashCount++)] = dash;
    }
    return family;
}

} // namespace hatch_record_detail

// Writes the fields in the order in which Read takes them. What describes the boundary depends on
// the association: an associative hatch stores the ids of its boundary entities, another one its
// own vertices. The loop sizes follow in both cases.
bool KxDbHatch::Write(CVyStream& stream)
{
    using namespace hatch_record_detail;
    stream.WriteText(name_, "Name of hatch pattern");
    stream.WriteInt1(associative_ ? 1 : 0, "bAssociative");
    stream.WriteInt1(solid_ ? 1 : 0, "Solid fill");
    stream.WriteInt1(uint8_t(style_), "Style");
    stream.WriteInt1(uint8_t(patternType_), "Pattern type");
    stream.WriteFloat8(patternSize_, "Pattern size");
    stream.WriteFloat8(angle_, "Rotation angle");
    stream.WriteFloat8(scale_, "Scale");
    stream.WriteInt1(uint8_t(lines_.size()), "Number of pattern lines");
    for (const KxPatternLine& family : lines_)
        WriteFamily(stream, family);
    if (associative_) {
        stream.WriteInt2(int16_t(BoundaryEntityCount()), "Number of boundary entities");
        for (const CVyObject* member = boundary_.Head(); member; member = member->Next())
            stream.WriteInt8(int64_t(AsEntPtr(member).entity->id), "Boundary entity");
    } else {
        stream.WriteInt4(int32_t(vertices_.size()), "Number of boundary vertices");
        for (const CGePoint& vertex : vertices_) {
            stream.WriteFloat8(vertex.x, "ver X");
            stream.WriteFloat8(vertex.y, "ver Y");
        }
    }
    stream.WriteInt2(int16_t(loopCount_), "Number of boundary paths");
    // Relies on loopCount_ being no larger than the number of stored sizes; Read sets the two
    // together.
    for (int loop = 0; loop < loopCount_; ++loop)
        stream.WriteInt4(loopSizes_[size_t(loop)], "Path size");
    return !stream.Failed();
}

bool KxDbHatch::Read(CVyStream& stream)
{
    using namespace hatch_record_detail;
    // The lists below are only appended to, so what the hatch held before has to go first.
    FreeData();
    // Filled with zeros and one longer than the longest name, so the name ends with a zero when it
    // is passed on.
    std::array<char16_t, kMaxNameLength + 1> name{};
    stream.ReadText(name.data(), name.size());
    SetPatternName(name.data());
    associative_ = stream.ReadInt1() != 0;
    solid_ = stream.ReadInt1() != 0;
    style_ = stream.ReadInt1();
    patternType_ = stream.ReadInt1();
    patternSize_ = stream.ReadFloat8();
    angle_ = stream.ReadFloat8();
    scale_ = stream.ReadFloat8();
    // Files up to this version hold an elevation here. Without reading it, every later field would
    // be taken one number too early.
    if (stream.FileVersion() <= kLastVersionWithOldElevation)
        SetZ(stream.ReadFloat8());
    // The byte is read as signed: 3 gives three families, while 200 becomes -56 and gives none.
    const int familyCount = int8_t(stream.ReadInt1());
    for (int k = 0; k < familyCount && !stream.Failed(); ++k)
        lines_.push_back(ReadFamily(stream));
    if (associative_) {
        const int count = stream.ReadInt2();
        // Only the ids are kept here. An associative hatch gets no vertices, grip point or extents
        // from its record, so those steps are left to the other branch and the test after the
        // loops.
        for (int k = 0; k < count && !stream.Failed(); ++k)
            pendingIds_.push_back(ReadRecordId(stream));
    } else {
        const int32_t count = stream.ReadInt4();
        // The check for failure keeps a count larger than the record from filling the list with
        // points that were never stored.
        for (int32_t k = 0; k < count && !stream.Failed(); ++k) {
            const double x = stream.ReadFloat8();
            const double y = stream.ReadFloat8();
            vertices_.emplace_back(x, y);
        }
        UpdateGripPoint();
    }
    const int loops = stream.ReadInt2();
    for (int k = 0; k < loops && !stream.Failed(); ++k)
        loopSizes_.push_back(stream.ReadInt4());
    // The count comes from the sizes actually read, so it matches the list even when the stored
    // one was negative or the stream failed early.
    loopCount_ = int(loopSizes_.size());
    if (!associative_)
        UpdateExtents();
    if (stream.Failed())
        return false;
    // The stored size only repeats what the families give, and the fill's scale clamp is measured
    // by it: a size of 0, below 0 or undefined would leave the scale unchecked.
    ComputePatternSize();
    // Written as "not above 0" so that an undefined number is caught as well, since every
    // comparison with it is false. 0, -2, infinity and an undefined scale all become 1.
    if (!(scale_ > 0) || !std::isfinite(scale_))
        scale_ = 1;
    if (!std::isfinite(angle_))
        angle_ = 0;
    // Comes last because the fill is made from the families, size, scale and angle put right
    // above.
    UpdateFill();
    return true;
}

} // namespace kx
