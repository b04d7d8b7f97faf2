// The property window's rows over the selected entities of a block, and the edits applied to them;
// with nothing selected the drawing's own rows answer.
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/undo_steps.h"

#include <memory>
#include <vector>

namespace kx {

namespace selection_rows_detail {

bool IsOfKind(const KxDbEntity& entity, int kindFilter)
{
    return kindFilter == kSelKindAll || entity.TypeCode() == kindFilter;
}

// The selected entities of the kind, in selection order.
std::vector<KxDbEntity*> SelectedOfKind(const KxDbBlock& block, int kindFilter)
{
    std::vector<KxDbEntity*> entities;
    for (const KxEntPtr* member = block.Selection().First(); member; member = member->NextPtr())
        if (IsOfKind(*member->entity, kindFilter))
            entities.push_back(member->entity);
    return entities;
}

bool EntityText(const KxDbEntity& entity, int propertyId, std::u16string& text)
{
    return entity.GetCommonPropText(propertyId, text) || entity.GetPropText(propertyId, text);
}

} // namespace selection_rows_detail

bool KxDbBlock::ListSelProps(int row, int kindFilter, KxPropDesc& descriptor) const
{
    using namespace selection_rows_detail;
    if (kindFilter == kSelKindNone)
        return Drawing() && Drawing()->ListRowProps(row, descriptor);
    const std::vector<KxDbEntity*> entities = SelectedOfKind(*this, kindFilter);
    if (entities.empty() || row < 0)
        return false;
    const KxDbEntity& first = *entities.front();
    if (row < KxDbEntity::kCommonPropRows)
        return first.ListCommonProps(row, descriptor);
    return first.ListProps(row - KxDbEntity::kCommonPropRows, descriptor);
}

bool KxDbBlock::GetSelPropText(int kindFilter, int propertyId, std::u16string& text) const
{
    using namespace selection_rows_detail;
    if (kindFilter == kSelKindNone)
        return Drawing() && Drawing()->GetRowText(propertyId, text);
    bool answered = false;
    std::u16string own;
    for (const KxDbEntity* entity : SelectedOfKind(*this, kindFilter)) {
        own.clear();
        if (!EntityText(*entity, propertyId, own))
            continue;
        if (!answered) {
            text = own;
            answered = true;
        } else if (own != text) {
            text = kSelTextVaries;
            break;
        }
    }
    return answered;
}

bool KxDbDrawing::SetPropText(std::u16string_view text, KxDbBlock& block, int kindFilter, int propertyId)
{
    using namespace selection_rows_detail;
    if (kindFilter == kSelKindNone)
        return SetRowText(propertyId, text);
    // Gathered first: a setter's events must not change the walk.
    const std::vector<KxDbEntity*> edited = SelectedOfKind(block, kindFilter);
    // The edit is a step of its own (or part of the command's): undo gives the entities' records back.
    KxUndoStack& undo = block.UndoStack();
    auto step = undo.recording && !edited.empty() ? std::make_unique<KxUndoReshape>(edited) : nullptr;
    for (KxDbEntity* entity : edited)
        if (entity->SetCommonPropText(propertyId, text) || entity->SetPropText(propertyId, text))
            RegenViews(entity);
    if (step && step->Changed())
        undo.Push(std::move(step));
    if (block.Selection().GripCount() > 0)
        block.Selection().BuildGrips();
    return true;
}

} // namespace kx
