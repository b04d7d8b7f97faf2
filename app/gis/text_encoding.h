#pragma once
// The character sets GIS files declare for their texts (a shapefile's ".cpg" or dBASE language byte,
// a MIF's Charset) and the decoding of their bytes, and the choice made when writing: Windows-1252
// while every text fits it, UTF-8 otherwise.
#include <memory>
#include <string>
#include <string_view>

// Decodes bytes of one character set to UTF-16. Windows-1252 and UTF-8 are decoded here; any other
// set iconv knows goes through it (single-byte sets through a table made once).
class GisTextDecoder {
public:
    // Windows-1252.
    GisTextDecoder();
    // The set by its iconv name ("CP1250", "UTF-8", "ISO-8859-1"); Windows-1252 when iconv does not
    // know it, and Known() then answers false.
    explicit GisTextDecoder(const std::string& iconvName);
    ~GisTextDecoder();
    GisTextDecoder(GisTextDecoder&&) noexcept;
    GisTextDecoder& operator=(GisTextDecoder&&) noexcept;

    void Append(std::u16string& out, std::string_view bytes) const;
    std::u16string Decode(std::string_view bytes) const;
    bool Known() const { return known; }
    bool IsUtf8() const { return mode == Mode::kUtf8; }

private:
    enum class Mode { kAnsi, kUtf8, kTable, kIconv };
    struct Converter;

    Mode mode = Mode::kAnsi;
    bool known = true;
    std::unique_ptr<char16_t[]> table;
    std::unique_ptr<Converter> converter;
};

// The iconv name of a shapefile's code page as its ".cpg" or shapelib's "LDID/<byte>" gives it:
// "UTF-8", "65001", "ANSI 1250", "1251", "ISO-8859-1", "88591", "CP1252", a dBASE language byte.
// Empty when it names none (no ".cpg" and language byte 0): the texts are then read as Windows-1252.
std::string IconvNameOfShapeCodePage(std::string_view codePage);

// The iconv name of a MIF Charset ("WindowsLatin1", "WindowsCyrillic", "UTF-8", "Neutral"...); empty
// for a name not known, read as Windows-1252.
std::string IconvNameOfMifCharset(std::string_view charset);

// Whether the bytes are well-formed UTF-8 (no stray continuation, overlong form, surrogate or value
// past U+10FFFF); plain ASCII is.
bool IsWellFormedUtf8(std::string_view bytes);

// Whether Windows-1252 holds every character of the text.
bool FitsWindows1252(std::u16string_view text);

// Bytes of a text written in Windows-1252 or UTF-8.
std::string EncodeGisText(std::u16string_view text, bool utf8);
