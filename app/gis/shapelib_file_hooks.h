#pragma once
// What the program's own file access for shapelib shares: the hooks that carry it, and the seek over a
// position kept by the hooks themselves.
#include <shapefil.h>

// The file functions that replace the C library's.
struct ShapelibFileAccess {
    SAFile (*open)(const char* filename, const char* access);
    SAOffset (*read)(void* destination, SAOffset size, SAOffset count, SAFile file);
    SAOffset (*write)(void* source, SAOffset size, SAOffset count, SAFile file);
    SAOffset (*seek)(SAFile file, SAOffset offset, int whence);
    SAOffset (*tell)(SAFile file);
    int (*flush)(SAFile file);
    int (*close)(SAFile file);
};

// shapelib's own hooks (removal, errors, numbers) with the file access given.
SAHooks HooksOver(const ShapelibFileAccess& access);

// Moves the position as a seek from the start, the position or the end of a file of `size` bytes
// does; false, leaving it, for another `whence`.
bool SeekPosition(SAOffset& position, SAOffset size, SAOffset offset, int whence);
