#include "foundation/vy_stream.h"

#include "platform/core/native_path.h"
#include "platform/core/outside_file.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <cerrno>

namespace kx {

namespace vy_stream_detail {
// Large enough to make system calls rare, small enough to stay out of the allocator's mmap range.
constexpr size_t kFileBufferBytes = 64 * 1024;
// What Init reserves for the text form's lines; a longer text value grows the buffer. Room for the
// longest text (three bytes for each of 65,535 units) in every stream would put each Init in the
// allocator's mmap range.
constexpr size_t kLineBufferBytes = 24 * 1024;

// A drawing comes from outside: a pipe or a device in its place is refused, never waited on.
std::FILE* OpenForReading(const std::filesystem::path& path, platform::OutsideFileRefusal& refusal)
{
    platform::OutsideFile file(path);
    refusal = file.Refusal();
    std::FILE* opened = file.IsOpen() ? ::fdopen(file.Descriptor(), "rb") : nullptr;
    if (opened)
        file.Release();
    return opened;
}
} // namespace vy_stream_detail

CVyStream::~CVyStream()
{
    CloseFile();
}

void CVyStream::Init()
{
    Free();
    error_ = false;
    counter_ = 0;
    textByteCounter_ = 0;
    name_.clear();
    textMode_ = false;
    comments_ = true;
    fileVersion_ = 0;
    fileForm_ = false;
    resultCode_ = 0;
    line_.reserve(vy_stream_detail::kLineBufferBytes);
}

void CVyStream::Free()
{
    CloseFile();
    form_ = Form::closed;
    out_ = outLimit_ = nullptr;
    in_ = inEnd_ = nullptr;
    memoryBase_ = nullptr;
    fileBuffer_.reset();
    std::string().swap(line_);
}

void CVyStream::ResetForOpen()
{
    CloseFile();
    form_ = Form::closed;
    writing_ = false;
    counter_ = 0;
    textByteCounter_ = 0;
    out_ = outLimit_ = nullptr;
    in_ = inEnd_ = nullptr;
    memoryBase_ = nullptr;
    resultCode_ = 0;
    systemError_ = 0;
    openRefusal_ = platform::OutsideFileRefusal::none;
}

bool CVyStream::Open(std::u16string_view path, bool forWriting)
{
    ResetForOpen();
    std::string osPath = platform::Utf16ToUtf8(path);
    // A path with a NUL in it would open a shorter path than the one asked for.
    const bool named = !osPath.empty() && osPath.find('\0') == std::string::npos;
    if (named && forWriting)
        file_ = std::fopen(osPath.c_str(), "wb");
    else if (named)
        file_ = vy_stream_detail::OpenForReading(platform::NativePath(path), openRefusal_);
    if (!file_) {
        systemError_ = errno;
        name_.clear();
        error_ = true;
        return false;
    }
    // The stream buffers itself; a second buffer in the C library would only copy the bytes again.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if (!fileBuffer_)
        fileBuffer_ = std::make_unique_for_overwrite<unsigned char[]>(vy_stream_detail::kFileBufferBytes);
    form_ = textMode_ ? Form::textFile : Form::binaryFile;
    writing_ = forWriting;
    if (forWriting) {
        out_ = fileBuffer_.get();
        outLimit_ = out_ + vy_stream_detail::kFileBufferBytes;
    } else {
        in_ = inEnd_ = fileBuffer_.get();
    }
    name_ = path;
    error_ = false;
    return true;
}

bool CVyStream::OpenMemory(uint32_t size, void* block)
{
    ResetForOpen();
    if (size == 0) {
        name_.clear();
        error_ = true;
        return false;
    }
    form_ = Form::memory;
    memoryBase_ = static_cast<unsigned char*>(block);
    if (memoryBase_) {
        // Writes keep the block's last byte free (the counter plus a write must stay below the
        // size); reads may go up to its end and never past it.
        out_ = memoryBase_;
        outLimit_ = memoryBase_ + size - 1;
        in_ = memoryBase_;
        inEnd_ = memoryBase_ + size;
    }
    name_ = u"Memory";
    error_ = false;
    return true;
}

uint32_t CVyStream::Close()
{
    if (form_ == Form::textFile && writing_)
        EmitText("// Total bytes " + std::to_string(textByteCounter_) + "\r\n");
    CloseFile();
    form_ = Form::closed;
    out_ = outLimit_ = nullptr;
    in_ = inEnd_ = nullptr;
    memoryBase_ = nullptr;
    return counter_;
}

void CVyStream::CloseFile()
{
    if (!file_)
        return;
    bool written = !writing_ || FlushOutput();
    if (std::fclose(file_) != 0 && writing_) {
        systemError_ = errno;
        written = false;
    }
    file_ = nullptr;
    if (!written)
        error_ = true;
}

void CVyStream::SetError()
{
    error_ = true;
}

void CVyStream::WriteBytesSlow(const void* data, size_t length)
{
    if (error_ || length == 0)
        return;
    switch (form_) {
    case Form::memory:
        counter_ += static_cast<uint32_t>(length);
        // The fast path copies every write that fits: with a block, this one does not.
        if (memoryBase_)
            error_ = true;
        return;
    case Form::binaryFile:
    case Form::textFile:
        if (!writing_)
            error_ = true;
        else if (AppendToFile(data, length))
            counter_ += static_cast<uint32_t>(length);
        return;
    case Form::closed:
        error_ = true;
        return;
    }
}

bool CVyStream::AppendToFile(const void* data, size_t length)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (length > static_cast<size_t>(outLimit_ - out_)) {
        if (!FlushOutput())
            return false;
        if (length >= vy_stream_detail::kFileBufferBytes) {
            if (std::fwrite(bytes, 1, length, file_) != length) {
                systemError_ = errno;
                error_ = true;
                return false;
            }
            return true;
        }
    }
    std::memcpy(out_, bytes, length);
    out_ += length;
    return true;
}

