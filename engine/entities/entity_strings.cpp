/*
 * Holds the English wording of the property rows and hands it to the language table, from which
 * the rows fetch it by key. The wording sits in one constant array, and a single loop passes each
 * pair on in the order written. Besides the general rows it covers lines, construction lines,
 * circles, rectangles, texts, arcs and points. The link between a row and its text is the key's
 * spelling alone, which the compiler cannot check, so a key has to change here and where it is
 * asked for together.
 */
#include "entities/entity_strings.h"

#include "foundation/lang_tables.h"

namespace kx {

namespace entity_strings_detail {

// One pair of the table. Both members point at string literals, which live as long as the program,
// so the pointers stay valid after registration even if the receiver keeps them.
struct Text {
    // Tells apart rows whose wording is the same: "Center X" is the whole text of PROP_RECT_X and
    // the start of PROP_CIRCLE_X and PROP_ARC_XCEN, so rewording one leaves the others as they
    // are.
    const char16_t* key;
    // May carry two parts in one string, a short label and, after a double slash, a sentence about
    // the property: "Radius//Specifies the radius of the circle". The string is passed on whole,
    // as nothing here splits it, so a double slash must not be used inside a label. Texts such as
    // "Start Y" have a label only; there the sentence of the X row before them speaks for all the
    // coordinates.
    const char16_t* english;
};

// The array takes its length from its entries and the loop runs over the whole of it, so a new
// text needs only a new line, with no count or end mark to keep in step. Some keys are named in
// the shared row code: SetBorderColorRow asks for PROP_ENT_BCOLOR, ElevationRow uses PROP_ENT_Z
// unless told otherwise, and FillAlphaRow uses PROP_ENT_FILLALPHA. The range in "Transparency
// (1-255)" is wording only; the limits on a typed value are not set by this table.
constexpr Text kTexts[] = {
    {u"PROP_NO", u"No"},
    {u"PROP_YES", u"Yes"},
    {u"PROP_GENERAL", u"General"},
    {u"PROP_ENT_ID", u"Id//Specifies the identifier of the object"},
    {u"PROP_ENT_KEY", u"Key//Specifies the key the host gave the object"},
    {u"PROP_ENT_COLOR", u"Color//Specifies the color of the object"},
    {u"PROP_ENT_LAYER", u"Layer//Specifies the layer of the object"},
    {u"PROP_ENT_LINETYPE", u"Linetype//Specifies the linetype of the object"},
    {u"PROP_ENT_LTSCALE", u"Linetype scale//Specifies the linetype scale factor of the object"},
    {u"PROP_ENT_LWEIGHT", u"Lineweight//Specifies the lineweight of the object"},
    {u"PROP_ENT_Z", u"Z//Specifies Z coordinate of the object"},
    {u"PROP_ENT_BCOLOR", u"Border Color//Specifies the border color of the filled object"},
    {u"PROP_ENT_FILLALPHA", u"Transparency (1-255)"},

    {u"PROP_LINE", u"Line"},
    {u"PROP_LINE_X0", u"Start X//Specify the X,Y,Z coordinate of the start point of the line"},
    {u"PROP_LINE_Y0", u"Start Y"},
    {u"PROP_LINE_Z0", u"Start Z"},
    {u"PROP_LINE_X1", u"End X//Specify the X,Y,Z coordinate of the end point of the line"},
    {u"PROP_LINE_Y1", u"End Y"},
    {u"PROP_LINE_Z1", u"End Z"},
    {u"PROP_LINE_DX", u"Delta X//Specifies the delta of the line"},
    {u"PROP_LINE_DY", u"Delta Y"},
    {u"PROP_LINE_DZ", u"Delta Z"},
    {u"PROP_LINE_LEN", u"Length//Specifies the length of the line"},
    {u"PROP_LINE_ANG", u"Angle//Specifies the angle of the line"},

    {u"PROP_XLINE", u"Construction Line"},
    {u"PROP_XLINE_X0", u"Basepoint X"},
    {u"PROP_XLINE_Y0", u"Basepoint Y"},
    {u"PROP_XLINE_ANG", u"Angle"},
    {u"PROP_XLINE_DIRX", u"Direction vector X"},
    {u"PROP_XLINE_DIRY", u"Direction vector Y"},
    {u"PROP_XLINE_RAY", u"Ray"},

    {u"PROP_CIRCLE", u"Circle"},
    {u"PROP_CIRCLE_X", u"Center X//Specify the X,Y,Z coordinate of the center of the circle"},
    {u"PROP_CIRCLE_Y", u"Center Y"},
    {u"PROP_CIRCLE_RAD", u"Radius//Specifies the radius of the circle"},
    {u"PROP_CIRCLE_DIAM", u"Diameter//Specifies the diameter of the circle"},
    {u"PROP_CIRCLE_CFER", u"Circumference//Specifies the circumference of the circle"},
    {u"PROP_CIRCLE_AREA", u"Area//Specifies the area of the circle"},
    {u"PROP_CIRCLE_FILLED", u"Filled//Determines whether the circle is filled"},
    {u"PROP_CIRCLE_BORDER", u"Has border//Determines whether the filled circle has a border"},

    {u"PROP_RECT", u"Rectangle"},
    {u"PROP_RECT_X", u"Center X"},
    {u"PROP_RECT_Y", u"Center Y"},
    {u"PROP_RECT_W", u"Width"},
    {u"PROP_RECT_H", u"Height"},
    {u"PROP_RECT_ANGLE", u"Rotation"},
    {u"PROP_RECT_RAD", u"Corner radius"},
    {u"PROP_RECT_CHAMFER", u"Chamfer"},
    {u"PROP_RECT_PERIM", u"Perimeter"},
    {u"PROP_RECT_AREA", u"Area"},
    {u"PROP_RECT_FILLED", u"Filled//Determines whether rectangle is filled"},
    {u"PROP_RECT_BORDER", u"Has a border//Determines whether filled rectangle has a border"},

    {u"PROP_TEXT", u"Text"},
    {u"PROP_TEXT_TEXT", u"Contents//Specifies the text string"},
    {u"PROP_TEXT_STYLE", u"Style//Specifies the text style"},
    {u"PROP_TEXT_X", u"Position X//Specifies the insertion point of the text"},
    {u"PROP_TEXT_Y", u"Position Y"},
    {u"PROP_TEXT_ALIGN", u"Justify//Specifies the alignment of the text"},
    {u"PROP_TEXT_ADX", u"Align point X//Specifies the end of the baseline of aligned and fitted text"},
    {u"PROP_TEXT_ADY", u"Align point Y"},
    {u"PROP_TEXT_H", u"Height//Specifies the height of the text"},
    {u"PROP_TEXT_W", u"Width factor//Specifies the width factor of the text"},
    {u"PROP_TEXT_ANGLE", u"Rotation//Specifies the rotation angle of the text"},
    {u"PROP_TEXT_OBL", u"Obliquing//Specifies the obliquing angle of the text"},
    {u"PROP_TEXT_UPDOWN", u"Upside down//Determines whether the text is upside down"},
    {u"PROP_TEXT_BACKWARD", u"Backward//Determines whether the text is drawn backwards"},
    {u"PROP_TEXT_CHARSPACE", u"Character spacing//Specifies the extra space after each character"},
    {u"PROP_TEXT_BYSTYLE", u"By Style"},
    {u"PROP_TEXTWIN", u"TrueType Text"},
    {u"PROP_TEXT_LABEL", u"Height in pixels//Unscalable text"},
    {u"PROP_TEXT_LEFBOT", u"Left Bottom"},
    {u"PROP_TEXT_CENBOT", u"Center Bottom"},
    {u"PROP_TEXT_RIGBOT", u"Right Bottom"},
    {u"PROP_TEXT_LEFCEN", u"Left Center"},
    {u"PROP_TEXT_CENTER", u"Center"},
    {u"PROP_TEXT_RIGCEN", u"Right Center"},
    {u"PROP_TEXT_LEFTOP", u"Left Top"},
    {u"PROP_TEXT_CENTOP", u"Center Top"},
    {u"PROP_TEXT_RIGTOP", u"Right Top"},
    {u"PROP_TEXT_ALIGNED", u"Aligned"},
    {u"PROP_TEXT_FIT", u"Fit"},

    {u"PROP_ARC", u"Arc"},
    {u"PROP_ARC_XCEN", u"Center X//Specify the X,Y,Z coordinate of the center of the arc"},
    {u"PROP_ARC_YCEN", u"Center Y"},
    {u"PROP_ARC_XSTA", u"Start X//Specify the X,Y,Z coordinate of the start point of the arc"},
    {u"PROP_ARC_YSTA", u"Start Y"},
    {u"PROP_ARC_XEND", u"End X//Specify the X,Y,Z coordinate of the end point of the arc"},
    {u"PROP_ARC_YEND", u"End Y"},
    {u"PROP_ARC_RAD", u"Radius//Specifies the radius of the arc"},
    {u"PROP_ARC_ANGSTA", u"Start angle//Specifies the start angle of the arc"},
    {u"PROP_ARC_ANGARC", u"Total angle//Specifies the total angle of the arc"},
    {u"PROP_ARC_ANGEND", u"End angle//Specifies the end angle of the arc"},
    {u"PROP_ARC_LEN", u"Arc length//Specifies the arc length"},
    {u"PROP_ARC_CHLEN", u"Chord length//Specifies the chord length of the arc"},
    {u"PROP_ARC_AREA", u"Area//Specifies the area of the arc when implicitly closed with a line"},
    {u"PROP_ARC_SECTOR", u"Sector//Determines whether the filled arc has a sector shape"},
    {u"PROP_ARC_FILLED", u"Filled//Determines whether the arc is filled"},
    {u"PROP_ARC_BORDER", u"Has border//Determines whether the filled arc has a border"},

    {u"PROP_PNT", u"Point"},
    {u"PROP_PNT_X", u"Position X"},
    {u"PROP_PNT_Y", u"Position Y"},
    {u"PROP_PNT_Z", u"Position Z"},
    {u"PROP_PNT_STYLEOVER", u"Style override"},
    {u"PROP_PNT_SIZE", u"Size"},
    {u"PROP_PNT_MODE", u"Mode"},
    {u"PROP_PNT_CIRCLE", u"Circle"},
    {u"PROP_PNT_SQUARE", u"Square"},
    {u"PROP_PNT_RHOMB", u"Ghomb"},
    {u"PROP_PNT_FILLED", u"Filled"},
    {u"PROP_PNT_BORDER", u"Has border"},
};

} // namespace entity_strings_detail

// Nothing in this source file runs this at load time, unlike the entity kinds, which register
// themselves. It has to be called before rows are filled, because a row fetches its text at the
// moment its descriptor is set.
void RegisterEntityStrings()
{
    // There is no guard against a second call: each call passes all the pairs again, and
    // AddLangString decides what becomes of a key it already has.
    for (const auto& text : entity_strings_detail::kTexts)
        AddLangString(text.key, text.english);
}

} // namespace kx
