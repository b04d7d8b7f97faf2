#pragma once
// Track bars (sliders): a thumb on a range. Stand-in for the Windows track bar. What the user does
// reaches the parent as HScroll (VScroll for the vertical style) with the track bar as lparam:
// ScrollCode::ThumbTrack while dragging, ThumbPosition at the release, line and page codes for keys
// and clicks beside the thumb, then EndScroll. TrackBarSetPos from code notifies nothing.
#include "platform/ui/controls.h"

namespace platform {

namespace track_bar_style {
inline constexpr std::uint32_t Horizontal = 0x0, Vertical = 0x2;
}

void TrackBarSetRange(Window* bar, int min, int max);
void TrackBarSetPos(Window* bar, int pos);
int TrackBarGetPos(Window* bar);
void TrackBarSetPageSize(Window* bar, int page);
// Moves the thumb as the user's drag does (notifies ThumbTrack, ThumbPosition, EndScroll).
void TrackBarDragTo(Window* bar, int pos);

} // namespace platform
