#pragma once
// The record stream: every persisted engine record (drawing files, clipboard blocks, terrain files)
// is a sequence of typed fields written and read through one CVyStream, in one of three forms:
//   - binary file: the fields' bytes back to back, little-endian, no tags, no padding;
//   - annotated text file: one value per line, each optionally after a comment line naming the
//     field's kind and label, so that a person can read and edit the file (a text holding a line
//     break is written escaped, on one line);
//   - memory block: the binary form in a caller's block, with a counting-only pass (null block)
//     that measures the size first.
// The first failure sets the error flag; from then on reads and writes do nothing and readers
// answer 0, false or an empty text. A record writer or reader succeeds when the flag is still clear
// after its last field. Binary file output is buffered, so a failed write may surface only at
// Close: writers that must know check Failed() after Close.
#include "platform/core/outside_file.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kx {

class CVyStream {
public:
    // Texts are counted with 16 bits in the binary form; the text form reads back as long a text.
    static constexpr size_t kMaxTextUnits = 65535;

    CVyStream() = default;
    ~CVyStream();
    CVyStream(const CVyStream&) = delete;
    CVyStream& operator=(const CVyStream&) = delete;

    // Clears every field, switches comments on and allocates the work buffer.
    void Init();
    // Closes what is still open and releases the buffers.
    void Free();

    // Opens a file in the binary form, or in the annotated text form when text mode is on.
    bool Open(std::u16string_view path, bool forWriting);
    // Binds the stream to a caller's block of `size` bytes; a null block gives a counting-only pass.
    // Writes must leave at least one byte of the block free; reads never go past its end.
    bool OpenMemory(uint32_t size, void* block);
    // Ends the text form with its "// Total bytes" line, closes the file and answers the byte
    // counter (for memory: the bytes counted or copied).
    uint32_t Close();

    // Raw bytes, with no comment line and no count, in every form.
    void WriteBytes(const void* data, size_t length);
    bool ReadBytes(void* buffer, size_t length);
    // The same bytes where they lie in the stream's buffer when they all do (read them before the next
    // read), else copied to `scratch`; null when they cannot be read. A reader decoding a run of fields
    // from here loads them straight, rather than from a copy it has only just stored.
    const unsigned char* ReadBytesInPlace(size_t length, unsigned char* scratch);

    void WriteInt1(uint8_t value, const char* label = nullptr) { WriteField(FieldKind::int1, value, label); }
    void WriteInt2(int16_t value, const char* label = nullptr) { WriteField(FieldKind::int2, value, label); }
    void WriteInt4(int32_t value, const char* label = nullptr) { WriteField(FieldKind::int4, value, label); }
    void WriteInt8(int64_t value, const char* label = nullptr) { WriteField(FieldKind::int8, value, label); }
    void WriteFloat4(float value, const char* label = nullptr) { WriteField(FieldKind::float4, value, label); }
    void WriteFloat8(double value, const char* label = nullptr) { WriteField(FieldKind::float8, value, label); }
    // At most kMaxTextUnits units; a longer text sets the error flag and writes nothing.
    void WriteText(std::u16string_view text, const char* label = nullptr);
    // The bytes alone: a reader that needs the length gets it from a field of its own.
    void WriteData(const void* bytes, size_t length, const char* label = nullptr);

    uint8_t ReadInt1() { return ReadField<uint8_t>(); }
    int16_t ReadInt2() { return ReadField<int16_t>(); }
    int32_t ReadInt4() { return ReadField<int32_t>(); }
    int64_t ReadInt8() { return ReadField<int64_t>(); }
    float ReadFloat4() { return ReadField<float>(); }
    double ReadFloat8() { return ReadField<double>(); }
    // `count` fields of one kind in a row, as read one by one, but taken in one step in the binary
    // forms: a bulk record reader pays one check per group rather than per field. A failure part way
    // leaves every value 0.
    void ReadInt4s(int32_t* values, size_t count) { ReadFields(values, count); }
    void ReadFloat8s(double* values, size_t count) { ReadFields(values, count); }
    // Reads a text of fewer than `capacity` units into the buffer, terminated; a longer stored text
    // is an error. The buffer holds an empty text after any failure.
    bool ReadText(char16_t* buffer, size_t capacity);
    // Reads a data field of exactly `length` bytes.
    bool ReadData(void* buffer, size_t length);
    // The same into the vector, which grows as the bytes arrive: a length read from the input that
    // promises more than the input holds costs no more memory than the bytes really there. The
    // vector is emptied on failure.
    bool ReadData(std::vector<uint8_t>& bytes, size_t length);

    bool Failed() const { return error_; }
    // The system's error number of the file operation that failed (errno: a full disk, a refused
    // access...); 0 when no file operation failed.
    int SystemError() const { return systemError_; }
    // Why a file could not be opened for reading (a pipe or a device is refused, never waited on).
    platform::OutsideFileRefusal OpenRefusal() const { return openRefusal_; }
    // Fields are decimal lines rather than their bytes: a reader may take a run of binary fields as
    // one block of bytes only when this is false.
    bool InTextForm() const { return form_ == Form::textFile; }
    // Lets a record reader report a field that read well but makes no sense.
    void SetError();

    uint32_t ByteCount() const { return counter_; }
    const std::u16string& Name() const { return name_; }

