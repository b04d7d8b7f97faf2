#pragma once
// The version block of a shared library: stands in for the version resource a module carries in its
// file. A library offers it as the exported variable "VersionBlock" of the VersionBlockLayout form;
// a library without it has no version block.
#include "platform/core/dynamic_library.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

extern "C" {
// As the library lays it out; the texts are UTF-8, null when the library gives none.
struct VersionBlockLayout {
    std::uint16_t fileVersion[4]; // major, minor, build, revision
    const char* companyName;
    const char* legalCopyright;
};
}

struct VersionBlock {
    std::uint16_t fileVersion[4] = {};
    std::u16string companyName;
    std::u16string legalCopyright;
};

inline constexpr char kVersionBlockSymbol[] = "VersionBlock";

// The loaded library's version block; none when it exports none.
std::optional<VersionBlock> ReadVersionBlock(const DynamicLibrary& library);
// The block as the library lays it out, its texts copied.
VersionBlock VersionBlockFrom(const VersionBlockLayout& layout);

} // namespace platform
