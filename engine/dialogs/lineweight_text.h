#pragma once
// Lineweights as the dialogs and the property window list them: in millimetres, or in inches once
// the user chose to list them so (engine-wide while the engine is loaded, not saved).
#include <cstdint>
#include <string>

namespace kx {

inline constexpr int32_t kLineweightByLayer = -1, kLineweightByBlock = -2, kLineweightDefault = -3;

bool LineweightsListedInInches();
void ListLineweightsInInches(bool inches);

// "ByLayer", "ByBlock" and "Default" from the language for the three codes; otherwise the value in
// hundredths of a millimetre as "0.25 mm", or in inches as "0.010 \"".
std::u16string LineweightText(int32_t value);

} // namespace kx
