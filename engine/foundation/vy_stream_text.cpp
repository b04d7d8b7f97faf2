// The annotated text form of the record stream: an 8-bit file with CR LF line ends, one value per
// line, each optionally after a comment line "// <kind> <label>"; numbers are ASCII and text values
// UTF-8 in the engine's unit-by-unit form.
#include "foundation/vy_stream.h"

#include "foundation/utf8_text.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"

#include <algorithm>
#include <charconv>

namespace kx {

namespace vy_stream_text_detail {
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kCommentStart = "// ";
// Number and count lines are kept up to this length; the rest of such a line cannot be a number.
constexpr size_t kNumberLineBytes = 8191;
// A text value takes at most three UTF-8 bytes per unit, escaped or not.
constexpr size_t kTextLineBytes = 3 * CVyStream::kMaxTextUnits;
// A data piece is read from its first characters; a byte needs three digits.
constexpr size_t kDataPieceBytes = 32;
// Long data lines go out in pieces of about this size.
constexpr size_t kDataChunkBytes = 4096;

// A text value holding a line break cannot stand on one line as it is. Its count line then
// carries this mark after the count, and its value line has CR, LF and the backslash itself written
// as \r, \n and \\. Only such a value is escaped: a value line after a bare count is read as it
// stands, so the texts of files written before the mark existed (paths with backslashes among
// them) read back unchanged, and a file whose texts hold no line break keeps its exact bytes.
// A reader that predates the mark still finds the count and shows the escapes as they are.
constexpr std::string_view kEscapedMark = " escaped";

void AppendNumber(std::string& line, int64_t value)
{
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, result.ptr);
}

bool HoldsLineBreak(std::string_view utf8)
{
    return utf8.find_first_of("\r\n") != std::string_view::npos;
}

// UTF-8 sequences of more than one byte hold no ASCII byte, so the escapes work byte by byte.
void AppendEscaped(std::string& line, std::string_view utf8)
{
    for (char c : utf8) {
        if (c == '\\')
            line += "\\\\";
        else if (c == '\r')
            line += "\\r";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
}

// Undoes AppendEscaped in place; false for a backslash that starts none of its pairs.
bool UnescapeInPlace(std::string& line)
{
    size_t out = 0;
    for (size_t in = 0; in < line.size(); ++in) {
        char c = line[in];
        if (c == '\\') {
            if (++in == line.size())
                return false;
            switch (line[in]) {
            case '\\':
                break;
            case 'r':
                c = '\r';
                break;
            case 'n':
                c = '\n';
                break;
            default:
                return false;
            }
        }
        line[out++] = c;
    }
    line.resize(out);
    return true;
}

// Whether a count line is the count of an escaped value: digits followed by the mark, nothing else.
bool IsEscapedCount(std::string_view line)
{
    if (!line.ends_with(kEscapedMark))
        return false;
    line.remove_suffix(kEscapedMark.size());
    return !line.empty() && line.find_first_not_of("0123456789") == std::string_view::npos;
}
} // namespace vy_stream_text_detail

void CVyStream::EmitText(std::string_view text)
{
    if (error_)
        return;
    if (!writing_) {
        error_ = true;
        return;
    }
    AppendToFile(text.data(), text.size());
}

void CVyStream::WriteCommentLine(FieldKind kind, size_t size, const char* label)
{
    if (!comments_)
        return;
    static constexpr std::string_view kKindNames[] = {"Int 1",   "Int 2",   "Int 4", "Int 8",
                                                      "Float 4", "Float 8", "Text",  "Data"};
    line_.assign(vy_stream_text_detail::kCommentStart);
    line_ += kKindNames[static_cast<int>(kind)];
    if (kind == FieldKind::text || kind == FieldKind::data) {
        line_ += ' ';
        vy_stream_text_detail::AppendNumber(line_, static_cast<int64_t>(size));
    }
    if (label) {
        line_ += ' ';
        line_ += label;
    }
    line_ += vy_stream_text_detail::kLineEnd;
    EmitText(line_);
}

void CVyStream::WriteIntField(FieldKind kind, int64_t value, const char* label)
{
    static constexpr uint32_t kWidths[] = {1, 2, 4, 8};
    WriteCommentLine(kind, 0, label);
    line_.clear();
    vy_stream_text_detail::AppendNumber(line_, value);
    line_ += vy_stream_text_detail::kLineEnd;
    EmitText(line_);
    textByteCounter_ += kWidths[static_cast<int>(kind)];
}

void CVyStream::WriteFloatField(FieldKind kind, double value, const char* label)
{
    bool single = kind == FieldKind::float4;
    WriteCommentLine(kind, 0, label);
    // Appended rather than assigned, so that line_ keeps the buffer Init gave it.
    line_.clear();
    line_ += platform::FormatDouble(value, 'f', single ? 6 : 8);
    line_ += vy_stream_text_detail::kLineEnd;
    EmitText(line_);
    textByteCounter_ += single ? 4 : 8;
}

void CVyStream::WriteTextField(std::u16string_view text, const char* label)
{
    uint32_t binarySize = static_cast<uint32_t>(2 + 2 * text.size());
    WriteCommentLine(FieldKind::text, binarySize, label);
    // Room for three bytes per unit and the terminator the conversion keeps free.
    const std::string utf8 = WideToUtf8(3 * text.size() + 1, text);
    const bool escaped = vy_stream_text_detail::HoldsLineBreak(utf8);
    line_.clear();
    vy_stream_text_detail::AppendNumber(line_, static_cast<int64_t>(text.size()));
    if (escaped)
        line_ += vy_stream_text_detail::kEscapedMark;
    line_ += vy_stream_text_detail::kLineEnd;
    if (!text.empty()) {
        if (escaped)
            vy_stream_text_detail::AppendEscaped(line_, utf8);
        else
            line_ += utf8;
        line_ += vy_stream_text_detail::kLineEnd;
    }
    EmitText(line_);
    textByteCounter_ += binarySize;
}

void CVyStream::WriteDataField(const unsigned char* bytes, size_t length, const char* label)
{
    WriteCommentLine(FieldKind::data, length, label);
    line_.clear();
    for (size_t i = 0; i < length; ++i) {
        if (i != 0)
            line_ += ',';
        vy_stream_text_detail::AppendNumber(line_, bytes[i]);
        if (line_.size() >= vy_stream_text_detail::kDataChunkBytes) {
            EmitText(line_);
            line_.clear();
        }
    }
    line_ += vy_stream_text_detail::kLineEnd;
    EmitText(line_);
    textByteCounter_ += static_cast<uint32_t>(length);
}

int CVyStream::ReadByte()
{
    if (in_ == inEnd_ && !EnsureInput(1))
        return EOF;
    return *in_++;
}

// Reads one line into line_ without its line end, keeping at most `keep` bytes of it (the rest of
// the line is consumed). False at the end of the file.
bool CVyStream::ReadLine(size_t keep)
{
    line_.clear();
    if (!EnsureInput(1))
        return false;
    // Gathered with its line end, so two bytes more than kept: a CR LF goes with the line end.
    const size_t gather = keep + 2;
    for (;;) {
        const auto* newline = static_cast<const unsigned char*>(std::memchr(in_, '\n', inEnd_ - in_));
        const unsigned char* stop = newline ? newline + 1 : inEnd_;
        size_t take = std::min(static_cast<size_t>(stop - in_), gather - std::min(gather, line_.size()));
        line_.append(reinterpret_cast<const char*>(in_), take);
        in_ = stop;
        if (newline || !EnsureInput(1))
            break;
    }
    std::string_view gathered = line_;
    line_.resize(std::min(platform::NextLine(gathered).text.size(), keep));
    return true;
}

// Positions the input at the value line of the next field, past one comment line when there is
// one. False, with the error flag set, at the end of the file or when reading is not possible.
bool CVyStream::StartValueLine()
{
    if (error_)
        return false;
    if (writing_ || !EnsureInput(1)) {
        error_ = true;
        return false;
    }
    std::string_view comment = vy_stream_text_detail::kCommentStart;
    if (EnsureInput(comment.size()) && std::memcmp(in_, comment.data(), comment.size()) == 0) {
        ReadLine(0);
        if (!EnsureInput(1)) {
            error_ = true;
            return false;
        }
    }
    return true;
}

int64_t CVyStream::ReadIntField()
{
    if (!StartValueLine())
        return 0;
    ReadLine(vy_stream_text_detail::kNumberLineBytes);
    return platform::ParseInteger(std::string_view(line_));
}

double CVyStream::ReadFloatField()
{
    if (!StartValueLine())
        return 0;
    ReadLine(vy_stream_text_detail::kNumberLineBytes);
    return platform::ParseDouble(std::string_view(line_));
}

bool CVyStream::ReadTextField(char16_t* buffer, size_t capacity)
{
    if (capacity != 0)
        buffer[0] = 0;
    if (!StartValueLine())
        return false;
    ReadLine(vy_stream_text_detail::kNumberLineBytes);
    int64_t count = platform::ParseInteger(std::string_view(line_));
    if (count < 0 || static_cast<uint64_t>(count) >= capacity || count > int64_t{kMaxTextUnits}) {
        error_ = true;
        return false;
    }
    if (count == 0)
        return true;
    const bool escaped = vy_stream_text_detail::IsEscapedCount(line_);
    if (!ReadLine(vy_stream_text_detail::kTextLineBytes) ||
        (escaped && !vy_stream_text_detail::UnescapeInPlace(line_))) {
        error_ = true;
        return false;
    }
    // Every byte of the line is decoded; the text is cut to the capacity afterwards.
    std::u16string text = Utf8ToWide(line_, line_.size() + 1);
    size_t stored = std::min(text.size(), capacity - 1);
    std::copy_n(text.data(), stored, buffer);
    buffer[stored] = 0;
    return true;
}

// The value line holds the bytes as decimals separated by commas. It is parsed as it is read, so
// that a large data field needs no line buffer of its size.
bool CVyStream::ReadDataField(unsigned char* buffer, std::vector<uint8_t>* growing, size_t length)
{
    if (!StartValueLine())
        return false;
    size_t taken = 0;
    char piece[vy_stream_text_detail::kDataPieceBytes];
    size_t pieceLength = 0;
    bool lineEmpty = true;
    auto takePiece = [&] {
        if (taken < length) {
            const auto byte = static_cast<unsigned char>(platform::ParseInteger(std::string_view(piece, pieceLength)));
            if (growing)
                growing->push_back(byte);
            else
                buffer[taken] = byte;
            ++taken;
        }
        pieceLength = 0;
    };
    for (;;) {
        int c = ReadByte();
        if (c == EOF || c == '\n') {
            if (!lineEmpty)
                takePiece();
            break;
        }
        if (c == '\r')
            continue;
        lineEmpty = false;
        if (c != ',') {
            if (pieceLength < sizeof piece)
                piece[pieceLength++] = static_cast<char>(c);
            continue;
        }
        takePiece();
        if (taken == length) {
            ReadLine(0);
            break;
        }
    }
    // A short line is a malformed field like any other.
    if (taken != length) {
        error_ = true;
        return false;
    }
    return true;
}

} // namespace kx
