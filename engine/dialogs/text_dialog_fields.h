#pragma once
// The fields the dialogs of the text-object family share (new text, arc text, attribute definition):
// check boxes and enabling by item, the eleven-entry alignment list and the text style list.
#include <cstddef>
#include <optional>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
class KxDbTableRecord;
class KxDbTextStyle;

// How many characters the family reads of its fields, and the decimals its numbers are shown with.
inline constexpr size_t kMaxTextFieldChars = 4095;
inline constexpr int kPointFieldChars = 16;
inline constexpr int kValueFieldChars = 10;
inline constexpr int kTextFieldDecimals = 5;

void EnableItem(platform::Window* dialog, int item, bool on);
void CheckItem(platform::Window* dialog, int item, bool on);
bool IsItemChecked(platform::Window* dialog, int item);

// Left Bottom to Right Top (codes 0-8), Aligned (11) and Fit (12), the entry of the code selected
// (none when no entry has it).
void FillTextAlignments(platform::Window* list, int code);
// The code of the list's selected entry; none without a selection.
std::optional<int> ChosenTextAlignment(platform::Window* list);

// Every text style of the drawing in list order, the current one selected (the first when it is not
// there).
void FillTextStyles(platform::Window* list, KxDbDrawing* drawing, const KxDbTableRecord* current);
// The style of the list's selected entry; null without a selection or a drawing.
KxDbTextStyle* ChosenTextStyle(platform::Window* list, KxDbDrawing* drawing);

} // namespace kx
