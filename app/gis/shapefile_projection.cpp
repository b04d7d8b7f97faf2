#include "app/gis/shapefile_projection.h"

#include "app/gis/mif_file.h"
#include "platform/core/utf.h"

#include <proj.h>

#include <memory>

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
    const System system = SystemOfName(context.get(), systemTable, systemName);
    if (!system)
        return {};
    const char* const options[] = {"MULTILINE=NO", nullptr};
    const char* wkt = proj_as_wkt(context.get(), system.get(), PJ_WKT1_ESRI, options);
    return wkt ? wkt : "";
}
