#pragma once
// Fields shared by the drawing's records: identifiers, rectangles, and raw byte blocks whose size
// comes from an earlier field.
//
// The current format stores identifiers as 64-bit integers; drawing files of version 48 or lower
// (read from a file, not from memory) hold a 32-bit value instead, followed from version 40 on by a
// second 32-bit word that carries nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kx {

class CVyStream;
class CGeRect;

// The version of the drawing format this engine writes.
constexpr int kCurrentFileVersion = 63;
// Entity records of files up to this version hold their elevation in the record itself instead of
// in the common record.
constexpr int kLastVersionWithOldElevation = 53;
// Up to this version the records of arcs, circles, ellipses and rectangles begin with reals no
// longer stored.
constexpr int kLastVersionWithLeadingReals = 40;

// Reads one identifier field with the gates above; the old 32-bit form is sign-extended.
uint64_t ReadRecordId(CVyStream& stream);

// A rectangle as four doubles: left, bottom, right, top (labelled in the text form when labels are given).
CGeRect ReadRect(CVyStream& stream);
void WriteRect(CVyStream& stream, const CGeRect& rect, const char* left = nullptr, const char* bottom = nullptr,
               const char* right = nullptr, const char* top = nullptr);

// Reads `size` raw bytes. The block grows as the bytes arrive, so a size field that promises more
// than the record holds costs no more memory than the bytes really there. False, with the stream's
// error flag set, when they are not all there.
bool ReadRawBlock(CVyStream& stream, size_t size, std::vector<uint8_t>& bytes);

} // namespace kx
