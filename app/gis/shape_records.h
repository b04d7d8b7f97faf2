#pragma once
// Shapes as a shapefile holds them: a record's points, part after part, and where each part starts.
#include "platform/core/mapped_file.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Shape types of the format.
enum ShapeType {
    kShapeNull = 0,
    kShapePoint = 1,
    kShapePolyline = 3,
    kShapePolygon = 5,
    kShapeMultiPoint = 8,
    kShapePointZ = 11,
    kShapePolylineZ = 13,
    kShapePolygonZ = 15,
    kShapeMultiPointZ = 18,
    kShapePointM = 21,
    kShapePolylineM = 23,
    kShapePolygonM = 25,
    kShapeMultiPointM = 28,
    kShapeMultiPatch = 31,
};

// How a multipatch part joins its points.
enum MultiPatchPart {
    kPatchTriangleStrip = 0,
    kPatchTriangleFan = 1,
    kPatchOuterRing = 2,
    kPatchInnerRing = 3,
    kPatchFirstRing = 4,
    kPatchRing = 5,
    kPatchTriangles = 6,
};

// Both files of a shapefile begin with a header of this many bytes.
inline constexpr size_t kShapeHeaderBytes = 100;

struct ShapePoint {
    double x = 0;
    double y = 0;
    // The elevation: Z of the Z kinds and of a multipatch, the measure of a PointM or MultiPointM,
    // else 0.
    double z = 0;
};

struct ShapeRecord {
    // The record's own shape type; null shapes and kinds not read hold no points.
    int type = kShapeNull;
    // Index of each part's first point; points of one part run to the next part's start.
    std::vector<int> partStarts;
    // A multipatch's: each part's MultiPatchPart.
    std::vector<int> partTypes;
    std::vector<ShapePoint> points;
};

// Reads every record of a ".shp" whole, null ones included so that records keep step with the rows
// of the attribute file. False with a message naming the file and the damage when the file cannot be
// read, is no shapefile or any record is damaged; nothing is answered then.
bool ReadShapeFile(const std::filesystem::path& path, std::vector<ShapeRecord>& records, std::u16string& error);
// Each record of the file's bytes in turn, null ones included; false with the message at the first
// damage (the records before it were visited). `name` is the file named in messages. `passed`, when
// given, is told the offset after each record.
bool VisitShapeRecords(std::string_view bytes, const std::u16string& name,
                       const std::function<void(const ShapeRecord&)>& visit, std::u16string& error,
                       const std::function<void(size_t)>& passed = {});
// The same over a file read through its mapping, whose pages are given back as the records pass;
// false with a message naming the file when it cannot be opened.
bool VisitShapeFile(const platform::MappedFile& file, const std::filesystem::path& path,
                    const std::function<void(const ShapeRecord&)>& visit, std::u16string& error);
// Every record of the file's bytes, or none when one is damaged.
bool ParseShapeFile(std::string_view bytes, const std::u16string& name, std::vector<ShapeRecord>& records,
                    std::u16string& error);
