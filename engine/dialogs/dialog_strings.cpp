#include "dialogs/dialog_strings.h"

#include "foundation/lang_tables.h"

namespace kx {

namespace dialog_strings_detail {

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
    {u"PROP_BYLAYER", u"ByLayer"},
    {u"PROP_BYBLOCK", u"ByBlock"},
    {u"PROP_DEFAULT", u"Default"},
};

} // namespace dialog_strings_detail

void RegisterDialogStrings()
{
    AddLangStrings(dialog_strings_detail::kTexts);
}

} // namespace kx
