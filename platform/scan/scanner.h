#pragma once
// Scanners through SANE, the platform's scanner interface: the sources it finds, and one source
// opened to take images. The drivers run in a program of their own (scan_stream.h): one that stops
// answering is ended, and its caller told, instead of holding the caller with it. Each image is handed
// over as a packed bitmap (information header, colour table, pixels bottom row first, rows padded to
// 4 bytes), as a native image transfer gives one: grey scans as 8-bit rows with a grey colour table,
// colour scans as 24-bit rows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class HelperProcess;

struct ScanSource {
    std::string name;     // the device the source is opened by
    std::u16string label; // vendor, model and kind (and the feeder), for the user
    std::string feed;     // the device's own source setting to scan from; empty: the device's choice
};

enum class ScanOutcome : std::uint8_t { Image, NoMoreDocuments, Cancelled, Failed };

// How long a scanner may say nothing (its lamp warming, its feeder pulling a page) before it is taken
// as not answering.
inline constexpr int kScannerSilenceSeconds = 120;

// One scanning session, one source at a time.
class Scanner {
public:
    explicit Scanner(int silenceSeconds = kScannerSilenceSeconds);
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Each device as it is set, then each of its document feeders as a source of its own.
    std::vector<ScanSource> Sources();
    // Closes the source held before; a feed named is set on the device first.
    bool Open(const std::string& name, const std::string& feed = {});
    bool IsOpen() const { return session_ != nullptr; }
    // The open source takes its documents from a feeder: images follow until it has no more.
    bool FeedsDocuments() const { return feeder_; }
    // Scans one image from the open source.
    ScanOutcome Take(std::vector<std::uint8_t>& packedBitmap);
    void Close();
    // Why the last step failed, in SANE's words.
    const std::string& Error() const { return error_; }
    // False once a step found the scanner silent past its limit; that step failed and the session
    // was ended.
    bool Answered() const { return answered_; }

private:
    int silenceSeconds_;
    std::unique_ptr<HelperProcess> session_;
    bool feeder_ = false;
    bool answered_ = true;
    std::string error_;
};

} // namespace platform
