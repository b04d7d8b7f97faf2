/*
 * Scans through the SANE library and hands back a packed bitmap: header, palette if grey, and rows
 * in one block of bytes. Sources lists the devices and their feeders, Open takes one device, Take
 * scans one image from it and Close lets it go. Within Take, data runs from ReadFrame's raw bytes
 * through TakeFrame's 8-bit samples to PackedBitmap. Helpers explain a failure in a French text
 * that ends up in error_. The constructor starts the library and the destructor ends it, since
 * SANE wants its other calls in between.
 */
#include "platform/scan/scan_session/sane_scanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

namespace platform {

namespace sane_scanner_detail {

// A scan whose samples would take more is refused rather than held.
constexpr std::size_t kMaxScanBytes = std::size_t{1} << 30;
// Bytes of the eleven fields PackedBitmap writes first: nine of 4 bytes and two of 2.
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kGreyEntries = 256;
constexpr double kMetresPerInch = 0.0254;

// Why a step failed, as the user reads it after "La numérisation a échoué :" (the driver's own texts
// are English).
const char* StatusText(SANE_Status status)
{
    switch (status) {
    case SANE_STATUS_UNSUPPORTED:
        return "le scanner ne prend pas en charge cette opération";
    case SANE_STATUS_CANCELLED:
        return "la numérisation a été annulée";
    case SANE_STATUS_DEVICE_BUSY:
        return "le scanner est occupé";
    case SANE_STATUS_INVAL:
        return "le scanner a refusé un réglage ou n'existe pas";
    case SANE_STATUS_EOF:
        return "le scanner n'a plus rien envoyé";
    case SANE_STATUS_JAMMED:
        return "le papier est coincé dans le chargeur";
    case SANE_STATUS_NO_DOCS:
        return "le chargeur est vide";
    case SANE_STATUS_COVER_OPEN:
        return "le capot du scanner est ouvert";
    case SANE_STATUS_IO_ERROR:
        return "la communication avec le scanner a échoué";
    case SANE_STATUS_NO_MEM:
        return "la mémoire manque";
    case SANE_STATUS_ACCESS_DENIED:
        return "l'accès au scanner est refusé";
    default:
        return "le scanner a signalé une erreur inconnue";
    }
}

SANE_Handle Device(void* device)
{
    return static_cast<SANE_Handle>(device);
}

// One frame as the source sent it.
struct Frame {
    SANE_Parameters parameters{};
    std::vector<std::uint8_t> bytes;
};

// The image being put together, top row first: one byte per pixel for grey, three (red, green,
// blue) for colour.
struct Samples {
    int width = 0;
    int height = 0;
    bool colour = false;
    std::vector<std::uint8_t> values;
};

// Brings one sample to 8 bits. One-bit samples run from the top bit down, so index 10 is bit 5 of
// byte 1; a set bit gives 255 in a colour frame but 0 in grey line art. Sixteen-bit samples come
// in the machine's byte order and keep their high byte, 0xABCD giving 0xAB; memcpy copes with an
// unaligned line.
std::uint8_t SampleAt(const std::uint8_t* line, int index, int depth, bool greyLineArt)
{
    if (depth == 1) {
        const bool set = (line[index / 8] >> (7 - index % 8)) & 1;
        // Line art marks black with a set bit.
        return (set != greyLineArt) ? 255 : 0;
    }
    if (depth == 16) {
        std::uint16_t value;
        std::memcpy(&value, line + 2 * index, sizeof value);
        return std::uint8_t(value >> 8);
    }
    return line[index];
}

// Reads the frame that a successful sane_start began, block by block, until SANE reports its end,
// which is the success here. After each block it calls sending, which must not be null.
ScanOutcome ReadFrame(SANE_Handle device, Frame& frame, std::string& error, void (*sending)())
{
    SANE_Status status = sane_get_parameters(device, &frame.parameters);
    if (status != SANE_STATUS_GOOD) {
        error = StatusText(status);
        return ScanOutcome::Failed;
    }
    std::uint8_t buffer[65536];
    for (;;) {
        SANE_Int length = 0;
        status = sane_read(device, buffer, SANE_Int(sizeof buffer), &length);
        if (status == SANE_STATUS_EOF)
            return ScanOutcome::Image;
        if (status == SANE_STATUS_CANCELLED)
            return ScanOutcome::Cancelled;
        if (status != SANE_STATUS_GOOD) {
            error = StatusText(status);
            return ScanOutcome::Failed;
        }
        if (frame.bytes.size() + std::size_t(length) > kMaxScanBytes) {
            error = "l'image numérisée est trop grande";
            return ScanOutcome::Failed;
        }
        frame.bytes.insert(frame.bytes.end(), buffer, buffer + length);
        sending();
    }
}

// Puts a frame's samples into the image; false when its layout does not fit what came before or
// what it declares.
bool TakeFrame(const Frame& frame, Samples& image, std::string& error)
{
    const SANE_Parameters& p = frame.parameters;
    const bool interleaved = p.format == SANE_FRAME_RGB;
    const int channels = interleaved ? 3 : 1;
    const bool depthKnown = p.depth == 1 || p.depth == 8 || p.depth == 16;
    // A line may be padded but not shorter than its pixels need: 2550 colour pixels of 8 bits take
    // 61200 bits, so 7650 bytes or more. The product is 64 bits wide because an int could
    // overflow.
    const std::int64_t lineBits = std::int64_t(p.pixels_per_line) * channels * p.depth;
    if (!depthKnown || p.pixels_per_line <= 0 || p.bytes_per_line <= 0 ||
        lineBits > std::int64_t(p.bytes_per_line) * 8) {
        error = "la forme de l'image numérisée n'est pas prise en charge";
        return false;
    }
    // A source that does not know the height beforehand (a hand scanner) says -1.
    const std::int64_t available = std::int64_t(frame.bytes.size()) / p.bytes_per_line;
    // Counts whole lines received: if 3300 were announced and 3000 came, the image gets 3000 rows,
    // and the copy below stays within the bytes.
    const std::int64_t lines = p.lines < 0 ? available : std::min<std::int64_t>(p.lines, available);
    if (lines <= 0) {
        error = "l'image numérisée ne contient aucune ligne";
        return false;
    }
    const bool colour = p.format != SANE_FRAME_GRAY;
    // The first frame sets the size and fills the image with 255. A later one must be a colour
    // frame of the same size, which is how separate red, green and blue passes meet; a second grey
    // frame is refused.
    if (image.values.empty()) {
        image.width = p.pixels_per_line;
        image.height = int(lines);
        image.colour = colour;
        image.values.assign(std::size_t(image.width) * std::size_t(image.height) * (colour ? 3 : 1), 255);
    } else if (image.width != p.pixels_per_line || image.height != lines || !colour || !image.colour) {
        error = "les couches de l'image numérisée ne concordent pas";
        return false;
    }
    const int stride = image.colour ? 3 : 1;
    const bool greyLineArt = p.format == SANE_FRAME_GRAY;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* line = frame.bytes.data() + std::size_t(y) * std::size_t(p.bytes_per_line);
        std::uint8_t* out = image.values.data() + std::size_t(y) * std::size_t(image.width) * stride;
        for (int x = 0; x < image.width; ++x) {
            if (interleaved) {
                for (int c = 0; c < 3; ++c)
                    out[3 * x + c] = SampleAt(line, 3 * x + c, p.depth, false);
            } else if (!image.colour) {
                out[x] = SampleAt(line, x, p.depth, greyLineArt);
            } else {
                const int channel = p.format == SANE_FRAME_RED ? 0 : p.format == SANE_FRAME_GREEN ? 1 : 2;
                out[3 * x + channel] = SampleAt(line, x, p.depth, false);
            }
        }
    }
    return true;
}

// Appends the lowest byte first, as the bitmap format wants: 0x010203 in 4 bytes goes out as 03 02
// 01 00.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// Lays the image out as a device-independent bitmap without a file header: 24 bits per pixel for
// colour, else 8 bits with a palette of 256 greys.
std::vector<std::uint8_t> PackedBitmap(const Samples& image, double dotsPerInch)
{
    const int bits = image.colour ? 24 : 8;
    // Rows are padded to a multiple of 4 bytes: 5 colour pixels take 15 bytes and get 16.
    const std::size_t stride = (std::size_t(image.width) * bits / 8 + 3) & ~std::size_t(3);
    const std::size_t pixelBytes = stride * std::size_t(image.height);
    const int entries = image.colour ? 0 : kGreyEntries;
    // 300 dots per inch make 11811 per metre; an unknown resolution is written as 0.
    const auto perMetre = std::uint32_t(dotsPerInch > 0 ? std::lround(dotsPerInch / kMetresPerInch) : 0);
    std::vector<std::uint8_t> out;
    out.reserve(kInfoHeaderSize + 4 * std::size_t(entries) + pixelBytes);
    Put(out, kInfoHeaderSize, 4);
    Put(out, std::uint32_t(image.width), 4);
    Put(out, std::uint32_t(image.height), 4); // positive: bottom row first
    Put(out, 1, 2);
    Put(out, std::uint32_t(bits), 2);
    Put(out, 0, 4); // plain rows
    Put(out, std::uint32_t(pixelBytes), 4);
    Put(out, perMetre, 4);
    Put(out, perMetre, 4);
    Put(out, std::uint32_t(entries), 4);
    Put(out, 0, 4);
    // Multiplying repeats the value in the blue, green and red bytes: entry 0x80 is 0x808080, so a
    // grey sample serves as its own palette index.
    for (int i = 0; i < entries; ++i)
        Put(out, std::uint32_t(i) * 0x010101u, 4);
    const std::size_t channels = image.colour ? 3 : 1;
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* row = image.values.data() + std::size_t(y) * std::size_t(image.width) * channels;
        const std::size_t start = out.size();
        for (int x = 0; x < image.width; ++x) {
            if (image.colour) {
                const std::uint8_t* rgb = row + 3 * std::size_t(x);
                // The format stores blue first, while Samples holds red first.
                out.insert(out.end(), {rgb[2], rgb[1], rgb[0]});
            } else {
                out.push_back(row[x]);
            }
        }
        out.resize(start + stride, 0);
    }
    return out;
}

