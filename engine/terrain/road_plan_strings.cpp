/*
 * Pairs each tag of the plan's property rows with its English text and hands the whole set to the
 * language tables in one call.
 */
#include "terrain/road_plan_strings.h"

#include "foundation/lang_tables.h"

namespace kx {

namespace road_plan_strings_detail {

// The tags are matched as text, so a tag renamed here must be renamed in the property table too.
// The wording on the right can change freely.
constexpr LangText kTexts[] = {
    {u"PROP_RPLAN", u"Road Plan"},
    {u"PROP_RPLAN_LEN", u"Length"},
    {u"PROP_RPLAN_MARKARC", u"Display arc markers"},
    {u"PROP_RPLAN_MARKSIZE", u"Size of arc markers"},
    {u"PROP_RPLAN_NVERS", u"Number of vertices"},
    {u"PROP_RPLAN_VER", u"Current vertex"},
    {u"PROP_RPLAN_IVER", u"Index"},
    {u"PROP_RPLAN_X", u"Vertex X"},
    {u"PROP_RPLAN_Y", u"Vertex Y"},
    {u"PROP_RPLAN_ANGLE", u"Turn Angle"},
    {u"PROP_RPLAN_DIRANG", u"Dir. Angle"},
    {u"PROP_RPLAN_R", u"Radius"},
    {u"PROP_RPLAN_L1", u"Clothoid1 length"},
    {u"PROP_RPLAN_ARCLEN", u"Arc length"},
    {u"PROP_RPLAN_L2", u"Clothoid2 length"},
    {u"PROP_RPLAN_ANGL1", u"Clothoid1 angle"},
    {u"PROP_RPLAN_ANGARC", u"Arc angle"},
    {u"PROP_RPLAN_ANGL2", u"Clothoid2 angle"},
    {u"PROP_RPLAN_BISEC", u"Bisector"},
    {u"PROP_RPLAN_LINE1", u"Line before curve"},
    {u"PROP_RPLAN_T1", u"Tangent before vertex"},
    {u"PROP_RPLAN_T2", u"Tangent after vertex"},
    {u"PROP_RPLAN_LINE2", u"Line after curve"},
    {u"PROP_RPLAN_DIST1", u"Dist start curve"},
    {u"PROP_RPLAN_CURVLEN", u"Curve length"},
    {u"PROP_RPLAN_DIST2", u"Dist end curve"},
};

} // namespace road_plan_strings_detail

// The span looks into a static array, so it may be kept without copying.
std::span<const LangText> RoadPlanStrings()
{
    return road_plan_strings_detail::kTexts;
}

// Until this has run, the language tables have not received these texts from here.
void RegisterRoadPlanStrings()
{
    AddLangStrings(RoadPlanStrings());
}

} // namespace kx
