#pragma once
// The engine's numbers by name: object kinds, error codes, window command numbers, the drawing's
// change events and every property identifier the engine's property tables serve, each with its
// meaning. The property identifiers are the engine's own (its tables use these names); a test of the
// engine checks the other numbers here against the engine's enums.
// The properties are read and written with kxPropGet... and kxPropPut...; "handle" properties carry
// an object's handle, and a record's also its name in the text cell.

#ifdef __cplusplus
extern "C" {
#endif

// Table record kinds (kxPropRecordKind).
enum KxRecordKind {
    kxRecordLayer = 1,      // layer
    kxRecordLinetype = 2,   // linetype
    kxRecordTextStyle = 3,  // text style
    kxRecordDimStyle = 4,   // dimension style
    kxRecordBlock = 5,      // block
    kxRecordImage = 6,      // image
    kxRecordView = 7,       // view
    kxRecordMlineStyle = 8, // multiline style
};

// Entity type codes (kxPropEntKind).
enum KxEntityKind {
    kxEntLine = 101,     // line
    kxEntPolyline = 102, // polyline
    kxEntCircle = 103,   // circle
    kxEntArc = 104,      // arc
    kxEntBlockRef = 105, // block reference
    kxEntPoint = 107,    // point
    kxEntXline = 108,    // construction line or ray
    kxEntEllipse = 109,  // ellipse or elliptical arc
    kxEntText = 110,     // single-line text
    kxEntTextWin = 111,  // window-font text
    kxEntImageRef = 115, // image reference
    kxEntViewport = 116, // viewport
    kxEntRect = 118,     // rectangle
    kxEntAttrib = 120,   // attribute
    kxEntEcw = 121,      // ECW image
    kxEntMText = 122,    // multi-line text
    kxEntArcText = 123,  // arc text
    kxEntHatch = 124,    // hatch
    kxEntBezier = 125,   // Bezier curve
    kxEntFace = 126,     // 3D face
    kxEntMline = 127,    // multiline
    kxEntDimRot = 131,   // rotated dimension
    kxEntDimAli = 132,   // aligned dimension
    kxEntDimOrd = 133,   // ordinate dimension
    kxEntDimRad = 134,   // radial dimension
    kxEntDimDia = 135,   // diametric dimension
    kxEntDimAng = 136,   // angular dimension
    kxEntLeader = 137,   // leader
    kxEntRPlan = 141,    // road plan
    kxEntTin = 142,      // terrain model (TIN)
    kxEntCustom = 1000,  // entity of a kind the engine does not know
};

// Error codes (kxGetErrorCode).
enum KxErrorCode {
    kxErrorNone = 0,                    // no error
    kxErrorUserCancelled = 1,           // the user cancelled
    kxErrorWrongObjectType = 2,         // a handle of the wrong kind
    kxErrorWrongFileName = 3,           // an unusable file name
    kxErrorLoad = 4,                    // a drawing could not be read
    kxErrorSave = 5,                    // a drawing could not be written
    kxErrorStringTagNotFound = 6,       // a language tag is missing
    kxErrorUnresolvedBlock = 7,         // a block a record names is missing
    kxErrorUnresolvedView = 8,          // a view a record names is missing
    kxErrorUnresolvedHatch = 9,         // a hatch pattern a record names is missing
    kxErrorPaperBlockForModelView = 10, // a paper-space block given to a model view
    kxErrorModelBlockForPaperView = 11, // model space given to a paper view
};

// Command numbers a drawing window runs (kxWndExeCommand): first those it runs itself, then its
// built-in commands by their typed names, then its one-step commands (a dialog, or a redraw) by
// theirs, but for the three whose names the window's own switches or an exported function hold
// (GRID, POLAR, REGEN).
enum KxCommandNumber {
    kxCmdSave = 4,                 // save the drawing
    kxCmdSaveAs = 5,               // save the drawing under another name
    kxCmdSelectOnLayer = 127,      // select everything on the current layer
    kxCmdSelectAll = 128,          // select everything
    kxCmdClearSelection = 129,     // empty the selection
    kxCmdClipboardCut = 301,       // cut the selection to the clipboard
    kxCmdClipboardCopy = 302,      // copy the selection to the clipboard
    kxCmdUndo = 304,               // undo the last step
    kxCmdRedo = 305,               // redo the step undone last
    kxCmdExitBlockEdit = 317,      // leave the block being edited
    kxCmdZoomIn = 401,             // zoom in
    kxCmdZoomOut = 402,            // zoom out
    kxCmdZoomExtents = 403,        // zoom to the drawing's extents
    kxCmdZoomLimits = 404,         // zoom to the limits
    kxCmdZoomPrevious = 405,       // the previous zoom
    kxCmdZoomSelection = 406,      // zoom to the selection
    kxCmdPanLeft = 407,            // pan one step left
    kxCmdPanRight = 408,           // pan one step right
    kxCmdPanUp = 409,              // pan one step up
    kxCmdPanDown = 410,            // pan one step down
    kxCmdNextView = 423,           // the next layout view
    kxCmdPreviousView = 424,       // the previous layout view
    kxCmdShowModel = 425,          // back to model space
    kxCmdViewportRegion = 426,     // the region of the viewport under the cursor
    kxCmdViewportOn = 427,         // activate the viewport under the cursor
    kxCmdViewportOff = 428,        // deactivate the viewport under the cursor
    kxCmdHelp = 1001,              // ask the host for help
    kxCmdRepeat = 1002,            // repeat the last command
    kxCmdEscape = 1003,            // cancel the running command and empty the selection
    kxCmdGrid = 1011,              // grid on or off
    kxCmdGridSnap = 1012,          // grid snap on or off
    kxCmdLineweightDisplay = 1013, // lineweights shown or not
    kxCmdObjectSnap = 1014,        // object snap on or off
    kxCmdPolar = 1015,             // polar tracking on or off
    kxCmdOrtho = 1016,             // orthogonal mode on or off
    kxCmdSnapSettings = 1111,      // the drafting settings at their object-snap page
    kxCmdZoom = 421,               // the ZOOM command
    kxCmdZoomrt = 420,             // the ZOOMRT command
    kxCmdPanrt = 419,              // the PANRT command
    kxCmdLayer = 501,              // the LAYER command
    kxCmdPoint = 201,              // the POINT command
    kxCmdLine = 202,               // the LINE command
    kxCmdXline = 203,              // the XLINE command
    kxCmdRay = 204,                // the RAY command
    kxCmdPline = 205,              // the PLINE command
    kxCmdPolygon = 206,            // the POLYGON command
    kxCmdSpline = 241,             // the SPLINE command
    kxCmdMline = 240,              // the MLINE command
    kxCmdRect = 207,               // the RECT command
    kxCmdCircle = 208,             // the CIRCLE command
    kxCmdArc = 209,                // the ARC command
    kxCmdEllipse = 210,            // the ELLIPSE command
    kxCmdText = 211,               // the TEXT command
    kxCmdMtext = 212,              // the MTEXT command
    kxCmdAtext = 213,              // the ATEXT command
    kxCmdWtext = 220,              // the WTEXT command
    kxCmdImage = 510,              // the IMAGE command
    kxCmdBlock = 508,              // the BLOCK command
    kxCmdBlocks = 509,             // the BLOCKS command
    kxCmdInsert = 214,             // the INSERT command
    kxCmdBasepoint = 216,          // the BASEPOINT command
    kxCmdAttdef = 217,             // the ATTDEF command
    kxCmdHatch = 218,              // the HATCH command
    kxCmdBoundary = 219,           // the BOUNDARY command
    kxCmd3dface = 245,             // the 3DFACE command
    kxCmdDimrot = 231,             // the DIMROT command
    kxCmdDimali = 232,             // the DIMALI command
    kxCmdDimord = 233,             // the DIMORD command
    kxCmdDimrad = 234,             // the DIMRAD command
    kxCmdDimdia = 235,             // the DIMDIA command
    kxCmdDimang = 236,             // the DIMANG command
    kxCmdLeader = 237,             // the LEADER command
    kxCmdCenter = 238,             // the CENTER command
    kxCmdVport = 215,              // the VPORT command
    kxCmdRplan = 242,              // the RPLAN command
    kxCmdBezier = 243,             // the BEZIER command
    kxCmdPrint = 7,                // the PRINT command
    kxCmdRasterize = 8,            // the RASTERIZE command
    kxCmdErase = 307,              // the ERASE command
    kxCmdCopy = 306,               // the COPY command
    kxCmdMove = 308,               // the MOVE command
    kxCmdScale = 310,              // the SCALE command
    kxCmdRotate = 309,             // the ROTATE command
    kxCmdMirror = 311,             // the MIRROR command
    kxCmdExplode = 312,            // the EXPLODE command
    kxCmdOrder = 316,              // the ORDER command
    kxCmdJoin = 314,               // the JOIN command
    kxCmdOffset = 320,             // the OFFSET command
    kxCmdTrim = 318,               // the TRIM command
    kxCmdExtend = 319,             // the EXTEND command
    kxCmdBreak = 321,              // the BREAK command
    kxCmdStretch = 322,            // the STRETCH command
    kxCmdFillet = 323,             // the FILLET command
    kxCmdSwaptintr = 332,          // the SWAPTINTR command
    kxCmdDeltintr = 333,           // the DELTINTR command
    kxCmdPaste = 303,              // the PASTE command
    kxCmdDist = 124,               // the DIST command
    kxCmdArea = 125,               // the AREA command
    kxCmdSelpgon = 126,            // the SELPGON command
    kxCmdColor = 503,              // the COLOR command: the current colour
    kxCmdBcolor = 504,             // the BCOLOR command: the current border colour
    kxCmdLineweight = 506,         // the LINEWEIGHT command: the lineweights
    kxCmdLinetype = 505,           // the LINETYPE command: the linetypes
    kxCmdLayer2 = 502,             // the LAYER2 command: the layers
    kxCmdLayout = 514,             // the LAYOUT command: the layouts
    kxCmdStyle = 507,              // the STYLE command: the text styles
    kxCmdDims = 512,               // the DIMS command: the dimension styles
    kxCmdMlstyle = 513,            // the MLSTYLE command: the multiline styles
    kxCmdPstyle = 511,             // the PSTYLE command: the point style
    kxCmdSnap = 105,               // the SNAP command: the drafting settings, grid page
    kxCmdGridSettings = 107,       // the GRID command: the drafting settings, grid page
    kxCmdPolarSettings = 108,      // the POLAR command: the drafting settings, polar page
    kxCmdOsnap = 109,              // the OSNAP command: the drafting settings, object-snap page
    kxCmdDset = 106,               // the DSET command: the drafting settings, last page shown
    kxCmdDaid = 106,               // the DAID command: the drafting settings, last page shown
    kxCmdOptions = 118,            // the OPTIONS command: the engine's options
    kxCmdDrwprm = 517,             // the DRWPRM command: the drawing's settings
    kxCmdUnits = 516,              // the UNITS command: the drawing units
    kxCmdPlugin = 119,             // the PLUGIN command: the plug-ins
    kxCmdLimits = 515,             // the LIMITS command: the drawing limits
    kxCmdRegenerate = 120,         // the REGEN command: rebuild the views and redraw
    kxCmdPurge = 130,              // the PURGE command: redraw
    kxCmdEcw = 239,                // the ECW command: insert an ECW image
    kxCmdTin = 244,                // the TIN command: insert a terrain model
    kxCmdTinptypes = 335,          // the TINPTYPES command: does nothing
};

// Change events a drawing fires through PropChanged(drawing, number, drawing).
enum KxDrawingEvent {
    kxEventDrawingModified = 599,   // the drawing was changed (its modified flag)
    kxEventFileNameChanged = 402,   // the drawing's file name changed
    kxEventLineweightDisplay = 435, // lineweights were shown or hidden
};

#include "engine/foundation/property_ids.h"

#ifdef __cplusplus
}
#endif
