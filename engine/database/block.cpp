/*
 * Owns the entities of one block and controls how they join and leave it. AddEntity links an
 * entity in, gives it the drawing's current attributes and notes it in an open undo step; telling
 * the host is a separate call, NotifyEntAdded. Clear, Purge, DeleteMarked, DeleteEntity and the
 * destructor each choose what goes and pass the choice to DeleteEntities, which marks those
 * entities with identifier 0, lets whatever refers to them let go, and then purges the list. Base
 * point, units, counting and sorting are handled here too.
 */
#include "database/block.h"

#include "database/block_table.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/view.h"
#include "database/view_display.h"
#include "foundation/host_events.h"

namespace kx {

namespace block_detail {

// Metres per unit of the drawing-units codes; code 0 (undefined) has none.
constexpr double kMetresPerUnit[kMaxUnitsCode + 1] = {
    0.0,   0.0254, 0.3048, 1609.344, 0.001, 0.01,  1.0, 1000.0,     2.54e-08, 2.54e-05,  0.914,
    1e-10, 1e-09,  1e-06,  0.1,      10.0,  100.0, 1e9, 1.49598e11, 9.461e15, 3.0857e16,
};

// Table-record setters compare first: an equal value changes nothing and marks nothing.
bool Assign(double& field, double value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

bool IsUnitsCode(int code)
{
    return code >= 0 && code <= kMaxUnitsCode;
}

int CompareSortKeys(const KxDbEntity* a, const KxDbEntity* b)
{
    // Compared rather than subtracted: the difference of two unsigned handles, narrowed to int,
    // could have the wrong sign.
    return a->ExternalHandle() > b->ExternalHandle() ? 1 : a->ExternalHandle() < b->ExternalHandle() ? -1 : 0;
}

int CompareByKey(const CVyObject* first, const CVyObject* second)
{
    return CompareSortKeys(static_cast<const KxDbEntity*>(first), static_cast<const KxDbEntity*>(second));
}

// Reads the number SortEnts has just written into the layer. An entity without a layer gets 0 and
// so sorts before all layers, which are numbered from 1.
int LayerNumber(const KxDbEntity* entity)
{
    return entity->Layer() ? entity->Layer()->orderNumber : 0;
}

int CompareByLayerThenKey(const CVyObject* first, const CVyObject* second)
{
    const auto* a = static_cast<const KxDbEntity*>(first);
    const auto* b = static_cast<const KxDbEntity*>(second);
    const int layerA = LayerNumber(a);
    const int layerB = LayerNumber(b);
    if (layerA != layerB)
        return layerA > layerB ? 1 : -1;
    return CompareSortKeys(a, b);
}

} // namespace block_detail

KxDbBlock::KxDbBlock(KxDbDrawing* drawing, KxBlockType type)
    : KxDbTableRecord(drawing, KxObjectType::Block),
      type_(type)
{
    if (type == kBlockModelSpace || type == kBlockPaperSpace)
        SetFlags(kBlockFlagSystem);
}

KxDbBlock::~KxDbBlock()
{
    // The history goes with the block; its steps must not look for blocks the drawing may be freeing.
    undo_.Clear();
    // Calling DeleteEntities directly, not Clear, leaves out the walk over the drawing's other
    // blocks and the modified mark.
    DeleteEntities([](const KxDbEntity&) { return true; });
}

// The flag is only ever added here: a later name without the asterisk does not take it away.
void KxDbBlock::MarkStandard(std::u16string_view name)
{
    if (!name.empty() && name.front() == u'*')
        SetFlags(Flags() | kBlockFlagSystem);
}

// ---- Base point and units. ----

void KxDbBlock::SetBasePoint(double x, double y, double z)
{
    // Every coordinate is stored, whichever of them changed.
    const bool changedX = block_detail::Assign(baseX_, x);
    // Separate statements, not one || chain, which would stop at the first changed coordinate and
    // leave the others unstored.
    const bool changedY = block_detail::Assign(baseY_, y);
    const bool changedZ = block_detail::Assign(baseZ_, z);
    if (changedX || changedY || changedZ)
        MarkDrawingModified();
}

void KxDbBlock::SetBaseX(double x)
{
    if (block_detail::Assign(baseX_, x))
        MarkDrawingModified();
}

void KxDbBlock::SetBaseY(double y)
{
    if (block_detail::Assign(baseY_, y))
        MarkDrawingModified();
}

void KxDbBlock::SetBaseZ(double z)
{
    if (block_detail::Assign(baseZ_, z))
        MarkDrawingModified();
}

void KxDbBlock::SetUnits(int code)
{
    if (type_ == kBlockOrdinary && block_detail::IsUnitsCode(code))
        units_ = code;
}

int KxDbBlock::GetUnits() const
{
    switch (type_) {
    case kBlockOrdinary:
        return units_;
    case kBlockModelSpace:
        return Drawing() ? Drawing()->units.insunits : 0;
    case kBlockPaperSpace:
        return kUnitsMillimetres;
    }
    return 0;
}

// The factor that turns lengths in the block's units into drawing units. A block in inches (code
// 1) in a millimetre drawing (code 4) gives 0.0254 / 0.001 = 25.4.
double KxDbBlock::GetUnitScale() const
{
    const int own = units_;
    const int drawingUnits = Drawing() ? Drawing()->units.insunits : 0;
    // The range check keeps a drawing code outside the table from being used as an index, and the
    // test for 0 avoids a division by the table's 0.0 entry.
    if (own == drawingUnits || own == 0 || drawingUnits == 0 || !block_detail::IsUnitsCode(drawingUnits))
        return 1.0;
    return block_detail::kMetresPerUnit[own] / block_detail::kMetresPerUnit[drawingUnits];
}

void KxDbBlock::SetUserFlag(bool on)
{
    SetFlags(on ? Flags() | kBlockFlagUser : Flags() & ~kBlockFlagUser);
}

// ---- Entities. ----

KxDbEntity* KxDbBlock::FirstEntity() const
{
    return static_cast<KxDbEntity*>(entities_.Head());
}

KxDbEntity* KxDbBlock::LastEntity() const
{
    return static_cast<KxDbEntity*>(entities_.Tail());
}

KxDbEntity* KxDbBlock::AddEntity(KxDbEntity* entity)
{
    if (!entity)
        return nullptr;
    entities_.Append(entity);
    ++entityCount_;
    // The back link must be set along with the list entry: ForgetDeletedDisplays tells this
    // block's entities from others by it.
    entity->block_ = this;

    if (KxDbDrawing* drawing = Drawing()) {
        if (readingEntities_) {
            // The record read next replaces the other values at once; setting them here would cost
            // a large load six modified marks and twelve silenced events per entity.
            entity->borderColor_ = drawing->BorderColor();
        } else {
            // The setters below would otherwise report each attribute as an edit of an entity the
            // host has not yet been told about.
            ScopedEventsOff eventsOff;
            entity->id = drawing->NextId();
            entity->SetLayer(drawing->Layers().Active());
            entity->SetLinetype(drawing->Linetypes().Active());
            entity->SetLinetypeScale(drawing->LinetypeScale());
            entity->SetColor(drawing->Color());
            entity->SetBorderColor(drawing->BorderColor());
            entity->SetLineweight(static_cast<int16_t>(drawing->Lineweight()));
        }
    }
    // RefersTo trusts this flag to skip its walk, so a reference that joined without setting it
    // would go unnoticed. DeleteEntities does not clear it when the last reference goes; that
    // costs only a fruitless walk.
    if (entity->TypeCode() == kEntBlockRef)
        SetFlags(Flags() | kBlockFlagHasRefs);
    else if (entity->TypeCode() == kEntAttrib)
        SetFlags(Flags() | kBlockFlagHasAttDefs);
    entity->SetFlagBits(kEntFlagRefresh, true);
    // Whatever path made it, an entity a user step adds is taken back by undoing that step.
    if (GathersUndo() && undo_.StepOpen())
        undo_.NoteMade(entity);
    return entity;
}

// Searches depth first through the inserted blocks: if A inserts B and B inserts C, A refers to C.
// The recursion ends only because blocks do not insert each other in a circle, so ask this before
// adding a reference.
bool KxDbBlock::RefersTo(const KxDbBlock& block) const
{
    if (this == &block)
        return true;
    if (!(Flags() & kBlockFlagHasRefs))
        return false;
    for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity()) {
        const KxDbBlock* inserted = entity->IsLive() ? entity->InsertedBlock() : nullptr;
        if (inserted && inserted->RefersTo(block))
            return true;
    }
    return false;
}

void KxDbBlock::NotifyEntAdded(KxDbEntity* entity)
{
    FireHostEvent<HostEvent::AddEntity>(static_cast<void*>(Drawing()), HostObject{this}, HostObject{entity});
    MarkDrawingModified();
}

KxDbEntity* KxDbBlock::GetEntByID(uint64_t wanted) const
{
    return static_cast<KxDbEntity*>(entities_.FindById(wanted));
}

KxDbEntity* KxDbBlock::GetTIN(int n) const
{
    // The count drops only at terrain models, since && skips n-- for other entities: n = 1 passes
    // the first model and returns the second. Erased models count too, and a negative n finds
    // none.
    for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity())
        if (entity->TypeCode() == kEntTin && n-- == 0)
            return entity;
    return nullptr;
}

