#pragma once
// 128-bit identifiers. Stands in for the Windows GUID (16 bytes in memory: a little-endian 32-bit
// Data1, two little-endian 16-bit words, eight bytes), its creation and its text forms.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Guid {
    std::array<std::uint8_t, 16> bytes{}; // the Windows memory layout, as files store it

    bool IsNull() const;
    friend bool operator==(const Guid&, const Guid&) = default;
};

// A new random (version 4) GUID.
Guid NewGuid();

enum class GuidTextForm {
    Plain,  // 36 characters, lower case: "6b29fc40-ca47-1067-b31d-00dd010662da"
    Braced, // 38 characters, upper case: "{6B29FC40-CA47-1067-B31D-00DD010662DA}"
};
std::u16string GuidToText(const Guid& guid, GuidTextForm form = GuidTextForm::Plain);

// Reads either text form, hex digits in either case; none for anything else.
std::optional<Guid> ParseGuid(std::u16string_view text);

} // namespace platform
