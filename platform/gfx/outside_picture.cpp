/*
 * Runs a helper program on a picture file or on bytes passed to its standard input, and turns the
 * stream it writes into an OutsidePicture or a French failure message. Both reading functions meet
 * in Read, which sets the limits on output and time, and ParsePictureStream then checks the stream
 * against the same picture limits the program was given. TakeSection is a separate last step that
 * uses up a parsed picture to make a Bitmap.
 */
#include "platform/gfx/outside_picture.h"

#include "platform/core/file_system.h"
#include "platform/core/helper_program.h"
#include "platform/core/number_text.h"
#include "platform/core/take_value.h"
#include "platform/core/utf.h"
#include "platform/gfx/picture_stream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace outside_picture_detail {

using namespace picture_stream;

// Reads a length and then that many bytes. The length is tested against the cap and against what
// is left before anything is copied. After a false the stream may already stand past the length,
// so the caller has to give up on it.
bool TakeText(std::string_view& stream, std::string& text)
{
    std::uint32_t length = 0;
    if (!TakeValue(stream, length) || length > kMaxTagBytes || length > stream.size())
        return false;
    text.assign(stream.substr(0, length));
    stream.remove_prefix(length);
    return true;
}

// Both sides are tested before the product is formed, so the multiplication only sees values that
// limits.side has already bounded.
bool Within(long long width, long long height, const PictureLimits& limits)
{
    return width > 0 && height > 0 && width <= limits.side && height <= limits.side && width * height <= limits.pixels;
}

bool DepthAsked(std::uint32_t bits, PictureDepth depth)
{
    if (depth != PictureDepth::Own)
        return bits == static_cast<std::uint32_t>(depth);
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// The largest output a picture within the limits gives: its rows at 32 bits, a colour table and the
// metadata.
std::size_t MaxOutput(const PictureLimits& limits)
{
    // The 4 bytes per unit of side leave room for row padding. Each tag takes a model byte and two
    // 4-byte lengths, the 9 here, besides its key and text of up to kMaxTagBytes each.
    return std::size_t(limits.pixels) * 4 + std::size_t(limits.side) * 4 + 4096 +
        kMaxTags * (9 + 2 * std::size_t(kMaxTagBytes));
}

// The whole stream's length as its first counts give it: the counts, the colour table and the rows
// exactly, and room for ordinary metadata (more grows the stream); 0 until the counts have come.
std::size_t WholeStream(std::string_view begun)
{
    std::uint32_t width = 0, height = 0, bits = 0, entries = 0;
    if (!TakeValue(begun, width) || !TakeValue(begun, height) || !TakeValue(begun, bits) || !TakeValue(begun, entries))
        return 0;
    constexpr std::size_t kMetadataRoom = 256 * 1024;
    // These counts have not been checked yet, so bits and entries are clamped. A 10 x 5 picture at
    // 24 bits without a colour table has a stride of 32, which gives 16 + 160 bytes plus the
    // metadata room.
    const std::size_t stride = (std::size_t(width) * std::min(bits, 32u) + 31) / 32 * 4;
    return 16 + 4 * std::size_t(std::min(entries, 256u)) + stride * height + kMetadataRoom;
}

PictureReading Read(const std::string& source, std::string_view input, std::u16string_view name, PictureDepth depth,
                    const PictureLimits& limits)
{
    const std::vector<std::string> arguments{source, std::to_string(static_cast<int>(depth)),
                                             std::to_string(limits.side), std::to_string(limits.pixels)};
    // Beside the program's own processor limit, a limit on the time it may take, waiting included.
    constexpr int kWallSeconds = 60;
    HelperRun run = RunHelperProgram(kProgramName, arguments, input, MaxOutput(limits), kWallSeconds, WholeStream);
    PictureReading reading;
    const std::u16string named = u"L'image « " + std::u16string(name) + u" »";
    std::string_view declared = run.output;
    std::uint32_t width = 0, height = 0;
    // With this exit status the output begins with the width and height the picture declares. They
    // are quoted only if they really break the limits; otherwise the general message below is
    // used.
    if (run.exitStatus == kTooLarge && TakeValue(declared, width) && TakeValue(declared, height) &&
        !Within(width, height, limits)) {
        reading.failure = named + u" déclare " + FormatInteger(width) + u" x " + FormatInteger(height) +
            u" pixels, plus que n'en admet " + limits.use + u" (" + FormatInteger(limits.pixels) + u" pixels, " +
            FormatInteger(limits.side) + u" de côté au plus) : elle est ignorée.";
        return reading;
    }
    OutsidePicture picture;
    // An exit status of 0 is not enough, the stream must also parse. The move empties run.output,
    // which declared points into, so declared must not be read from here on.
    if (run.exitStatus == 0 && ParsePictureStream(std::move(run.output), depth, limits, picture))
        reading.picture = std::move(picture);
    else
        reading.failure = named + u" ne peut pas être lue (fichier endommagé ou format inconnu) : elle est ignorée.";
    return reading;
}

} // namespace outside_picture_detail

