#pragma once
// What a host may learn of a drawing file without loading it: the preview picture and the identity
// (GUID, comment, first two user integers) stored at the start of a native binary drawing file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

// The preview unpacked into the buffer of capacity bytes: its size; 0 when the file has none, is no
// native binary drawing of version 1 to 63 or cannot be read; -1 when it does not unpack (damaged,
// or larger than the capacity). Other extensions ask the import plug-in that lists them.
int64_t ExtractFilePreview(std::u16string_view path, uint8_t* buffer, size_t capacity);

struct KxDrawingFileIdentity {
    std::u16string guid;    // empty when the stored text is no GUID
    std::u16string comment; // files of version 46 and later
    int32_t user1 = 0;
    int32_t user2 = 0;
};

// False, the identity left empty, unless the file is a native binary drawing of version 34 to 63
// whose GUID text reads.
bool ExtractFileInfo(std::u16string_view path, KxDrawingFileIdentity& identity);

} // namespace kx
