// The drawing family's tables and entities: walking, finding and counting the records of the eight
// symbol tables, adding layers and blocks, and finding entities by identifier or by the host's key.
// None of these records an error code.
#include "database/block.h"
#include "database/block_table.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/image.h"
#include "database/image_table.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/symbol_table.h"
#include "database/table_record.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "engine/api/export_frame.h"
#include "foundation/color_text.h"
#include "foundation/color_value.h"
#include "foundation/handle_text.h"

#include <cstdint>
#include <string_view>

using namespace kx;

namespace drawing_table_exports_detail {

constexpr size_t kMaxLayoutName = 159;

// Null stands both for a bad drawing handle and for a kind the drawing has no table for, so
// callers need a single check.
KxDbSymbolTable* TableOf(KxHandle drawingHandle, int kind)
{
    KxDbDrawing* drawing = AsDrawing(drawingHandle);
    return drawing ? drawing->TableOfKind(kind) : nullptr;
}

// A 32-bit identifier widened with its sign, as the host keeps them.
uint64_t Widened(int identifier)
{
    // For example, 5 stays 5, while -2 becomes 0xFFFFFFFFFFFFFFFE.
    return uint64_t(int64_t(identifier));
}

KxHandle RecordById(KxHandle drawingHandle, int kind, uint64_t id)
{
    KxDbSymbolTable* table = TableOf(drawingHandle, kind);
    // An identifier of 0 names no record and is answered with null without a search.
    return table && id != 0 ? ToHandle(table->FindById(id)) : nullptr;
}

// The first entity, block by block in table order, that the test picks.
template <class Pick>
KxHandle FindEntity(KxHandle drawingHandle, Pick pick)
{
    KxDbDrawing* drawing = AsDrawing(drawingHandle);
    if (!drawing)
        return nullptr;
    // The test runs once for each block and the walk ends at its first hit, so where several
    // entities match, the block that comes earlier in the table decides.
    for (KxDbBlock* block = drawing->Blocks().FirstBlock(); block; block = block->NextBlock())
        if (KxDbEntity* entity = pick(*block))
            return ToHandle(entity);
    return nullptr;
}

KxHandle EntityById(KxHandle drawingHandle, uint64_t id)
{
    // Zero is no identifier here either, as in RecordById.
    if (id == 0)
        return nullptr;
    return FindEntity(drawingHandle, [id](const KxDbBlock& block) { return block.GetEntByID(id); });
}

// A record may go only while nothing refers to it and the drawing does not stand on it: neither
// the current record of its table nor, for a block, the layout the active view shows. The standard
// records are what the drawing falls back on.
bool MayDelete(const KxDbDrawing& drawing, KxDbTableRecord& record)
{
    // The table is found from the record's own kind, so the caller need not know it. A kind
    // without a table is refused, and kxDrwDeleteObject relies on that when it uses the table
    // unchecked.
    KxDbSymbolTable* table = drawing.TableOfKind(record.kind);
    if (!table || record.IsStandard() || table->Active() == &record || drawing.IsReferenced(record))
        return false;
    if (record.kind != int(KxObjectType::Block))
        return true;
    // A block without a view is a plain definition and may go. One with a view is a layout: it
    // stays while that view is the active one, and a standard layout stays in either case.
    const KxDbView* layout = drawing.Views().GetByBlock(static_cast<KxDbBlock*>(&record));
    return !layout || (drawing.Views().Active() != layout && !layout->IsStandard());
}

} // namespace drawing_table_exports_detail

