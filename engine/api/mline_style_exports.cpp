// The multiline-style family: the element lines of a multiline style, added, deleted and sorted.
#include "database/drawing.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/mline_style.h"
#include "engine/api/export_frame.h"
#include "foundation/color_text.h"
#include "foundation/color_value.h"

#include <optional>
#include <string_view>

using namespace kx;

namespace mline_style_exports_detail {

KxDbMlineStyle* AsMlineStyle(KxHandle handle)
{
    return static_cast<KxDbMlineStyle*>(AsTableRecord(handle, int(KxObjectType::MlineStyle)));
}

} // namespace mline_style_exports_detail

extern "C" {

int kxMLStyleAddLine(KxHandle handle, double offset, const KxChar* colour, KxHandle linetype)
{
    KxDbMlineStyle* style = mline_style_exports_detail::AsMlineStyle(handle);
    if (!style)
        return 0;
    const std::u16string_view text = TextArg(colour);
    uint32_t value = kColorByLayer;
    // A text that is no colour gives by block.
    if (!text.empty() && !ParseColorText(true, text, value))
        value = kColorByBlock;
    auto* type = static_cast<KxDbLinetype*>(AsTableRecord(linetype, int(KxObjectType::Linetype)));
    if (!type && style->Drawing())
        type = static_cast<KxDbLinetype*>(style->Drawing()->Linetypes().FindByName(u"ByLayer"));
    if (!style->AddLine(offset, type, value))
        return 0;
    style->SortLines();
    return 1;
}

int kxMLStyleDelLine(KxHandle handle, int lineIndex)
{
    KxDbMlineStyle* style = mline_style_exports_detail::AsMlineStyle(handle);
    if (!style)
        return 0;
    // A negative index resets the style, as one of 100 or more does.
    const uint32_t index = lineIndex < 0 ? KxDbMlineStyle::kCurrentIndex : uint32_t(lineIndex);
    if (index < KxDbMlineStyle::kCurrentIndex && (int(index) >= style->LineCount() || style->LineCount() <= 2))
        return 0;
    return style->DeleteLine(index) ? 1 : 0;
}

int kxMLStyleSortLines(KxHandle handle)
{
    return ApplyTo(mline_style_exports_detail::AsMlineStyle(handle), [](KxDbMlineStyle& style) { style.SortLines(); });
}

} // extern "C"
