#pragma once
// The "Dimension Styles" sheet: the drawing's dimension styles listed, named, added, deleted and made
// current, and the shown style's geometry, text and units edited page by page, each change drawn at
// once in a sample of the style. OK refreshes every dimension of the drawing; Cancel puts the styles
// back as they were at opening.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kDimStyleListTemplate[] = u"2001";
inline constexpr char16_t kDimStyleGeometryTemplate[] = u"2002";
inline constexpr char16_t kDimStyleTextTemplate[] = u"2003";
inline constexpr char16_t kDimStyleUnitsTemplate[] = u"2004";
inline constexpr char16_t kDimStylePreviewTemplate[] = u"2005";

namespace dim_style_page {
inline constexpr int List = 0, Geometry = 1, Text = 2, Units = 3, Preview = 4;
}

// The sample control every page has.
inline constexpr int kDimStylePreviewId = 108;

namespace dim_list_id {
inline constexpr int StylesLabel = 101, Styles = 102, NameLabel = 103, Name = 104, CurrentLabel = 105, Current = 106,
                     PreviewLabel = 107, New = 109, Delete = 110, SetCurrent = 111;
}
namespace dim_geometry_id {
inline constexpr int LineGroup = 201, LineColourLabel = 202, LineColour = 203, LineWeightLabel = 204, LineWeight = 205,
                     ExtGroup = 211, ExtColourLabel = 212, ExtColour = 213, ExtWeightLabel = 214, ExtWeight = 215,
                     BeyondLabel = 216, Beyond = 217, OffsetLabel = 218, Offset = 219, MarkGroup = 231,
                     MarkTypeLabel = 232, MarkType = 233, MarkSizeLabel = 234, MarkSize = 235, ArrowGroup = 241,
                     Arrow1Label = 242, Arrow1 = 243, Arrow2Label = 244, Arrow2 = 245, LeaderArrowLabel = 246,
                     LeaderArrow = 247, ArrowSizeLabel = 248, ArrowSize = 249;
}
namespace dim_text_id {
inline constexpr int Group = 301, StyleLabel = 302, Style = 303, ColourLabel = 304, Colour = 305, HeightLabel = 306,
                     Height = 307, Frame = 308, PlaceGroup = 311, VerticalLabel = 312, Vertical = 313,
                     AlignmentLabel = 314, Alignment = 315, OffsetLabel = 316, Offset = 317;
}
namespace dim_units_id {
inline constexpr int LinearGroup = 401, FormatLabel = 402, Format = 403, PrecisionLabel = 404, Precision = 405,
                     SeparatorLabel = 406, Separator = 407, RoundLabel = 408, Round = 409, PrefixLabel = 410,
                     Prefix = 411, SuffixLabel = 412, Suffix = 413, ScaleLabel = 414, Scale = 415, LinearZeros = 416,
                     AngularGroup = 421, AngularFormatLabel = 422, AngularFormat = 423, AngularPrecisionLabel = 424,
                     AngularPrecision = 425, AngularZeros = 426, OverallLabel = 451, Overall = 452;
}

// The page the sheet opens on: the one active when it last closed.
int& RememberedDimStylePage();

// Shows the sheet over the parent. 1 when it closed with OK, 2 otherwise.
int DimStyleDialog(platform::Window* parent, KxDbDrawing& drawing);

} // namespace kx
