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
};

} // namespace dialog_strings_detail

void RegisterDialogStrings()
{
    AddLangStrings(dialog_strings_detail::kTexts);
}

} // namespace kx
