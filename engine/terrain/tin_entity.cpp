// The TIN entity's model and file: construction, loading from a file and the display it builds.
#include "terrain/tin_entity.h"

#include "database/block.h"
#include "display/display_list.h"
#include "terrain/disp_tin.h"

#include <memory>

namespace kx {

KxDbTIN::KxDbTIN(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntTin, objectId) {}

KxDbTIN* NewTin(KxDbBlock& block)
{
    auto tin = std::make_unique<KxDbTIN>(&block);
    // Ownership is given up only once the block accepts the entity; on refusal the unique_ptr
    // destroys it.
    if (!block.AddEntity(tin.get()))
        return nullptr;
    return tin.release();
}

bool KxDbTIN::LoadFile(std::u16string_view path, bool embed)
{
    // The length is tested first, so a path that is too long never reaches the model.
    if (path.size() <= kMaxFileName && model.LoadFile(path)) {
        model.UpdateExtents();
        fileName_.assign(path);
        embedded_ = embed;
        return true;
    }
    fileName_.clear();
    embedded_ = true;
    return false;
}

void KxDbTIN::SetPlaceholder()
{
    // The corners run counter-clockwise in plan and are added to whatever the model already holds.
    CTinPoint* a = model.AddPoint(u"", 0, 0, 11);
    CTinPoint* b = model.AddPoint(u"", 100, 0, 12);
    CTinPoint* c = model.AddPoint(u"", 50, 100, 13);
    model.AddTrian(a, b, c);
    model.UpdateExtents();
}

void KxDbTIN::BuildDisplay(KxViewState& view, const CGeInsertXform* /*chain*/, int /*mode*/)
{
    // Without a display list for the view, nothing is built.
    if (CDispList* list = DisplayListOf(view))
        DispAddTIN(*list, this, model);
}

} // namespace kx
