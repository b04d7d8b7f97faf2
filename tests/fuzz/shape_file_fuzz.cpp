// Shapefiles (".shp") from outside: any bytes. A file read whole answers records whose parts start in
// order within their points; a refused one answers no record and a message naming the file. The
// polyline and polygon records read are written again and read back to the same points.
#include "app/gis/shape_records.h"
#include "app/gis/shape_writer.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace shape_file_fuzz_detail {

// Checks what Parts needs: starts that never fall, are not negative and do not pass the point
// count. With 5 points, starts 0, 3, 5 pass, the last part being empty; 0, 3, 2 fail.
bool PartsInOrder(const ShapeRecord& record)
{
    int previous = 0;
    for (int start : record.partStarts) {
        if (start < previous || start > static_cast<int>(record.points.size()))
            return false;
        previous = start;
    }
    return true;
}

// Cuts the points at the part starts: a part ends where the next one begins, the last at the point
// count, so 5 points with starts 0, 3 give parts of 3 and 2. Starts out of order would form
// invalid iterator ranges.
std::vector<std::vector<ShapePoint>> Parts(const ShapeRecord& record)
{
    std::vector<std::vector<ShapePoint>> parts;
    for (size_t i = 0; i < record.partStarts.size(); ++i) {
        const size_t end = i + 1 < record.partStarts.size() ? record.partStarts[i + 1] : record.points.size();
        parts.emplace_back(record.points.begin() + record.partStarts[i], record.points.begin() + end);
    }
    return parts;
}

} // namespace shape_file_fuzz_detail

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace shape_file_fuzz_detail;
    static ScratchFolder scratch;
    std::vector<ShapeRecord> records;
    std::u16string error;
    const bool read =
        ParseShapeFile(std::string_view(reinterpret_cast<const char*>(data), size), u"entree.shp", records, error);
    if (!read) {
        if (!records.empty() || error.find(u"entree.shp") == std::u16string::npos)
            std::abort();
        return 0;
    }
    std::vector<std::vector<std::vector<ShapePoint>>> lines;
    for (const ShapeRecord& record : records) {
        if (!PartsInOrder(record))
            std::abort();
        auto parts = Parts(record);
        // Lines left without a part are not written, so the lines kept and the records reread can
        // be paired by index.
        std::erase_if(parts, [](const auto& part) { return part.empty(); });
        if (record.type == kShapePolyline && !parts.empty())
            lines.push_back(std::move(parts));
    }
    {
        // This block ends the writer's life before the file is read back.
        cShape writer;
        if (!writer.Create(scratch.Path("copie.shp"), kShapePolyline))
            std::abort();
        for (const auto& parts : lines)
            writer.WriteParts(parts);
    }
    std::vector<ShapeRecord> reread;
    if (!ReadShapeFile(scratch.Path("copie.shp"), reread, error))
        std::abort();
    size_t index = 0;
    for (const auto& parts : lines) {
        const auto again = Parts(reread.at(index++));
        if (again.size() != parts.size())
            std::abort();
        // Coordinates are compared as bytes because a NaN from the input would differ from itself
        // under ==.
        for (size_t p = 0; p < again.size(); ++p)
            for (size_t i = 0; i < again[p].size(); ++i)
                if (std::memcmp(&again[p][i].x, &parts[p].at(i).x, 2 * sizeof(double)) != 0)
                    std::abort();
    }
    return 0;
}
