#pragma once
// A block: the table record of kind 5 that owns entities. Every drawing has one model-space block, one
// paper-space block per layout and any number of ordinary blocks (definitions that block references
// insert). The block keeps its entities in drawing order (the head is drawn first), gives every
// entity that joins it a new identifier and the drawing's active attributes, and writes and reads
// its record together with all its entities.
//
// Entities leave a block only through DeleteEntities (Clear, Purge, DeleteMarked and the block's own
// destruction all end there), so that whatever refers to entities is told before they are freed: the
// selection first.
#include "database/sel_set.h"
#include "database/table_record.h"
#include "database/undo_stack.h"
#include "foundation/property_ids.h"
#include "foundation/vy_list.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class CGePoint;
class CGeRect;
class KxActVport;
class KxDbEntity;
class KxDbViewportBase;
struct KxActVportPoints;
struct KxPropDesc;
class KxViewState;
struct KxEntityMotion;
struct CGeInsertXform;

enum KxBlockType : uint8_t {
    kBlockModelSpace = 1,
    kBlockPaperSpace = 2,
    kBlockOrdinary = 3,
};

// Record-flag bits with a meaning for blocks.
enum : uint32_t {
    kBlockFlagSystem = 0x1,      // model and paper spaces, and names beginning with '*'
    kBlockFlagCopied = 0x2,      // already copied in the running load or copy operation
    kBlockFlagChanged = 0x4,     // contents changed: references re-synchronise their attributes
    kBlockFlag8 = 0x8,           // cleared by the entity copy
    kBlockFlagUser = 0x20,       // user flag (block property 1308)
    kBlockFlagHasRefs = 0x40,    // holds block references
    kBlockFlagHasAttDefs = 0x80, // holds attribute definitions
};

// Drawing-units codes 0 to 20 (0 undefined, 4 millimetres, 6 metres...).
constexpr int kMaxUnitsCode = 20;
constexpr int kUnitsMillimetres = 4;

constexpr int kSelKindNone = 0;
constexpr int kSelKindAll = 0x7FFF;
// The property window's text of a row whose value differs between the selected entities.
constexpr std::u16string_view kSelTextVaries = u"#_VaRiEs_#";

class KxDbBlock : public KxDbTableRecord {
public:
    KxDbBlock(KxDbDrawing* drawing, KxBlockType type);
    ~KxDbBlock() override;

    void MarkStandard(std::u16string_view name) override;
    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    bool IsStandard() const override { return type_ == kBlockModelSpace; }

    KxBlockType Type() const { return type_; }
    bool IsModelSpace() const { return type_ == kBlockModelSpace; }
    KxDbBlock* NextBlock() const { return static_cast<KxDbBlock*>(Next()); }

    // ---- Base point and units. ----
    double BaseX() const { return baseX_; }
    double BaseY() const { return baseY_; }
    double BaseZ() const { return baseZ_; }
    // Each stores and marks the drawing modified; an equal value does nothing.
    void SetBasePoint(double x, double y, double z);
    void SetBaseX(double x);
    void SetBaseY(double y);
    void SetBaseZ(double z);
    // Only an ordinary block keeps its own units, codes 0 to 20; anything else is ignored.
    void SetUnits(int code);
    // Ordinary: its own; model space: the drawing's; paper space: always millimetres.
    int GetUnits() const;
    // Metres per own unit over metres per drawing unit; 1 when they are equal or either is 0.
    double GetUnitScale() const;
    void SetUserFlag(bool on);

    // The block properties through the engine's value cells (block_properties.cpp). A put answers
    // true for every identifier it serves, also when the setter ignores the value.
    bool GetKindProp(int propertyId) const override;
    bool PutKindProp(int propertyId, PropCellKind cell) override;
    static std::span<const KxPropSpec<KxDbBlock>> PropTable();

