#pragma once
// Scanners through SANE, the platform's scanner interface, as the scanning program drives them: the
// sources it finds, and one source opened to take images. Each image is handed over as a packed bitmap
// (information header, colour table, pixels bottom row first, rows padded to 4 bytes), as a native
// image transfer gives one: grey scans as 8-bit rows with a grey colour table, colour scans as 24-bit
// rows.
#include "platform/scan/scanner.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A source as SANE names it, its label in UTF-8.
struct SaneSource {
    std::string name;
    std::string label;
    std::string feed;
};

// One scanning session: SANE is started with the object and ended with it; one source at a time.
class SaneScanner {
public:
    SaneScanner();
    ~SaneScanner();
    SaneScanner(const SaneScanner&) = delete;
    SaneScanner& operator=(const SaneScanner&) = delete;

    // False when SANE could not be started; nothing else works then.
    bool Ready() const { return ready_; }
    // Each device as it is set, then each of its document feeders as a source of its own.
    std::vector<SaneSource> Sources();
    // Closes the source held before; a feed named is set on the device first.
    bool Open(const std::string& name, const std::string& feed);
    // The open source takes its documents from a feeder: images follow until it has no more.
    bool FeedsDocuments() const { return feeder_; }
    // Scans one image from the open source; `sending` is called each time the scanner sends data.
    ScanOutcome Take(std::vector<std::uint8_t>& packedBitmap, void (*sending)());
    void Close();
    // Why the last step failed, in SANE's words.
    const std::string& Error() const { return error_; }

private:
    bool ready_ = false;
    void* device_ = nullptr;
    bool feeder_ = false;
    std::string error_;
};

} // namespace platform
