// The arc text along its circle: glyph placement, display, explode, start and end angles, and its
// property rows and typed values.
#include "database/prop_desc.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_char.h"
#include "display/display_builders.h"
#include "display/display_list.h"
#include "entities/arc_text.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "entities/polyline.h"
#include "foundation/font.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_glyph.h"
#include "foundation/property_cells.h"

#include "text_test_support.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace kx;

// The fixture draws the text through one of the drawing's views and hands back what landed in the
// display list, so the tests compare glyph geometry rather than pixels.
class ArcTextLayoutTest : public TextFontTest {
protected:
    // Sets the fields directly instead of through the setters, so their range checks play no part.
    // The tests repeat these numbers (centre 5, -3, radius 10, position angle a quarter turn,
    // height 1.5) in their expected values, so change both together.
    KxDbArcText* MakeArcText(std::u16string_view string, uint8_t direction, int alignment)
    {
        KxDbArcText* text = NewArcText(*block);
        text->SetTextStyle(style);
        EXPECT_TRUE(text->SetText(string));
        text->center.Set(5, -3);
        text->radius = 10;
        text->angle = kHalfPi;
        text->height = 1.5;
        text->direction = direction;
        text->alignment = alignment;
        return text;
    }
    // Clears the view's list, opens a group for the text and lets the text draw into it. The next
    // call clears the same list, so finish with one result before asking for another. An object
    // that is not a CDispChar comes back as null and keeps its place in the vector.
    std::vector<const CDispChar*> Glyphs(KxDbArcText* text)
    {
        KxViewState& view = drawing->Views().FirstView()->State();
        CDispList* list = DisplayListOf(view);
        list->Clear();
        list->AddGroup(text);
        text->BuildDisplay(view, nullptr, 0);
        std::vector<const CDispChar*> glyphs;
        for (const CDispObj* o = list->FirstGroup()->FirstObject(); o; o = CDispGroup::NextObject(o))
            glyphs.push_back(dynamic_cast<const CDispChar*>(o));
        return glyphs;
    }
    // Dereferences the glyph without a check, so ask only for characters the test font holds.
    const KxGlyph& GlyphOf(char16_t c) const { return *style->Font()->GetGlyph(c); }
};

// Each drawn character's cell starts on the circle where its advances over the radius put it, stands
// radially at its middle and has its baseline on the tangent there. Counter-clockwise
// text hangs from the circle R + h, so both directions fill the ring between R and R + h.
TEST_F(ArcTextLayoutTest, GlyphsStandOnTheTangentAtTheirMiddles)
{
    // The blank has to advance the text although it draws nothing, and W, being last, enters the
    // length with its cell width instead of its advance.
    const std::u16string string = u"AB W";
    const struct {
        uint8_t direction;
        int alignment;
        double charSpace;
    } cases[] = {
        {1, 0, 0}, {1, 1, 0}, {1, 2, 0.5}, {0, 0, 0}, {0, 1, 0.25}, {0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << int(c.direction) << " alignment " << c.alignment);
        KxDbArcText* text = MakeArcText(string, c.direction, c.alignment);
        text->charSpace = c.charSpace;
        const double h = 1.5, R = 10;
        const bool clockwise = c.direction != 0;
        // The circle the baselines touch: 10 for clockwise text, 10 + 1.5 = 11.5 for
        // counter-clockwise text.
        const double r = clockwise ? R : R + h;
        // Angles grow counter-clockwise, so clockwise text runs towards smaller ones.
        const double sense = clockwise ? -1 : 1;
        // The text's length: advances, but the last character's cell.
        double length = 0;
        for (size_t i = 0; i < string.size(); ++i)
            length += (i + 1 < string.size() ? GlyphOf(string[i]).advance : GlyphOf(string[i]).width) * h;
        // Alignment 1 puts the middle of the text on the position angle and alignment 2 its end,
        // so the first cell starts half or all of the length earlier.
        const double shift = c.alignment == 0 ? 0 : c.alignment == 1 ? length / 2 : length;

        const std::vector<const CDispChar*> glyphs = Glyphs(text);
        // Has to stop the test on a mismatch, because the loop below indexes the vector by drawn
        // character.
        ASSERT_EQ(glyphs.size(), 3u); // the blank draws nothing
        double advanced = 0;
        size_t drawn = 0;
        for (char16_t ch : string) {
            const KxGlyph& glyph = GlyphOf(ch);
            if (ch != u' ') {
                const CDispChar* shape = glyphs[drawn++];
                ASSERT_NE(shape, nullptr);
                const double cell = glyph.width * h;
                // Distances along the text become angles over R in both directions, even where the
                // cells stand on the larger circle: 2 units are 0.2 radians for either sense.
                const double start = kHalfPi + sense * (advanced - shift) / R;
                const double middle = start + sense * cell / (2 * r);
                // How far the chord point at half a cell falls short of the tangent. With r = 10
                // and a cell of 2 the half angle is 0.1, so the corner is raised by about 0.05.
                const double lift = (1 - std::cos(cell / (2 * r))) * r;
                // The cell starts on the circle, lifted radially onto the tangent at its middle.
                EXPECT_NEAR(shape->box[0].x, 5 + r * std::cos(start) + lift * std::cos(middle), 1e-9) << char(ch);
                EXPECT_NEAR(shape->box[0].y, -3 + r * std::sin(start) + lift * std::sin(middle), 1e-9) << char(ch);
                // The top points away from the centre for clockwise text, towards it otherwise.
                const CGePoint up = {shape->box[1].x - shape->box[0].x, shape->box[1].y - shape->box[0].y};
                // For clockwise text -sense is 1, so the glyph's up vector is h long and points
                // outwards; for the other direction it points inwards.
                EXPECT_NEAR(up.x, -sense * h * std::cos(middle), 1e-9) << char(ch);
                EXPECT_NEAR(up.y, -sense * h * std::sin(middle), 1e-9) << char(ch);
                // The middle of the bottom edge, taken relative to the centre (5, -3).
                const CGePoint bottom = {(shape->box[0].x + shape->box[3].x) / 2 - 5,
                                         (shape->box[0].y + shape->box[3].y) / 2 + 3};
                EXPECT_NEAR(std::hypot(bottom.x, bottom.y), r, 1e-6) << char(ch);
            }
            // The spacing stretches the advance, by half for 0.5. The length above leaves it out,
            // so neither the alignment shift nor the expected end angle depends on it.
            advanced += glyph.advance * h * (1 + c.charSpace);
        }

        // The start and end angles bound the text as aligned on the position angle.
        const double start = kHalfPi - sense * shift / R;
        // Clockwise text aligned by its end starts at a quarter turn plus length / 10 and ends
        // exactly on the position angle.
        const double end = start + sense * length / R;
        EXPECT_NEAR(text->GetStartAngle(), start, 1e-9);
        EXPECT_NEAR(text->GetEndAngle(), end, 1e-9);
    }
}

