#pragma once
// The kinds of undo step: each knows how to redo and undo one edit on the entities it refers to.
#include "database/entity_records.h"
#include "database/table_record.h"
#include "database/undo_stack.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kx {

// The parts of one user action: undone from the last part back, redone from the first on.
class KxUndoGroup : public KxUndoCmd {
public:
    explicit KxUndoGroup(std::vector<std::unique_ptr<KxUndoCmd>> parts) : parts_(std::move(parts)) {}
    void Apply(KxDbBlock& block, bool redo) override;
    bool Reaches(const std::function<bool(const KxDbEntity*)>& test) const override;
    void ForgetDeleted() override;
    bool DoesNothing(const KxDbBlock& block) const override;

private:
    std::vector<std::unique_ptr<KxUndoCmd>> parts_;
};

// Entities made by a command or a copying transform: undo erases them, redo restores them.
class KxUndoCreate : public KxUndoCmd {
public:
    using KxUndoCmd::KxUndoCmd;
    void Apply(KxDbBlock& block, bool redo) override;
    // The other step's entities join this one's, after them.
    void Append(const KxUndoCreate& other)
    {
        entities_.insert(entities_.end(), other.entities_.begin(), other.entities_.end());
    }
};

class KxUndoErase : public KxUndoCmd {
public:
    using KxUndoCmd::KxUndoCmd;
    void Apply(KxDbBlock& block, bool redo) override;
    bool KeepsEntities() const override { return true; }
};

class KxUndoMove : public KxUndoCmd {
public:
    KxUndoMove(KxUndoEntities entities, const CGePoint& displacement)
        : KxUndoCmd(std::move(entities)),
          displacement_(displacement)
    {
    }
    void Apply(KxDbBlock& block, bool redo) override;
    bool KeepsEntities() const override { return true; }

private:
    CGePoint displacement_;
};

class KxUndoRotate : public KxUndoCmd {
public:
    KxUndoRotate(KxUndoEntities entities, const CGePoint& centre, double angle)
        : KxUndoCmd(std::move(entities)),
          centre_(centre),
          angle_(angle)
    {
    }
    void Apply(KxDbBlock& block, bool redo) override;
    bool KeepsEntities() const override { return true; }

private:
    CGePoint centre_;
    double angle_;
};

class KxUndoScale : public KxUndoCmd {
public:
    KxUndoScale(KxUndoEntities entities, const CGePoint& base, double factorX, double factorY)
        : KxUndoCmd(std::move(entities)),
          base_(base),
          factorX_(factorX),
          factorY_(factorY)
    {
    }
    void Apply(KxDbBlock& block, bool redo) override;
    bool KeepsEntities() const override { return true; }

private:
    CGePoint base_;
    double factorX_;
    double factorY_;
};

// A mirror is its own inverse.
class KxUndoMirror : public KxUndoCmd {
public:
    KxUndoMirror(KxUndoEntities entities, const CGePoint& first, const CGePoint& second)
        : KxUndoCmd(std::move(entities)),
          first_(first),
          second_(second)
    {
    }
    void Apply(KxDbBlock& block, bool redo) override;
    bool KeepsEntities() const override { return true; }

private:
    CGePoint first_;
    CGePoint second_;
};

// The exploded entities carry the exploded-source mark; the others are their parts.
class KxUndoExplode : public KxUndoCmd {
public:
    using KxUndoCmd::KxUndoCmd;
    void Apply(KxDbBlock& block, bool redo) override;
};

// The offset copies of the source entity.
class KxUndoOffset : public KxUndoCmd {
public:
    KxUndoOffset(KxUndoEntities entities, KxDbEntity* source) : KxUndoCmd(std::move(entities)), source_(source) {}
    void Apply(KxDbBlock& block, bool redo) override;
    bool Reaches(const std::function<bool(const KxDbEntity*)>& test) const override;
    void ForgetDeleted() override;

private:
    KxDbEntity* source_;
};

// The joined pieces and the polyline that replaced them.
class KxUndoJoin : public KxUndoCmd {
public:
    KxUndoJoin(KxUndoEntities entities, KxDbEntity* polyline) : KxUndoCmd(std::move(entities)), polyline_(polyline) {}
    void Apply(KxDbBlock& block, bool redo) override;
    bool Reaches(const std::function<bool(const KxDbEntity*)>& test) const override;
    void ForgetDeleted() override;
    bool DoesNothing(const KxDbBlock& block) const override;

private:
    KxDbEntity* polyline_;
};

