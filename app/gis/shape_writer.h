#pragma once
// Writes a 2D shapefile: points, polylines or polygons in the ".shp", its ".shx" index, and the
// ".dbf" attribute file whose rows the caller writes, one per written record. The ".shp" and ".shx"
// are composed in memory and saved whole by Finish.
#include "app/gis/dbf_file.h"
#include "app/gis/shape_records.h"

#include <fstream>

// The file's shape type for a geometry class: closed polylines make polygons, line-like kinds
// polylines, point-like kinds and texts points; any other value is taken as the shape type itself.
int ShapeTypeOfGeometryClass(int geometryClass);

class cShape {
public:
    cShape() = default;
    // Finishes the files when Finish was not called.
    ~cShape();
    cShape(const cShape&) = delete;
    cShape& operator=(const cShape&) = delete;

    // Replaces any ".shp", ".shx" and ".dbf" of the path's name, the last holding its texts in UTF-8
    // when `utf8`, else in Windows-1252. False when one cannot be created.
    bool Create(const std::filesystem::path& path, int shapeType, bool utf8 = false);
    int GetShapeType() const { return shapeType; }

    // False, writing nothing, in a file of another shape type.
    bool WritePoint(int recordNumber, double x, double y);
    // One polyline or polygon record of the parts. Polygon rings are closed and wound the format's
    // way: outer rings clockwise, rings lying inside an odd number of others (holes) anticlockwise.
    // False, writing nothing, in a point file or without points.
    bool WriteParts(std::vector<std::vector<ShapePoint>> parts);

    // Puts the lengths and the box into the headers, saves both files and closes the attribute file;
    // false when any of the three cannot be written. Further calls do nothing and answer the first
    // one's result.
    bool Finish();

    cShpDbf attributes;

private:
    struct Box {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool empty = true;
        void Extend(double x, double y);
    };

    void AddRecord(int recordNumber, const std::string& content);
    std::string Header(size_t fileBytes) const;

    std::filesystem::path basePath;
    std::ofstream mainFile;
    std::ofstream indexFile;
    std::string mainImage;
    std::string indexImage;
    int shapeType = kShapeNull;
    int nextRecordNumber = 1;
    Box box;
    bool finished = false;
    bool saved = false;
};
