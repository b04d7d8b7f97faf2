#pragma once
// The built-in English texts of the road plan's property rows.
namespace kx {

// Registers every tag with its English text (the engine's start-up calls it with the other built-in
// strings).
void RegisterRoadPlanStrings();

} // namespace kx
