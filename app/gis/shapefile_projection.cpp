#include "app/gis/shapefile_projection.h"

#include "app/gis/mif_file.h"
#include "platform/core/utf.h"

#include <proj.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace shapefile_projection_detail {

using Context = std::unique_ptr<PJ_CONTEXT, decltype(&proj_context_destroy)>;
using System = std::unique_ptr<PJ, decltype(&proj_destroy)>;

Context QuietContext()
{
    Context context(proj_context_create(), &proj_context_destroy);
    // PROJ's complaints about an unknown definition are answered by the empty text, not printed.
    proj_log_level(context.get(), PJ_LOG_NONE);
    return context;
}

// The system of the table's definition of the name; null when it has none PROJ knows.
System SystemOfName(PJ_CONTEXT* context, std::u16string_view systemTable, std::u16string_view systemName)
{
    const std::u16string definition = Mif::DefinitionOfSystemName(systemTable, systemName);
    return System(definition.empty() ? nullptr : proj_create(context, platform::Utf16ToUtf8(definition).c_str()),
                  &proj_destroy);
}

std::string EsriWkt(PJ_CONTEXT* context, const System& system)
{
    if (!system)
        return {};
    const char* const options[] = {"MULTILINE=NO", nullptr};
    const char* wkt = proj_as_wkt(context, system.get(), PJ_WKT1_ESRI, options);
    return wkt ? wkt : "";
}

// The numbers of a clause's fields after "Earth Projection", its units (the third field) aside;
// none when one is not a number.
std::optional<std::vector<double>> ClauseNumbers(std::string_view fields)
{
    std::vector<double> numbers;
    for (size_t index = 0; !fields.empty(); ++index) {
        const size_t comma = std::min(fields.find(','), fields.size());
        std::string_view field = fields.substr(0, comma);
        fields.remove_prefix(std::min(comma + 1, fields.size()));
        while (!field.empty() && field.front() == ' ')
            field.remove_prefix(1);
        while (!field.empty() && field.back() == ' ')
            field.remove_suffix(1);
        if (index == 2) {
            if (field != "\"m\"")
                return std::nullopt;
            continue;
        }
        double value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (error != std::errc() || end != field.data() + field.size())
            return std::nullopt;
        numbers.push_back(value);
    }
    return numbers;
}

// The PROJ definition of a MIF clause in longitude and latitude (type 1), Lambert conformal conic (3)
// or Transverse Mercator (8) in metres, on the datum WGS84 (104) or GRS80 (33, RGF93's); empty for any
// other, which is not guessed.
std::string DefinitionOfClause(std::string_view clause)
{
    constexpr std::string_view kEarth = "Earth Projection ";
    if (clause.substr(0, kEarth.size()) != kEarth)
        return {};
    const std::optional<std::vector<double>> n = ClauseNumbers(clause.substr(kEarth.size()));
    if (!n || n->size() < 2)
        return {};
    const double type = (*n)[0], datum = (*n)[1];
    const std::string earth = datum == 104 ? " +datum=WGS84" : datum == 33 ? " +ellps=GRS80 +towgs84=0,0,0" : "";
    if (earth.empty())
        return {};
    // Each number with the digits that read back as itself.
    const auto number = [&](size_t i) {
        char digits[32];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, (*n)[i]).ptr);
    };
    if (type == 1 && n->size() == 2)
        return "+proj=longlat" + earth + " +no_defs +type=crs";
    if (type == 3 && n->size() == 8)
        return "+proj=lcc +lon_0=" + number(2) + " +lat_0=" + number(3) + " +lat_1=" + number(4) +
            " +lat_2=" + number(5) + " +x_0=" + number(6) + " +y_0=" + number(7) + earth +
            " +units=m +no_defs +type=crs";
    if (type == 8 && n->size() == 7)
        return "+proj=tmerc +lon_0=" + number(2) + " +lat_0=" + number(3) + " +k_0=" + number(4) +
            " +x_0=" + number(5) + " +y_0=" + number(6) + earth + " +units=m +no_defs +type=crs";
    return {};
}

// The MIF datum of a system's ellipsoid, on Greenwich: 104 for WGS84's, 33 for GRS80's (which MIF
// takes without a shift); 0 for any other.
int MifDatum(PJ_CONTEXT* context, const PJ* system)
{
    const System ellipsoid(proj_get_ellipsoid(context, system), &proj_destroy);
    const System meridian(proj_get_prime_meridian(context, system), &proj_destroy);
    double a = 0, b = 0, inverseFlattening = 0, longitude = 1, factor = 0;
    int computed = 0;
    if (!ellipsoid || !meridian ||
        !proj_ellipsoid_get_parameters(context, ellipsoid.get(), &a, &b, &computed, &inverseFlattening) ||
        !proj_prime_meridian_get_parameters(context, meridian.get(), &longitude, &factor, nullptr) || longitude != 0 ||
        a != 6378137)
        return 0;
    return std::abs(inverseFlattening - 298.257223563) < 1e-9 ? 104
        : std::abs(inverseFlattening - 298.257222101) < 1e-9  ? 33
                                                              : 0;
}

