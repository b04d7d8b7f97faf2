#pragma once
// The exploded copy of a drawing being made: entities taken apart into points, lines, arcs and
// circles in a target block, block references followed through their insertion chain. The kinds make
// their pieces through their AddExplodedPieces slot; every piece takes the layer and the stored colour
// of the entity it comes from, the layer being the target drawing's layer of the same name.
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_point.h"

namespace kx {

class KxDbBlock;
class KxDbEntity;
class KxDbLayer;

class KxExplodedCopy {
public:
    // Pieces go to the target block; the layers they need join its drawing.
    explicit KxExplodedCopy(KxDbBlock& target) : target_(target) {}

    // Every live entity of the block, carried through the chain (none: as it stands).
    void ExplodeBlock(const KxDbBlock& source, const CGeInsertXform* chain);
    // The entity's pieces when it is live, on a printable layer and of a kind taken apart.
    void ExplodeEntity(KxDbEntity& entity);

    KxDbBlock& Target() const { return target_; }
    const CGeInsertXform* Chain() const { return chain_; }
    CGePoint Map(const CGePoint& point) const { return TransformByInsertChain(point, chain_); }
    // A piece just made in the target block for the entity being exploded: it takes that entity's
    // layer and colour. A null piece (the block refused it) is ignored.
    void Take(KxDbEntity* piece);

private:
    KxDbBlock& target_;
    const CGeInsertXform* chain_ = nullptr;
    const KxDbEntity* source_ = nullptr; // the entity being exploded
    KxDbLayer* layer_ = nullptr;         // its layer in the target, once a piece needs it
};

} // namespace kx
