#pragma once
// Pieces of the native drawing record shared by its writer and reader (drawing_file*.cpp). The
// record itself is written and read by KxDbDrawing::Write and KxDbDrawing::Read.
#include <cstdint>
#include <string_view>

namespace kx {

class CVyStream;

// The stream's result codes of a refused signature.
inline constexpr int kResultOldVersion = 101;
inline constexpr int kResultNotDrawing = 102;
// The message telling the user why the signature was refused, in the loaded language; empty for any
// other result code. The reader only reports the code: the load that called it shows the message.
std::u16string_view ReadRefusalText(int resultCode);
// Files of this version or older are refused.
inline constexpr int kOldestRefusedVersion = 30;

// The preview's size and bytes packed with zlib; size 0 without a preview or when it does not pack
// into its own length.
void WritePreview(CVyStream& stream, const uint8_t* preview, uint32_t length);
// Reads past the preview; false when it is cut short.
bool SkipPreview(CVyStream& stream);

} // namespace kx
