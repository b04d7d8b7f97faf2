#pragma once
// The options as key=value lines: the body of an option profile (*.kxp, first line "Kadrix profile")
// and the middle of the engine's configuration file. Lines are ANSI (Windows-1252) text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class CVyProfile;

inline constexpr std::string_view kProfileSignature = "Kadrix profile";

// The range a number option keeps to, typed in the options dialog or read from a file; none when
// minimum >= maximum.
struct OptionRange {
    double minimum = 0;
    double maximum = 0;
};
// The range of the option at that address in CurrentOptions(); none for an address that is no option.
OptionRange RangeOf(const void* option);

// Applies every option key the store holds; absent keys leave their option as it was, and so do values
// out of the option's range. Returns the lines ignored, as the store holds them ("KEY=value").
std::vector<std::u16string> ApplyOptions(const CVyProfile& store);
// Every option as a "KEY=value\n" line, in file order.
std::string OptionLines();

// A profile file: refused as a whole when its first line does not begin with the signature. The lines
// ApplyOptions ignored come back in `ignored`.
bool ReadOptionsProfile(std::u16string_view path, std::vector<std::u16string>& ignored);
// Written beside the file and put in its place once complete.
bool WriteOptionsProfile(std::u16string_view path);

// The message naming the settings file and the lines of it that were ignored, one a line.
std::u16string IgnoredLinesText(std::u16string_view path, const std::vector<std::u16string>& lines);

// A settings value as a whole number: blanks and a sign before the digits, conversion up to the first
// other character, 0 when no digit comes first.
int32_t LeadingInteger(std::u16string_view text);

} // namespace kx
