#pragma once
// The pattern lists of the hatch dialogs: the patterns of the engine's pattern file under a first
// "  *SOLID*" item (its two blanks sort it first), the position chosen last, shared by both
// dialogs for the engine's run, and the choice of another pattern file.
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Window;
}

namespace kx {

inline constexpr char16_t kSolidPatternItem[] = u"  *SOLID*";
// A pattern file path is kept to this many characters.
inline constexpr size_t kPatternFilePathLimit = 255;

// The pattern a list item names: its text up to the first comma (the rest is the description);
// "SOLID" for the solid item.
std::u16string PatternNameOfItem(std::u16string_view item);

// The list position chosen last; 0 when the engine starts.
int& RememberedPatternIndex();

// The solid item and every header of the engine's pattern file, in file order; a file that cannot be
// read gives the solid item alone.
std::vector<std::u16string> PatternListItems();

// Before the hatch dialog opens: when the engine's pattern file does not exist, the user is asked
// for one, from the program folder. False when that was cancelled.
bool EnsurePatternFile(platform::Window* owner);

// Asks for another pattern file from the folder of the current one. A chosen file becomes the
// engine's pattern file and resets the remembered position; true then. A path longer than a pattern
// file path is kept to is refused (cut, it would name another file).
bool ChooseOtherPatternFile(platform::Window* owner);

} // namespace kx
