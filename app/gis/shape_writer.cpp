/*
 * Builds a shapefile's main and index files in memory and writes them at the end. Create opens the
 * files and lays down blank headers, WritePoint and WriteParts append a record to one image and
 * its entry to the other, and Finish fills in the headers and saves both. The box grows with each
 * record and goes into both headers. Once Finish has run no record is taken; the destructor calls
 * it too.
 */
#include "app/gis/shape_writer.h"

#include "app/gis/region_rings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace shape_writer_detail {

void PutBigEndian(std::string& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((bits >> shift) & 0xFF);
}

// The format's little-endian values are the machine's own order.
template <typename T>
void PutLittleEndian(std::string& out, T value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// Twice the signed area: positive when the ring turns anticlockwise.
double SignedArea2(const std::vector<ShapePoint>& ring)
{
    // The ring must repeat its first point, as no closing edge is added here. (0,0), (1,0), (1,1),
    // (0,0) sums to 0 + 1 + 0 = 1, twice the area of 0.5.
    double sum = 0;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        sum += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
    return sum;
}

// Leaves outer rings clockwise and holes anticlockwise, as the format requires. No ring may be
// empty, and closing comes first because SignedArea2 needs it.
void CloseAndWind(std::vector<std::vector<ShapePoint>>& rings)
{
    for (auto& ring : rings)
        if (ring.front().x != ring.back().x || ring.front().y != ring.back().y)
            ring.push_back(ring.front());
    const std::vector<platform::RingNest> nests = region_rings::NestRings(rings);
    // An outer ring (even depth) of positive area gives true != false and is reversed; a hole of
    // positive area stays.
    for (size_t i = 0; i < rings.size(); ++i)
        if ((SignedArea2(rings[i]) > 0) != (nests[i].depth % 2 == 1))
            std::reverse(rings[i].begin(), rings[i].end());
}

} // namespace shape_writer_detail

using namespace shape_writer_detail;

// Numbers outside 1 to 4 pass through: 5 stays 5, already kShapePolygon, while 1 is taken as a
// class and also gives 5.
int ShapeTypeOfGeometryClass(int geometryClass)
{
    switch (geometryClass) {
    case 1:
        return kShapePolygon;
    case 2:
        return kShapePolyline;
    case 3:
    case 4:
        return kShapePoint;
    default:
        return geometryClass;
    }
}

void cShape::Box::Extend(double x, double y)
{
    minX = empty ? x : std::min(minX, x);
    minY = empty ? y : std::min(minY, y);
    maxX = empty ? x : std::max(maxX, x);
    maxY = empty ? y : std::max(maxY, y);
    empty = false;
}

cShape::~cShape()
{
    Finish();
}

bool cShape::Create(const std::filesystem::path& path, int type, bool utf8)
{
    basePath = path;
    basePath.replace_extension();
    shapeType = type;
    // Extensions are appended, not replaced: "a.b.shp" has become "a.b", and replacing again would
    // give "a.dbf" instead of "a.b.dbf".
    const bool dbfMade = attributes.Create(std::filesystem::path(basePath).concat(".dbf"), utf8);
    for (auto [file, extension] : {std::pair{&mainFile, ".shp"}, std::pair{&indexFile, ".shx"}}) {
        const std::filesystem::path name = std::filesystem::path(basePath).concat(extension);
        RemoveReplacedFile(name);
        file->open(name, std::ios::binary | std::ios::trunc);
    }
    // With room for the header, an image's size is the file offset of its next record.
    mainImage = std::string(kShapeHeaderBytes, '\0');
    indexImage = std::string(kShapeHeaderBytes, '\0');
    return dbfMade && mainFile.is_open() && indexFile.is_open();
}

void cShape::AddRecord(int recordNumber, const std::string& content)
{
    const auto words = static_cast<int32_t>(content.size() / 2);
    // Taken before the record is appended, since it is the record's own offset in 16-bit words: 50
    // for the first, then 128 / 2 = 64 after a 28-byte point record.
    PutBigEndian(indexImage, static_cast<int32_t>(mainImage.size() / 2));
    PutBigEndian(indexImage, words);
    PutBigEndian(mainImage, recordNumber);
    PutBigEndian(mainImage, words);
    mainImage += content;
}

bool cShape::WritePoint(int recordNumber, double x, double y)
{
    if (shapeType != kShapePoint || finished)
        return false;
    std::string content;
    PutLittleEndian<int32_t>(content, kShapePoint);
    PutLittleEndian(content, x);
    PutLittleEndian(content, y);
    AddRecord(recordNumber, content);
    box.Extend(x, y);
    return true;
}

bool cShape::WriteParts(std::vector<std::vector<ShapePoint>> parts)
{
    if ((shapeType != kShapePolyline && shapeType != kShapePolygon) || finished)
        return false;
    // CloseAndWind reads each part's first point, so empty parts must go before it.
    parts.erase(std::remove_if(parts.begin(), parts.end(), [](const auto& part) { return part.empty(); }), parts.end());
    if (parts.empty())
        return false;
    if (shapeType == kShapePolygon)
        CloseAndWind(parts);
    Box record;
    std::string starts;
    std::string points;
    int32_t count = 0;
    for (const auto& part : parts) {
        PutLittleEndian(starts, count);
        for (const ShapePoint& point : part) {
            PutLittleEndian(points, point.x);
            PutLittleEndian(points, point.y);
            record.Extend(point.x, point.y);
        }
        // Closing has already added its point: an open triangle counts 4, so the next ring starts
        // at 4.
        count += static_cast<int32_t>(part.size());
    }
    std::string content;
    PutLittleEndian<int32_t>(content, shapeType);
    for (double value : {record.minX, record.minY, record.maxX, record.maxY})
        PutLittleEndian(content, value);
    PutLittleEndian(content, static_cast<int32_t>(parts.size()));
    PutLittleEndian(content, count);
    AddRecord(nextRecordNumber++, content + starts + points);
    box.Extend(record.minX, record.minY);
    box.Extend(record.maxX, record.maxY);
    return true;
}

// The fields add up to 4 + 20 + 4 + 4 + 4 + 64 = 100 bytes, which must stay equal to
// kShapeHeaderBytes.
std::string cShape::Header(size_t fileBytes) const
{
    std::string header;
    PutBigEndian(header, 9994);
    header.append(20, '\0');
    PutBigEndian(header, static_cast<int32_t>(fileBytes / 2));
    PutLittleEndian<int32_t>(header, 1000);
    PutLittleEndian<int32_t>(header, shapeType);
    // A file without records has an all-zero box; Z and M are not written, so their range is 0.
    for (double value : {box.minX, box.minY, box.maxX, box.maxY, 0.0, 0.0, 0.0, 0.0})
        PutLittleEndian(header, value);
    return header;
}

bool cShape::Finish()
{
    if (finished)
        return saved;
    finished = true;
    // Close stands first so that the attributes are closed even when another file did not open.
    saved = attributes.Close() && mainFile.is_open() && indexFile.is_open();
    for (auto [file, image] : {std::pair{&mainFile, &mainImage}, std::pair{&indexFile, &indexImage}}) {
        if (!file->is_open())
            continue;
        image->replace(0, kShapeHeaderBytes, Header(image->size()));
        file->write(image->data(), static_cast<std::streamsize>(image->size()));
        file->close();
        // Asked after close, so that a failure while flushing counts too.
        saved = saved && !file->fail();
    }
    return saved;
}