    // ---- Entities. ----
    KxDbEntity* FirstEntity() const;
    KxDbEntity* LastEntity() const;
    // Appends the entity, gives it the drawing's next identifier and active layer, linetype,
    // linetype scale, colours and lineweight (events off), flags it for a geometry refresh and
    // answers it; null for null. Fires no event: NotifyEntAdded does. While the block reads its
    // record, a joining entity reads its own next, which gives it all that but the border colour of
    // an entity without a border: it takes only the drawing's border colour.
    KxDbEntity* AddEntity(KxDbEntity* entity);
    // AddEntity's event: AddEntity(drawing, block, entity), then the drawing modified.
    void NotifyEntAdded(KxDbEntity* entity);
    KxDbEntity* GetEntByID(uint64_t wanted) const;
    // The n-th (from 0) terrain model of the block, or null.
    KxDbEntity* GetTIN(int n) const;
    // The entities that are not erased (the ones a save writes).
    int CountEnts() const;
    // Every entity in the block, erased ones included, kept as entities come and go: a regeneration
    // reports its progress without a walk to count them first.
    int EntityCount() const { return entityCount_; }
    // Stable sort by the entities' sort keys (unsigned); with byLayer first by the position of the
    // entity's layer in the layer table.
    void SortEnts(bool byLayer);
    // Empties the selection, then deletes every entity (null layer) or the entities on that layer;
    // the drawing is marked modified when something went (always without a layer).
    void Clear(const KxDbTableRecord* layer);
    // Deletes the erased entities; marks the drawing modified when one went.
    void Purge();
    // Deletes the entities carrying the pick mark; marks the drawing modified when one went.
    void DeleteMarked();
    // Deletes one entity of this block, as a command takes back what it made but never announced.
    void DeleteEntity(KxDbEntity& entity);
    // The Scale slot of every live entity about the origin.
    void ScaleEnts(double factorX, double factorY);
    // Copies the live entities of the source (with onlyMarked those carrying the clipboard mark) to
    // the end of this block, after deleting this block's own with clearFirst; copies into another
    // drawing take their layers and linetypes along, and with onlyMarked join the selection. Then this
    // block takes the source's base point, units, record flags, description and user data, and is
    // flagged copied and changed; its selection loses its grips and clipboard marks. Answers how
    // many entities were copied. reloadMode and window decide, for references to blocks the target
    // already has, whether those are refilled (1), kept (0) or the user is asked (2).
    int CopyEntsFrom(KxDbBlock& source, bool clearFirst, bool onlyMarked, int reloadMode, void* window);

    // True when this is the block, or when one of this block's live references inserts, at any
    // depth, a block that is; a block may not insert a block that refers to it.
    bool RefersTo(const KxDbBlock& block) const;

    // ---- Selection. Every change fires Selection(drawing, block, mode, changed, entity, count). ----
    // ---- Drawing order (the tail is drawn last). Each takes an entity of this block; Above and Under
    // place it right after or before the other, and refuse (false) an entity of another block. ----
    bool MoveToTop(KxDbEntity& entity);
    bool MoveToBottom(KxDbEntity& entity);
    bool MoveAbove(KxDbEntity& entity, KxDbEntity& other);
    bool MoveUnder(KxDbEntity& entity, KxDbEntity& other);

    KxSelSet& Selection() { return selection_; }
    const KxSelSet& Selection() const { return selection_; }
    // Empties the selection; mode 0 when it was not empty.
    void Unselect();
    // Adds (select) or removes one entity of this block and rebuilds the grips; false when nothing
    // changed, an entity of another block included.
    bool SelectEnt(KxDbEntity& entity, bool select);
    // Empties the selection, then selects every entity that is not erased / every such entity on the
    // drawing's current layer; the grips are left empty. Answers the count.
    int SelectAll();
    int SelectAllOnLayer();
    // Takes the entities carrying the pick mark (PICKADD and toggle decide whether they are added,
    // removed, or replace the selection) and clears their marks.
    void SelectMarked(bool toggle);
    // Clears the pick mark of every entity.
    void ClearMarks();
    // Every grip marked for dragging goes to the point through its entity's MoveGrip, the entity
    // regenerated in every view; the host may change the point and angle or skip a grip (GripMove).
    // The grips are rebuilt afterwards.
    void MoveGrips(const CGePoint& point, double angle);
    // ---- Edits of the selection (block_transforms.cpp, block_edits.cpp). Each walks the selection in
    // selection order and, while GathersUndo, leaves one undo step. ----
    // Each selected entity, or with copy its copy (added to this block), is moved, scaled, rotated or
    // mirrored through its own slot and reported to the host (preview flag 0). Copying steps undo by
    // erasing the copies. With UNSELAFTER the selection ends empty; otherwise reselect leaves exactly
    // the copies selected. The grips of the block the active view shows are rebuilt.
    void SelMove(const CGePoint& displacement, bool copy, bool reselect);
    void SelScale(const CGePoint& base, bool copy, bool reselect, double factor);
    void SelRotate(const CGePoint& centre, bool copy, bool reselect, double angle);
    void SelMirror(const CGePoint& first, const CGePoint& second, bool copy, bool reselect);
    // The Stretch slot of each selected entity (the parts inside the selection's stretch windows
    // move); no event. While GathersUndo, one undo step that gives back each entity's own record.
    void SelStretch(const CGePoint& displacement);
    // The colour of every selected entity; no undo, the grips are kept.
    void SelSetColor(uint32_t color);
    // Erases every selected entity (the protection flag and the host's EntErase may keep one; it is
    // recorded all the same), detaches hatch boundaries, empties the selection.
    void SelErase();
    // Replaces every selected entity that explodes by its parts (added to this block), empties the
    // selection; the parts are not selected.
    void SelExplode();
    // Drawing order: each selected entity to the end of the list (drawn last), to its head, or next
    // above / below the reference. The selection ends empty, the drawing is marked modified (the
    // order is saved) and the views are regenerated; no undo.
    void SelToTop();
    void SelToBottom();
    void SelAbove(KxDbEntity& reference);
    void SelUnder(KxDbEntity& reference);