// The source's resolution in dots per inch; 0 when it does not say.
double Resolution(SANE_Handle device)
{
    // Option 0 holds the number of options, so the search starts at 1; a null descriptor marks the
    // end.
    for (SANE_Int option = 1;; ++option) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(device, option);
        if (!d)
            return 0;
        if (!d->name || std::strcmp(d->name, SANE_NAME_SCAN_RESOLUTION) != 0 || !SANE_OPTION_IS_ACTIVE(d->cap))
            continue;
        SANE_Word value = 0;
        // A value of another size would not fit the single word it is read into. A fixed-point
        // word carries 16 fraction bits, so 19660800 means 300.
        if (d->size != SANE_Int(sizeof value) ||
            sane_control_option(device, option, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
            return 0;
        return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(value) : d->type == SANE_TYPE_INT ? double(value) : 0;
    }
}

// The number of the device's "source" setting when it offers a list of texts; 0 when it has none.
SANE_Int FeedOption(SANE_Handle device)
{
    for (SANE_Int option = 1;; ++option) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(device, option);
        if (!d)
            return 0;
        // The string list is checked here because Feeders walks it without looking at the
        // constraint type again.
        if (d->name && std::strcmp(d->name, SANE_NAME_SCAN_SOURCE) == 0 && d->type == SANE_TYPE_STRING &&
            d->constraint_type == SANE_CONSTRAINT_STRING_LIST && SANE_OPTION_IS_ACTIVE(d->cap))
            return option;
    }
}