    // Chosen before Open: a file is then written and read in the annotated text form.
    void SetTextMode(bool on) { textMode_ = on; }
    bool TextMode() const { return textMode_; }
    // Whether the text form writes a comment line before each value (on after Init).
    void SetComments(bool on) { comments_ = on; }
    bool Comments() const { return comments_; }
    // The version read from a drawing file's signature; 0 until then.
    void SetFileVersion(int version) { fileVersion_ = version; }
    int FileVersion() const { return fileVersion_; }
    // Set by the drawing loader when it reads a file rather than a memory block: some record readers
    // apply their oldest version gates only then.
    void SetFileForm(bool on) { fileForm_ = on; }
    bool FileForm() const { return fileForm_; }
    // 0 after opening; the drawing signature check stores its refusal codes here.
    void SetResultCode(int code) { resultCode_ = code; }
    int ResultCode() const { return resultCode_; }

private:
    static_assert(std::endian::native == std::endian::little, "the binary form is the machine's layout");

    enum class Form : uint8_t { closed, binaryFile, textFile, memory };
    enum class FieldKind : uint8_t { int1, int2, int4, int8, float4, float8, text, data };

    void ResetForOpen();
    void WriteBytesSlow(const void* data, size_t length);
    bool ReadBytesSlow(void* buffer, size_t length);
    bool AppendToFile(const void* data, size_t length);
    bool FlushOutput();
    bool ReadFromFile(void* buffer, size_t length);
    bool EnsureInput(size_t length);
    void CloseFile();

    // Numeric fields: their bytes as they are in the binary and memory forms, a decimal line in the
    // text form (integers cut to the field's width).
    template <class T>
    void WriteField(FieldKind kind, T value, const char* label)
    {
        if (!InTextForm())
            WriteBytes(&value, sizeof value);
        else if constexpr (std::is_floating_point_v<T>)
            WriteFloatField(kind, value, label);
        else
            WriteIntField(kind, value, label);
    }

    template <class T>
    T ReadField()
    {
        if (InTextForm()) {
            if constexpr (std::is_floating_point_v<T>)
                return static_cast<T>(ReadFloatField());
            else
                return static_cast<T>(ReadIntField());
        }
        T value{};
        return ReadBytes(&value, sizeof value) ? value : T{};
    }

    template <class T>
    void ReadFields(T* values, size_t count)
    {
        if (InTextForm()) {
            for (size_t i = 0; i < count; ++i)
                values[i] = ReadField<T>();
            if (!error_)
                return;
        } else if (ReadBytes(values, sizeof(T) * count)) {
            return;
        }
        std::fill_n(values, count, T{});
    }

    // Text form (vy_stream_text.cpp).
    void EmitText(std::string_view text);
    void WriteCommentLine(FieldKind kind, size_t size, const char* label);
    void WriteIntField(FieldKind kind, int64_t value, const char* label);
    void WriteFloatField(FieldKind kind, double value, const char* label);
    void WriteTextField(std::u16string_view text, const char* label);
    void WriteDataField(const unsigned char* bytes, size_t length, const char* label);
    int ReadByte();
    bool ReadLine(size_t keep);
    bool StartValueLine();
    int64_t ReadIntField();
    double ReadFloatField();
    bool ReadTextField(char16_t* buffer, size_t capacity);
    // Into the buffer, or appended to the vector when there is one.
    bool ReadDataField(unsigned char* buffer, std::vector<uint8_t>* growing, size_t length);

    // The current windows of the block or of the file buffer: writes copy into [out_, outLimit_),
    // reads copy out of [in_, inEnd_). Outside them the slow paths take over.
    unsigned char* out_ = nullptr;
    unsigned char* outLimit_ = nullptr;
    const unsigned char* in_ = nullptr;
    const unsigned char* inEnd_ = nullptr;

    Form form_ = Form::closed;
    bool writing_ = false;
    bool error_ = false;
    int systemError_ = 0;
    platform::OutsideFileRefusal openRefusal_ = platform::OutsideFileRefusal::none;
    uint32_t counter_ = 0;

    std::FILE* file_ = nullptr;
    std::unique_ptr<unsigned char[]> fileBuffer_;

    unsigned char* memoryBase_ = nullptr;

    std::u16string name_;
    // The text form's line buffer, allocated once by Init.
    std::string line_;
    uint32_t textByteCounter_ = 0;

    bool textMode_ = false;
    bool comments_ = true;
    int fileVersion_ = 0;
    bool fileForm_ = false;
    int resultCode_ = 0;
};

inline void CVyStream::WriteBytes(const void* data, size_t length)
{
    if (!error_ && length != 0 && length <= static_cast<size_t>(outLimit_ - out_)) {
        std::memcpy(out_, data, length);
        out_ += length;
        counter_ += static_cast<uint32_t>(length);
        return;
    }
    WriteBytesSlow(data, length);
}

inline bool CVyStream::ReadBytes(void* buffer, size_t length)
{
    if (!error_ && length != 0 && length <= static_cast<size_t>(inEnd_ - in_)) {
        std::memcpy(buffer, in_, length);
        in_ += length;
        counter_ += static_cast<uint32_t>(length);
        return true;
    }
    return ReadBytesSlow(buffer, length);
}

inline const unsigned char* CVyStream::ReadBytesInPlace(size_t length, unsigned char* scratch)
{
    if (!error_ && length != 0 && length <= static_cast<size_t>(inEnd_ - in_)) {
        const unsigned char* bytes = in_;
        in_ += length;
        counter_ += static_cast<uint32_t>(length);
        return bytes;
    }
    return ReadBytesSlow(scratch, length) ? scratch : nullptr;
}

} // namespace kx
