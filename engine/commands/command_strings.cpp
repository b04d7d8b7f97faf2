/*
 * Registers the English texts of the command line, prompts and menus under string keys, which
 * other code passes to GetLangText. General messages and menu entries are added one at a time,
 * then the prompts of the drawing and editing commands go in as one table. The keys are plain
 * strings, so a misspelt one still compiles; a key changed here must be changed wherever it is
 * looked up. No key stands both in the table and among the single calls. Texts with printf-style
 * placeholders fix the number, order and type of the arguments their users pass.
 */
#include "commands/command_strings.h"

#include "foundation/lang_tables.h"

namespace kx {

namespace command_strings_detail {

// The prompts and menu entries of the built-in drawing and editing commands.
constexpr LangText kCommandTexts[] = {
    {u"ENT_MENU_EXIT", u"Exit"},
    {u"ENT_MENU_CANCEL", u"Cancel"},
    {u"SNAP_MENU_OVERRIDES", u"Snap Overrides"},
    {u"CANCEL_COMMAND", u"*Cancel*"},
    {u"LINE_POINT_1", u"First point:"},
    {u"LINE_POINT_2", u"Second point:"},
    {u"LINE_POINT_NEXT", u"Next point:"},
    {u"LINE_TANG_1", u"Select first circle or arc:"},
    {u"LINE_TANG_2", u"Select second circle or arc:"},
    {u"LINE_MENU_SERIAL", u"Serial"},
    {u"LINE_MENU_SEPARATE", u"Separate"},
    {u"LINE_MENU_DBLTANG", u"Double Tangent"},
    {u"INVALID_VALUE", u"Invalid value."},
    {u"CIRCLE_MODE", u"Current mode:"},
    {u"CIRCLE_MENU_CR", u"Center, Radius"},
    {u"CIRCLE_MENU_CD", u"Center, Diameter"},
    {u"CIRCLE_MENU_2P", u"2 Points"},
    {u"CIRCLE_MENU_3P", u"3 Points"},
    {u"CIRCLE_MENU_RAD", u"Input Radius..."},
    {u"CIRCLE_MENU_DIAM", u"Input Diameter..."},
    {u"CIRCLE_CENTER", u"Specify center point for circle <%s>:"},
    {u"CIRCLE_RADIUS", u"Specify radius of circle <%s>:"},
    {u"CIRCLE_RADIUS2", u"Specify radius of circle:"},
    {u"CIRCLE_DIAMETER", u"Specify diameter of circle <%s>:"},
    {u"CIRCLE_DIAMETER2", u"Specify diameter of circle:"},
    {u"CIRCLE_1P", u"Specify first point on circle:"},
    {u"CIRCLE_CP_CENTER", u"Center point"},
    {u"CIRCLE_CP_RADIUS", u"Radius"},
    {u"CIRCLE_CP_DIAMETER", u"Diameter"},
    {u"CIRCLE_CP_P1", u"1st point"},
    {u"CIRCLE_CP_P2", u"2nd point"},
    {u"CIRCLE_CP_P3", u"3rd point"},
    {u"CIRCLE_VAL_TITLE", u"Circle"},
    {u"CIRCLE_VAL_RADIUS", u"Input Radius"},
    {u"CIRCLE_VAL_DIAM", u"Input Diameter"},
    {u"RECT_MODE", u"Current rectangle mode:"},
    {u"RECT_MODE_2P", u"2 Points"},
    {u"RECT_MODE_3P", u"3 Points"},
    {u"RECT_MODE_CSA", u"Center, Size, Angle"},
    {u"RECT_CENTER", u"Specify center point:"},
    {u"RECT_POINT_1C", u"Specify first corner point:"},
    {u"RECT_POINT_2C", u"Specify opposite corner point:"},
    {u"RECT_POINT_2P", u"Specify second point:"},
    {u"RECT_POINT_3P", u"Specify third point:"},
    {u"RECT_SIZE", u"Specify size:"},
    {u"RECT_ANGLE", u"Specify rotation angle:"},
    {u"RECT_MENU_FILLET", u"Fillet..."},
    {u"RECT_MENU_CHAMFER", u"Chamfer..."},
    {u"RECT_MENU_HEIGHT", u"Height..."},
    {u"RECT_MENU_ANGLE", u"Rotation Angle..."},
    {u"RECT_VAL_TITLE", u"Rectangle"},
    {u"RECT_VAL_CHAMFER", u"Input Chamfer value"},
    {u"RECT_VAL_FILLER", u"Input Fillet radius"},
    {u"RECT_VAL_HEIGHT", u"Input Height"},
    {u"RECT_VAL_ANGLE", u"Input Rotation Angle"},
    {u"ARC_MODE", u"Current mode:"},
    {u"ARC_MENU_3P", u"3 Points"},
    {u"ARC_MENU_SCE", u"Start, Center, End"},
    {u"ARC_MENU_SCA", u"Start, Center, Angle"},
    {u"ARC_MENU_SCL", u"Start, Center, Length"},
    {u"ARC_MENU_SEA", u"Start, End, Angle"},
    {u"ARC_MENU_SED", u"Start, End, Direction"},
    {u"ARC_MENU_SER", u"Start, End, Radius"},
    {u"ARC_MENU_CSE", u"Center, Start, End"},
    {u"ARC_MENU_CSA", u"Center, Start, Angle"},
    {u"ARC_MENU_CSL", u"Center, Start, Length"},
    {u"ARC_MENU_CONT", u"Continue"},
    {u"ARC_START", u"Start point:"},
    {u"ARC_MIDDLE", u"Middle point:"},
    {u"ARC_END", u"End point:"},
    {u"ARC_CENTER", u"Center point:"},
    {u"ARC_INCANG", u"Included angle:"},
    {u"ARC_CHORDLEN", u"Chord Length:"},
    {u"ARC_DIRANG", u"Tangent direction for the start point of arc:"},
    {u"ARC_RADIUS", u"Radius of arc:"},
    {u"ARC_MENU_IN_IANG", u"Input Included Angle..."},
    {u"ARC_MENU_IN_TANG", u"Input Tangent Angle..."},
    {u"ARC_MENU_IN_LEN", u"Input Length of Chord..."},
    {u"ARC_MENU_IN_RAD", u"Input Radius..."},
    {u"ARC_VAL_TITLE", u"Arc"},
    {u"ARC_TANG_PROMPT", u"Input tangent angle"},
    {u"ARC_IANG_PROMPT", u"Input included angle"},
    {u"ARC_RAD_PROMPT", u"Input Radius"},
    {u"ARC_LEN_PROMPT", u"Input length of chord"},
    {u"ORDER_MODE", u"Current order mode:"},
    {u"ORDER_FRONT", u"Bring to front"},
    {u"ORDER_BACK", u"Bring to back"},
    {u"ORDER_ABOVE", u"Bring above object"},
    {u"ORDER_UNDER", u"Bring under object"},
    {u"ORDER_REFOBJECT", u"Select reference object:"},
    {u"PLINE_START", u"Start point:"},
    {u"PLINE_NEXT", u"Next point:"},
    {u"PLINE_ARCEND", u"Endpoint of arc:"},
    {u"PLINE_MENU_ENTER", u"Enter"},
    {u"PLINE_MENU_CLOSE", u"Enter Closed"},
    {u"PLINE_MENU_POLYGON", u"Enter Filled"},
    {u"PLINE_MENU_ARC", u"Arc"},
    {u"PLINE_MENU_LINE", u"Line"},
    {u"PLINE_MENU_UNDO", u"Undo"},
    {u"SPLINE_ANG0", u"Specify start angle"},
    {u"SPLINE_ANG2", u"Specify end angle"},
    {u"RPLAN_START", u"Specify start point:"},
    {u"RPLAN_NEXT", u"Specify next vertex:"},
    {u"MOVE_PT0", u"Specify base point or displacement:"},
    {u"MOVE_CUR_PT0", u"Specify base point"},
    {u"MOVE_PT1", u"Specify second point of displacement or <use first point as displacement>:"},
    {u"MOVE_CUR_PT1", u"Specify second point"},
    {u"MOVE_MENU_OFFSET", u"Specify Displacement..."},
    {u"MOVE_MENU_COPY", u"With Copy"},
    {u"COPY_PT0", u"Specify base point or displacement:"},
    {u"COPY_CUR_PT0", u"Specify base point"},
    {u"COPY_PT1", u"Specify second point of displacement or <use first point as displacement>:"},
    {u"COPY_PT2", u"Specify second point of displacement:"},
    {u"COPY_CUR_PT1", u"Specify second point"},
    {u"COPY_MENU_OFFSET", u"Specify Displacement..."},
    {u"COPY_MENU_FINISH", u"Finish"},
    {u"COPY_MENU_MULTI", u"Multiply Copy"},
    {u"PASTE_PT0", u"Specify insertion point:"},
    {u"PASTE_MENU_BYPLACE", u"Original position"},
    {u"TRIM_SEL_EDGES", u"Select edge objects"},
    {u"EXTEND_SEL_EDGES", u"Select edge objects"},
    {u"TRIM_SEL_ENT", u"Select object to trim or shift-select to extend"},
    {u"EXTEND_SEL_ENT", u"Select object to extend or shift-select to trim"},
};

} // namespace command_strings_detail

// Has to run before a menu or prompt looks up one of these keys, since the texts enter the
// language tables only here. A new text can go in either place: the table suits the prompts of a
// command, the single calls the messages and menus shared more widely.
void RegisterCommandStrings()
{
    AddLangString(u"COMMAND", u"Command:");
    // Takes a character, a string and a character, in that order, so the marks around the name
    // come from the caller. With an apostrophe, FOO and an apostrophe it starts: Unknown command
    // 'FOO'.
    AddLangString(u"UNKNOWN_COMMAND", u"Unknown command %c%s%c.  Press F1 for help.");
    AddLangString(u"SELECT_OBJECTS", u"Select objects:");
    // The first number is what was found, the second the total: 2 and 5 give "2 found,  5 total".
    // Both are plain integers, so swapping them would go unnoticed by the compiler.
    AddLangString(u"SELECTED", u"%d found,  %d total");
    AddLangString(u"SELECT_EMPTY", u"Selection is empty");
    AddLangString(u"UNDO_EMPTY", u"Undo buffer is empty");
    AddLangString(u"REDO_EMPTY", u"Redo buffer is empty");
    // A typed point that KxCommand::OnTextAsPoint can't parse is not answered with this text:
    // RefuseTypedText uses INVALID_VALUE, which is in the table above.
    AddLangString(u"INVALID_POINT", u"Invalid point.");
    AddLangString(u"INVALID_POINT_OPT", u"Point or option keyword required.");
    // The switch messages come in pairs, one key ending in _ON and one in _OFF, so both must be
    // kept when a switch is renamed or added.
    AddLangString(u"GRID_ON", u"<Grid on>");
    AddLangString(u"GRID_OFF", u"<Grid off>");
    // SNAP_ here means snapping to the grid. OSNAP_ is object snap and PSNAP_ polar tracking,
    // while the SNAP_MENU_ keys further down are object-snap entries despite the shared beginning.
    AddLangString(u"SNAP_ON", u"<Grid Snap on>");
    AddLangString(u"SNAP_OFF", u"<Grid Snap off>");
    AddLangString(u"LWEIGHT_ON", u"<Lineweights on>");
    AddLangString(u"LWEIGHT_OFF", u"<Lineweights off>");
    AddLangString(u"OSNAP_ON", u"<Object Snap on>");
    AddLangString(u"OSNAP_OFF", u"<Object Snap off>");
    AddLangString(u"PSNAP_ON", u"<Polar tracking on>");
    AddLangString(u"PSNAP_OFF", u"<Polar tracking off>");
    AddLangString(u"ORTHO_ON", u"<Ortho on>");
    AddLangString(u"ORTHO_OFF", u"<Ortho off>");
    // The string argument goes on a line of its own, which leaves room for a long file path.
    AddLangString(u"APP_CANT_SAVE_FILE", u"Can't save file\n%s");
    AddLangString(u"NOCMD_PRNPREVIEW", u"Command is not available at 'Print Preview' mode");
    AddLangString(u"CB_ERRWRITE", u"Can't write data to clipboard");
    AddLangString(u"CB_ERRREAD", u"Can't read data from clipboard");
    AddLangString(u"CB_EMPTY", u"Clipboard don't contain objects");
    // The apostrophes are part of the text, so the layout name is passed bare, unlike the name in
    // UNKNOWN_COMMAND, whose marks are arguments.
    AddLangString(u"PAGE_NODEL2", u"Layout '%s' can't be deleted because it contains objects");
    // The argument completes the menu entry: LINE gives "Repeat LINE".
    AddLangString(u"LMI_REPEAT", u"Repeat %s");
    // In a menu entry the part after the tab is shown as the shortcut, in a column of its own. It
    // is only text and binds no key, so it must be changed together with the key handling. The
    // same holds for the other entries with a tab.
    AddLangString(u"LMI_ZOOMEXT", u"Zoom Extents\tCtrl+E");
    AddLangString(u"LMI_ZOOMWIN", u"Zoom Window\tCtrl+W");
    AddLangString(u"LMI_ZOOMPREV", u"Zoom Previous");
    AddLangString(u"LMI_DAIDS", u"Drafting Settings...");
    AddLangString(u"LMI_VP_LAYERS", u"Viewport Layers...");
    AddLangString(u"LMI_VP_LAYOUT", u"Display on Layout");
    AddLangString(u"LMI_VP_MODEL", u"Display on Model");
    AddLangString(u"LMI_VP_ACT", u"Activate Viewport");
    AddLangString(u"LMI_VP_DEACT", u"Deactivate Viewport");
    AddLangString(u"LMI_UNSELALL", u"Unselect All");
    // LMI_COPY and LMI_CBCOPY are separate entries: the first names the copy edit, the second the
    // copy to the clipboard.
    AddLangString(u"LMI_COPY", u"Copy");
    AddLangString(u"LMI_CBCOPY", u"Copy to clipboard");
    AddLangString(u"LMI_CBPASTE", u"Paste from clipboard");
    AddLangString(u"LMI_CREBLOCK", u"Create Block...");
    AddLangString(u"LMI_MOVE", u"Move");
    AddLangString(u"LMI_ROTATE", u"Rotate");
    AddLangString(u"LMI_SCALE", u"Scale");
    AddLangString(u"LMI_MIRROR", u"Mirror");
    AddLangString(u"LMI_EXPLODE", u"Explode");
    AddLangString(u"LMI_JOIN", u"Join");
    AddLangString(u"LMI_OFFSET", u"Offset");
    AddLangString(u"LMI_ERASE", u"Erase\tDel");
    AddLangString(u"LMI_EDITBLOCK", u"Edit Block");
    // KxCommand::AppendInputEntries puts this entry, after a separator, into the context menu of a
    // running command. The dots tell the user that a dialog follows, here the one for coordinates.
    AddLangString(u"ENT_MENU_INPUT", u"Input Coordinate...");
    AddLangString(u"ENT_MENU_UNHOOK", u"Unhook Grip");
    // The entries of the object-snap menu. The title of the submenu that holds them in a command's
    // context menu, SNAP_MENU_OVERRIDES, is registered with the table instead.
    AddLangString(u"SNAP_MENU_ENDPOINT", u"Endpoint");
    AddLangString(u"SNAP_MENU_MIDPOINT", u"Midpoint");
    AddLangString(u"SNAP_MENU_INTERSEC", u"Intersection");
    AddLangString(u"SNAP_MENU_CENTER", u"Center");
    AddLangString(u"SNAP_MENU_QUADRANT", u"Quadrant");
    AddLangString(u"SNAP_MENU_TANGENT", u"Tangent");
    AddLangString(u"SNAP_MENU_PERPEND", u"Perpendicular");
    AddLangString(u"SNAP_MENU_NODE", u"Node (point)");
    AddLangString(u"SNAP_MENU_INSERT", u"Insert");
    AddLangString(u"SNAP_MENU_NEAR", u"Nearest");
    AddLangString(u"SNAP_MENU_NONE", u"None");
    // Unlike the snap modes above it, this entry names the settings rather than a mode for the
    // next point.
    AddLangString(u"SNAP_MENU_SETTINGS", u"Osnap settings");
    AddLangString(u"PAGE_NEWPAPER", u"New Layout");
    AddLangString(u"PAGE_DELETE", u"Delete Layout");
    AddLangString(u"PAGE_MANAGER", u"Layouts manager...");
    AddLangString(u"PAGE_VP_ADD", u"Add Viewport");
    AddLangString(u"PAGE_PRINT", u"Print...");
    AddLangString(u"LTT_SCROLLLEFT", u"Scroll Left");
    AddLangString(u"LTT_SCROLLRIGHT", u"Scroll Right");
    AddLangString(u"LTT_FCLOSE", u"Close");
    // The table has static storage, so its texts stay valid for the whole run of the program. It
    // includes INVALID_VALUE and SNAP_MENU_OVERRIDES, which KxCommand's shared methods look up, so
    // leaving out this call would affect more than the prompts of single commands.
    AddLangStrings(command_strings_detail::kCommandTexts);
}

} // namespace kx
