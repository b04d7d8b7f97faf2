// The TIN record: the model's settings, points and triangles as typed fields of the record stream.
// Version 8 is written; versions 1 to 8 are read.
#include "database/record_fields.h"
#include "foundation/vy_stream.h"
#include "terrain/tin_model.h"
#include "terrain/tin_text_field.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <unordered_map>

namespace kx {

namespace tin_record_detail {

constexpr int kWrittenVersion = 8;
constexpr size_t kSignatureLength = 8;
// Versions 1 to 4 carry the old prefix, 5 to 8 the current one.
constexpr char kOldPrefix[] = "KXTIN";
constexpr char kPrefix[] = "VYTIN";
constexpr size_t kPrefixLength = 5;
// Drawing files of these versions embed the record without signature and name, as version 5.
constexpr int kFirstBareFileVersion = 65;
constexpr int kLastBareFileVersion = 75;
constexpr int kBareRecordVersion = 5;
// Versions that add fields.
constexpr int kLastVersionWithTypeTable = 2;
constexpr int kVersionReservedFlag1 = 6;
constexpr int kVersionReferences = 7;
constexpr int kVersionReservedReal = 8;
// Longest texts the reader takes.
constexpr size_t kMaxOldName = 254;
constexpr size_t kMaxText = kMaxFlaggedText;
constexpr size_t kMaxTypeText = 509;
// Written for a reference that matched no point: no point of the record carries it.
constexpr int32_t kNoPointNumber = -1;
// Triangle records: id and three corner indices, read this many at a time.
constexpr int32_t kTrianFields = 4;
constexpr int32_t kTrianGroup = 1024;
// Defaults of the fields older versions lack.
constexpr int32_t kOldReservedColor1 = 0x646464;
constexpr int32_t kOldReservedColor3 = 0x00FFFF;

// The version the signature names, or 0 when it is not a TIN record this reader knows.
int SignatureVersion(const char (&signature)[kSignatureLength])
{
    int version = 0;
    for (size_t i = kPrefixLength; i < kSignatureLength; ++i) {
        if (signature[i] < '0' || signature[i] > '9')
            return 0;
        version = version * 10 + (signature[i] - '0');
    }
    if (std::memcmp(signature, kOldPrefix, kPrefixLength) == 0)
        return version >= 1 && version <= 4 ? version : 0;
    if (std::memcmp(signature, kPrefix, kPrefixLength) == 0)
        return version >= 5 && version <= kWrittenVersion ? version : 0;
    return 0;
}

// A count field; a negative count fails the stream.
int32_t ReadCount(CVyStream& stream)
{
    const int32_t count = stream.ReadInt4();
    if (count < 0)
        stream.SetError();
    return stream.Failed() ? 0 : count;
}

// The point types of the oldest records, which the model no longer keeps.
void SkipPointTypeTable(CVyStream& stream)
{
    char16_t text[kMaxTypeText + 1];
    std::u16string flagged;
    const int32_t count = ReadCount(stream);
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        ReadRecordId(stream);
        stream.ReadText(text, std::size(text));
        ReadFlaggedText(stream, kMaxTypeText, flagged);
        stream.ReadInt4();
        stream.ReadInt2();
        stream.ReadInt2();
        stream.ReadInt4();
    }
}

} // namespace tin_record_detail

