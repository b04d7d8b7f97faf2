#pragma once
// A shapefile of many ten-vertex lines, one row of five attribute columns each (text, integer,
// real, text, integer), written through the program's writer: the large file that imports are
// measured and interrupted on.
#include "app/gis/dbf_file.h"
#include "app/gis/shape_writer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace line_shapefile {

constexpr int kVerticesEach = 10, kColumns = 5;

// The vertex of a line, shared with what reads the same values back.
inline ShapePoint Vertex(int line, int vertex)
{
    return {835000 + vertex * 10.0, 6510000 + line * 10.0 + (vertex % 2), 0};
}

inline void Write(const std::filesystem::path& path, int lines)
{
    cShape writer;
    writer.Create(path, kShapePolyline);
    writer.attributes.AddField(u"NOM", cShpDbf::kText, 20, 0);
    writer.attributes.AddField(u"NUMERO", cShpDbf::kInteger, 9, 0);
    writer.attributes.AddField(u"SURFACE", cShpDbf::kReal, 10, 2);
    writer.attributes.AddField(u"NATURE", cShpDbf::kText, 20, 0);
    writer.attributes.AddField(u"CODE", cShpDbf::kInteger, 5, 0);
    for (int i = 0; i < lines; ++i) {
        std::vector<ShapePoint> line;
        for (int v = 0; v < kVerticesEach; ++v)
            line.push_back(Vertex(i, v));
        writer.WriteParts({line});
        const std::string n = std::to_string(i);
        writer.attributes.WriteRow({u"route", std::u16string(n.begin(), n.end()), u"12.5", u"chemin rural", u"7"});
    }
    writer.Finish();
}

} // namespace line_shapefile