extern "C" {

// Starts a walk that kxDrwGetNextObject carries on; null means an empty table as well as a bad
// handle or kind.
KxHandle kxDrwGetFirstObject(KxHandle drawing, int tableKind)
{
    KxDbSymbolTable* table = drawing_table_exports_detail::TableOf(drawing, tableKind);
    return table ? ToHandle(table->First()) : nullptr;
}

// The step is read from the record itself, so no table kind is needed, and null ends the walk. A
// host that deletes while walking must fetch the next record before it deletes the current one.
KxHandle kxDrwGetNextObject(KxHandle drawing, KxHandle tableRecord)
{
    KxDbTableRecord* record = AsTableRecord(tableRecord);
    if (!AsDrawing(drawing) || !record)
        return nullptr;
    return ToHandle(record->NextRecord());
}

KxHandle kxDrwGetObjectByName(KxHandle drawing, int tableKind, const KxChar* name)
{
    using namespace drawing_table_exports_detail;
    KxDbSymbolTable* table = TableOf(drawing, tableKind);
    return table ? ToHandle(table->FindByName(TextArg(name))) : nullptr;
}

int kxDrwCountObjects(KxHandle drawing, int tableKind)
{
    KxDbSymbolTable* table = drawing_table_exports_detail::TableOf(drawing, tableKind);
    return table ? table->Count() : 0;
}

// Takes only what fits in 32 bits; a wider identifier has to go through kxDrwGetObjectByIDH as
// hexadecimal text.
KxHandle kxDrwGetObjectByID(KxHandle drawing, int tableKind, int identifier)
{
    using namespace drawing_table_exports_detail;
    return RecordById(drawing, tableKind, Widened(identifier));
}

KxHandle kxDrwGetObjectByIDH(KxHandle drawing, int tableKind, const KxChar* identifier)
{
    using namespace drawing_table_exports_detail;
    return RecordById(drawing, tableKind, HexToHandle(TextArg(identifier)));
}

KxHandle kxDrwGetViewByBlock(KxHandle drawing, KxHandle block)
{
    KxDbDrawing* owner = AsDrawing(drawing);
    // The block kind is asked for here because the cast relies on it: a record of another kind
    // must not reach GetByBlock.
    auto* record = static_cast<KxDbBlock*>(AsTableRecord(block, int(KxObjectType::Block)));
    // Null is also the answer for a block that no view shows, such as an ordinary definition.
    return owner && record ? ToHandle(owner->Views().GetByBlock(record)) : nullptr;
}

KxHandle kxDrwGetEntByID(KxHandle drawing, int identifier)
{
    using namespace drawing_table_exports_detail;
    return EntityById(drawing, Widened(identifier));
}

KxHandle kxDrwGetEntByIDH(KxHandle drawing, const KxChar* identifier)
{
    using namespace drawing_table_exports_detail;
    return EntityById(drawing, HexToHandle(TextArg(identifier)));
}

// Keys are the host's own and need not be unique: the first match in block order, then in entity
// order, is returned. Unlike an identifier, a key of 0 is searched for like any other and finds
// the first entity whose user data is 0.
KxHandle kxDrwGetEntByKey(KxHandle drawing, int key)
{
    return drawing_table_exports_detail::FindEntity(drawing, [key](const KxDbBlock& block) -> KxDbEntity* {
        for (KxDbEntity* entity = block.FirstEntity(); entity; entity = entity->NextEntity())
            if (entity->UserData() == key)
                return entity;
        return nullptr;
    });
}

KxHandle kxDrwAddLayer(KxHandle drawing, const KxChar* name, const KxChar* colour, KxHandle linetype, int lineweight)
{
    using namespace drawing_table_exports_detail;
    KxDbDrawing* owner = AsDrawing(drawing);
    if (!owner)
        return nullptr;
    // A null or empty colour means the foreground colour, so it does not fall into the case of an
    // unreadable text below.
    const std::u16string_view colourText = TextArg(colour).empty() ? u"foreground" : TextArg(colour);
    // A text that is no colour leaves the bare code bit, as the layer table expects.
    uint32_t value = kColorCodeBit;
    // The result is not looked at, because the value set beforehand already covers a text that
    // cannot be read.
    ParseColorText(false, colourText, value);
    // Without a valid linetype handle the type is null, and the choice is left to the layer table.
    auto* type = static_cast<KxDbLinetype*>(AsTableRecord(linetype, int(KxObjectType::Linetype)));
    KxDbLayer* layer = owner->Layers().Add(TextArg(name), value, type, lineweight, false, true);
    // Sorting changes the places of records in the table, so a host in the middle of a walk should
    // start it again after adding a layer.
    if (layer)
        owner->Layers().Sort();
    return ToHandle(layer);
}

// Gives a handle only for a block made by this call. A name already in use is answered with null;
// the existing block can be had through kxDrwGetObjectByName.
KxHandle kxDrwAddBlock(KxHandle drawing, const KxChar* name, double baseX, double baseY)
{
    using namespace drawing_table_exports_detail;
    KxDbDrawing* owner = AsDrawing(drawing);
    if (!owner)
        return nullptr;
    bool existed = false;
    KxDbBlock* block = owner->Blocks().Add(&existed, TextArg(name));
    if (!block || existed)
        return nullptr;
    // Reached only for a new block, so the base point of an existing one, and with it the place of
    // its inserts, is never moved.
    block->SetBasePoint(baseX, baseY, 0);
    return ToHandle(block);
}

KxHandle kxDrwAddTextStyle(KxHandle drawing, const KxChar* name, const KxChar* fontFileName)
{
    using namespace drawing_table_exports_detail;
    KxDbDrawing* owner = AsDrawing(drawing);
    return owner ? ToHandle(owner->TextStyles().Add(TextArg(name), TextArg(fontFileName))) : nullptr;
}

KxHandle kxDrwAddLinetype(KxHandle drawing, const KxChar* name, const KxChar* definitionText)
{
    using namespace drawing_table_exports_detail;
    KxDbDrawing* owner = AsDrawing(drawing);
    return owner ? ToHandle(owner->Linetypes().Add(TextArg(name), TextArg(definitionText), u"")) : nullptr;
}

// AddFromFile takes the definition's name in the file first and the new record's name last, the
// reverse of this export. All three are texts, so the compiler would not notice a swap.
KxHandle kxDrwAddLinetypeF(KxHandle drawing, const KxChar* name, const KxChar* fileName, const KxChar* definitionName)
{
    using namespace drawing_table_exports_detail;
    KxDbDrawing* owner = AsDrawing(drawing);
    return owner ? ToHandle(owner->Linetypes().AddFromFile(TextArg(definitionName), TextArg(fileName), TextArg(name)))
                 : nullptr;
}

KxHandle kxDrwAddDimStyle(KxHandle drawing, const KxChar* name)
{
    using namespace drawing_table_exports_detail;
    KxDbDrawing* owner = AsDrawing(drawing);
    return owner ? ToHandle(owner->DimStyles().Add(TextArg(name))) : nullptr;
}

KxHandle kxDrwAddMlineStyle(KxHandle drawing, const KxChar* name)
{
    using namespace drawing_table_exports_detail;
    KxDbDrawing* owner = AsDrawing(drawing);
    return owner ? ToHandle(owner->MlineStyles().Add(TextArg(name))) : nullptr;
}

// Answers 1 for any table that exists, whether or not the order changed.
int kxDrwSortObjects(KxHandle drawing, int tableKind)
{
    KxDbSymbolTable* table = drawing_table_exports_detail::TableOf(drawing, tableKind);
    if (!table)
        return 0;
    // By the records' sort keys; a standard record compares equal to all, so none moves past it.
    table->CVyList::Sort(KxDbSymbolTable::CompareSortKey);
    return 1;
}

int kxDrwDeleteObject(KxHandle drawing, KxHandle tableRecord)
{
    KxDbDrawing* owner = AsDrawing(drawing);
    KxDbTableRecord* record = AsTableRecord(tableRecord);
    // The record must belong to the drawing given, since the tables used below are that drawing's.
    // All the refusals give the same 0, with nothing removed.
    if (!owner || !record || record->Drawing() != owner || !drawing_table_exports_detail::MayDelete(*owner, *record))
        return 0;
    // Layers and blocks are removed through calls of their own tables; the other kinds share the
    // general Remove.
    switch (KxObjectType(record->kind)) {
    case KxObjectType::Layer:
        return owner->Layers().Remove(static_cast<KxDbLayer*>(record)) ? 1 : 0;
    case KxObjectType::Block:
        return owner->Blocks().Delete(static_cast<KxDbBlock*>(record)) ? 1 : 0;
    default:
        // The table is not null here, as MayDelete has already found it by the same kind.
        return owner->TableOfKind(record->kind)->Remove(record) ? 1 : 0;
    }
}

// Only the block kind is served: any other kind deletes nothing and answers 0.
int kxDrwDeleteUnusedObjects(KxHandle drawing, int tableKind)
{
    KxDbDrawing* owner = AsDrawing(drawing);
    return owner && tableKind == int(KxObjectType::Block) ? owner->DeleteUnusedObjects(true) : 0;
}

KxHandle kxDrwAddViewPaper(KxHandle drawing, const KxChar* layoutName, int paperSizeCode, int landscape,
                           double paperWidth, double paperHeight)
{
    using namespace drawing_table_exports_detail;
    KxDbDrawing* owner = AsDrawing(drawing);
    // A layout name is kept to 159 characters: a longer one would not be the name asked for.
    if (!owner || TextArg(layoutName).size() > kMaxLayoutName)
        return nullptr;
    // The view comes back beside the block, and both are checked because the rest of the work is
    // done on the view.
    KxDbView* view = nullptr;
    if (!owner->Blocks().AddPaperSpace(TextArg(layoutName), &view) || !view)
        return nullptr;
    KxHandle handle = ToHandle(view);
    // The paper size is set before the view is regenerated, so that its display is built for the
    // new sheet and not for the one it was created with.
    kxViewSetPaperSize(handle, paperSizeCode, landscape, paperWidth, paperHeight);
    view->Regen(nullptr);
    return handle;
}

// An image name is kept to 159 characters: a longer one would not be the name asked for.
KxHandle kxDrwAddImage(KxHandle drawing, const KxChar* recordName, const KxChar* imageFileName)
{
    using namespace drawing_table_exports_detail;
    KxDbDrawing* owner = AsDrawing(drawing);
    if (!owner || TextArg(recordName).size() > KxDbImageTable::kMaxNameLength)
        return nullptr;
    return ToHandle(owner->Images().Add(TextArg(recordName), TextArg(imageFileName)));
}

// Makes the record from a size and a colour depth where kxDrwAddImage takes a file. The name limit
// is the same, and a longer name is refused before the table is touched.
KxHandle kxDrwAddImage2(KxHandle drawing, const KxChar* recordName, int width, int height, int bitsPerPixel)
{
    using namespace drawing_table_exports_detail;
    KxDbDrawing* owner = AsDrawing(drawing);
    if (!owner || TextArg(recordName).size() > KxDbImageTable::kMaxNameLength)
        return nullptr;
    return ToHandle(owner->Images().Add2(TextArg(recordName), width, height, bitsPerPixel));
}

// Kind 0 clears the drawing's own user values and extra data; a table kind those of every record of
// the table.
int kxDrwClearXData(KxHandle drawing, int tableKind, int /*unused*/)
{
    KxDbDrawing* owner = AsDrawing(drawing);
    if (!owner)
        return 0;
    // Zero means the drawing itself and is handled before any table is looked up.
    if (tableKind == 0) {
        owner->ClearXData();
    } else if (const KxDbSymbolTable* table = owner->TableOfKind(tableKind)) {
        for (KxDbTableRecord* record = table->First(); record; record = record->NextRecord())
            record->ClearXData();
    }
    // A kind without a table clears nothing and still gets 1; only a bad drawing handle gives 0.
    return 1;
}

} // extern "C"
