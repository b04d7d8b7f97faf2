/*
 * Changes a layer's colours, linetype, lineweight and flags, and marks the drawing modified as it
 * does. Linetypes, views and blocks are reached through the owning drawing, so a layer without one
 * skips those steps. SetOn also tells the views, since visibility affects their extents.
 */
#include "database/layer.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/color_text.h"

namespace kx {

namespace layer_detail {

// Without index mode the top byte is dropped: 0x12345678 is stored as 0x345678.
void SetColorFromInt(uint32_t& field, int32_t number, bool indexMode)
{
    if (indexMode)
        SetIndexColor(number, field);
    else
        field = static_cast<uint32_t>(number) & 0xFFFFFF;
}

} // namespace layer_detail

KxDbLayer::KxDbLayer(KxDbDrawing* drawing, uint32_t color, KxDbLinetype* linetype, int32_t lineweight)
    : KxDbTableRecord(drawing, KxObjectType::Layer),
      color_(color),
      linetype_(linetype),
      lineweight_(lineweight)
{
}

void KxDbLayer::MarkStandard(std::u16string_view name)
{
    // Only the layer named 0 gets the flag that IsStandard tests.
    if (name == u"0")
        SetFlags(Flags() | kRecordStandard);
}

bool KxDbLayer::IsCurrent() const
{
    return Drawing() && Drawing()->Layers().Active() == this;
}

void KxDbLayer::SetColor(uint32_t color)
{
    color_ = color;
    MarkDrawingModified();
}

void KxDbLayer::SetBorderColor(uint32_t color)
{
    borderColor_ = color;
    MarkDrawingModified();
}

bool KxDbLayer::SetColorFieldFromText(uint32_t& field, std::u16string_view text)
{
    // A text that does not parse returns before the drawing is marked modified.
    if (!ParseColorText(true, text, field))
        return false;
    MarkDrawingModified();
    return true;
}

void KxDbLayer::SetColorFromInt(int32_t number, bool indexMode)
{
    layer_detail::SetColorFromInt(color_, number, indexMode);
    MarkDrawingModified();
}

void KxDbLayer::SetBorderColorFromInt(int32_t number, bool indexMode)
{
    layer_detail::SetColorFromInt(borderColor_, number, indexMode);
    MarkDrawingModified();
}

void KxDbLayer::SetLinetype(KxDbLinetype* linetype)
{
    if (!linetype)
        return;
    linetype_ = linetype;
    MarkDrawingModified();
}

bool KxDbLayer::SetLinetypeByName(std::u16string_view name)
{
    // Only the owning drawing's linetypes are searched, so a layer outside a drawing gets false.
    auto* linetype = Drawing() ? static_cast<KxDbLinetype*>(Drawing()->Linetypes().FindByName(name)) : nullptr;
    if (!linetype)
        return false;
    SetLinetype(linetype);
    return true;
}

void KxDbLayer::SetLineweight(int32_t lineweight)
{
    lineweight_ = lineweight;
    MarkDrawingModified();
}

void KxDbLayer::SetFlagBits(uint32_t bits, bool on)
{
    SetFlags(on ? Flags() | bits : Flags() & ~bits);
    MarkDrawingModified();
}

void KxDbLayer::SetOn(bool on)
{
    // Read before the flag changes; compared afterwards, it spares the views when the layer was
    // already in that state.
    const bool was = IsOn();
    // The stored bit means off, hence the negation.
    SetFlagBits(kLayerOff, !on);
    // The views' extents leave out what they hide: switched, the layer's entities count or no longer do.
    if (was != on && Drawing())
        for (KxDbView* view = Drawing()->Views().FirstView(); view; view = view->NextView())
            view->State().MarkExtentsStale();
}

void KxDbLayer::SetPrintable(bool printable)
{
    SetFlagBits(kLayerNotPrintable, !printable);
}

void KxDbLayer::CopyFrom(const KxDbLayer& source)
{
    CopyCommonFrom(source);
    color_ = source.color_;
    borderColor_ = source.borderColor_;
    lineweight_ = source.lineweight_;
    pixelSizeMin = source.pixelSizeMin;
    pixelSizeMax = source.pixelSizeMax;
    // The source's linetype may belong to another drawing, so its pointer is never taken over
    // directly. A layer outside any drawing keeps the linetype it had.
    if (source.linetype_ && Drawing())
        SetLinetype(Drawing()->Linetypes().CopyIn(*source.linetype_));
}

void KxDbLayer::Clear(KxDbBlock* block)
{
    // A given block is cleared alone, even when the layer has no drawing.
    if (block) {
        block->Clear(this);
        return;
    }
    if (Drawing())
        for (KxDbBlock* each = Drawing()->Blocks().FirstBlock(); each; each = each->NextBlock())
            each->Clear(this);
}

} // namespace kx
