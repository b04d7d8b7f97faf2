/*
 * Keeps a constant table of property tags with their English texts and hands it out as one span,
 * which registration uses too.
 */
#include "terrain/tin_strings.h"

#include "foundation/lang_tables.h"

namespace kx {

namespace tin_strings_detail {

// The tag tells rows apart, not the text: "Triangle" stands for both PROP_TIN_VIEWTR and
// PROP_TIN_COLTR.
constexpr LangText kTexts[] = {
    {u"PROP_TIN", u"TIN"},
    {u"PROP_TIN_NPT", u"Points"},
    {u"PROP_TIN_NTR", u"Triangles"},
    {u"PROP_TIN_SCALETRV", u"Scale of tr.vector"},
    {u"PROP_TIN_ISOSTEP", u"Z step of isolines"},
    {u"PROP_TIN_VIEW", u"Display"},
    {u"PROP_TIN_VIEWPT", u"Point"},
    {u"PROP_TIN_VIEWPTT", u"Point Type"},
    {u"PROP_TIN_VIEWPTI", u"Point Index"},
    {u"PROP_TIN_VIEWPTZ", u"Point Z"},
    {u"PROP_TIN_VIEWTR", u"Triangle"},
    {u"PROP_TIN_VIEWTRF", u"Trian. Filling"},
    {u"PROP_TIN_VIEWTRI", u"Trian. Index"},
    {u"PROP_TIN_VIEWTRV", u"Trian. Vector"},
    {u"PROP_TIN_VIEWIZO", u"Isoline"},
    {u"PROP_TIN_COLOR", u"Colors"},
    {u"PROP_TIN_COLTR", u"Triangle"},
    {u"PROP_TIN_COLTRI", u"Trian. Index"},
    {u"PROP_TIN_COLTRV", u"Trian. Vector"},
    {u"PROP_TIN_COLISO", u"Isoline"},
    {u"PROP_TIN_PTYPE", u"Point types"},
};

} // namespace tin_strings_detail

std::span<const LangText> TinStrings()
{
    // The span takes its length from the array and views static storage, so no row count needs
    // keeping.
    return tin_strings_detail::kTexts;
}

void RegisterTinStrings()
{
    AddLangStrings(TinStrings());
}

} // namespace kx
