#pragma once
// A C file that closes itself when its owner lets go of it.
#include <cstdio>
#include <memory>
#include <string_view>

namespace kx {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
// Closing ignores the result: a writer that must know its bytes reached the disk flushes and
// checks before letting go.
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// fopen with one of its modes; null when the file cannot be opened.
FilePtr OpenFile(std::u16string_view path, const char* mode);

} // namespace kx
