/*
 * Drives scanners by starting the scanning program as a child process and reading the records it
 * writes. Listing sources uses a process that ends with the list, while opening a source keeps one
 * in session_ until Close, and each Take sends it one byte and reads one image back. Reads go
 * through Records, whose last result tells a program gone silent from one that ended or sent
 * something unexpected; only silence clears answered_. A Take that breaks off closes the session,
 * so Open must come before the next one.
 */
#include "platform/scan/scanner.h"

#include "platform/core/helper_program.h"
#include "platform/core/utf.h"
#include "platform/scan/scan_stream.h"

namespace platform {

namespace scanner_detail {

using namespace scan_stream;

// A program that has written its last record is given this long to close its scanner and end.
constexpr int kEndGraceSeconds = 5;

// The records coming from the scanning program; after the first read that fails, every read fails.
struct Records {
    HelperProcess& program;
    int silenceSeconds;
    HelperProcess::Reading reading = HelperProcess::Reading::Whole;

    // A request for zero bytes reads nothing, so an empty text or image succeeds as long as no
    // earlier read failed.
    bool Bytes(void* into, std::size_t size)
    {
        if (reading == HelperProcess::Reading::Whole && size > 0)
            reading = program.Read(into, size, silenceSeconds);
        return reading == HelperProcess::Reading::Whole;
    }
    template <class T>
    bool Value(T& value)
    {
        return Bytes(&value, sizeof value);
    }
    bool Text(std::string& text)
    {
        std::uint32_t length = 0;
        // Checked before the resize, so a garbled length cannot claim gigabytes. A length past
        // kMaxText fails while `reading` stays Whole, which callers take as a broken record, not
        // as silence.
        if (!Value(length) || length > kMaxText)
            return false;
        text.resize(length);
        return Bytes(text.data(), length);
    }
    // The next record's kind, past those that only say the scanner is still sending.
    bool Kind(char& kind)
    {
        // Each kind byte is a read of its own with the full silence limit, so a scan may outlast
        // that limit: at 120 seconds, one kSending byte every 100 seconds keeps it going.
        while (Value(kind))
            if (kind != kSending)
                return true;
        return false;
    }
};

} // namespace scanner_detail

Scanner::Scanner(int silenceSeconds) : silenceSeconds_(silenceSeconds) {}

Scanner::~Scanner()
{
    Close();
}

std::vector<ScanSource> Scanner::Sources()
{
    using namespace scanner_detail;
    HelperProcess lister(kProgramName, {kList});
    Records records{lister, silenceSeconds_};
    std::vector<ScanSource> sources;
    char kind = 0;
    std::string name, label, feed;
    // A source is added only when its three texts have all arrived, read in the order the stream
    // has them; kEnd or a failed read ends the list.
    while (records.Kind(kind) && kind == kSource && records.Text(name) && records.Text(label) && records.Text(feed))
        sources.push_back({name, Utf8ToUtf16(label), feed});
    // Silence discards even the sources already read; a program that merely ended early keeps
    // those it gave.
    if (records.reading == HelperProcess::Reading::Silent) {
        answered_ = false;
        sources.clear();
    }
    lister.End(kEndGraceSeconds);
    return sources;
}

bool Scanner::Open(const std::string& name, const std::string& feed)
{
    using namespace scanner_detail;
    Close();
    auto session = std::make_unique<HelperProcess>(kProgramName, std::vector<std::string>{kOpen, name, feed});
    Records records{*session, silenceSeconds_};
    char kind = 0;
    std::uint8_t feeder = 0;
    if (records.Kind(kind) && kind == kOpened && records.Value(feeder)) {
        // Stored only after the feeder byte has come, so IsOpen is not true for a half-opened
        // source.
        session_ = std::move(session);
        feeder_ = feeder != 0;
        return true;
    }
    if (!(kind == kRefused && records.Text(error_)))
        error_ = "le pilote du scanner s'est arrêté";
    answered_ = records.reading != HelperProcess::Reading::Silent;
    session->End(kEndGraceSeconds);
    return false;
}

ScanOutcome Scanner::Take(std::vector<std::uint8_t>& packedBitmap)
{
    using namespace scanner_detail;
    if (!session_)
        return ScanOutcome::Failed;
    Records records{*session_, silenceSeconds_};
    char kind = 0;
    std::uint8_t outcome = 0;
    std::uint64_t size = 0;
    std::string why;
    // The chain reads the fields in stream order and stops at the first bad one. The outcome is
    // checked before it becomes a ScanOutcome, and the size before memory is taken for it.
    if (session_->Write({&kTake, 1}) && records.Kind(kind) && kind == kTaken && records.Value(outcome) &&
        outcome <= std::uint8_t(ScanOutcome::Failed) && records.Text(why) && records.Value(size) && size <= kMaxImage) {
        packedBitmap.resize(std::size_t(size));
        if (records.Bytes(packedBitmap.data(), packedBitmap.size())) {
            error_ = why;
            return ScanOutcome(outcome);
        }
    }
    // After a broken exchange the place in the stream is unknown, and a later Take could read the
    // rest of this record as its own, so the session ends here.
    packedBitmap.clear();
    error_ = "le pilote du scanner s'est arrêté";
    answered_ = records.reading != HelperProcess::Reading::Silent;
    Close();
    return ScanOutcome::Failed;
}

void Scanner::Close()
{
    if (session_)
        session_->End(scanner_detail::kEndGraceSeconds);
    session_.reset();
    feeder_ = false;
}

} // namespace platform
