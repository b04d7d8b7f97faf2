#pragma once
// The "Multiline styles" dialog: the drawing's multiline styles, the current style, scale and
// justification, each style's name, joints, caps and element lines, with a preview of the shown
// style. Style edits take effect at once; Cancel puts back the styles that existed at opening.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kMlineStylesTemplate[] = u"2015";
namespace mline_styles_id {
inline constexpr int CurrentLine = 101, Styles = 102, NameLabel = 103, Name = 104, Joints = 105, Caps = 106,
                     StartHead = 107, EndHead = 108, LineHead = 109, ArcHead = 110, StartLine = 111, StartArc = 112,
                     EndLine = 113, EndArc = 114, PreviewLabel = 121, Preview = 122, Elements = 123, OffsetHead = 124,
                     ColourHead = 125, LinetypeHead = 126, Lines = 127, AddLine = 128, DeleteLine = 129, New = 133,
                     Delete = 134, SetCurrent = 135, Scale = 141, Justification = 142, ScaleLabel = 151,
                     JustificationLabel = 152, Help = 9;
}

// True after OK. OK on a drawing that is not read-only also applies the scale and justification.
bool MlineStylesDialog(KxDbDrawing* drawing, platform::Window* parent);

} // namespace kx