bool ParsePictureStream(std::string stream, PictureDepth depth, const PictureLimits& limits, OutsidePicture& picture)
{
    using namespace outside_picture_detail;
    std::string_view rest = stream;
    std::uint32_t width = 0, height = 0, bits = 0, entries = 0;
    // The order of the tests matters: bits is known to be an accepted depth before it is used as a
    // shift. A 1-bit picture may have up to 2 colour entries, an 8-bit one up to 256, and deeper
    // ones none.
    if (!TakeValue(rest, width) || !TakeValue(rest, height) || !TakeValue(rest, bits) || !TakeValue(rest, entries) ||
        !Within(width, height, limits) || !DepthAsked(bits, depth) || (bits > 8 && entries != 0) ||
        (bits <= 8 && entries > (1u << bits)) || rest.size() < 4 * std::size_t(entries))
        return false;
    OutsidePicture read;
    read.width = static_cast<int>(width);
    read.height = static_cast<int>(height);
    read.bitsPerPixel = static_cast<int>(bits);
    read.palette.assign(rest.substr(0, 4 * std::size_t(entries)));
    rest.remove_prefix(4 * std::size_t(entries));
    // Rows are rounded up to whole 4-byte units: 3 pixels at 24 bits fill 9 bytes and take 12.
    read.stride = (std::size_t(width) * bits + 31) / 32 * 4;
    const std::size_t rowBytes = read.stride * height;
    if (rest.size() < rowBytes)
        return false;
    const std::size_t rowsStart = stream.size() - rest.size();
    rest.remove_prefix(rowBytes);
    std::uint32_t count = 0;
    if (!TakeValue(rest, count) || count > kMaxTags)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t model = 0;
        std::string key, text;
        if (!TakeValue(rest, model) || model >= kMetadataModels || !TakeText(rest, key) || !TakeText(rest, text))
            return false;
        // When a model and key come twice, the later text replaces the earlier one.
        read.tags[{model, std::move(key)}] = std::move(text);
    }
    if (!rest.empty())
        return false;
    // The rows stay where they came, without a second copy of a large picture.
    stream.resize(rowsStart + rowBytes);
    // The tail is cut first, then the rows slide to the front of the same buffer. This has to wait
    // until parsing is over, because rest is a view into stream. The caller's picture is assigned
    // last, so it stays untouched on any failure.
    stream.erase(0, rowsStart);
    read.rows = std::move(stream);
    picture = std::move(read);
    return true;
}

std::shared_ptr<Bitmap> TakeSection(OutsidePicture&& picture)
{
    // A 32-bit picture's rows have no padding.
    if (picture.bitsPerPixel == 32) {
        // Each colour is scaled by its pixel's alpha and rounded down: 200 at alpha 128 becomes
        // 100. Fully opaque pixels would not change and are skipped.
        auto* pixel = reinterpret_cast<std::uint8_t*>(picture.rows.data());
        for (const std::uint8_t* end = pixel + picture.rows.size(); end - pixel >= 4; pixel += 4)
            if (const unsigned alpha = pixel[3]; alpha != 255)
                for (int c = 0; c < 3; ++c)
                    pixel[c] = static_cast<std::uint8_t>(pixel[c] * alpha / 255);
    }
    return Bitmap::TakeDib(picture.width, picture.height, picture.bitsPerPixel, std::move(picture.rows));
}

PictureReading ReadPictureFile(std::u16string_view path, PictureDepth depth, const PictureLimits& limits)
{
    // A pipe or a device would keep the reading waiting without end.
    if (const auto info = FileInfo(path); info && !(info->attributes & kAttributeArchive))
        return {std::nullopt,
                u"L'image « " + std::u16string(path) + u" » n'est pas un fichier ordinaire : elle est ignorée."};
    // "-" alone would name the program's standard input.
    const std::string file = path == u"-" ? "./-" : Utf16ToUtf8(path);
    return outside_picture_detail::Read(file, {}, path, depth, limits);
}

PictureReading ReadPictureBytes(std::string_view bytes, std::u16string_view name, PictureDepth depth,
                                const PictureLimits& limits)
{
    // No bytes are no picture; the program reads its standard input only when it holds some.
    if (bytes.empty())
        return {std::nullopt, u"L'image « " + std::u16string(name) + u" » est vide : elle est ignorée."};
    // The source "-" makes the program read the bytes from its standard input, so name is used
    // only in messages.
    return outside_picture_detail::Read("-", bytes, name, depth, limits);
}

} // namespace platform
