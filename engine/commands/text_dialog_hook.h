#pragma once
// The text commands fill their new text in the "Add Text Object" or "Add WinText Object" dialog,
// ATEXT its arc text in "Add Arc Text Object", ATTDEF its definition in "Attribute Definition", and
// MTEXT and the leader their text in the multi-line text dialog.
#include "commands/dialog_slot.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {
class Window;
}

namespace kx {

class KxDbArcText;
class KxDbAttrib;
class KxDbDrawing;
class KxDbTextEntity;

// Which of the insertion point, the height and the rotation the user gives in the drawing after the
// dialog instead of in it.
struct KxTextOnScreen {
    bool point = true;
    bool height = true;
    bool angle = true;

    bool Any() const { return point || height || angle; }
};

// The choices each dialog shows, shared by every drawing window for the run of the engine.
struct KxTextOnScreenChoices {
    KxTextOnScreen text;
    KxTextOnScreen winText;
};

// The dialog edits the prototype (a single-line or window-font text) and the choices in place; true
// when confirmed, the prototype then holding what the user typed.
struct KxTextObjectDialog {
    using Fn = bool (*)(platform::Window* owner, KxDbDrawing* drawing, KxDbTextEntity& prototype,
                        KxTextOnScreen& onScreen);
};

// Which of the centre, the radius, the position angle and the height of an arc text the user gives
// in the drawing after the dialog; one set shared by every drawing window for the run of the engine.
struct KxArcTextOnScreen {
    bool centre = true;
    bool radius = true;
    bool angle = true;
    bool height = true;

    bool Any() const { return centre || radius || angle || height; }
};

// The arc text dialog edits the prototype and the choices in place; true when confirmed.
struct KxArcTextDialog {
    using Fn = bool (*)(platform::Window* owner, KxDbDrawing* drawing, KxDbArcText& prototype,
                        KxArcTextOnScreen& onScreen);
};

// Whether an attribute definition's insertion point is picked after its dialog; shared by every
// drawing window for the run of the engine.
struct KxAttDefOnScreen {
    bool point = true;
};

// The attribute definition dialog edits the definition and the choice in place; true when confirmed.
struct KxAttDefDialog {
    using Fn = bool (*)(platform::Window* owner, KxDbDrawing* drawing, KxDbAttrib& prototype, bool& pointOnScreen);
};

// The multi-line text dialog: the text is replaced by at most capacity - 1 characters when confirmed;
// with wantsReturn Enter starts a new line.
struct KxMultiLineTextDialog {
    using Fn = bool (*)(size_t capacity, std::u16string_view caption, std::u16string& text, platform::Window* owner,
                        bool wantsReturn);
};

} // namespace kx
