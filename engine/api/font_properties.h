#pragma once
// The properties of a loaded font a host reads through the font's handle.
#include "database/prop_table_fwd.h"

namespace kx {

class KxFont;

std::span<const KxPropSpec<KxFont>> FontPropTable();

} // namespace kx
