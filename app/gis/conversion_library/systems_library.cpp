// The coordinate-conversion library the program loads by name: it reads the systems file, lists its
// systems and converts one point between two of them, all on PROJ. Texts come and go in the system's
// 8-bit code page (Windows-1252), where the degree sign is the byte 0xB0.
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#define CONVERSION_EXPORT extern "C" __attribute__((visibility("default")))

namespace systems_library_detail {

constexpr char kDegreeSign = '\xB0';
constexpr const char* kGeographicName = "WGS84";
constexpr const char* kGeographicDefinition = "EPSG:4326";

struct System {
    std::string name;
    std::string definition;
};

struct Area {
    double west = -180, south = -90, east = 180, north = 90;
    bool Holds(double longitude, double latitude) const
    {
        return longitude >= west && longitude <= east && latitude >= south && latitude <= north;
    }
};

struct PjDeleter {
    void operator()(PJ* pj) const { proj_destroy(pj); }
};
using PjHandle = std::unique_ptr<PJ, PjDeleter>;

// A rectangle of a system's own coordinates.
struct Box {
    double left = 0, bottom = 0, right = -1, top = -1; // empty
    bool Holds(double x, double y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

// A transformation between two systems, kept for the next point of the same pair: creating one
// costs far more than a point. Longitude comes first and metres are easting then northing.
struct Transformation {
    PjHandle toTarget;
    PjHandle sourceToGeographic;
    Area sourceArea;
    Area targetArea;
    // Source coordinates that lie in both areas of use for certain, so that many points are checked
    // without going to geographic coordinates; made at the first batch of the pair.
    std::unique_ptr<Box> surelyInside;
};

struct State {
    PJ_CONTEXT* context = proj_context_create();
    std::vector<System> systems;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Transformation>> cache;
    ~State()
    {
        cache.clear();
        proj_context_destroy(context);
    }
};

State& Library()
{
    static State state;
    return state;
}

// One system a line: NAME "definition"description" ; blank lines and lines starting with # are
// skipped. False when a line does not follow that form.
bool ParseSystemLine(const std::string& line, std::vector<System>& systems)
{
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#')
        return true;
    size_t nameEnd = line.find_first_of(" \t\"", start);
    size_t open = line.find('"', start);
    size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (nameEnd == std::string::npos || close == std::string::npos || nameEnd == start)
        return false;
    systems.push_back({line.substr(start, nameEnd - start), line.substr(open + 1, close - open - 1)});
    return true;
}

const System* FindSystem(const std::string& name)
{
    for (const System& system : Library().systems)
        if (system.name == name)
            return &system;
    return nullptr;
}

// The definition PROJ reads for a system name; empty when the name is unknown.
std::string DefinitionOf(const std::string& name)
{
    if (name == kGeographicName)
        return kGeographicDefinition;
    const System* system = FindSystem(name);
    return system ? system->definition : std::string();
}

// A transformation put in the axis order longitude/latitude and easting/northing.
PjHandle NormalisedTransformation(const std::string& from, const std::string& to)
{
    PJ_CONTEXT* context = Library().context;
    PjHandle raw(proj_create_crs_to_crs(context, from.c_str(), to.c_str(), nullptr));
    if (!raw)
        return nullptr;
    return PjHandle(proj_normalize_for_visualization(context, raw.get()));
}

// Where the system is meant to be used, in degrees; the whole earth when PROJ does not say.
Area AreaOf(const std::string& definition)
{
    Area area;
    PJ_CONTEXT* context = Library().context;
    PjHandle crs(proj_create(context, definition.c_str()));
    if (crs)
        proj_get_area_of_use(context, crs.get(), &area.west, &area.south, &area.east, &area.north, nullptr);
    return area;
}

Transformation* TransformationFor(const std::string& sourceName, const std::string& targetName)
{
    auto key = std::make_pair(sourceName, targetName);
    auto& cache = Library().cache;
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second.get();
    std::string source = DefinitionOf(sourceName);
    std::string target = DefinitionOf(targetName);
    if (source.empty() || target.empty())
        return nullptr;
    auto transformation = std::make_unique<Transformation>();
    transformation->toTarget = NormalisedTransformation(source, target);
    transformation->sourceToGeographic = NormalisedTransformation(source, kGeographicDefinition);
    if (!transformation->toTarget || !transformation->sourceToGeographic)
        return nullptr;
    transformation->sourceArea = AreaOf(source);
    transformation->targetArea = AreaOf(target);
    return cache.emplace(key, std::move(transformation)).first->second.get();
}

// Points along the rectangle's edges (south, east, north, west in turn), going round it.
std::vector<PJ_COORD> Outline(double west, double south, double east, double north)
{
    constexpr int kSteps = 64;
    std::vector<PJ_COORD> points;
    for (int i = 0; i < kSteps; ++i) {
        const double t = double(i) / kSteps;
        points.push_back(proj_coord(west + (east - west) * t, south, 0, 0));
        points.push_back(proj_coord(east, south + (north - south) * t, 0, 0));
        points.push_back(proj_coord(east - (east - west) * t, north, 0, 0));
        points.push_back(proj_coord(west, north - (north - south) * t, 0, 0));
    }
    return points;
}

// A box of source coordinates inside where both areas of use overlap: bounded by the innermost
// points of each side of the overlap's image, then checked all round; empty when the check fails
// (every point is then checked in geographic coordinates).
Box SurelyInside(const Transformation& transformation)
{
    const Area& a = transformation.sourceArea;
    const Area& b = transformation.targetArea;
    const Area overlap{std::max(a.west, b.west), std::max(a.south, b.south), std::min(a.east, b.east),
                       std::min(a.north, b.north)};
    PJ* toGeographic = transformation.sourceToGeographic.get();
    if (overlap.west >= overlap.east || overlap.south >= overlap.north)
        return {};
    Box box{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
    std::vector<PJ_COORD> outline = Outline(overlap.west, overlap.south, overlap.east, overlap.north);
    for (size_t i = 0; i < outline.size(); ++i) {
        const PJ_COORD p = proj_trans(toGeographic, PJ_INV, outline[i]);
        if (!std::isfinite(p.xy.x) || !std::isfinite(p.xy.y))
            return {};
        switch (i % 4) {
        case 0: // south side
            box.bottom = std::max(box.bottom, p.xy.y);
            break;
        case 1: // east side
            box.right = std::min(box.right, p.xy.x);
            break;
        case 2: // north side
            box.top = std::min(box.top, p.xy.y);
            break;
        default: // west side
            box.left = std::max(box.left, p.xy.x);
            break;
        }
    }
    if (box.left >= box.right || box.bottom >= box.top)
        return {};
    for (const PJ_COORD& corner : Outline(box.left, box.bottom, box.right, box.top)) {
        const PJ_COORD g = proj_trans(toGeographic, PJ_FWD, corner);
        if (!std::isfinite(g.lp.lam) || !overlap.Holds(g.lp.lam, g.lp.phi))
            return {};
    }
    return box;
}

void Transform(PJ* pj, std::vector<double>& x, std::vector<double>& y)
{
    proj_trans_generic(pj, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(), nullptr, 0,
                       0, nullptr, 0, 0);
}

// A coordinate typed with a decimal point or comma, optionally followed by a degree sign. False
// when anything else is left.
bool ReadCoordinate(const char* text, double& value)
{
    std::string number(text);
    if (!number.empty() && number.back() == kDegreeSign)
        number.pop_back();
    for (char& c : number)
        if (c == ',')
            c = '.';
    std::istringstream stream(number);
    stream.imbue(std::locale::classic());
    stream >> value;
    return !stream.fail() && stream.eof() && std::isfinite(value);
}

// Degrees, minutes and seconds with closing two apostrophes: -2°30'0.00000''.
std::string DegreesMinutesSeconds(double value)
{
    double seconds = std::round(std::fabs(value) * 3600.0 * 1e5) / 1e5;
    long long degrees = static_cast<long long>(seconds / 3600.0);
    seconds -= static_cast<double>(degrees) * 3600.0;
    int minutes = static_cast<int>(seconds / 60.0);
    seconds -= minutes * 60.0;
    if (seconds < 0)
        seconds = 0;
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld%c%d'%.5f''", value < 0 ? "-" : "", degrees, kDegreeSign, minutes, seconds);
    return text;
}

std::string Metres(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// Copies the text with its terminating zero; false when the buffer is too small for it.
bool CopyOut(const std::string& text, char* buffer, int size)
{
    if (!buffer || size <= 0 || text.size() + 1 > static_cast<size_t>(size))
        return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

} // namespace systems_library_detail

using namespace systems_library_detail;

// Reads the systems file: 0 when read, 1 when it cannot be opened, 2 when a line is malformed. The
// systems held before stay on a failure.
CONVERSION_EXPORT int LitFichier(const char* path, int length)
{
    if (!path || length < 0)
        return 1;
    std::ifstream file(std::string(path, strnlen(path, static_cast<size_t>(length))));
    if (!file)
        return 1;
    std::vector<System> systems;
    std::string line;
    while (std::getline(file, line))
        if (!ParseSystemLine(line, systems))
            return 2;
    State& library = Library();
    library.cache.clear();
    library.systems = std::move(systems);
    return 0;
}

CONVERSION_EXPORT int Nb_Projection_Active()
{
    return static_cast<int>(Library().systems.size());
}

// The name of system `index` into the buffer; an unknown index gives the empty text. 0 on success.
CONVERSION_EXPORT int Nom_Projection_Active(int index, char* buffer, int size)
{
    const auto& systems = Library().systems;
    bool known = index >= 0 && static_cast<size_t>(index) < systems.size();
    if (!CopyOut(known ? systems[static_cast<size_t>(index)].name : std::string(), buffer, size))
        return 1;
    return known ? 0 : 1;
}

// Converts one point between two named systems. Geographic coordinates (the name WGS84) are
// longitude and latitude; they are read as decimal degrees and written as degrees, minutes and
// seconds. Not 0 on success; 0 leaves the output buffers untouched when a name is unknown, a
// coordinate unreadable, the point outside either system's area of use, or PROJ fails.
CONVERSION_EXPORT int Conversion(const char* sourceName, int, const char* targetName, int, const char* xText, int,
                                 const char* yText, int, int, char*, char* xBuffer, int xSize, char* yBuffer, int ySize,
                                 int)
{
    if (!sourceName || !targetName || !xText || !yText)
        return 0;
    double x = 0, y = 0;
    if (!ReadCoordinate(xText, x) || !ReadCoordinate(yText, y))
        return 0;
    Transformation* transformation = TransformationFor(sourceName, targetName);
    if (!transformation)
        return 0;
    PJ_COORD geographic = proj_trans(transformation->sourceToGeographic.get(), PJ_FWD, proj_coord(x, y, 0, 0));
    if (!std::isfinite(geographic.xy.x) || !std::isfinite(geographic.xy.y) ||
        !transformation->sourceArea.Holds(geographic.lp.lam, geographic.lp.phi) ||
        !transformation->targetArea.Holds(geographic.lp.lam, geographic.lp.phi))
        return 0;
    PJ_COORD result = proj_trans(transformation->toTarget.get(), PJ_FWD, proj_coord(x, y, 0, 0));
    if (!std::isfinite(result.xy.x) || !std::isfinite(result.xy.y))
        return 0;
    bool geographicTarget = std::strcmp(targetName, kGeographicName) == 0;
    std::string xOut = geographicTarget ? DegreesMinutesSeconds(result.xy.x) : Metres(result.xy.x);
    std::string yOut = geographicTarget ? DegreesMinutesSeconds(result.xy.y) : Metres(result.xy.y);
    if (xOut.size() + 1 > static_cast<size_t>(xSize) || yOut.size() + 1 > static_cast<size_t>(ySize))
        return 0;
    CopyOut(xOut, xBuffer, xSize);
    CopyOut(yOut, yBuffer, ySize);
    return 1;
}

// Converts count points in place between two named systems, geographic ones in decimal degrees
// (longitude in x), as Conversion converts each. converted[i] is 1 for a point moved, 0 for one left
// as it was: outside either system's area of use, or not transformed. Answers the number moved, -1
// for an unknown name.
CONVERSION_EXPORT int ConversionTableau(const char* sourceName, const char* targetName, double* x, double* y, int count,
                                        unsigned char* converted)
{
    if (!sourceName || !targetName || count < 0 || (count > 0 && (!x || !y || !converted)))
        return -1;
    Transformation* transformation = TransformationFor(sourceName, targetName);
    if (!transformation)
        return -1;
    if (!transformation->surelyInside)
        transformation->surelyInside = std::make_unique<Box>(SurelyInside(*transformation));
    // A chunk at a time, its copy kept in the cache; the points not surely inside are decided after,
    // in geographic coordinates, as one point alone is.
    constexpr size_t kChunk = 2048;
    double u[kChunk], v[kChunk];
    std::vector<size_t> doubtful;
    std::vector<double> doubtfulX, doubtfulY;
    const Box& inside = *transformation->surelyInside;
    int moved = 0;
    for (size_t begin = 0, n = static_cast<size_t>(count); begin < n; begin += kChunk) {
        const size_t size = std::min(kChunk, n - begin);
        std::copy(x + begin, x + begin + size, u);
        std::copy(y + begin, y + begin + size, v);
        proj_trans_generic(transformation->toTarget.get(), PJ_FWD, u, sizeof(double), size, v, sizeof(double), size,
                           nullptr, 0, 0, nullptr, 0, 0);
        for (size_t j = 0; j < size; ++j) {
            const size_t i = begin + j;
            converted[i] = 0;
            if (!std::isfinite(u[j]) || !std::isfinite(v[j]))
                continue;
            if (!inside.Holds(x[i], y[i])) {
                doubtful.push_back(i);
                doubtfulX.push_back(u[j]);
                doubtfulY.push_back(v[j]);
                continue;
            }
            x[i] = u[j];
            y[i] = v[j];
            converted[i] = 1;
            ++moved;
        }
    }
    std::vector<double> longitude(doubtful.size()), latitude(doubtful.size());
    for (size_t k = 0; k < doubtful.size(); ++k) {
        longitude[k] = x[doubtful[k]];
        latitude[k] = y[doubtful[k]];
    }
    Transform(transformation->sourceToGeographic.get(), longitude, latitude);
    for (size_t k = 0; k < doubtful.size(); ++k) {
        if (!std::isfinite(longitude[k]) || !std::isfinite(latitude[k]) ||
            !transformation->sourceArea.Holds(longitude[k], latitude[k]) ||
            !transformation->targetArea.Holds(longitude[k], latitude[k]))
            continue;
        x[doubtful[k]] = doubtfulX[k];
        y[doubtful[k]] = doubtfulY[k];
        converted[doubtful[k]] = 1;
        ++moved;
    }
    return moved;
}
