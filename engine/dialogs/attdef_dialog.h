#pragma once
// The "Attribute Definition" dialog: the tag, prompt and default value of a new attribute
// definition, its mode flags, text settings and insertion point, and whether the insertion point is
// picked in the drawing afterwards.
namespace platform {
class Window;
}

namespace kx {

class KxDbAttrib;
class KxDbDrawing;

inline constexpr char16_t kAttDefTemplate[] = u"1946";
namespace attdef_id {
inline constexpr int ModeGroup = 101, Invisible = 102, Constant = 103, Verify = 104, Preset = 105, Lock = 106,
                     MultiLine = 107, AttributeGroup = 110, TagLabel = 111, Tag = 112, PromptLabel = 113, Prompt = 114,
                     ValueLabel = 115, Value = 116, SettingsGroup = 120, AlignLabel = 121, Align = 122,
                     StyleLabel = 123, Style = 124, HeightLabel = 125, Height = 126, AngleLabel = 128, Angle = 129,
                     WidthLabel = 131, Width = 132, PointGroup = 140, PointOnScreen = 141, XLabel = 142, X = 143,
                     YLabel = 144, Y = 145, ZLabel = 146, Z = 147, AlignBelow = 148, Help = 9;
}

// The mode flags, the alignment and the style change the prototype as soon as they are chosen,
// everything else at OK; an empty tag is refused there and the dialog stays open. True when
// confirmed; the on-screen choice is edited in place either way. The dialog reopens where the user
// last left it.
bool AttDefDialog(platform::Window* owner, KxDbDrawing* drawing, KxDbAttrib& prototype, bool& pointOnScreen);

} // namespace kx
