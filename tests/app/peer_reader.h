#pragma once
// What GDAL's ogrinfo, a reader no one here wrote, prints of every layer and feature of a file;
// options go before the file ("--config GDAL_SKIP LIBKML" leaves one driver to read it).
#include "command_output.h"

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
