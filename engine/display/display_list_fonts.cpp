// The fonts of the list's text styles for one paint: made at the paint's scale and view angle, so
// that the painter only selects them.
#include "display/display_list.h"
#include "display/text_style.h"
#include "foundation/ge_angle.h"
#include "platform/gfx/canvas.h"

namespace kx {

void CDispList::CreateFonts(platform::Canvas& dc)
{
    const double listAngle = angle * kDegreesPerRadian;
    for (CVyObject* member = textStyles.Head(); member; member = member->Next()) {
        auto* style = static_cast<CDispTStyle*>(member);
        style->font.emplace(style->MakeLogFont(style->height / unitsPerPixel, listAngle));
    }
    if (auto* last = static_cast<CDispTStyle*>(textStyles.Tail())) {
        replacedFont = dc.SelectFont(*last->font);
        currentFont = &*last->font;
    }
    textColor = kNoTextColor;
    replacedBackgroundMode = static_cast<int>(dc.SetBackgroundMode(platform::BackgroundMode::Transparent));
}

void CDispList::DeleteFonts(platform::Canvas& dc)
{
    if (replacedFont)
        dc.SelectFont(*replacedFont);
    replacedFont.reset();
    // A paint leaves the context's background mode as it found it (a nested paint inside a viewport
    // must not change the outer paint's).
    dc.SetBackgroundMode(static_cast<platform::BackgroundMode>(replacedBackgroundMode));
    currentFont = nullptr;
    for (CVyObject* member = textStyles.Head(); member; member = member->Next())
        static_cast<CDispTStyle*>(member)->font.reset();
}

} // namespace kx
