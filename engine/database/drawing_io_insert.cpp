// Inserting another drawing file's model space into a drawing.
#include "database/drawing.h"

#include "database/block.h"

namespace kx {

bool KxDbDrawing::Insert(std::u16string_view path, char16_t* errorText, int blockMode, void* window)
{
    // The file is read apart, so that a file that fails to load leaves this drawing untouched.
    KxDbDrawing inserted;
    if (!inserted.LoadFile(path, errorText))
        return false;
    MergeModelSpace(inserted, blockMode, window);
    return true;
}

bool KxDbDrawing::MergeModelSpace(KxDbDrawing& source, int blockMode, void* window)
{
    KxDbBlock* from = source.ModelSpace();
    KxDbBlock* into = ModelSpace();
    if (from && into)
        into->CopyEntsFrom(*from, false, false, blockMode, window);
    // Binds the text styles the copies brought to their fonts, among the rest.
    FixUpAfterLoad();
    return true;
}

} // namespace kx
