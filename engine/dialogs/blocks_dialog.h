#pragma once
// The "Blocks" manager: the drawing's ordinary blocks with a preview, their object and reference
// counts and comments; blocks are renamed and deleted here, and one is chosen to insert or edit. As
// a browser (for the Insert Block dialog) it only chooses.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kBlocksTemplate[] = u"1913";
namespace blocks_dialog_id {
inline constexpr int NameLabel = 101, List = 103, ReferencesLabel = 104, References = 105, ObjectsLabel = 106,
                     Objects = 107, ViewLabel = 108, ShowBase = 109, ShowHidden = 110, Close = 111, Rename = 112,
                     Edit = 113, Add = 114, Delete = 115, Insert = 116, CommentLabel = 123, Comment = 124,
                     Preview = 211, Help = 9;
}

enum : int { kBlocksClosed = 0, kBlocksEdit = 1, kBlocksInsert = 214 };

// kBlocksInsert, kBlocksEdit or kBlocksClosed. The block shown last, when it is ordinary, visible and
// not deleted, becomes the table's current block whatever the answer.
int BlocksDialog(KxDbDrawing& drawing, bool browse, platform::Window* parent);

} // namespace kx
