#pragma once
// The command numbers a drawing window runs itself, whatever commands it holds; the public header
// names them for the host.
namespace kx {

enum KxFixedCommand : int {
    kCmdSave = 4,
    kCmdSaveAs = 5,
    kCmdSelectOnLayer = 127,
    kCmdSelectAll = 128,
    kCmdClearSelection = 129,
    kCmdClipboardCut = 301,
    kCmdClipboardCopy = 302,
    kCmdUndo = 304,
    kCmdRedo = 305,
    kCmdExitBlockEdit = 317,
    kCmdZoomIn = 401,
    kCmdZoomOut = 402,
    kCmdZoomExtents = 403,
    kCmdZoomLimits = 404,
    kCmdZoomPrevious = 405,
    kCmdZoomSelection = 406,
    kCmdPanLeft = 407,
    kCmdPanRight = 408,
    kCmdPanUp = 409,
    kCmdPanDown = 410,
    kCmdNextView = 423,
    kCmdPreviousView = 424,
    kCmdShowModel = 425,
    kCmdViewportRegion = 426,
    kCmdViewportOn = 427,
    kCmdViewportOff = 428,
    kCmdHelp = 1001,
    kCmdRepeat = 1002,
    kCmdEscape = 1003,
    kCmdGrid = 1011,
    kCmdGridSnap = 1012,
    kCmdLineweightDisplay = 1013,
    kCmdObjectSnap = 1014,
    kCmdPolar = 1015,
    kCmdOrtho = 1016,
    kCmdSnapSettings = 1111,
};

} // namespace kx
