/*
 * Prepares a paint's text state, no colour chosen and a transparent background, without creating
 * fonts.
 */
#include "display/display_list.h"
#include "platform/gfx/canvas.h"

namespace kx {

void CDispList::CreateFonts(platform::Canvas& dc)
{
    textColor = kNoTextColor;
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
}

void CDispList::DeleteFonts(platform::Canvas& /*dc*/) {}

} // namespace kx