bool CVyStream::FlushOutput()
{
    unsigned char* start = fileBuffer_.get();
    size_t pending = static_cast<size_t>(out_ - start);
    out_ = start;
    if (pending != 0 && std::fwrite(start, 1, pending, file_) != pending) {
        systemError_ = errno;
        error_ = true;
        return false;
    }
    return true;
}

bool CVyStream::ReadBytesSlow(void* buffer, size_t length)
{
    if (error_)
        return false;
    if (length == 0)
        return true;
    switch (form_) {
    case Form::memory:
        // The fast path serves every read inside the block: this one would cross its end (or
        // the stream is a counting pass, which has nothing to read).
        error_ = true;
        return false;
    case Form::binaryFile:
    case Form::textFile:
        if (writing_ || !ReadFromFile(buffer, length)) {
            error_ = true;
            return false;
        }
        counter_ += static_cast<uint32_t>(length);
        return true;
    case Form::closed:
        break;
    }
    error_ = true;
    return false;
}

bool CVyStream::ReadFromFile(void* buffer, size_t length)
{
    auto* target = static_cast<unsigned char*>(buffer);
    size_t buffered = std::min(length, static_cast<size_t>(inEnd_ - in_));
    std::memcpy(target, in_, buffered);
    in_ += buffered;
    target += buffered;
    length -= buffered;
    if (length >= vy_stream_detail::kFileBufferBytes)
        return std::fread(target, 1, length, file_) == length;
    if (length != 0) {
        if (!EnsureInput(length))
            return false;
        std::memcpy(target, in_, length);
        in_ += length;
    }
    return true;
}

bool CVyStream::EnsureInput(size_t length)
{
    size_t buffered = static_cast<size_t>(inEnd_ - in_);
    if (buffered >= length)
        return true;
    unsigned char* start = fileBuffer_.get();
    std::memmove(start, in_, buffered);
    size_t got = std::fread(start + buffered, 1, vy_stream_detail::kFileBufferBytes - buffered, file_);
    in_ = start;
    inEnd_ = start + buffered + got;
    return buffered + got >= length;
}

void CVyStream::WriteText(std::u16string_view text, const char* label)
{
    if (text.size() > kMaxTextUnits) {
        // Its count would not fit in 16 bits: writing it would corrupt every field after it.
        SetError();
        return;
    }
    if (InTextForm()) {
        WriteTextField(text, label);
        return;
    }
    uint16_t count = static_cast<uint16_t>(text.size());
    WriteBytes(&count, sizeof count);
    WriteBytes(text.data(), count * sizeof(char16_t));
}

void CVyStream::WriteData(const void* bytes, size_t length, const char* label)
{
    if (InTextForm())
        WriteDataField(static_cast<const unsigned char*>(bytes), length, label);
    else
        WriteBytes(bytes, length);
}

bool CVyStream::ReadText(char16_t* buffer, size_t capacity)
{
    if (InTextForm())
        return ReadTextField(buffer, capacity);
    if (capacity != 0)
        buffer[0] = 0;
    uint16_t count = 0;
    if (!ReadBytes(&count, sizeof count))
        return false;
    if (count >= capacity) {
        SetError();
        return false;
    }
    if (!ReadBytes(buffer, count * sizeof(char16_t))) {
        buffer[0] = 0;
        return false;
    }
    buffer[count] = 0;
    return true;
}

bool CVyStream::ReadData(void* buffer, size_t length)
{
    if (InTextForm())
        return ReadDataField(static_cast<unsigned char*>(buffer), nullptr, length);
    return ReadBytes(buffer, length);
}

bool CVyStream::ReadData(std::vector<uint8_t>& bytes, size_t length)
{
    bytes.clear();
    bool read = true;
    if (InTextForm()) {
        read = ReadDataField(nullptr, &bytes, length);
    } else {
        constexpr size_t kChunk = 64 * 1024;
        while (read && bytes.size() < length) {
            const size_t start = bytes.size();
            bytes.resize(start + std::min(kChunk, length - start));
            read = ReadBytes(bytes.data() + start, bytes.size() - start);
        }
    }
    if (!read || error_) {
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace kx
