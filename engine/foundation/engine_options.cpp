#include "foundation/engine_options.h"

#include "foundation/engine_context.h"

#include <utility>

namespace kx {

EngineOptions& CurrentOptions()
{
    return EngineArea<EngineOptions>();
}

void SetDefaultOptions()
{
    EngineOptions& options = CurrentOptions();
    EngineOptions defaults;
    defaults.units = options.units;
    defaults.newDrawingTemplate = std::move(options.newDrawingTemplate);
    defaults.templateFolder = std::move(options.templateFolder);
    options = std::move(defaults);
}

} // namespace kx
