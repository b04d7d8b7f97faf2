/*
 * Decodes the main file of a shapefile record by record, checking counts and lengths against the
 * bytes present before sizing anything from them. ReadShapeFile maps a file and goes through
 * VisitShapeFile, ParseShapeFile starts from bytes in memory, and both end in VisitShapeRecords,
 * which walks the record headers and hands each content to ReadContent. One ShapeRecord is
 * refilled for each visit, so a visitor must copy what it keeps. ReadContent words the damage, and
 * VisitShapeRecords puts the file name and record position before it.
 */
#include "app/gis/shape_records.h"

#include "platform/core/mapped_file.h"
#include "platform/core/utf.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace shape_reader_detail {

constexpr int32_t kFileCode = 9994;

// Bounded reads over one record's content: a read past its end fails and reads nothing.
class ContentReader {
public:
    explicit ContentReader(std::string_view content) : bytes(content) {}

    bool Skip(size_t count)
    {
        // offset stays at or below the size, so the subtraction cannot wrap, whereas offset +
        // count could.
        if (count > bytes.size() - offset)
            return false;
        offset += count;
        return true;
    }
    // The next `count` bytes, passed over; none when fewer are left.
    const char* Take(size_t count)
    {
        if (count > Left())
            return nullptr;
        const char* taken = bytes.data() + offset;
        offset += count;
        return taken;
    }
    bool Int(int32_t& value) { return Read(&value, sizeof value); }
    bool Double(double& value) { return Read(&value, sizeof value); }
    size_t Left() const { return bytes.size() - offset; }

private:
    // The format's little-endian values are the machine's own order.
    bool Read(void* value, size_t size)
    {
        if (size > Left())
            return false;
        std::memcpy(value, bytes.data() + offset, size);
        offset += size;
        return true;
    }

    std::string_view bytes;
    size_t offset = 0;
};

// Four bytes must lie at offset. Going through unsigned char keeps a byte of 0x80 or more from
// spreading its sign upwards; 00 00 27 0A gives 9994.
int32_t BigEndianInt(std::string_view bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return static_cast<int32_t>(value);
}

std::u16string Number(size_t n)
{
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
}

bool IsZKind(int type)
{
    return type == kShapePolylineZ || type == kShapePolygonZ || type == kShapeMultiPointZ || type == kShapeMultiPatch;
}

// X and Y of `count` points, then for the Z kinds the Z range and array (for a MultiPointM the
// measures', which stand for its elevations as a PointM's does), each 0 where the record stops short
// of it.
bool ReadPoints(ContentReader& in, int type, size_t count, std::vector<ShapePoint>& points)
{
    // Dividing keeps 16 * count from overflowing, and the points are sized only once their bytes
    // are known to be there.
    const char* xy = count <= in.Left() / 16 ? in.Take(16 * count) : nullptr;
    if (!xy)
        return false;
    points.resize(count);
    for (ShapePoint& point : points) {
        std::memcpy(&point.x, xy, 8);
        std::memcpy(&point.y, xy + 8, 8);
        xy += 16;
    }
    // The 16 bytes are the minimum and maximum. Where the array ends early, the remaining points
    // keep the 0 from resize, which relies on the record having been cleared beforehand.
    if ((IsZKind(type) || type == kShapeMultiPointM) && in.Skip(16))
        for (ShapePoint& point : points)
            if (!in.Double(point.z))
                break;
    return true;
}

// Answers an empty text when the content was read, else what is wrong with it.
std::u16string ReadContent(std::string_view content, ShapeRecord& record)
{
    // Bytes left over after the fields read here are ignored: the caller moves on by the length in
    // the record header.
    ContentReader in(content);
    int32_t type = 0;
    if (!in.Int(type))
        return u"est tronqué";
    record.type = type;
    switch (type) {
    case kShapeNull:
        return {};
    case kShapePoint:
    case kShapePointZ:
    case kShapePointM: {
        ShapePoint point;
        // For a single point a missing third number is damage, unlike a missing elevation array in
        // ReadPoints.
        if (!in.Double(point.x) || !in.Double(point.y) || (type != kShapePoint && !in.Double(point.z)))
            return u"est tronqué";
        record.points.push_back(point);
        record.partStarts.push_back(0);
        return {};
    }
    case kShapeMultiPoint:
    case kShapeMultiPointZ:
    case kShapeMultiPointM: {
        int32_t count = 0;
        if (!in.Skip(32) || !in.Int(count))
            return u"est tronqué";
        // A negative count is caught before the cast would make it huge. With 48 bytes left, 3
        // points pass and 4 are refused. ReadPoints repeats the size check, so its answer is not
        // needed.
        if (count < 0 || static_cast<size_t>(count) > in.Left() / 16)
            return u"annonce plus de points que sa longueur";
        ReadPoints(in, type, count, record.points);
        record.partStarts.push_back(0);
        return {};
    }
    case kShapePolyline:
    case kShapePolygon:
    case kShapePolylineZ:
    case kShapePolygonZ:
    case kShapePolylineM:
    case kShapePolygonM:
    case kShapeMultiPatch: {
        int32_t parts = 0;
        int32_t count = 0;
        if (!in.Skip(32) || !in.Int(parts) || !in.Int(count))
            return u"est tronqué";
        // A multipatch gives each part's kind after the part starts.
        const size_t partBytes = type == kShapeMultiPatch ? 8 : 4;
        // parts is bounded before its bytes are subtracted, so the difference cannot wrap. A
        // polyline with 36 bytes left and 1 part may have (36 - 4) / 16 = 2 points.
        if (parts < 0 || count < 0 || static_cast<size_t>(parts) > in.Left() / partBytes ||
            static_cast<size_t>(count) > (in.Left() - partBytes * static_cast<size_t>(parts)) / 16)
            return u"annonce plus de parties ou de points que sa longueur";
        record.partStarts.resize(parts);
        int32_t previous = 0;
        for (int32_t& start : record.partStarts) {
            in.Int(start);
            // Starts may repeat or equal count, which makes a part without points. As previous
            // begins at 0, a negative start is refused too.
            if (start < previous || start > count)
                return u"a un index de partie hors limites";
            previous = start;
        }
        if (type == kShapeMultiPatch) {
            record.partTypes.resize(parts);
            for (int32_t& kind : record.partTypes)
                in.Int(kind);
        }
        ReadPoints(in, type, count, record.points);
        return {};
    }
    default:
        // Kinds the format does not define make no entity and are passed over whole.
        return {};
    }
}

} // namespace shape_reader_detail

