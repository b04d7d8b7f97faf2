#pragma once
// The "Object Snap Options" dialog: the engine-wide marker, aperture box, magnet and middle-button
// menu settings with the marker's colour and size and the aperture's size. Every change takes
// effect at once and stays, whichever button closes the dialog.
namespace platform {
class Window;
}

namespace kx {

class KxViewState;

inline constexpr char16_t kOsnapOptionsTemplate[] = u"1995";
namespace osnap_options_id {
inline constexpr int SettingsGroup = 101, Marker = 102, Aperture = 103, Magnet = 104, MiddleMenu = 105,
                     ColourLabel = 110, Swatch = 111, ChooseColour = 112, MarkerGroup = 121, MarkerPreview = 122,
                     MarkerSize = 123, ApertureGroup = 131, AperturePreview = 132, ApertureSize = 133, Help = 9;
}

// Centred on the calling page; the previews are painted on the view's background. 1 after OK, 0
// otherwise.
int OsnapOptionsDialog(platform::Window* page, const KxViewState& view);

} // namespace kx