int KxDbBlock::CountEnts() const
{
    int count = 0;
    for (const KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity())
        count += entity->IsLive() ? 1 : 0;
    return count;
}

void KxDbBlock::SortEnts(bool byLayer)
{
    if (!byLayer) {
        entities_.Sort(block_detail::CompareByKey);
        return;
    }
    int number = 0;
    // Layers are renumbered before every sort by layer, because numbers left from an earlier sort
    // may no longer match the table's order.
    if (Drawing())
        for (KxDbTableRecord* layer = Drawing()->Layers().First(); layer; layer = layer->NextRecord())
            layer->orderNumber = ++number;
    entities_.Sort(block_detail::CompareByLayerThenKey);
}

// Works in two passes so that nothing is freed during the walk and NextEntity stays valid. Between
// the passes the picked entities still exist with identifier 0, which is how the Forget calls
// recognise them. Returns how many were picked.
template <class Pick>
int KxDbBlock::DeleteEntities(Pick pick)
{
    // The list purges the members whose identifier is 0; an entity kept must therefore not have 0,
    // which a broken file can give it: it takes a fresh identifier instead of being lost.
    // Lists that refer to entities (selection, undo steps, hatch boundaries, active viewports)
    // release each picked entity here, before it is freed.
    int count = 0;
    for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity()) {
        if (pick(*entity)) {
            entity->id = 0;
            ++count;
        } else if (entity->id == 0) {
            // Without a drawing to number it, the kept entity takes 1; any value but 0 saves it
            // from the purge.
            entity->id = Drawing() ? Drawing()->NextId() : 1;
        }
    }
    if (count != 0) {
        selection_.ForgetDeleted();
        undo_.ForgetDeleted(*this);
        ForgetDeletedHatchBoundaries();
        ForgetDeletedDisplays();
        // Asked of the model space whichever block this is, because the records for viewports on
        // every layout are kept there.
        if (KxDbBlock* model = Drawing() ? Drawing()->ModelSpace() : nullptr)
            model->ForgetDeletedViewports(*this);
        // Must come last: after it the picked entities are gone and the calls above would have
        // nothing left to inspect.
        entityCount_ -= entities_.PurgeZeroId();
    }
    return count;
}