// Three kinds of code are expanded: %%d to the degree sign, %%065 to the character with decimal
// code 65, and \U+00E9 to the one with that hexadecimal code. The glyph count of 3 shows that the
// expanded text is drawn.
TEST_F(ArcTextLayoutTest, DisplayExpandsCodesAndFollowsTheStyleHeight)
{
    KxDbArcText* text = MakeArcText(u"%%d%%065\\U+00E9", 1, 0);
    EXPECT_EQ(text->ExpandCodes(), u"\u00B0A\u00E9");
    EXPECT_EQ(Glyphs(text).size(), 3u);
    // Zero hands the height over to the style, so the box's side from bottom to top has to measure
    // 4.
    text->height = 0;
    style->SetHeight(4);
    const std::vector<const CDispChar*> glyphs = Glyphs(text);
    const CGePoint up = {glyphs[0]->box[1].x - glyphs[0]->box[0].x, glyphs[0]->box[1].y - glyphs[0]->box[0].y};
    EXPECT_NEAR(std::hypot(up.x, up.y), 4, 1e-12);
}

TEST_F(ArcTextLayoutTest, ExplodeMakesOnePolylinePerDrawnCharacterOnTheCircle)
{
    KxDbArcText* text = MakeArcText(u"L T", 1, 0);
    // Set on the source so that the check below can show that the polyline does not inherit it.
    text->SetFlagBits(kEntFlagSelected, true);
    int count = 0;
    KxDbEntity* first = nullptr;
    ASSERT_TRUE(text->Explode(&count, &first));
    ASSERT_EQ(count, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->TypeCode(), kEntPolyline);
    auto* l = static_cast<KxDbPolyline*>(first);
    EXPECT_FALSE(l->HasFlag(kEntFlagSelected));
    EXPECT_EQ(l->fitType, kPlineFitLinQuad);
    const KxGlyph& glyph = GlyphOf(u'L');
    // All contours of a character share one polyline, and a path end closes off each of them, so
    // the two counts have to match the glyph's points and contours.
    int vertices = 0, pathEnds = 0;
    for (const KxVertex* v = l->FirstVertex(); v; v = v->NextVertex()) {
        ++vertices;
        pathEnds += v->IsPathEnd();
    }
    EXPECT_EQ(vertices, glyph.PointCount());
    EXPECT_EQ(pathEnds, glyph.ContourCount());
    // The exploded outline matches the displayed one.
    const std::vector<const CDispChar*> glyphs = Glyphs(text);
    EXPECT_POINT_NEAR(l->FirstVertex()->point, glyphs[0]->vertices[0].x, glyphs[0]->vertices[0].y, 1e-9);
    EXPECT_FALSE(text->IsErased());
    // The text itself, which explode leaves in place, plus the two polylines.
    EXPECT_EQ(block->CountEnts(), 3);
}

