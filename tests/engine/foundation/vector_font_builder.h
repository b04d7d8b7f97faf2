#pragma once
// Builds vector-font files byte by byte for the tests: the 100-byte header, the directory and the
// glyph records, with the records right after the directory as the engine's own fonts have them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace font_test {

struct TestGlyph {
    uint16_t code = 0;
    uint16_t width = 0;
    uint16_t advance = 0;
    std::string name; // written by versions 0 and 2 only
    std::vector<std::vector<std::array<int16_t, 2>>> contours;
    uint8_t pointFlag = 1; // written when the font's points carry flags
};

struct TestFont {
    std::string name = "simplex";
    std::string version = "02";
    uint16_t designHeight = 10000;
    uint8_t flagByte = 0;
    bool pointFlags = false; // 5-byte points
    std::vector<TestGlyph> glyphs;
};

inline void PutU16(std::string& bytes, uint16_t value)
{
    bytes += char(value & 0xFF);
    bytes += char(value >> 8);
}

inline void PutU32(std::string& bytes, uint32_t value)
{
    PutU16(bytes, uint16_t(value & 0xFFFF));
    PutU16(bytes, uint16_t(value >> 16));
}

inline std::string GlyphRecord(const TestFont& font, const TestGlyph& glyph)
{
    std::string record;
    PutU16(record, glyph.width);
    if (font.version != "01")
        PutU16(record, glyph.advance);
    PutU16(record, 10000); // height, not used
    record += char(glyph.contours.size());
    if (font.version != "01") {
        record += char(glyph.name.size());
        record += glyph.name;
    }
    for (const auto& contour : glyph.contours)
        record += char(contour.size());
    for (const auto& contour : glyph.contours)
        for (const auto& point : contour) {
            PutU16(record, uint16_t(point[0]));
            PutU16(record, uint16_t(point[1]));
            if (font.pointFlags)
                record += char(glyph.pointFlag);
        }
    return record;
}

inline std::string FontBytes(const TestFont& font)
{
    std::string bytes = "QMFONT" + font.version;
    std::string name = font.name;
    name.resize(48, '\0');
    bytes += name;
    PutU16(bytes, uint16_t(font.glyphs.size()));
    PutU16(bytes, font.designHeight);
    bytes += char(font.flagByte);
    bytes.append(3, '\0');
    PutU32(bytes, uint32_t(100 + 6 * font.glyphs.size()));
    bytes += char(font.pointFlags ? 0 : 1);
    bytes.append(31, '\0');
    std::string records;
    for (const TestGlyph& glyph : font.glyphs) {
        PutU16(bytes, glyph.code);
        PutU32(bytes, uint32_t(records.size()));
        records += GlyphRecord(font, glyph);
    }
    return bytes + records;
}

inline std::vector<uint8_t> FontImage(const TestFont& font)
{
    const std::string bytes = FontBytes(font);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The space and the letter A of a stroke font, as the built-in "simplex" draws them.
inline TestFont SimplexLike()
{
    TestFont font;
    font.glyphs.push_back({32, 0, 9050, "space", {}});
    font.glyphs.push_back({65, 7610, 10480, "A", {{{0, 0}, {3800, 10000}, {7610, 0}}, {{1419, 3330}, {6190, 3330}}}});
    return font;
}

} // namespace font_test