// Callers run this after DeleteEntities, which has already dealt with this block's own undo stack;
// hence this block is skipped.
void KxDbBlock::DropIdleStepsElsewhere()
{
    // A block editor's session recorded in another space may have had its whole work here.
    if (KxDbDrawing* drawing = Drawing())
        for (KxDbBlock* block = drawing->Blocks().FirstBlock(); block; block = block->NextBlock())
            if (block != this)
                block->undo_.DropIdleSteps(*block);
}

void KxDbBlock::ForgetDeletedDisplays()
{
    const KxDbSymbolTable* views = Drawing() ? Drawing()->TableOfKind(int(KxObjectType::View)) : nullptr;
    if (!views)
        return;
    // Works only between marking and purging. The block is tested as well because an entity of
    // another block may carry identifier 0 without being about to go.
    const auto going = [this](const CDispDbEnt& shown) {
        const auto& entity = static_cast<const KxDbEntity&>(shown);
        return entity.id == 0 && entity.Block() == this;
    };
    for (KxDbTableRecord* view = views->First(); view; view = view->NextRecord())
        if (KxViewDisplay* display = static_cast<KxDbView*>(view)->State().Display())
            display->ForgetEntities(going);
}

void KxDbBlock::Clear(const KxDbTableRecord* layer)
{
    // The whole selection is dropped even when only one layer is cleared, so entities that stay
    // are deselected too.
    selection_.Clear();
    if (!layer) {
        DeleteEntities([](const KxDbEntity&) { return true; });
        DropIdleStepsElsewhere();
        MarkDrawingModified();
        return;
    }
    if (DeleteEntities([layer](const KxDbEntity& entity) { return entity.Layer() == layer; }) != 0) {
        DropIdleStepsElsewhere();
        MarkDrawingModified();
    }
}

void KxDbBlock::Purge()
{
    if (DeleteEntities([](const KxDbEntity& entity) { return entity.IsErased(); }) != 0) {
        DropIdleStepsElsewhere();
        MarkDrawingModified();
    }
}

void KxDbBlock::DeleteMarked()
{
    if (DeleteEntities([](const KxDbEntity& entity) { return entity.HasFlag(kEntFlagPickMark); }) != 0) {
        DropIdleStepsElsewhere();
        MarkDrawingModified();
    }
}

// Picks by address, so an entity of another block matches nothing and is not freed. Unlike Purge
// and DeleteMarked, this leaves the other blocks' undo steps alone.
void KxDbBlock::DeleteEntity(KxDbEntity& entity)
{
    // A command's entity that goes unkept was seen growing: the host hears that it went.
    if (DeleteEntities([&entity](const KxDbEntity& candidate) { return &candidate == &entity; }) != 0)
        MarkDrawingModified();
}

void KxDbBlock::ScaleEnts(double factorX, double factorY)
{
    // Erased entities are passed over and keep their old size; the null base stands for the
    // origin.
    for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity())
        if (entity->IsLive())
            entity->Scale(nullptr, factorX, factorY);
}

} // namespace kx
