#pragma once
// File access for shapelib's dBASE reader over the file mapped into memory. shapelib seeks before
// every record, and the C library answers every seek with a system call even inside its own buffer;
// reading a large table row by row then costs a system call per row.
#include <shapefil.h>

// Read-only hooks: opening for writing fails, so they serve readers alone.
SAHooks MappedReadHooks();
