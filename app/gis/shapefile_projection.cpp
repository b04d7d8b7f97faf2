#include "app/gis/shapefile_projection.h"

#include "app/gis/mif_file.h"
#include "platform/core/utf.h"

#include <proj.h>

#include <memory>

std::string ShapefileProjection(std::u16string_view systemTable, std::u16string_view systemName)
{
    if (systemName.empty())
        return {};
    const std::u16string definition = Mif::DefinitionOfSystemName(systemTable, systemName);
    if (definition.empty())
        return {};
    const std::unique_ptr<PJ_CONTEXT, decltype(&proj_context_destroy)> context(proj_context_create(),
                                                                               &proj_context_destroy);
    // PROJ's complaints about an unknown definition are answered by the empty text, not printed.
    proj_log_level(context.get(), PJ_LOG_NONE);
    const std::unique_ptr<PJ, decltype(&proj_destroy)> system(
        proj_create(context.get(), platform::Utf16ToUtf8(definition).c_str()), &proj_destroy);
    if (!system)
        return {};
    const char* const options[] = {"MULTILINE=NO", nullptr};
    const char* wkt = proj_as_wkt(context.get(), system.get(), PJ_WKT1_ESRI, options);
    return wkt ? wkt : "";
}