// One entity replaced by one or two pieces (trim, extend, break).
class KxUndoTrim : public KxUndoCmd {
public:
    KxUndoTrim(KxDbEntity* source, KxDbEntity* first, KxDbEntity* second);
    void Apply(KxDbBlock& block, bool redo) override;
    bool Reaches(const std::function<bool(const KxDbEntity*)>& test) const override;
    void ForgetDeleted() override;
    bool DoesNothing(const KxDbBlock& block) const override;

private:
    KxDbEntity* source_;
    KxDbEntity* first_;
    KxDbEntity* second_;
};

// Grips moved from their old to their new place.
class KxUndoMoveGrip : public KxUndoCmd {
public:
    explicit KxUndoMoveGrip(std::vector<KxGripMove> grips) : records_(std::move(grips)) {}
    void Apply(KxDbBlock& block, bool redo) override;
    bool KeepsEntities() const override { return true; }
    bool Reaches(const std::function<bool(const KxDbEntity*)>& test) const override;
    void ForgetDeleted() override;
    bool DoesNothing(const KxDbBlock& block) const override;

private:
    std::vector<KxGripMove> records_;
};

// Entities reshaped in place (a stretch): each one's own record before and after the edit, read
// back into it, so undo and redo give the very values the entity had. The records after the edit are
// taken when the step is first undone, the later steps undone before it: the entities are then as the
// edit left them, and an edit is not written twice over (nor its memory faulted in) unless undone.
class KxUndoReshape : public KxUndoCmd {
public:
    // Records the entities as they are now, before the edit.
    explicit KxUndoReshape(const std::vector<KxDbEntity*>& entities);
    // One more entity recorded as it is now.
    void Add(KxDbEntity* entity);
    // Whether the edit changed one of the entities.
    bool Changed() const;
    void Apply(KxDbBlock& block, bool redo) override;
    bool KeepsEntities() const override { return true; }
    void ForgetDeleted() override;

private:
    KxEntityRecords before_;
    KxEntityRecords after_;
    bool afterTaken_ = false;
};

// A layer's extra data and user values (where a host keeps the layer's table description and where
// its data came from) as a host's step found and left them. The layer is looked for by its identifier,
// so a deleted one leaves the step doing nothing.
class KxUndoLayerData : public KxUndoCmd {
public:
    KxUndoLayerData(KxDbTableRecord& layer)
        : layer_(&layer),
          layerId_(layer.id),
          before_{layer.XDataText(), layer.userInts, layer.userReals}
    {
    }
    // The data as the step leaves it; the layer is not reached again but by its identifier.
    void TakeAfter();
    void Apply(KxDbBlock& block, bool redo) override;
    bool DoesNothing(const KxDbBlock& block) const override;

private:
    struct Data {
        std::u16string text;
        std::array<int32_t, KxDbTableRecord::kUserValueCount> ints{};
        std::array<double, KxDbTableRecord::kUserValueCount> reals{};
    };
    KxDbTableRecord* Layer(const KxDbBlock& block) const;

    KxDbTableRecord* layer_;
    uint64_t layerId_;
    Data before_;
    Data after_;
};

// What a block editor's session did to a block definition, as one step of the space the editor went
// back to: it walks the definition's own history over the session's steps, known by their serials, so
// that a step of the session that went with its entities takes no other step's place. The definition
// is looked for by its identifier: a deleted one, or one whose session steps all went, leaves the step
// nothing to do.
class KxUndoBlockEdit : public KxUndoCmd {
public:
    // The session's steps are those after the step of serial `after`, up to the one of serial `upTo`.
    KxUndoBlockEdit(uint64_t blockId, uint64_t after, uint64_t upTo) : blockId_(blockId), after_(after), upTo_(upTo) {}
    void Apply(KxDbBlock& block, bool redo) override;
    bool DoesNothing(const KxDbBlock& block) const override;

private:
    KxDbBlock* Edited(const KxDbBlock& block) const;

    uint64_t blockId_;
    uint64_t after_;
    uint64_t upTo_;
};

// Source entities replaced by new pieces (a fillet of two lines): undo erases the pieces and brings
// the sources back, redo the other way round.
class KxUndoReplace : public KxUndoCmd {
public:
    KxUndoReplace(std::vector<KxDbEntity*> sources, std::vector<KxDbEntity*> pieces);
    void Apply(KxDbBlock& block, bool redo) override;
    bool Reaches(const std::function<bool(const KxDbEntity*)>& test) const override;
    void ForgetDeleted() override;
    bool DoesNothing(const KxDbBlock& block) const override;

private:
    std::vector<KxDbEntity*> sources_;
    std::vector<KxDbEntity*> pieces_;
};

} // namespace kx
