#pragma once
// What GDAL's ogrinfo, a reader no one here wrote, prints of every layer and feature of a file;
// options go before the file ("--config GDAL_SKIP LIBKML" leaves one driver to read it).
#include "command_output.h"

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

inline std::string PeerReport(const std::filesystem::path& file, const std::string& options = "")
{
    return CommandOutput("ogrinfo " + options + " -al -ro '" + file.string() + "' 2>&1");
}

// The numbers of every geometry line ogrinfo prints ("  POLYGON ((...))"), in feature order.
inline std::vector<std::vector<double>> PeerGeometryNumbers(const std::string& report)
{
    std::vector<std::vector<double>> geometries;
    const std::regex geometry(R"(^  (POINT|LINESTRING|POLYGON|MULTILINESTRING).*$)", std::regex::multiline);
    const std::regex number(R"(-?[0-9]+(\.[0-9]+)?(e-?[0-9]+)?)");
    for (auto line = std::sregex_iterator(report.begin(), report.end(), geometry); line != std::sregex_iterator();
         ++line) {
        const std::string text = line->str();
        geometries.emplace_back();
        for (auto n = std::sregex_iterator(text.begin(), text.end(), number); n != std::sregex_iterator(); ++n)
            geometries.back().push_back(std::stod(n->str()));
    }
    return geometries;
}

// The area (shoelace, taken about the first point) and the length of the path through the points of
// one geometry line, x and y alternating; a ring repeats its first point last, as the readers print it.
struct PlaneMeasures {
    double area = 0, length = 0;
};
inline PlaneMeasures MeasuresOfPoints(const std::vector<double>& xy)
{
    PlaneMeasures measures;
    for (size_t i = 2; i + 1 < xy.size(); i += 2) {
        const double ax = xy[i - 2] - xy[0], ay = xy[i - 1] - xy[1], bx = xy[i] - xy[0], by = xy[i + 1] - xy[1];
        measures.area += (ax * by - bx * ay) / 2;
        measures.length += std::hypot(bx - ax, by - ay);
    }
    measures.area = std::abs(measures.area);
    return measures;
}