TEST_F(ArcTextLayoutTest, PropertyRowsTextsAndTypedValues)
{
    RegisterEntityStrings();
    drawing->units.luprec = 2;
    KxDbArcText* text = MakeArcText(u"N%%d", 1, 0);
    ASSERT_EQ(text->GetSubCount(), 15);
    KxPropDesc row;
    // Rows are numbered from 0 to 14. A switch row's captions are indexed by the value, so caption
    // 2 belongs to alignment 2.
    ASSERT_TRUE(text->ListProps(9, row));
    EXPECT_EQ(row.kind, kPropKindSwitch);
    EXPECT_EQ(row.choiceCaptions[2], u"Right");
    ASSERT_TRUE(text->ListProps(2, row));
    EXPECT_EQ(row.choices, std::vector<int32_t>{style->Serial()});
    ASSERT_TRUE(text->ListProps(14, row));
    EXPECT_EQ(row.readOnly, 1);
    EXPECT_FALSE(text->ListProps(15, row));

    // The cases run in order on one text, so a refused value shows what an earlier case left:
    // alignment 7 still reads 1.
    const struct {
        int id;
        const char16_t* typed;
        const char16_t* shown;
    } cases[] = {
        {kxPropArcTextCenterX, u"3.5", u"3.5"},        {kxPropArcTextHeight, u"0", u"By Style"},
        {kxPropArcTextRadius, u"12", u"12.0"},         {kxPropArcTextRadius, u"0", u"12.0"}, // refused, still handled
        {kxPropArcTextAlignment, u"1", u"1"},          {kxPropArcTextAlignment, u"7", u"1"},
        {kxPropArcTextDirection, u"5", u"1"},          {kxPropArcTextCharSpace, u"0.5", u"0.5"},
        {kxPropArcTextWidthFactor, u"0", u"By Style"}, {kxPropArcTextString, u"a\tb", u"ab"},
    };
    for (const auto& c : cases) {
        // True means that the property took the typed text, not that the value changed: radius 0
        // returns true and leaves 12.
        EXPECT_TRUE(text->SetPropText(c.id, c.typed)) << c.id;
        std::u16string shown;
        ASSERT_TRUE(text->GetPropText(c.id, shown)) << c.id;
        EXPECT_EQ(shown, c.shown) << c.id;
    }
    EXPECT_FALSE(text->SetPropText(kxPropArcTextCenterX, u"east"));
    EXPECT_FALSE(text->SetPropText(kxPropArcTextLength, u"1"));
    EXPECT_FALSE(text->SetPropText(kxPropArcTextStartAngle, u"1"));

    // The table left "ab" behind. GetProp answers through shared cells, so each answer is read
    // before the next request.
    ASSERT_TRUE(text->SetText(u"N%%d"));
    ASSERT_TRUE(text->GetProp(kxPropArcTextShown));
    EXPECT_EQ(TextCell(), u"N\u00B0");
    // Counts the four characters as stored, N%%d, not the two that are shown.
    ASSERT_TRUE(text->GetProp(kxPropArcTextLength));
    EXPECT_EQ(ValueCells().intValue, 4);
    ASSERT_TRUE(text->GetProp(kxPropArcTextStyle));
    EXPECT_EQ(ValueCells().handle, style);
    ASSERT_TRUE(text->GetProp(kxPropArcTextEndAngle));
    EXPECT_NEAR(ValueCells().floatValue, text->GetEndAngle(), 0);
    // PutProp takes its input from the same cells, so each one is filled just before the call.
    SetTextCell(u"nowhere");
    EXPECT_FALSE(text->PutProp(kxPropArcTextStyle, PropCellKind::Text));
    ValueCells().floatValue = 11;
    EXPECT_FALSE(text->PutProp(kxPropArcTextCharSpace, PropCellKind::Float));
    ValueCells().boolValue = false;
    EXPECT_TRUE(text->PutProp(kxPropArcTextDirection, PropCellKind::Bool));
    EXPECT_EQ(text->direction, 0);
    EXPECT_FALSE(text->PutProp(kxPropArcTextStartAngle, PropCellKind::Float));
}

} // namespace
