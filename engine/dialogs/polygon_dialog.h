#pragma once
// The "Draw Polygon" dialog: the vertex count, inscribed or circumscribed, and the centre, radius
// and rotation of the POLYGON command, each typed or left to be picked on screen.
namespace platform {
class Window;
}

namespace kx {

struct KxPolygonSettings;

inline constexpr char16_t kPolygonTemplate[] = u"2016";
namespace polygon_id {
inline constexpr int Sides = 101, Inscribed = 102, Circumscribed = 103, CentreOnScreen = 104, CentreX = 105,
                     CentreY = 106, RadiusOnScreen = 108, Radius = 109, RotationOnScreen = 110, Rotation = 111,
                     Help = 9, SidesLabel = 131, CentreGroup = 132, RadiusGroup = 133, RadiusLabel = 134,
                     RotationGroup = 135, RotationLabel = 136;
}

inline constexpr int kFewestPolygonSides = 3;
inline constexpr int kMostPolygonSides = 60;
inline constexpr double kSmallestPolygonRadius = 0.0001;

// True after OK with the settings written back. A count outside 3 to 60 or a radius below 0.0001
// gets "Invalid value." and the dialog stays open on that field; Cancel and the close box change
// nothing. The dialog reopens where it was last left.
bool PolygonDialog(KxPolygonSettings& settings, platform::Window* parent);

} // namespace kx
