/*
 * Looks up a library's exported version variable and copies it into a block owning its UTF-16
 * texts, so the result holds no pointer into the library.
 */
#include "platform/core/version_block.h"

#include "platform/core/utf.h"

#include <algorithm>

namespace platform {

std::optional<VersionBlock> ReadVersionBlock(const DynamicLibrary& library)
{
    const auto* layout = static_cast<const VersionBlockLayout*>(library.Symbol(kVersionBlockSymbol));
    if (!layout)
        return std::nullopt;
    return VersionBlockFrom(*layout);
}

VersionBlock VersionBlockFrom(const VersionBlockLayout& layout)
{
    VersionBlock block;
    std::copy(std::begin(layout.fileVersion), std::end(layout.fileVersion), block.fileVersion);
    // A string_view cannot be built from a null pointer; a missing text stays empty.
    if (layout.companyName)
        block.companyName = Utf8ToUtf16(layout.companyName);
    if (layout.legalCopyright)
        block.legalCopyright = Utf8ToUtf16(layout.legalCopyright);
    return block;
}

} // namespace platform
