#pragma once
// The "Delete Block" question of the blocks manager: delete the named block, or every block nothing
// uses.
#include <string_view>

namespace platform {
class Window;
}

namespace kx {

inline constexpr char16_t kDeleteBlockTemplate[] = u"1915";
namespace delete_block_id {
inline constexpr int Question = 101, Name = 102, AllUnused = 103;
}

enum class KxBlockDeletion { None, TheBlock, AllUnused };

KxBlockDeletion DeleteBlockDialog(platform::Window* parent, std::u16string_view name);

} // namespace kx
