/*
 * Gives access to the shared GlyphWorkBuffer obtained through EngineArea.
 */
#include "foundation/ge_glyph_buffer.h"

#include "foundation/engine_context.h"

namespace kx {

GlyphWorkBuffer& GetGlyphWorkBuffer()
{
    return EngineArea<GlyphWorkBuffer>();
}

} // namespace kx
