#pragma once
// The view's property identifiers, apart from view.h so that the view state and its snap settings
// (which view.h includes) can name the switches they announce: setting a switch fires the
// property-changed event with the switch's identifier.

namespace kx {

// The requested window, the limits (the visible window when none are set), the switches of the view
// state and, for paper layouts, the paper.
enum : int {
    kPropViewBlock = 1355,
    kPropViewIsModel = 1356,
    kPropViewIsPaper = 1358,
    kPropViewLeft = 1361,
    kPropViewBottom = 1362,
    kPropViewRight = 1363,
    kPropViewTop = 1364,
    kPropViewWidth = 1365,
    kPropViewHeight = 1366,
    kPropViewLimitsWidth = 1367,
    kPropViewLimitsHeight = 1368,
    kPropViewLimitsLeft = 1369,
    kPropViewLimitsBottom = 1370,
    kPropViewLimitsRight = 1371,
    kPropViewLimitsTop = 1372,
    kPropViewUnitsPerPixel = 1373,
    kPropViewHasLimits = 1375,
    kPropViewBackground = 1376,
    kPropViewForeground = 1377,
    kPropViewCursor = 1378,
    kPropViewGrid = 1381,
    kPropViewGridSnap = 1382,
    kPropViewObjectSnap = 1383,
    kPropViewObjectSnapMode = 1384,
    kPropViewPolar = 1385,
    kPropViewOrtho = 1386,
    kPropViewSortOrder = 1390,
    kPropViewPaperCode = 1391,
    kPropViewPaperOrientation = 1392,
    kPropViewPaperWidth = 1393,
    kPropViewPaperHeight = 1394,
    kPropViewPaperOriginX = 1395,
    kPropViewPaperOriginY = 1396,
    kPropViewConvertUnits = 1397,
};

} // namespace kx
