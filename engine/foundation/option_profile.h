#pragma once
// The options as key=value lines: the body of an option profile (*.kxp, first line "Kadrix profile")
// and the middle of the engine's configuration file. Lines are ANSI (Windows-1252) text.
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class CVyProfile;

inline constexpr std::string_view kProfileSignature = "Kadrix profile";

// Applies every option key the store holds; absent keys leave their option as it was.
void ApplyOptions(const CVyProfile& store);
// Every option as a "KEY=value\n" line, in file order.
std::string OptionLines();

// A profile file: refused as a whole when its first line does not begin with the signature.
bool ReadOptionsProfile(std::u16string_view path);
// Written beside the file and put in its place once complete.
bool WriteOptionsProfile(std::u16string_view path);

// A settings value as a whole number: blanks and a sign before the digits, conversion up to the first
// other character, 0 when no digit comes first.
int32_t LeadingInteger(std::u16string_view text);

} // namespace kx
