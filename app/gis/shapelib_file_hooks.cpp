/*
 * Fills shapelib's hook table with the program's own file functions and computes the position a
 * seek leads to.
 */
#include "app/gis/shapelib_file_hooks.h"

#include <cstdio>

SAHooks HooksOver(const ShapelibFileAccess& access)
{
    SAHooks hooks;
    // The defaults go in first; set afterwards they would put the C library's file functions back
    // over the ones given.
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = access.open;
    hooks.FRead = access.read;
    hooks.FWrite = access.write;
    hooks.FSeek = access.seek;
    hooks.FTell = access.tell;
    hooks.FFlush = access.flush;
    hooks.FClose = access.close;
    return hooks;
}

bool SeekPosition(SAOffset& position, SAOffset size, SAOffset offset, int whence)
{
    switch (whence) {
    case SEEK_SET:
        position = offset;
        return true;
    case SEEK_CUR:
        position += offset;
        return true;
    case SEEK_END:
        position = size + offset;
        return true;
    default:
        return false;
    }
}
