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
    {u"ORDER_MODE", u"Current order mode:"},
    {u"ORDER_FRONT", u"Bring to front"},
    {u"ORDER_BACK", u"Bring to back"},
    {u"ORDER_ABOVE", u"Bring above object"},
    {u"ORDER_UNDER", u"Bring under object"},
    {u"ORDER_REFOBJECT", u"Select reference object:"},
    {u"HATCH_TOO_DENSE", u"The hatch pattern is too dense to show at this scale: only its outline is drawn."},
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

void RegisterCommandStrings()
{
    AddLangString(u"COMMAND", u"Command:");
    AddLangString(u"UNKNOWN_COMMAND", u"Unknown command %c%s%c.  Press F1 for help.");
    AddLangString(u"SELECT_OBJECTS", u"Select objects:");
    AddLangString(u"SELECTED", u"%d found,  %d total");
    AddLangString(u"SELECT_EMPTY", u"Selection is empty");
    AddLangString(u"UNDO_EMPTY", u"Undo buffer is empty");
    AddLangString(u"REDO_EMPTY", u"Redo buffer is empty");
    AddLangString(u"INVALID_POINT", u"Invalid point.");
    AddLangString(u"INVALID_POINT_OPT", u"Point or option keyword required.");
    AddLangString(u"GRID_ON", u"<Grid on>");
    AddLangString(u"GRID_OFF", u"<Grid off>");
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
    AddLangString(u"APP_CANT_SAVE_FILE", u"Can't save file\n%s");
    AddLangString(u"NOCMD_PRNPREVIEW", u"Command is not available at 'Print Preview' mode");
    AddLangString(u"CB_ERRWRITE", u"Can't write data to clipboard");
    AddLangString(u"CB_ERRREAD", u"Can't read data from clipboard");
    AddLangString(u"CB_EMPTY", u"Clipboard don't contain objects");
    AddLangString(u"PAGE_NODEL2", u"Layout '%s' can't be deleted because it contains objects");
    AddLangString(u"LMI_REPEAT", u"Repeat %s");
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
    AddLangString(u"ENT_MENU_INPUT", u"Input Coordinate...");
    AddLangString(u"ENT_MENU_UNHOOK", u"Unhook Grip");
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
    AddLangString(u"SNAP_MENU_SETTINGS", u"Osnap settings");
    AddLangString(u"PAGE_NEWPAPER", u"New Layout");
    AddLangString(u"PAGE_DELETE", u"Delete Layout");
    AddLangString(u"PAGE_MANAGER", u"Layouts manager...");
    AddLangString(u"PAGE_VP_ADD", u"Add Viewport");
    AddLangString(u"PAGE_PRINT", u"Print...");
    AddLangString(u"LTT_SCROLLLEFT", u"Scroll Left");
    AddLangString(u"LTT_SCROLLRIGHT", u"Scroll Right");
    AddLangString(u"LTT_FCLOSE", u"Close");
    AddLangStrings(command_strings_detail::kCommandTexts);
}

} // namespace kx
