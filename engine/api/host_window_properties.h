#pragma once
// The properties of the command and property windows a host makes, read and written through their
// handles: whether each is shown, and the property window's column split.
#include "database/prop_table_fwd.h"

namespace kx {

class KxCmdWindow;
class KxPropWindow;

std::span<const KxPropSpec<KxCmdWindow>> CmdWindowPropTable();
std::span<const KxPropSpec<KxPropWindow>> PropWindowPropTable();

} // namespace kx
