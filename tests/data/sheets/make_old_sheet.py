#!/usr/bin/env python3
"""Writes a small old binary sheet (.xls: a BIFF8 workbook in a compound file): titles NOM and SURF, then
two rows of an identifier, a name and a number. Usage: make_old_sheet.py <output> [<rows> <columns>]: with
counts, a sheet without cells whose dimensions declare those; make_old_sheet.py <output> shared <length>
<cells>: one shared string of that many letters shown by that many cells, one a row."""
import struct, sys

def rec(kind, data=b""):
    return struct.pack("<HH", kind, len(data)) + data

def bof(dt):
    return rec(0x0809, struct.pack("<HHHHII", 0x0600, dt, 0x0DBB, 0x07CC, 0, 6))

def xstr(s):  # BIFF8 unicode string with 16-bit length
    raw = s.encode("utf-16-le")
    return struct.pack("<HB", len(s), 1) + raw

def xstr8(s):  # BIFF8 string of one-byte characters
    return struct.pack("<HB", len(s), 0) + s.encode("latin-1")

shown = len(sys.argv) == 5 and sys.argv[2] == "shared"
if shown:
    length, count = int(sys.argv[3]), int(sys.argv[4])
    sst = struct.pack("<II", count, 1) + xstr8("x" * length)
else:
    strings = ["NOM", "SURF", "Été", "Nord"]
    sst = struct.pack("<II", 4, 4) + b"".join(xstr(s) for s in strings)
font = rec(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + struct.pack("<BB", 5, 1) + "Arial".encode("utf-16-le"))
xf = rec(0x00E0, struct.pack("<HHHBBBBIIH", 0, 0, 0xFFF5, 0x20, 0, 0, 0, 0, 0, 0x20C0))
xfc = rec(0x00E0, struct.pack("<HHHBBBBIIH", 0, 0, 0x0001, 0x20, 0, 0, 0, 0, 0, 0x20C0))
def globals_(sheetpos):
    name = "Feuil1"
    bs = rec(0x0085, struct.pack("<IHBB", sheetpos, 0, len(name), 0) + name.encode("latin-1"))
    return bof(0x0005) + rec(0x0042, struct.pack("<H", 1200)) + font * 5 + xf * 15 + xfc + bs + rec(0x00FC, sst) + rec(0x000A)
# The sheet starts after the globals, whose length does not depend on that offset.
g = globals_(0)
g = globals_(len(g))
cells = b""
def labelsst(r, c, i): return rec(0x00FD, struct.pack("<HHHI", r, c, 15, i))
def number(r, c, v): return rec(0x0203, struct.pack("<HHHd", r, c, 15, v))
rows, columns = 3, 3
if len(sys.argv) == 4:
    rows, columns = int(sys.argv[2]), int(sys.argv[3])
elif shown:
    rows, columns = count, 1
    cells += b"".join(labelsst(r, 0, 0) for r in range(count))
else:
    cells += labelsst(0, 1, 0) + labelsst(0, 2, 1)
    cells += number(1, 0, 12) + labelsst(1, 1, 3) + number(1, 2, 12.5)
    cells += number(2, 0, 13) + labelsst(2, 1, 2) + number(2, 2, 0.1)
sheet = bof(0x0010) + rec(0x0200, struct.pack("<IIHHH", 0, rows, 0, columns, 0)) + cells + rec(0x000A)
stream = g + sheet
size = len(stream)
stream += b"\0" * (4096 - len(stream)) if len(stream) < 4096 else b""
stream += b"\0" * (-len(stream) % 512)
nsec = len(stream) // 512
# Sectors: the allocation table's (128 entries each), the directory's, then the stream's.
nfat = 1
while 128 * nfat < nfat + 1 + nsec:
    nfat += 1

END, FREE, FATS = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
first = nfat + 1
fat = [FATS] * nfat + [END] + [first + 1 + i if i < nsec - 1 else END for i in range(nsec)]
fat += [FREE] * (128 * nfat - len(fat))
header = bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
header += struct.pack("<IIIIIIIII", 0, nfat, nfat, 0, 0x1000, END, 0, END, 0)
header += struct.pack("<%dI" % nfat, *range(nfat)) + struct.pack("<I", FREE) * (109 - nfat)
def entry(name, kind, child, start, size):
    n = name.encode("utf-16-le") + b"\0\0" if name else b""
    return n + b"\0" * (64 - len(n)) + struct.pack("<HBBIII", len(n), kind, 1, FREE, FREE, child) + b"\0" * 16 + struct.pack("<I", 0) + b"\0" * 16 + struct.pack("<III", start, size, 0)
dirs = entry("Root Entry", 5, 1, END, 0) + entry("Workbook", 2, FREE, first, len(stream)) + entry("", 0, FREE, 0, 0) * 2
out = header + struct.pack("<%dI" % len(fat), *fat) + dirs + stream
open(sys.argv[1], "wb").write(out)
