#include "database/exploded_copy.h"

#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/layer.h"
#include "database/layer_table.h"

namespace kx {

namespace exploded_copy_detail {

// The kinds the copy takes apart; every other kind leaves nothing.
bool IsTakenApart(uint16_t code)
{
    switch (code) {
    case kEntLine:
    case kEntPolyline:
    case kEntCircle:
    case kEntArc:
    case kEntBlockRef:
    case kEntPoint:
    case kEntEllipse:
    case kEntText:
        return true;
    default:
        return false;
    }
}

// The target's layer of the source layer's name (any case), made like it when missing: its colour,
// lineweight, lock and on switches, no linetype.
KxDbLayer* TargetLayer(KxDbLayerTable& layers, const KxDbLayer& source)
{
    if (auto* layer = static_cast<KxDbLayer*>(layers.FindByName(source.Name())))
        return layer;
    return layers.Add(source.Name(), source.Color(), nullptr, source.Lineweight(), !source.IsUnlocked(), source.IsOn());
}

} // namespace exploded_copy_detail

void KxExplodedCopy::ExplodeBlock(const KxDbBlock& source, const CGeInsertXform* chain)
{
    const CGeInsertXform* enclosing = chain_;
    chain_ = chain;
    for (KxDbEntity* entity = source.FirstEntity(); entity; entity = entity->NextEntity())
        ExplodeEntity(*entity);
    chain_ = enclosing;
}

void KxExplodedCopy::ExplodeEntity(KxDbEntity& entity)
{
    using namespace exploded_copy_detail;
    const auto* layer = static_cast<const KxDbLayer*>(entity.Layer());
    if (entity.IsErased() || !layer || !layer->IsPrintable() || !IsTakenApart(entity.TypeCode()))
        return;
    // A block reference's pieces come from its block's entities, each with its own layer and colour:
    // the reference's are put back after them.
    const KxDbEntity* enclosingSource = source_;
    KxDbLayer* enclosingLayer = layer_;
    source_ = &entity;
    layer_ = nullptr;
    // A text read from a file lays its glyphs out on its first use.
    entity.RefreshGeometry();
    entity.AddExplodedPieces(*this);
    source_ = enclosingSource;
    layer_ = enclosingLayer;
}

void KxExplodedCopy::Take(KxDbEntity* piece)
{
    KxDbDrawing* drawing = target_.Drawing();
    if (!piece || !source_ || !drawing)
        return;
    // The layer joins the target with the first piece made on it.
    if (!layer_)
        layer_ = exploded_copy_detail::TargetLayer(drawing->Layers(), static_cast<const KxDbLayer&>(*source_->Layer()));
    piece->SetLayer(layer_);
    piece->SetColor(source_->Color());
}

} // namespace kx
