#pragma once
// PROJ's own command-line tool, cs2cs, converting points between the systems of the program's
// systems file: what the program's conversions are checked against.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The PROJ definition cs2cs is given for a system name of the systems file; geographic
// coordinates go to cs2cs latitude first.
inline std::string DefinitionFor(const std::string& name)
{
    static const std::vector<std::pair<std::string, std::string>> codes = {
        {"WGS84", "EPSG:4326"}, {"LAMB93", "EPSG:2154"}, {"CC42", "EPSG:3942"},    {"CC45", "EPSG:3945"},
        {"CC49", "EPSG:3949"},  {"CC50", "EPSG:3950"},   {"LAMBII", "EPSG:27572"}, {"UTM31N", "EPSG:32631"}};
    for (const auto& [system, code] : codes)
        if (system == name)
            return code;
    ADD_FAILURE() << "no code for " << name;
    return {};
}

// The points (x, y pairs in order) converted by PROJ's own command-line tool, in one run; false
// when any point did not come back.
inline bool ConvertAllWithCs2cs(const std::string& source, const std::string& destination, std::vector<double>& xy)
{
    const bool geographicIn = source == "WGS84", geographicOut = destination == "WGS84";
    std::ostringstream command;
    command.precision(17);
    command << "printf '";
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        command << (geographicIn ? xy[i + 1] : xy[i]) << ' ' << (geographicIn ? xy[i] : xy[i + 1]) << "\\n";
    command << "' | cs2cs -f %.10f " << DefinitionFor(source) << ' ' << DefinitionFor(destination) << " 2>/dev/null";
    FILE* pipe = popen(command.str().c_str(), "r");
    if (!pipe)
        return false;
    char line[256] = {};
    size_t i = 0;
    for (; i + 1 < xy.size() && std::fgets(line, sizeof line, pipe); i += 2) {
        double first = 0, second = 0;
        if (std::sscanf(line, "%lf %lf", &first, &second) != 2)
            break;
        xy[i] = geographicOut ? second : first;
        xy[i + 1] = geographicOut ? first : second;
    }
    pclose(pipe);
    return i + 1 >= xy.size();
}

// One point converted by cs2cs.
inline bool ConvertWithCs2cs(const std::string& source, const std::string& destination, double x, double y,
                             double& outX, double& outY)
{
    std::vector<double> xy = {x, y};
    if (!ConvertAllWithCs2cs(source, destination, xy))
        return false;
    outX = xy[0];
    outY = xy[1];
    return true;
}