bool CVyTIN::Write(CVyStream& stream)
{
    using namespace tin_record_detail;
    char signature[kSignatureLength + 1];
    std::snprintf(signature, sizeof signature, "%s%03d", kPrefix, kWrittenVersion);
    stream.WriteData(signature, kSignatureLength);
    WriteFlaggedText(stream, name_);
    WriteFlaggedText(stream, description_);
    WriteRect(stream, reservedRect);
    for (bool flag : flags)
        stream.WriteInt1(flag ? 1 : 0);
    stream.WriteInt4(vectorMinLength);
    stream.WriteFloat8(vectorScale);
    stream.WriteFloat8(contourStep_);
    stream.WriteFloat8(reservedReal);
    stream.WriteInt1(static_cast<uint8_t>(reservedCount));
    for (int32_t color : colors)
        stream.WriteInt4(color);
    WriteRect(stream, extents);
    stream.WriteFloat8(zMin);
    stream.WriteFloat8(zMax);

    // Corners and references are written as point numbers, so the numbers become list positions.
    int32_t pointCount = 0;
    for (CVyObject* member = points.Head(); member; member = member->Next())
        static_cast<CTinPoint*>(member)->number = pointCount++;
    stream.WriteInt4(pointCount);
    for (CVyObject* member = points.Head(); member; member = member->Next())
        static_cast<CTinPoint*>(member)->Write(stream);

    stream.WriteInt4(TrianCount());
    for (CVyObject* member = triangles.Head(); member; member = member->Next()) {
        const auto* t = static_cast<CTinTrian*>(member);
        stream.WriteInt4(t->TrianId());
        for (const CTinPoint* corner : t->corner)
            stream.WriteInt4(corner->number);
    }

    stream.WriteFloat8(referenceValue);
    stream.WriteInt4(referencesPresent ? static_cast<int32_t>(references.size()) : 0);
    if (referencesPresent)
        for (const CTinPoint* point : references)
            stream.WriteInt4(point ? point->number : kNoPointNumber);
    return !stream.Failed();
}

int CVyTIN::ReadHeader(CVyStream& stream)
{
    using namespace tin_record_detail;
    int version = kBareRecordVersion;
    const int fileVersion = stream.FileVersion();
    if (fileVersion < kFirstBareFileVersion || fileVersion > kLastBareFileVersion) {
        char signature[kSignatureLength];
        if (!stream.ReadData(signature, kSignatureLength))
            return 0;
        version = SignatureVersion(signature);
        if (version == 0)
            return 0;
        if (version < kBareRecordVersion) {
            char16_t oldName[kMaxOldName + 1];
            if (stream.ReadText(oldName, std::size(oldName)))
                SetName(oldName);
        } else if (std::u16string text; ReadFlaggedText(stream, kMaxText, text)) {
            SetName(text);
        }
    }
    if (std::u16string text; ReadFlaggedText(stream, kMaxText, text))
        SetDescription(text);
    reservedRect = ReadRect(stream);
    return version;
}

void CVyTIN::ReadSettings(CVyStream& stream, int version)
{
    using namespace tin_record_detail;
    for (int i = 0; i < kTinFlagCount; ++i) {
        if (i == kTinReservedFlag1 && version < kVersionReservedFlag1)
            flags[i] = false;
        else if (i == kTinReservedFlag2 && version < kVersionReferences)
            flags[i] = true;
        else
            flags[i] = stream.ReadInt1() != 0;
    }
    vectorMinLength = stream.ReadInt4();
    vectorScale = stream.ReadFloat8();
    // The model needs a positive step: any other value read keeps the one it has.
    SetContourStep(stream.ReadFloat8());
    reservedReal = 0.0;
    reservedCount = 5;
    if (version >= kVersionReservedReal) {
        reservedReal = stream.ReadFloat8();
        reservedCount = static_cast<int8_t>(stream.ReadInt1());
    }

    colors[kTinTriangleColor] = stream.ReadInt4();
    colors[kTinReservedColor1] = version >= kVersionReferences ? stream.ReadInt4() : kOldReservedColor1;
    colors[kTinTriangleNumberColor] = stream.ReadInt4();
    colors[kTinTriangleVectorColor] = stream.ReadInt4();
    colors[kTinContourColor] = stream.ReadInt4();
    colors[kTinReservedColor2] = version >= kVersionReservedReal ? stream.ReadInt4() : colors[kTinContourColor];
    colors[kTinReservedColor3] = version >= kVersionReferences ? stream.ReadInt4() : kOldReservedColor3;

    extents = ReadRect(stream);
    zMin = stream.ReadFloat8();
    zMax = stream.ReadFloat8();
    if (version <= kLastVersionWithTypeTable)
        SkipPointTypeTable(stream);
}

