/*
 * Creates image records for the drawing's table and guards their names. Add, Add2 and AddCopy
 * first join the record to the table through Number and name it afterwards; AppendEmpty does
 * neither.
 */
#include "database/image_table.h"

#include "foundation/path_text.h"

namespace kx {

KxDbImage* KxDbImageTable::Add(std::u16string_view name, std::u16string_view path)
{
    // Cut to 159 characters before the lookup, so the name compared is the name stored.
    const std::u16string imageName =
        (name.empty() ? GetFileTitle(path, false) : std::u16string(name)).substr(0, kMaxNameLength);
    // Checked before the record is made, so a refusal adds nothing to the table.
    if (FindByName(imageName))
        return nullptr;
    KxDbImage* image = Number(std::make_unique<KxDbImage>(Drawing(), path));
    // A picture that cannot be found or read leaves the image without one; it is added all the same.
    image->Load();
    if (!imageName.empty())
        image->SetName(imageName);
    return image;
}

KxDbImage* KxDbImageTable::Add2(std::u16string_view name, int width, int height, int bitsPerPixel)
{
    KxDbImage* image = Number(std::make_unique<KxDbImage>(Drawing(), width, height, bitsPerPixel));
    if (!name.empty() && !FindByName(name))
        image->SetName(name);
    return image;
}

KxDbImage* KxDbImageTable::AddCopy(std::u16string_view name)
{
    if (FindByName(name))
        return nullptr;
    KxDbImage* image = Number(std::make_unique<KxDbImage>(Drawing(), std::u16string_view()));
    // Set ahead of any picture; KxDbImage::CopyFrom later replaces them with the source's flags.
    image->SetFlags(kImageFound | kImageLoaded);
    image->SetName(name);
    return image;
}

KxDbImage* KxDbImageTable::AppendEmpty()
{
    return Emplace<KxDbImage>(Drawing(), std::u16string_view());
}

bool KxDbImageTable::Rename(KxDbImage* image, std::u16string_view name)
{
    return name.empty() || RenameRecord(image, name);
}

} // namespace kx
