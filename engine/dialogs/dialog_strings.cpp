/*
 * Holds the built-in texts of the dialogs as pairs of key and English text, and hands them to the
 * language tables in one call. Dialog code names a text by its key, and DialogText looks that key
 * up through GetLangText. RegisterDialogStrings therefore has to run before a dialog asks for one
 * of these texts.
 */
#include "dialogs/dialog_strings.h"

#include "foundation/lang_tables.h"

namespace kx {

namespace dialog_strings_detail {

// The first string of a row is the key that code looks up, so changing it breaks the link to the
// dialogs that use it; the second is what the user sees. Spaces and colons, as in "Angle :",
// belong to the text, since DialogText adds nothing. Equal texts keep separate keys, as
// DG_HAT_FILE and DG_HAT2_FILE do with "File :", so one label can change without the other.
constexpr LangText kTexts[] = {
    {u"DG_OK", u"OK"},
    {u"DG_CANCEL", u"Cancel"},
    {u"DG_HELP", u"Help"},
    {u"DG_YES", u"Yes"},
    {u"DG_YESTOALL", u"Yes to All"},
    {u"DG_NO", u"No"},
    {u"DG_NOTOALL", u"No to All"},
    {u"DG_INPCOORD", u"Input Coordinates"},
    {u"DG_COORD_SYSTEM", u"Coordinate system :"},
    {u"DG_COORD_CART", u"Cartesian"},
    {u"DG_COORD_POLAR", u"Polar"},
    {u"DG_COORD_ANGLE", u"Angle :"},
    {u"DG_COORD_DIST", u"Distance :"},
    {u"DG_COORD_CARTABS", u"Cartesian, absolute"},
    {u"DG_COORD_CARTREL", u"Cartesian, relative"},
    {u"DG_COORD_POLABS", u"Polar, absolute"},
    {u"DG_COORD_POLREL", u"Polar, relative"},
    {u"DG_COORD_BASEPT", u"Base point"},
    {u"DG_INPUTRPVER", u"Vertex Parameters"},
    {u"DG_RPVER_POSITION", u"Vertex Position"},
    {u"DG_RPVER_CURVE", u"Curve Parameters"},
    {u"DG_RPVER_X", u"X :"},
    {u"DG_RPVER_Y", u"Y :"},
    {u"DG_RPVER_R", u"Radius :"},
    {u"DG_RPVER_L1", u"Length 1 :"},
    {u"DG_RPVER_L2", u"Length 2 :"},
    {u"DG_RPVER_BADPOS", u"The alignment does not fit with the vertex there: the vertex stays where it was."},
    {u"DG_RPVER_BADCURVE", u"The curve does not fit between the neighbouring vertices: the vertex keeps its curve."},
    {u"DG_HATCH", u"Hatch"},
    {u"DG_HAT_FILE", u"File :"},
    {u"DG_HAT_PATTERN", u"Pattern :"},
    {u"DG_HAT_VIEW", u"Preview"},
    {u"DG_HAT_ANGLE", u"Angle :"},
    {u"DG_HAT_SCALE", u"Scale :"},
    {u"DG_HAT_DENSITY", u"Density"},
    {u"DG_HATCH2", u"Select Hatch Patten"},
    {u"DG_HAT2_FILE", u"File :"},
    {u"DG_HAT2_PATTERN", u"Available Patterns"},
    {u"DG_HAT2_VIEW", u"Preview"},
    {u"DG_OPENFILE", u"Select File"},
    {u"DG_OF_PREVIEW", u"Preview"},
    {u"DG_MRU", u"Recent Files List"},
    {u"DG_MRU_SIZE", u"Size :"},
    {u"DG_MRU_DATE", u"Last Modified :"},
    {u"DG_MRU_PREVIEW", u"Preview"},
    {u"DG_MRU_SHOW", u"Show at startup"},
    {u"DG_MRU_BROWSE", u"Browse..."},
    {u"DG_MRU_NEW", u"New"},
    {u"DG_MRU_NOEXT", u"Plugin for this filetype is not exist or disabled"},
    {u"APP_NORECENT", u"Recent Files List is empty"},
    {u"DG_TEMPLATE", u"Select Template Drawing"},
    {u"DG_TPL_H_FILE", u"File"},
    {u"DG_TPL_H_DESCR", u"Description"},
    {u"DG_TPL_DIR", u"Dir..."},
    {u"DG_TPL_NONE", u"No Template"},
    {u"DG_TPL_DGDIR", u"Select templates directory"},
    {u"PROP_BYLAYER", u"ByLayer"},
    {u"PROP_BYBLOCK", u"ByBlock"},
    {u"PROP_DEFAULT", u"Default"},
    {u"PROP_NOSEL", u"No selection"},
    {u"PROP_ALL", u"All"},
    {u"PROP_VARIES", u"*VARIES*"},
    {u"PROP_TIP_BUTTON1", u"Using SHIFT for selection"},
    {u"PROP_TIP_BUTTON2", u"Selection Options"},
    {u"PROP_TIP_BUTTON3", u"Select by filter"},
    {u"PROP_ENT_SELCOLOR", u"Select Color..."},
    {u"TEXT_EDIT", u"Edit text contents"},
    {u"HAT_DEASSOC", u"Are you sure to reset associative mode?"},
    {u"PROP_PLINE_F_BULGE", u"None"},
    {u"PROP_PLINE_F_QUAD", u"Quadratic"},
    {u"PROP_PLINE_F_CUBIC", u"Cubic"},
    {u"PROP_PLINE_F_SPLINE", u"Spline"},
    {u"PROP_PLINE_F_ROUND", u"Rounded"},
    {u"PROP_PLINE_F_LINQUAD", u"Linear quadratic"},
    {u"DG_SPT_PIXEL", u"Pixel"},
    {u"DG_SPT_NONE", u"None"},
    {u"DG_SPT_PLUS", u"Plus"},
    {u"DG_SPT_X", u"X"},
    {u"DG_SPT_TICK", u"Tick"},
};

} // namespace dialog_strings_detail

void RegisterDialogStrings()
{
    // The array is passed whole, with no separate count, so a new row in the table needs no change
    // here. The rows are constants whose strings are literals, so they remain valid for as long as
    // the program runs.
    AddLangStrings(dialog_strings_detail::kTexts);
}

} // namespace kx
