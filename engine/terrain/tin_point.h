#pragma once
// A named 3D point of a terrain model (CVyTIN). Its handle is checked by the kind and marker words.
#include "database/prop_table_fwd.h"
#include "foundation/vy_object.h"
#include "foundation/vy_stream.h"
#include "terrain/tin_arena.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace kx {

// The kind word shared by TIN points and triangles.
constexpr uint16_t kTinKind = 2206;

class CTinPoint : public CVyObject {
public:
    static constexpr uint16_t kMarker = 11351;
    static constexpr int32_t kNoType = 255;
    static constexpr size_t kMaxNameLength = 99;

    // Inline: a load makes a million of them.
    CTinPoint()
    {
        kind = kTinKind;
        marker = kMarker;
    }
    CTinPoint(double px, double py, double pz, std::u16string_view pointName);

    // The number and the coordinates by identifier (tin_part_properties.cpp).
    static std::span<const KxPropSpec<CTinPoint>> PropTable();

    // Destroys the point; frees it unless its model's arena holds it.
    static void operator delete(CTinPoint* point, std::destroying_delete_t) { ArenaAwareDelete(point); }

    // Kept only with 1 to kMaxNameLength characters; otherwise the point has no name.
    void SetName(std::u16string_view text);
    // Kept when not empty.
    void SetDescription(std::u16string_view text);
    const std::u16string& Name() const;
    const std::u16string& Description() const;

    // The point record; Read takes the version of the TIN record it belongs to. Read is inline for the
    // binary form of current records, which a million-point load reads a million times.
    bool Write(CVyStream& stream) const;
    bool Read(int recordVersion, CVyStream& stream);

    int32_t number = 0;
    int32_t type = kNoType; // persisted only
    double x = 0;
    double y = 0;
    double z = 0;

private:
    friend class TinArena<CTinPoint>;
    friend void ArenaAwareDelete<CTinPoint>(CTinPoint*);

    // Survey points mostly carry neither text: both are kept apart, made when one is first set, so a
    // point without them stays small.
    struct Texts {
        std::u16string name;
        std::u16string description;
    };
    Texts& OwnTexts();

    // Record versions from which points carry a type and a name, and no leading identifier.
    static constexpr int kVersionTypedPoints = 4;
    // Bytes of a typed point's number, position, type and name flag in the binary form.
    static constexpr size_t kFixedFieldBytes = sizeof(int32_t) + 3 * sizeof(double) + sizeof(int32_t) + 1;

    // The text form and the oldest records.
    bool ReadFieldByField(int recordVersion, CVyStream& stream);
    // The record's texts after the name flag.
    bool ReadTexts(bool named, CVyStream& stream);
    // Apart from ReadTexts, so that the points that have no texts make no string.
    void ReadNameAfterFlag(CVyStream& stream);
    void ReadDescriptionAfterFlag(CVyStream& stream);

    std::unique_ptr<Texts> texts_;
};

inline bool CTinPoint::Read(int recordVersion, CVyStream& stream)
{
    if (recordVersion < kVersionTypedPoints || stream.InTextForm())
        return ReadFieldByField(recordVersion, stream);
    // Number, position, type and name flag lie end to end: one read for them all. They go to locals
    // first, so that no store into the point comes between the loads.
    unsigned char scratch[kFixedFieldBytes];
    const unsigned char* fixed = stream.ReadBytesInPlace(kFixedFieldBytes, scratch);
    if (!fixed)
        return false;
    int32_t readNumber;
    double position[3];
    int32_t readType;
    std::memcpy(&readNumber, fixed, sizeof readNumber);
    std::memcpy(position, fixed + sizeof readNumber, sizeof position);
    std::memcpy(&readType, fixed + sizeof readNumber + sizeof position, sizeof readType);
    const bool named = fixed[kFixedFieldBytes - 1] != 0;
    number = readNumber;
    x = position[0];
    y = position[1];
    z = position[2];
    type = readType;
    return ReadTexts(named, stream);
}

inline bool CTinPoint::ReadTexts(bool named, CVyStream& stream)
{
    if (named)
        ReadNameAfterFlag(stream);
    else if (texts_)
        texts_->name.clear();
    if (stream.ReadInt1() != 0)
        ReadDescriptionAfterFlag(stream);
    else if (texts_)
        texts_->description.clear();
    return !stream.Failed();
}

// A million-point model: every byte of a point is written a million times by its load.
static_assert(sizeof(CTinPoint) == 80);

} // namespace kx