// SANE names no kind of source: a feeder is told by its name ("ADF", "Automatic Document Feeder").
bool IsFeeder(std::string_view feed)
{
    std::string lowered(feed);
    // Case is folded first, so "ADF Duplex" and "Document Feeder" both count. The cast is needed
    // because tolower is undefined for most negative values.
    for (char& c : lowered)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lowered.find("feeder") != std::string::npos || lowered.find("adf") != std::string::npos;
}

// The device's source setting now; empty when it has none.
std::string CurrentFeed(SANE_Handle device)
{
    const SANE_Int option = FeedOption(device);
    if (!option)
        return {};
    // The extra zero byte ends the text even if the device fills the option's whole size.
    std::vector<char> value(std::size_t(sane_get_option_descriptor(device, option)->size) + 1, '\0');
    if (sane_control_option(device, option, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
        return {};
    return value.data();
}

// The device's document feeders, in the order it lists its sources.
std::vector<std::string> Feeders(SANE_Handle device)
{
    std::vector<std::string> feeders;
    if (const SANE_Int option = FeedOption(device))
        for (const SANE_String_Const* value = sane_get_option_descriptor(device, option)->constraint.string_list;
             value && *value; ++value)
            if (IsFeeder(*value))
                feeders.emplace_back(*value);
    return feeders;
}

// Sets the device's source; false, with SANE's words, when it refuses.
bool SetFeed(SANE_Handle device, const std::string& feed, std::string& error)
{
    const SANE_Int option = FeedOption(device);
    if (!option) {
        error = "le scanner n'a aucune source à choisir";
        return false;
    }
    // The buffer has at least the option's full size, which the driver may use whatever the text's
    // length; the zeros left after the copy end the text.
    std::vector<char> value(std::max(std::size_t(sane_get_option_descriptor(device, option)->size), feed.size() + 1),
                            '\0');
    std::copy(feed.begin(), feed.end(), value.begin());
    const SANE_Status status = sane_control_option(device, option, SANE_ACTION_SET_VALUE, value.data(), nullptr);
    if (status != SANE_STATUS_GOOD) {
        error = StatusText(status);
        return false;
    }
    return true;
}

} // namespace sane_scanner_detail

SaneScanner::SaneScanner()
{
    SANE_Int version = 0;
    ready_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
}

SaneScanner::~SaneScanner()
{
    // The device has to be closed while the library still runs, so this comes before sane_exit.
    Close();
    if (ready_)
        sane_exit();
}

// Lists a device once without a feed, then once more per feeder, labelled like "Maker Model -
// ADF". The feeders can be read from an open device only, so each device is opened briefly; one
// that cannot be opened keeps its plain entry. SANE owns the device list, hence the copies into
// strings.
std::vector<SaneSource> SaneScanner::Sources()
{
    std::vector<SaneSource> sources;
    const SANE_Device** devices = nullptr;
    if (!ready_ || sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return sources;
    for (const SANE_Device** d = devices; *d; ++d) {
        const SANE_Device& device = **d;
        std::string label;
        for (const char* part : {device.vendor, device.model, device.type}) {
            if (part && *part)
                label.append(label.empty() ? "" : " ").append(part);
        }
        const std::string name = device.name ? device.name : "";
        const std::string shown = label.empty() ? name : label;
        sources.push_back({name, shown, {}});
        SANE_Handle opened = nullptr;
        if (sane_open(name.c_str(), &opened) != SANE_STATUS_GOOD)
            continue;
        for (const std::string& feeder : sane_scanner_detail::Feeders(opened))
            sources.push_back({name, std::string(shown).append(" - ").append(feeder), feeder});
        sane_close(opened);
    }
    return sources;
}

// Lets the previous device go first, even if the new one then fails. An empty feed leaves the
// device's source as it is. device_ is set only after the feed is accepted, so a refusal closes
// the new handle and leaves nothing open.
bool SaneScanner::Open(const std::string& name, const std::string& feed)
{
    Close();
    if (!ready_)
        return false;
    SANE_Handle device = nullptr;
    const SANE_Status status = sane_open(name.c_str(), &device);
    if (status != SANE_STATUS_GOOD) {
        error_ = sane_scanner_detail::StatusText(status);
        return false;
    }
    if (!feed.empty() && !sane_scanner_detail::SetFeed(device, feed, error_)) {
        sane_close(device);
        return false;
    }
    device_ = device;
    // Asked of the device rather than taken from feed, which may be empty while a feeder is
    // already selected.
    feeder_ = sane_scanner_detail::IsFeeder(sane_scanner_detail::CurrentFeed(device));
    return true;
}

// Takes one image, which may come as one frame or as several colour passes: each round starts,
// reads and merges a frame until one is marked last. packedBitmap changes on success only. An
// empty feeder has an outcome of its own, so a caller can tell the end of a batch from a fault.
ScanOutcome SaneScanner::Take(std::vector<std::uint8_t>& packedBitmap, void (*sending)())
{
    using namespace sane_scanner_detail;
    if (!device_)
        return ScanOutcome::Failed;
    SANE_Handle device = Device(device_);
    Samples image;
    for (;;) {
        const SANE_Status status = sane_start(device);
        if (status == SANE_STATUS_NO_DOCS) {
            error_ = StatusText(status);
            return ScanOutcome::NoMoreDocuments;
        }
        if (status == SANE_STATUS_CANCELLED)
            return ScanOutcome::Cancelled;
        if (status != SANE_STATUS_GOOD) {
            error_ = StatusText(status);
            return ScanOutcome::Failed;
        }
        Frame frame;
        const ScanOutcome read = ReadFrame(device, frame, error_, sending);
        if (read == ScanOutcome::Image && !TakeFrame(frame, image, error_)) {
            sane_cancel(device);
            return ScanOutcome::Failed;
        }
        if (read != ScanOutcome::Image) {
            sane_cancel(device);
            return read;
        }
        if (frame.parameters.last_frame)
            break;
    }
    // No sane_cancel follows a good image, so the next Take can go on with the next sheet in the
    // feeder; Close cancels in the end.
    packedBitmap = PackedBitmap(image, Resolution(device));
    return ScanOutcome::Image;
}

// Does nothing without a device, so Open and the destructor can call it at any time. The cancel
// ends a scan still under way before the handle is given up.
void SaneScanner::Close()
{
    if (!device_)
        return;
    sane_cancel(sane_scanner_detail::Device(device_));
    sane_close(sane_scanner_detail::Device(device_));
    device_ = nullptr;
    feeder_ = false;
}

} // namespace platform
