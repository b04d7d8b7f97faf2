#pragma once
// File access for shapelib's dBASE writer through a buffer of its own. shapelib seeks before every
// row it writes (its end-of-file mark stands where the next row goes), and the C library answers
// every seek by writing out its buffer: a table written row by row then costs system calls per row.
// Here the rows gather in memory and go out together; a seek only moves the position.
#include <shapefil.h>

// Hooks for reading and writing: every open file keeps its pending writes until the buffer fills, a
// read or a flush needs them out, or it is closed.
SAHooks BufferedWriteHooks();

// Writes out what the file opened through those hooks holds; false when any of its writes failed
// (the C library's own writes only tell so at the flush that follows).
bool FlushBufferedWrites(SAFile file);
