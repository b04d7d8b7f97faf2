#include "app/gis/shapefile_projection.h"

#include "app/gis/mif_file.h"
#include "platform/core/utf.h"

#include <proj.h>

#include <algorithm>
#include <charconv>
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

} // namespace shapefile_projection_detail

using namespace shapefile_projection_detail;

std::u16string SystemNameOfProjection(std::u16string_view systemTable, const std::string& prj)
{
    if (prj.empty())
        return {};
    const Context context = QuietContext();
    const System read(proj_create(context.get(), prj.c_str()), &proj_destroy);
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
    const std::string definition = DefinitionOfClause(platform::Utf16ToUtf8(clause));
    if (definition.empty())
        return {};
    const Context context = QuietContext();
    return EsriWkt(context.get(), System(proj_create(context.get(), definition.c_str()), &proj_destroy));
}
