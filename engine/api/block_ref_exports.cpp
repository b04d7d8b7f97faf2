// The block-reference adders of the block family, the attribute walk of a reference, and the binding
// of a drawing's references to their blocks.
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "engine/api/export_frame.h"
#include "entities/attrib.h"
#include "entities/block_ref.h"
#include "entities/entity_creation.h"
#include "entities/text_creation.h"
#include "foundation/handle_text.h"

#include <string_view>

using namespace kx;

namespace block_ref_exports_detail {

// The type code handed to AsEntity is what makes the downcast sound; callers test the result for
// null before they use it.
KxDbBlockRef* AsBlockRef(KxHandle handle)
{
    return static_cast<KxDbBlockRef*>(AsEntity(handle, kEntBlockRef));
}

// A new reference to the block with the identifier, bound later as one read from a file.
KxHandle AddByIdentifier(KxHandle block, uint64_t identifier, double x, double y, double scale, double angle)
{
    KxDbBlock* owner = AsBlock(block);
    // Identifier 0 is refused before NewBlockRef runs, so a refused call leaves no half-made
    // reference in the block.
    KxDbBlockRef* reference = owner && identifier != 0 ? NewBlockRef(*owner) : nullptr;
    if (!reference)
        return nullptr;
    // Only the number is stored and no block is looked up here, so the call can succeed for an
    // identifier that names nothing yet. The binding comes later, in kxDrwResolveBlocks.
    reference->blockId = identifier;
    reference->Place(CGePoint(x, y), scale, angle);
    return ToHandle(reference);
}

// The attribute of the reference, when it is one.
bool OwnsAttribute(const KxDbBlockRef& reference, const KxDbEntity* attribute)
{
    // Compares addresses along the reference's own chain, so an attribute of another reference is
    // not accepted even when its tag is the same.
    for (KxDbAttrib* a = reference.FirstAttribute(); a; a = static_cast<KxDbAttrib*>(a->Next()))
        if (a == attribute)
            return true;
    return false;
}

} // namespace block_ref_exports_detail

extern "C" {

KxHandle kxBlockAddBlockRef(KxHandle block, KxHandle blockToInsert, double x, double y, double scale, double angle)
{
    KxDbBlock* owner = AsBlock(block);
    KxDbBlock* inserted = AsBlock(blockToInsert);
    // Blocks must not nest in a circle: if A already refers to B, inserting A into B is refused,
    // since expanding either would never end. Both blocks must also belong to one drawing.
    if (!owner || !inserted || inserted->Drawing() != owner->Drawing() || inserted->RefersTo(*owner))
        return nullptr;
    KxDbBlockRef* reference = NewBlockRef(*owner);
    if (!reference)
        return nullptr;
    reference->SetBlock(inserted);
    reference->Place(CGePoint(x, y), scale, angle);
    return ToHandle(reference);
}

KxHandle kxBlockAddBlockRefID(KxHandle block, int identifier, double x, double y, double scale, double angle)
{
    // The widening keeps the sign: -1 becomes 0xFFFFFFFFFFFFFFFF. An identifier that does not fit
    // an int has to come as hex text through kxBlockAddBlockRefIDH.
    return block_ref_exports_detail::AddByIdentifier(block, uint64_t(int64_t(identifier)), x, y, scale, angle);
}

KxHandle kxBlockAddBlockRefIDH(KxHandle block, const KxChar* identifier, double x, double y, double scale, double angle)
{
    if (!identifier || !*identifier)
        return nullptr;
    return block_ref_exports_detail::AddByIdentifier(block, HexToHandle(identifier), x, y, scale, angle);
}

KxHandle kxBlockAddAttDef(KxHandle block, int mode, const KxChar* tag, const KxChar* prompt, const KxChar* defaultValue,
                          double x, double y, int alignment, double height, double widthFactor, double angle,
                          double obliqueAngle)
{
    KxDbBlock* owner = AsBlock(block);
    KxDbAttrib* definition = owner ? AddAttDef(*owner, true) : nullptr;
    if (!definition)
        return nullptr;
    definition->SetMode(uint32_t(mode));
    definition->SetTag(TextArg(tag));
    definition->SetPrompt(TextArg(prompt));
    definition->SetValue(TextArg(defaultValue));
    definition->SetPosition(CGePoint(x, y));
    definition->SetAlignment(alignment);
    definition->SetHeight(height);
    definition->SetWidthFactor(widthFactor);
    definition->SetAngle(angle);
    definition->SetOblique(obliqueAngle);
    // Runs after the setters, so that the geometry is worked out from the final text, position and
    // sizes; a setter added later belongs above this call.
    definition->UpdateGeometry();
    return ToHandle(definition);
}

KxHandle kxBlkRefAddAtt(KxHandle blockReference, const KxChar* tag, const KxChar* value)
{
    KxDbBlockRef* reference = block_ref_exports_detail::AsBlockRef(blockReference);
    if (!reference)
        return nullptr;
    return ToHandle(reference->AddAttribute(TextArg(tag), TextArg(value)));
}

KxHandle kxBlkRefGetFirstAtt(KxHandle blockReference)
{
    KxDbBlockRef* reference = block_ref_exports_detail::AsBlockRef(blockReference);
    // Null stands both for a reference without attributes and for one that does not show them; the
    // host cannot tell the two apart here.
    return reference && reference->ShowsAttributes() ? ToHandle(reference->FirstAttribute()) : nullptr;
}

KxHandle kxBlkRefGetNextAtt(KxHandle blockReference, KxHandle attribute)
{
    using namespace block_ref_exports_detail;
    KxDbBlockRef* reference = AsBlockRef(blockReference);
    KxDbEntity* current = AsEntity(attribute, kEntAttrib);
    // Null as an answer marks the end of the chain. A non-null handle that is no attribute of this
    // reference comes back unchanged instead, so a loop that runs until null must start from this
    // reference's own attribute.
    if (!reference || !current || !OwnsAttribute(*reference, current))
        return attribute;
    return ToHandle(current->Next());
}

KxHandle kxBlkRefGetAtt(KxHandle blockReference, const KxChar* tag)
{
    KxDbBlockRef* reference = block_ref_exports_detail::AsBlockRef(blockReference);
    return reference && tag ? ToHandle(reference->GetAttribute(tag)) : nullptr;
}

int kxDrwResolveBlocks(KxHandle handle, int /*unused*/)
{
    KxDbDrawing* drawing = AsDrawing(handle);
    if (!drawing)
        return 0;
    for (KxDbBlock* block = drawing->Blocks().FirstBlock(); block; block = block->NextBlock()) {
        // The flag spares walking the entities of blocks not marked as holding references.
        if (!(block->Flags() & kBlockFlagHasRefs))
            continue;
        for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity()) {
            if (entity->TypeCode() != kEntBlockRef)
                continue;
            auto* reference = static_cast<KxDbBlockRef*>(entity);
            // A reference that is already bound is looked up afresh by its blockId, so its pointer
            // follows what the block table holds now. An unbound one gets its first binding from
            // ResolveBlock and is erased if that fails.
            if (reference->InsertedBlock())
                reference->SetBlock(static_cast<KxDbBlock*>(drawing->Blocks().FindById(reference->blockId)));
            else if (!reference->ResolveBlock())
                reference->Erase(true);
        }
    }
    // The answer says that the drawing was valid and walked; it stays 1 when references were
    // erased on the way.
    return 1;
}

} // extern "C"
