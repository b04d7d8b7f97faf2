// The entity's answers to the display: visibility, and the colour, linetype and lineweight it is drawn
// with, resolved through its layer, the block reference it is shown in and its drawing.
#include "database/entity.h"

#include "database/drawing.h"
#include "database/layer.h"
#include "database/linetype.h"
#include "foundation/color_resolve.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_rect.h"

namespace kx {

namespace entity_display_detail {

const KxDbLayer* LayerOf(const KxDbEntity& entity)
{
    return static_cast<const KxDbLayer*>(entity.Layer());
}

// The reference the entity is shown in, when the display builds it as part of one.
const KxDbEntity* ReferenceOf(const KxDbEntity& entity)
{
    return entity.HasFlag(kEntFlagInReference) ? ShownReference() : nullptr;
}

// The layer whose values stand for the entity's by-layer values: the reference's layer for an entity
// on the standard layer "0" shown inside a reference.
const KxDbLayer* EffectiveLayer(const KxDbEntity& entity)
{
    const KxDbLayer* layer = LayerOf(entity);
    const KxDbEntity* reference = ReferenceOf(entity);
    if (reference && layer && (layer->Flags() & kRecordStandard) && LayerOf(*reference))
        return LayerOf(*reference);
    return layer;
}

bool IsDimension(uint16_t type)
{
    return type >= kEntDimRot && type <= kEntLeader;
}

// Palette index 7 draws in the view's foreground; the rest as a colour resolves without a view (the
// codes still left go to the configured foreground).
uint32_t ToDrawn(uint32_t color)
{
    return color == IndexColor(kForegroundIndex) ? kForegroundMarker : ResolveColorRGB(color, nullptr);
}

// Resolves a colour value of the entity (its colour or its border colour, picked by `take` from the
// entity, its reference and the layers).
template <class Take, class TakeLayer>
uint32_t Resolve(const KxDbEntity& entity, uint32_t color, Take take, TakeLayer takeLayer)
{
    if (color == kColorByLayer) {
        if (const KxDbLayer* layer = EffectiveLayer(entity))
            color = takeLayer(*layer);
    } else if (color == kColorByBlock) {
        const KxDbEntity* reference = ReferenceOf(entity);
        if (!reference)
            return kForegroundMarker;
        color = take(*reference);
        if (color == kColorByLayer && LayerOf(*reference))
            color = takeLayer(*LayerOf(*reference));
    }
    return ToDrawn(color);
}

} // namespace entity_display_detail

bool KxDbEntity::IsShownByLayer() const
{
    if (HasFlag(kEntFlagHidden))
        return false;
    const KxDbLayer* layer = entity_display_detail::LayerOf(*this);
    return !layer || layer->IsOn();
}

bool KxDbEntity::IsHidden() const
{
    if (HasFlag(kEntFlagHidden))
        return true;
    const KxDbLayer* layer = entity_display_detail::LayerOf(*this);
    return layer && !layer->IsOn() && kind != kEntViewport;
}

bool KxDbEntity::IsNotPrintable() const
{
    const KxDbLayer* layer = entity_display_detail::LayerOf(*this);
    return layer && !layer->IsPrintable();
}

const CDispLayer* KxDbEntity::GetLayerDisp() const
{
    return entity_display_detail::LayerOf(*this);
}

const KxLinetypePattern* KxDbEntity::GetLinetype(double& scale) const
{
    using namespace entity_display_detail;
    scale = LinetypeScale();
    const auto* linetype = static_cast<const KxDbLinetype*>(linetype_);
    const auto kindOf = [](const KxDbLinetype* l) { return l ? l->StandardKind() : KxLinetypeKind::Ordinary; };
    if (kindOf(linetype) == KxLinetypeKind::ByLayer) {
        const KxDbLayer* layer = EffectiveLayer(*this);
        linetype = layer ? layer->Linetype() : nullptr;
    } else if (kindOf(linetype) == KxLinetypeKind::ByBlock) {
        if (const KxDbEntity* reference = ReferenceOf(*this)) {
            linetype = static_cast<const KxDbLinetype*>(reference->Linetype());
            // A reference drawn by layer passes on its layer's linetype, as it does its colour.
            if (kindOf(linetype) == KxLinetypeKind::ByLayer && LayerOf(*reference))
                linetype = LayerOf(*reference)->Linetype();
        }
    }
    if (!linetype || linetype->Elements().count < 2)
        return nullptr;
    return &linetype->Pattern();
}

uint32_t KxDbEntity::GetColor(uint32_t* fill, int part) const
{
    using namespace entity_display_detail;
    uint32_t color = color_;
    if (kind == kEntMText && part >= 1 && part <= 255)
        color = IndexColor(part);
    else if ((kind == kEntMline && part >= 0) || (IsDimension(kind) && part > 0))
        PartColor(part, color);

    const uint32_t pen = Resolve(
        *this, color, [](const KxDbEntity& e) { return e.Color(); }, [](const KxDbLayer& l) { return l.Color(); });
    if (fill)
        *fill = IsDimension(kind) ? pen
                                  : Resolve(
                                        *this, borderColor_, [](const KxDbEntity& e) { return e.BorderColor(); },
                                        [](const KxDbLayer& l) { return l.BorderColor(); });
    return pen;
}

int KxDbEntity::GetLineweight(int part, bool raw) const
{
    using namespace entity_display_detail;
    int lineweight = lineweight_;
    if (IsDimension(kind) && part > 0)
        PartLineweight(part, lineweight);

    const KxDbDrawing* drawing = GetDrawing();
    const int defaultLineweight = drawing ? drawing->DefaultLineweight() : 25;
    if (lineweight == -1) {
        const KxDbLayer* layer = EffectiveLayer(*this);
        lineweight = layer ? layer->Lineweight() : defaultLineweight;
    }
    // By block, default, and a layer's own "default" all draw with the drawing's default.
    if (lineweight < 0)
        lineweight = defaultLineweight;
    if (raw)
        return lineweight;
    return lineweight * (drawing ? drawing->LineweightScale() : 7) / 100;
}

bool KxDbEntity::IntersectLine(const CGeLine& segment, const CGeRect& window, CGePoint& crossing) const
{
    const int count = IntersectSegment(segment);
    CGePoint point;
    for (int i = 0; i < count; ++i) {
        if (GetIntersectPoint(uint32_t(i), point) && window.ContainsStrict(point)) {
            crossing = point;
            return true;
        }
    }
    return false;
}

bool KxDbEntity::GetVportState(int /*code*/, int& value) const
{
    value = 0;
    return false;
}

} // namespace kx