    // ---- The property window's rows (selection_rows.cpp). The kind filter is kSelKindNone for the
    // drawing's own rows (nothing selected), an entity type code for the selected entities of that
    // kind, or kSelKindAll for every selected entity. ----
    // Under an entity filter the first selected entity of the kind answers: rows 0 to 7 are the general
    // rows, row 8 + n its own row n. False past the last row or when no selected entity is of the kind.
    bool ListSelProps(int row, int kindFilter, KxPropDesc& descriptor) const;
    // The text shared by the selected entities of the kind, kSelTextVaries when two of them differ;
    // false when none answers the identifier.
    bool GetSelPropText(int kindFilter, int propertyId, std::u16string& text) const;
    // True when a polyline, circle, arc, ellipse or rectangle is selected. The rectangle given is
    // cleared, then, with a view, covers the display extents of those entities in the view.
    bool SelBoundaryExtents(CGeRect* extents, const KxViewState* view) const;

    // ---- Hatch boundaries (block_hatches.cpp). ----
    // Flags every hatch that lists the entity as a boundary for a refresh (and the block for the
    // hatch refresh); an erased entity also ends the association of those that show. True when one
    // was found.
    bool DetachFromHatches(const KxDbEntity& boundary);
    // Regenerates in every view the hatches that list the entity as a boundary, so that they show
    // where it now is after an edit that regenerates the entity alone.
    void RegenHatchesOf(const KxDbEntity& boundary);
    // Whether a hatch that shows lists the entity as a boundary.
    bool IsHatchBoundary(const KxDbEntity& boundary) const;

    // ---- Display. Nothing happens in a view without a display list. ----
    // Every live entity describes itself into the view's display list (mode 0 regeneration, 1
    // command preview), each in a new group at the end, with the Regen progress events (drawing,
    // view, percent). With an insertion chain the block is being shown through a reference: its
    // entities, flagged as shown in a reference, draw into the reference's open group, and no event
    // fires. Cached geometry flagged for a refresh is rebuilt first.
    void RegenDisplay(KxViewState& view, const CGeInsertXform* chain, int mode);
    // One entity of this block into its own group, reused when it has one.
    void RegenEntityDisplay(KxDbEntity& entity, KxViewState& view, int mode);
    // After the selection moved or turned: the groups of the selected entities follow (rebuilt in
    // place when their entity or one of their objects cannot follow), as do those of the entities
    // flagged for a refresh (hatches whose boundary moved); the others stay.
    void FollowMotionDisplay(KxViewState& view, const KxEntityMotion& motion);

