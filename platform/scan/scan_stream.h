#pragma once
// A scanning session as the program scan_session, which stands beside libplatform.so, runs it: the
// scanner's driver is called in that program only, so that a driver that hangs or crashes stops
// nothing but it. Its caller bounds each wait for it (platform/core/helper_program.h).
//
// scan_session list: a kSource record for each source, then kEnd.
// scan_session open <device> <feed>: kOpened, or kRefused; once opened, each kTake byte on its standard
// input scans one image: kSending bytes while the scanner sends data, then kTaken. The session ends
// when its standard input is closed.
//
// In the machine's byte order (both ends run on one machine): a text is a u32 length and that many
// bytes of UTF-8; an image a u64 length and the packed bitmap's bytes.
#include <cstdint>

namespace platform::scan_stream {

inline constexpr char kProgramName[] = "scan_session";
inline constexpr char kList[] = "list";
inline constexpr char kOpen[] = "open";
inline constexpr char kTake = 't';

// Records: a kind byte, then what the kind says.
inline constexpr char kSource = 's';  // device name, label, feed (empty: the device's own choice)
inline constexpr char kEnd = 'e';     // no more sources
inline constexpr char kOpened = 'o';  // u8: 1 when the source takes documents from a feeder
inline constexpr char kRefused = 'r'; // why, as a text
inline constexpr char kSending = '.'; // the scanner is sending: it still answers
inline constexpr char kTaken = 'i';   // u8 outcome (ScanOutcome), why as a text, the image (empty but for Image)

inline constexpr std::uint32_t kMaxText = 4096;
// A scan's samples are refused past 1 GiB; one-bit samples become a byte each in the packed bitmap,
// which adds the rows' padding and a colour table.
inline constexpr std::uint64_t kMaxImage = std::uint64_t{9} << 30;

} // namespace platform::scan_stream
