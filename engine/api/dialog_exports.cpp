// The engine dialogs a host calls directly: the drawing file dialogs and the one-line value dialog.
#include "dialogs/drawing_open_dialog.h"
#include "dialogs/input_value_dialog.h"
#include "dialogs/recent_files_dialog.h"
#include "dialogs/template_dialog.h"
#include "engine/api/export_frame.h"
#include "foundation/engine_context.h"
#include "platform/core/utf.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <string>

using namespace kx;

namespace dialog_exports_detail {

// The check in kxDgGetFileName keeps a name of 259 units and refuses one of 260, which leaves one
// unit for the ending zero.
inline constexpr size_t kFileNameSize = 260;
inline constexpr size_t kValueSize = 256;
// The longest initial text the value dialog is given.
inline constexpr size_t kInitialValueLimit = 254;

// The exports return pointers into these buffers, so a host must copy the text before it calls the
// same export again. The two results have a buffer each, so asking for a value leaves the last
// file name in place.
struct DialogResultBuffers {
    TextBuffer<kFileNameSize> fileName;
    TextBuffer<kValueSize> value;
};

DialogResultBuffers& Buffers()
{
    return EngineArea<DialogResultBuffers>();
}

enum FileDialogKind { kOpenDrawing = 0, kRecentFile = 1, kTemplate = 2 };

// A kind outside the three shows no dialog and gives an empty name.
std::u16string AskFileName(platform::Window* owner, int kind)
{
    std::u16string name;
    switch (kind) {
    case kOpenDrawing:
        ChooseDrawingOpenFile(owner, name);
        break;
    case kRecentFile:
        switch (ChooseRecentOrOtherFile(name, owner)) {
        case RecentFileChoice::File:
            break;
        case RecentFileChoice::NewDrawing:
            // The marker lets the host tell the wish for a new drawing from a cancelled dialog,
            // which gives empty text.
            name = u"<New>";
            break;
        case RecentFileChoice::Cancelled:
            name.clear();
        }
        break;
    case kTemplate:
        TemplateDialog(owner, name);
        break;
    default:
        break;
    }
    return name;
}

} // namespace dialog_exports_detail

extern "C" {

const KxChar* kxDgGetFileName(KxHandle window, int kind)
{
    using namespace dialog_exports_detail;
    platform::Window* owner = DialogOwner(window);
    std::u16string name = AskFileName(owner, kind);
    // Cut, a longer name would name another file: it is answered as no choice.
    if (name.size() >= kFileNameSize)
        name.clear();
    const KxChar* result = Buffers().fileName.Fill(name);
    // Asked only after the dialog has closed, since there may be no owner or it may have been
    // destroyed meanwhile.
    if (platform::IsWindow(owner)) {
        platform::InvalidateRect(owner, nullptr, true);
        platform::SetFocus(owner);
    }
    return result;
}

// Cancelling gives empty text, which the host cannot tell from an empty value; kxDgGetValue2
// reports the cancel separately.
const KxChar* kxDgGetValue(KxHandle window, int px, int py, const KxChar* title, const KxChar* prompt,
                           const KxChar* initialText)
{
    using namespace dialog_exports_detail;
    std::u16string text(platform::Utf16Prefix(TextArg(initialText), kInitialValueLimit));
    if (!InputValueDialog(px, py, static_cast<platform::Window*>(window), std::u16string(TextArg(title)),
                          std::u16string(TextArg(prompt)), text, kValueSize))
        text.clear();
    return Buffers().value.Fill(text);
}

// The buffer brings the initial text in and takes the answer out. It is written only when the
// dialog is confirmed, so after an answer of 0 the host still has its own text.
int kxDgGetValue2(KxHandle window, int px, int py, const KxChar* title, const KxChar* prompt, KxChar* buffer,
                  int bufferSize)
{
    using namespace dialog_exports_detail;
    // Tested before the conversions to size_t, where 0 - 1 would wrap round to a huge length and a
    // negative size would do the same.
    if (!buffer || bufferSize <= 0)
        return 0;
    std::u16string text(TextArg(buffer, size_t(bufferSize) - 1));
    if (!InputValueDialog(px, py, static_cast<platform::Window*>(window), std::u16string(TextArg(title)),
                          std::u16string(TextArg(prompt)), text, size_t(bufferSize)))
        return 0;
    CopyText(text, buffer, size_t(bufferSize));
    return 1;
}

} // extern "C"