    // ---- Active viewports (block_act_vports.cpp). Only model space keeps records, one per viewport
    // activated on any layout; a viewport freed with its block or by a purge loses its record. ----
    // The first viewport of this block, in list order, that is not erased and whose frame holds the
    // point strictly.
    KxDbViewportBase* GetVportAtPoint(const CGePoint& point) const;
    // On: a viewport without a record gets one and its active switch; off: its record goes and the
    // switch is cleared. Off without a viewport does that for every record; on without one nothing.
    void SetVportActive(bool on, KxDbViewportBase* viewport);
    KxActVport* FirstActVport() const;
    KxActVport* FindActVport(const KxDbViewportBase& viewport) const;
    // The first record whose outline holds the point.
    KxActVport* ActVportAtPoint(const CGePoint& point) const;
    // The first grip, over the records in order, within the tolerance of the point in both axes: the
    // point moves onto it (unless it is the grip being dragged) and, with select and no grip dragged
    // yet, it becomes its record's dragged grip. False when no grip is near.
    bool PickActVportGrip(bool select, double tolerance, CGePoint& point);
    // The first record with a dragged grip.
    KxActVport* GetGripActVport() const;
    // The record's dragged grip to the point: the centre pans, the rotation handle turns, a corner
    // zooms (pans under a fixed scale). With a preview only the preview changes; otherwise the view of
    // the viewport's layout is regenerated. False when no grip is dragged.
    bool DragActVportGrip(KxActVport& record, const CGePoint& point, KxActVportPoints* preview);

    // ---- Undo (block_undo.cpp). ----
    KxUndoStack& UndoStack() { return undo_; }
    const KxUndoStack& UndoStack() const { return undo_; }
    // Whether an edit gathers undo data now: the undo-step switch is on and the stack records.
    bool GathersUndo() const { return undoStepSwitch != 0 && undo_.recording != 0; }
    // Reverts the last done step, empties the selection and regenerates the views; false when there
    // is none.
    bool Undo();
    // Applies the next undone step again and regenerates the views; false when there is none.
    bool Redo();
    // One step per entity a creating command made, while the undo-step switch is on.
    void UndoRecordCreate(KxDbEntity* entity);
    // One user action (a command run) as one undo step: the undo-step switch goes on and everything
    // the action records, or the entities it adds to this block however it makes them, becomes one
    // step when EndUndoStep closes it. A nested pair joins the outer one; the switch goes off when
    // the outermost pair ends.
    void BeginUndoStep();
    void EndUndoStep();
    // The entity's record as it is now joins the open step, before a host changes it; false when the
    // block gathers no step now.
    bool UndoKeep(KxDbEntity* entity);
    // The same for a layer's extra data.
    bool UndoKeepLayer(KxDbTableRecord& layer);

    // Work switches of the edit operations, previews and hatch refresh. The drawing window sets the
    // undo-step switch around each interactive command.
    uint8_t undoStepSwitch = 0;
    uint8_t transformSwitch = 0;
    uint8_t hatchRefreshPending = 0;

private:
    // The one place where entities are freed. Every entity the predicate picks is first released from
    // whatever refers to it, then deleted; answers how many went.
    template <class Pick>
    int DeleteEntities(Pick pick);
    // The hatches that stay let go of the boundary entities about to be freed (identifier 0).
    void ForgetDeletedHatchBoundaries();
    // The display groups the drawing's views keep of this block's entities marked for deletion.
    void ForgetDeletedDisplays();
    // After entities of this block went: the other blocks' undo steps left with nothing to do go.
    void DropIdleStepsElsewhere();
    // The records of the owner's viewports marked for deletion.
    void ForgetDeletedViewports(const KxDbBlock& owner);
    // Deletes the records the predicate picks and clears their viewports' active switches.
    template <class Pick>
    void ForgetActVports(Pick pick);
    // Selection(drawing, block, mode, changed, entity, count).
    void FireSelection(int mode, int changed, KxDbEntity* entity);
    template <class Pick>
    int SelectAllWhere(Pick pick);
    // Each selected entity (or its copy) edited by the slot and reported; a motion, when the edit is
    // one, is what the views follow.
    template <class Slot, class Report, class PushStep>
    void TransformSelection(bool copy, bool reselect, bool copyEvents, const KxEntityMotion* motion, Slot slot,
                            Report report, PushStep push);
    template <class Move>
    void ReorderSelection(Move move);
    // The grips of the block shown by the drawing's active view.
    void RebuildActiveGrips();

    KxBlockType type_;
    // Set by Read while the entities' records are read.
    bool readingEntities_ = false;
    double baseX_ = 0;
    double baseY_ = 0;
    double baseZ_ = 0;
    int32_t units_ = 0;
    CVyList entities_;
    int entityCount_ = 0;
    KxSelSet selection_;
    KxUndoStack undo_;
    CVyList actVports_; // of KxActVport
};

} // namespace kx