using namespace shape_reader_detail;

// The length in the file header is not consulted: records are read until the bytes run out, and a
// bare header succeeds without a visit.
bool VisitShapeRecords(std::string_view bytes, const std::u16string& name,
                       const std::function<void(const ShapeRecord&)>& visit, std::u16string& error,
                       const std::function<void(size_t)>& passed)
{
    if (bytes.size() < kShapeHeaderBytes || BigEndianInt(bytes, 0) != kFileCode) {
        error = u"'" + name + u"' : Ce fichier n'est pas Un Shape File";
        return false;
    }
    // One record's room serves every record.
    ShapeRecord record;
    size_t count = 0;
    size_t offset = kShapeHeaderBytes;
    while (offset < bytes.size()) {
        // Written only for a damaged record: most files have none.
        const auto where = [&] {
            return u"Le fichier '" + name + u"' est endommagé : l'enregistrement " + Number(count + 1) + u" ";
        };
        if (bytes.size() - offset < 8) {
            error = where() + u"est tronqué";
            return false;
        }
        // The content length is in 16-bit words. A point's 10 words are 20 bytes, so after a first
        // record at 100 the next starts at 100 + 8 + 20 = 128.
        const int32_t words = BigEndianInt(bytes, offset + 4);
        if (words < 0 || static_cast<size_t>(words) * 2 > bytes.size() - offset - 8) {
            error = where() + u"dépasse la fin du fichier";
            return false;
        }
        // ReadContent appends to points and partStarts, so leftovers would run into this record;
        // clearing keeps their room.
        record.type = kShapeNull;
        record.partStarts.clear();
        record.partTypes.clear();
        record.points.clear();
        const std::u16string damage = ReadContent(bytes.substr(offset + 8, static_cast<size_t>(words) * 2), record);
        if (!damage.empty()) {
            error = where() + damage;
            return false;
        }
        visit(record);
        ++count;
        offset += 8 + static_cast<size_t>(words) * 2;
        if (passed)
            passed(offset);
    }
    return true;
}

// The records are gathered aside and moved over at the end, so damage halfway leaves the caller an
// empty list, not a partial one.
bool ParseShapeFile(std::string_view bytes, const std::u16string& name, std::vector<ShapeRecord>& records,
                    std::u16string& error)
{
    records.clear();
    std::vector<ShapeRecord> read;
    if (!VisitShapeRecords(bytes, name, [&](const ShapeRecord& record) { read.push_back(record); }, error))
        return false;
    records = std::move(read);
    return true;
}

bool VisitShapeFile(const platform::MappedFile& file, const std::filesystem::path& path,
                    const std::function<void(const ShapeRecord&)>& visit, std::u16string& error)
{
    const std::u16string name = platform::Utf8ToUtf16(path.string());
    if (!file.IsOpen()) {
        error = file.Refusal() == platform::OutsideFileRefusal::absent
            ? u"Impossible d'ouvrir '" + name + u"'"
            : platform::OutsideFileRefusalText(path, file.Refusal());
        return false;
    }
    // A ShapeRecord holds copies and no pointers into the mapping, so the pages behind the offset
    // are not needed again.
    return VisitShapeRecords(file.Bytes(), name, visit, error, [&file](size_t offset) { file.Passed(offset); });
}

bool ReadShapeFile(const std::filesystem::path& path, std::vector<ShapeRecord>& records, std::u16string& error)
{
    records.clear();
    std::vector<ShapeRecord> read;
    // The temporary mapping lives until the whole condition is evaluated, which covers the visits.
    if (!VisitShapeFile(platform::MappedFile(path), path, [&](const ShapeRecord& record) { read.push_back(record); },
                        error))
        return false;
    records = std::move(read);
    return true;
}
