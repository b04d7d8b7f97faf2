#pragma once
// What the text kinds share: the string they keep, their text style found by serial number, name or
// typed value, the same style in another drawing, and the style and "By Style" property texts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class KxDbDrawing;
class KxDbEntity;
class CVyStream;
class KxDbTextStyle;
struct KxPropDesc;
enum class PropCellKind : int;

// The file readers take at most this many characters of a text's string, so a longer one could not
// be read back.
constexpr size_t kMaxTextStringLength = 2045;
// The width factors a text may be given (0, by its style, aside).
constexpr double kMinTextWidthFactor = 0.05;
constexpr double kMaxTextWidthFactor = 20;
// The steepest slant of a single-line or paragraph text, either way: 70 degrees.
constexpr double kMaxTextOblique = 1.2217304763960306;

// The string without its characters below code 32; none when more than maxLength remain.
std::optional<std::u16string> KeptTextString(std::u16string_view text, size_t maxLength = kMaxTextStringLength);
// The alignment codes 0-8, 11 (Aligned) and 12 (Fit).
bool IsTextAlignmentCode(int code);

// A record's style identifier field and the style of the entity's drawing it names; null, with the
// stream's error flag set, when the drawing has none.
KxDbTextStyle* ReadTextStyleField(CVyStream& stream, const KxDbEntity& entity);
// A record's string field, at most maxLength characters; false when it is longer or cannot be read.
bool ReadTextStringField(CVyStream& stream, std::u16string& text, size_t maxLength = kMaxTextStringLength);

// The text style of the entity's drawing with that serial number, or that name without regard to
// case; null when there is none.
KxDbTextStyle* TextStyleBySerial(const KxDbEntity& entity, int32_t serial);
KxDbTextStyle* TextStyleByName(const KxDbEntity& entity, std::u16string_view name);
// The typed style of a property put: a text-style record of the entity's drawing (handle cell) or a
// style name (text cell); null otherwise.
KxDbTextStyle* TextStyleFromCells(const KxDbEntity& entity, PropCellKind cell);
// The target drawing's style of the source's name, added there as a copy of it when missing; null
// when it cannot be added.
KxDbTextStyle* SameTextStyleIn(KxDbDrawing& target, const KxDbTextStyle& source);

// The style row's choices: the serial numbers of the drawing's text styles, sorted by name.
void AddTextStyleChoices(const KxDbEntity& entity, KxPropDesc& row);
// The style's serial number, empty without a style.
std::u16string TextStyleSerialText(const KxDbTextStyle* style);
// A height or width factor as a distance, 0 (the style's value) as "By Style".
std::u16string ByStyleDistanceText(double value, const KxDbDrawing* drawing);

} // namespace kx