uint32_t CVyTIN::ReadPoints(CVyStream& stream, int version)
{
    using namespace tin_record_detail;
    uint32_t recordPointCount = 0;
    const int32_t pointCount = ReadCount(stream);
    bool pointFailed = false;
    CVyList::Appender appendPoint(points);
    while (recordPointCount < uint32_t(pointCount) && !pointFailed)
        recordPointCount += uint32_t(
            pointArena_.MakeRun(uint32_t(pointCount) - recordPointCount, [&](void* slot, size_t) -> CTinPoint* {
                auto* point = new (slot) CTinPoint();
                if (!point->Read(version, stream)) {
                    point->~CTinPoint();
                    pointFailed = true;
                    return nullptr;
                }
                appendPoint.Append(point);
                return point;
            }));
    return recordPointCount;
}

// Triangle records are taken a group at a time: one stream read for the group rather than one per
// record. A record stream cut short loses the group it ends in. The triangles are made in runs, each
// as long as the arena's current block allows.
void CVyTIN::ReadTriangles(CVyStream& stream, size_t firstRecordPoint, uint32_t recordPointCount)
{
    using namespace tin_record_detail;
    const TinArena<CTinPoint>::Finder recordPoint(pointArena_);
    CVyList::Appender appendTrian(triangles);
    int32_t group[kTrianGroup * kTrianFields];
    int32_t trianCount = ReadCount(stream);
    bool badCorner = false;
    while (trianCount > 0 && !stream.Failed() && !badCorner) {
        const int32_t inGroup = std::min(trianCount, kTrianGroup);
        trianCount -= inGroup;
        stream.ReadInt4s(group, size_t(inGroup) * kTrianFields);
        size_t left = stream.Failed() ? 0 : size_t(inGroup);
        // Id, then the three corners' indices.
        const int32_t* record = group;
        while (left > 0 && !badCorner) {
            const size_t made = trianArena_.MakeRun(left, [&](void* slot, size_t i) -> CTinTrian* {
                const int32_t* fields = record + i * kTrianFields;
                const auto a = static_cast<uint32_t>(fields[1]);
                const auto b = static_cast<uint32_t>(fields[2]);
                const auto c = static_cast<uint32_t>(fields[3]);
                if (a >= recordPointCount || b >= recordPointCount || c >= recordPointCount) {
                    badCorner = true;
                    return nullptr;
                }
                auto* trian = new (slot)
                    CTinTrian(recordPoint.At(firstRecordPoint + a), recordPoint.At(firstRecordPoint + b),
                              recordPoint.At(firstRecordPoint + c), fields[0]);
                appendTrian.Append(trian);
                return trian;
            });
            record += made * kTrianFields;
            left -= made;
        }
    }
    if (badCorner)
        stream.SetError();
}

void CVyTIN::ReadReferences(CVyStream& stream, int version)
{
    using namespace tin_record_detail;
    references.clear();
    referencesPresent = false;
    if (version < kVersionReferences)
        return;
    referenceValue = stream.ReadFloat8();
    const int32_t count = stream.ReadInt4();
    if (count > static_cast<int32_t>(kMaxReferences))
        stream.SetError();
    if (count <= 0 || stream.Failed())
        return;
    // The first point of the whole list with each number, points held before the read included.
    std::unordered_map<int32_t, CTinPoint*> byNumber;
    for (CVyObject* member = points.Head(); member; member = member->Next())
        byNumber.try_emplace(static_cast<CTinPoint*>(member)->number, static_cast<CTinPoint*>(member));
    referencesPresent = true;
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        const auto found = byNumber.find(stream.ReadInt4());
        references.push_back(found == byNumber.end() ? nullptr : found->second);
    }
}

bool CVyTIN::Read(CVyStream& stream)
{
    const int version = ReadHeader(stream);
    if (version == 0)
        return false;
    ReadSettings(stream, version);
    // Corners index the points of this record only, in the order read: the arena makes them one
    // after another, from the position it stands at now.
    const size_t firstRecordPoint = pointArena_.MadeCount();
    const uint32_t recordPointCount = ReadPoints(stream, version);
    ReadTriangles(stream, firstRecordPoint, recordPointCount);
    ReadReferences(stream, version);
    return !stream.Failed();
}

} // namespace kx