// The unit factor of the system's first axis (to metres or to radians).
double AxisUnit(PJ_CONTEXT* context, const PJ* system)
{
    const System axes(proj_crs_get_coordinate_system(context, system), &proj_destroy);
    double factor = 0;
    if (!axes ||
        !proj_cs_get_axis_info(context, axes.get(), 0, nullptr, nullptr, nullptr, &factor, nullptr, nullptr, nullptr))
        return 0;
    return factor;
}

// The digits that read back as the number, at most 15 significant ones so that a unit's conversion
// leaves no trace.
std::string ClauseNumber(double value)
{
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.15g", value == 0 ? 0.0 : value);
    return digits;
}

// The clause fields after the datum and the units of a projection: by EPSG method, the EPSG codes of
// its parameters in the clause's order; empty for a method MIF's clause does not take here.
std::vector<const char*> ClauseParameters(const std::string& method, int& type)
{
    if (method == "9807") { // Transverse Mercator
        type = 8;
        return {"8802", "8801", "8805", "8806", "8807"};
    }
    if (method == "9802") { // Lambert conic conformal, two standard parallels
        type = 3;
        return {"8822", "8821", "8823", "8824", "8826", "8827"};
    }
    return {};
}

// The clause of a projected system in metres; empty when it has none here.
std::string ProjectedClause(PJ_CONTEXT* context, const PJ* system, int datum)
{
    const System operation(proj_crs_get_coordoperation(context, system), &proj_destroy);
    const char* method = nullptr;
    if (!operation || AxisUnit(context, system) != 1 ||
        !proj_coordoperation_get_method_info(context, operation.get(), nullptr, nullptr, &method) || !method)
        return {};
    int type = 0;
    const std::vector<const char*> codes = ClauseParameters(method, type);
    if (codes.empty())
        return {};
    std::string clause = "Earth Projection " + std::to_string(type) + ", " + std::to_string(datum) + ", \"m\"";
    for (const char* code : codes) {
        bool found = false;
        for (int i = 0; !found && i < proj_coordoperation_get_param_count(context, operation.get()); ++i) {
            const char* paramCode = nullptr;
            const char* category = nullptr;
            double value = 0, factor = 0;
            if (!proj_coordoperation_get_param(context, operation.get(), i, nullptr, nullptr, &paramCode, &value,
                                               nullptr, &factor, nullptr, nullptr, nullptr, &category) ||
                !paramCode || std::string_view(paramCode) != code)
                continue;
            found = true;
            // Angles in degrees, lengths in metres, scales as they are.
            const std::string_view kind = category ? category : "";
            clause += ", " +
                ClauseNumber(kind == "angular"      ? value * factor * 180 / M_PI
                                 : kind == "linear" ? value * factor
                                                    : value);
        }
        if (!found)
            return {};
    }
    return clause;
}

// The system of a ".prj" text; null when there is none or PROJ cannot read it.
System SystemOfProjection(PJ_CONTEXT* context, const std::string& prj)
{
    return System(prj.empty() ? nullptr : proj_create(context, prj.c_str()), &proj_destroy);
}

} // namespace shapefile_projection_detail

using namespace shapefile_projection_detail;

std::u16string SystemNameOfProjection(std::u16string_view systemTable, const std::string& prj)
{
    const Context context = QuietContext();
    const System read = SystemOfProjection(context.get(), prj);
    if (!read)
        return {};
    for (const std::u16string& name : Mif::SystemNames(systemTable))
        if (const System listed = SystemOfName(context.get(), systemTable, name); listed &&
            proj_is_equivalent_to_with_ctx(context.get(), read.get(), listed.get(),
                                           PJ_COMP_EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS))
            return name;
    return {};
}

std::string ShapefileProjection(std::u16string_view systemTable, std::u16string_view systemName)
{
    if (systemName.empty())
        return {};
    const Context context = QuietContext();
    return EsriWkt(context.get(), SystemOfName(context.get(), systemTable, systemName));
}

std::string ShapefileProjectionOfClause(std::u16string_view clause)
{
    const std::string definition = DefinitionOfClause(platform::Utf16ToUtf8(Mif::ClauseWithoutBounds(clause)));
    if (definition.empty())
        return {};
    const Context context = QuietContext();
    return EsriWkt(context.get(), System(proj_create(context.get(), definition.c_str()), &proj_destroy));
}

std::u16string MifClauseOfProjection(const std::string& prj)
{
    const Context context = QuietContext();
    const System read = SystemOfProjection(context.get(), prj);
    const int datum = read ? MifDatum(context.get(), read.get()) : 0;
    if (!datum)
        return {};
    const PJ_TYPE type = proj_get_type(read.get());
    const std::string clause = type == PJ_TYPE_PROJECTED_CRS ? ProjectedClause(context.get(), read.get(), datum)
        : type == PJ_TYPE_GEOGRAPHIC_2D_CRS && std::abs(AxisUnit(context.get(), read.get()) - M_PI / 180) < 1e-15
        ? "Earth Projection 1, " + std::to_string(datum)
        : "";
    return platform::Utf8ToUtf16(clause);
}
