// The block adders of construction lines, ellipses, 3D faces, Bezier curves, tangent lines and
// texts, read back through the entities' properties; the rectangle and construction-line helpers;
// the crossings of two entities.
#include "engine/api/host_drawing_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace host_drawing;

// A quarter turn in radians, the unit of the angles here: the expected direction of a vertical
// line, and three times it that of a line pointing straight down.
constexpr double kQuarterTurn = 1.5707963267948966;

// Runs a table of adders, each called once with the model block and once with the drawing handle.
// The first call has to give an entity of the right type whose properties read back as given, the
// second has to be refused. What the table cannot express is checked after the loop on the walked
// entities.
TEST_F(HostDrawingSuite, AddersStoreTheirValues)
{
    // One adder call with the entity type and the property values it has to produce. Whole-number
    // properties sit in the same list as doubles, and an empty list leaves just the handle and the
    // type to the loop.
    struct Case {
        const char* name;
        std::function<KxHandle(KxHandle)> add;
        int type;
        std::vector<std::pair<int, double>> values;
    };
    // The order of the rows matters, because the checks after the loop pick entities by row index;
    // a new row belongs at the end. Expected values may be derived ones: the line through (3, 1)
    // and (3, 6) is vertical, so its angle is a quarter turn, and a face given three corners reads
    // back its fourth as a repeat of the third, (4, 3, 3).
    const Case cases[] = {
        {"xline",
         [](KxHandle b) { return kx.kxBlockAddXline(b, 1, 2, 0.5, 1); },
         kxEntXline,
         {{kxPropXlineBaseX, 1}, {kxPropXlineBaseY, 2}, {kxPropXlineAngle, 0.5}}},
        {"xline through two points",
         [](KxHandle b) { return kx.kxBlockAddXline2P(b, 3, 1, 3, 6, 0); },
         kxEntXline,
         {{kxPropXlineBaseX, 3}, {kxPropXlineBaseY, 1}, {kxPropXlineAngle, kQuarterTurn}}},
        {"elliptical arc",
         [](KxHandle b) { return kx.kxBlockAddEllipse(b, 1, 2, 4, 2, 0.5, 0.25, 1); },
         kxEntEllipse,
         {{kxPropEllipseCenterX, 1},
          {kxPropEllipseCenterY, 2},
          {kxPropEllipseRadius1, 4},
          {kxPropEllipseRadius2, 2},
          {kxPropEllipseRotation, 0.5},
          {kxPropEllipseStartAngle, 0.25},
          {kxPropEllipseArcAngle, 1}}},
        {"face of three corners",
         [](KxHandle b) { return kx.kxBlockAddFace(b, 5, 0, 0, 1, 4, 0, 2, 4, 3, 3); },
         kxEntFace,
         {{kxPropFaceX0, 0},
          {kxPropFaceZ0, 1},
          {kxPropFaceX1, 4},
          {kxPropFaceZ1, 2},
          {kxPropFaceX2, 4},
          {kxPropFaceY2, 3},
          {kxPropFaceZ2, 3},
          {kxPropFaceX3, 4},
          {kxPropFaceY3, 3},
          {kxPropFaceZ3, 3}}},
        {"face of four corners",
         [](KxHandle b) { return kx.kxBlockAddFace4(b, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 7); },
         kxEntFace,
         {{kxPropFaceX2, 1}, {kxPropFaceY2, 1}, {kxPropFaceX3, 0}, {kxPropFaceY3, 1}, {kxPropFaceZ3, 7}}},
        {"bezier", [](KxHandle b) { return kx.kxBlockAddBezier(b, 0, 0, 0.5, 10, 0, -0.5); }, kxEntBezier, {}},
        {"text",
         [](KxHandle b) { return kx.kxBlockAddText2(b, u"abc", 1, 2, 1, 3, 0.8, 0.3, 0.2); },
         kxEntText,
         {{kxPropTextAlignment, 1},
          {kxPropTextX, 1},
          {kxPropTextY, 2},
          {kxPropTextHeight, 3},
          {kxPropTextWidthFactor, 0.8},
          {kxPropTextAngle, 0.3},
          {kxPropTextOblique, 0.2}}},
        {"window text",
         [](KxHandle b) { return kx.kxBlockAddTextWin2(b, u"abc", 1, 2, 2, 3, 0.8, 0.3, 9); },
         kxEntTextWin,
         {{kxPropWinTextAlignment, 2},
          {kxPropWinTextX, 1},
          {kxPropWinTextY, 2},
          {kxPropWinTextHeight, 3},
          {kxPropWinTextWidthFactor, 0.8},
          {kxPropWinTextAngle, 0.3}}},
    };
    for (const Case& c : cases) {
        KxHandle entity = c.add(model);
        ASSERT_TRUE(entity) << c.name;
        EXPECT_EQ(TypeOf(entity), c.type) << c.name;
        // Adding both getters spares the table a type for each property. It relies on the getter
        // of the other type giving 0: an alignment of 1 has to read as 0 + 1, and a getter that
        // answered for both types would double the value.
        for (const auto& [id, value] : c.values)
            EXPECT_NEAR(kx.kxPropGetFloat(entity, id) + kx.kxPropGetInt(entity, id), value, 1e-12)
                << c.name << " property " << id;
        EXPECT_EQ(c.add(drawing), nullptr) << c.name << ": a drawing is no block";
    }
    // One entity for each row also shows that the refused calls on the drawing left nothing behind
    // in the model.
    EXPECT_EQ(Walk(model).size(), std::size(cases));
    // The walk gives the entities in the order they were added, so an index here is the row number
    // in the table, counted from 0.
    const std::vector<KxHandle> made = Walk(model);
    // Row 3 passes 5 ahead of its corner coordinates, and that number comes back as the flags.
    EXPECT_EQ(kx.kxPropGetInt(made[3], kxPropFaceEdgeFlags), 5) << "the face's edge flags";
    // The last argument decides between ray and endless line: row 0 passes 1 and row 1 passes 0.
    EXPECT_EQ(kx.kxPropGetBool(made[0], kxPropXlineRay), 1) << "a ray";
    EXPECT_EQ(kx.kxPropGetBool(made[1], kxPropXlineRay), 0);
    EXPECT_EQ(StrOf(made[6], kxPropTextString), u"abc");
    EXPECT_EQ(StrOf(made[7], kxPropWinTextString), u"abc");
    // The Bezier row lists no values, so its two end points are checked here through the first two
    // grips.
    EXPECT_EQ(Grips(made[5])[0], (std::pair<double, double>{0, 0})) << "the curve's start";
    EXPECT_EQ(Grips(made[5])[1], (std::pair<double, double>{10, 0})) << "the curve's end";
}

// Two circles of radius 1 whose centres lie 10 apart have both outer and crossing tangents. The
// adder takes the wanted kind as a number and gives null where no such line exists.
TEST_F(HostDrawingSuite, TangentLinesTouchBothCirclesWhereTheyExist)
{
    KxHandle left = kx.kxBlockAddCircle(model, 0, 0, 1, 0);
    // The second partner is an arc, so the adder has to take arcs as well as full circles.
    KxHandle right = kx.kxBlockAddArc(model, 10, 0, 1, 0, 1);
    // Lies within the first circle around the same centre, so the two have no common tangent.
    KxHandle inner = kx.kxBlockAddCircle(model, 0, 0, 0.5, 0);
    // Despite its name this is an ordinary line, used below as a partner that is neither circle
    // nor arc.
    KxHandle tangent = kx.kxBlockAddLine(model, 0, 0, 1, 1);
    // Taken after the four helper entities, so the final count covers the tangent lines alone.
    const size_t before = Walk(model).size();

    KxHandle outer = kx.kxBlockAddLineTan(model, left, right, 0);
    ASSERT_TRUE(outer);
    const Points grips = Grips(outer);
    // Either of the two outer tangents will do, at y = 1 or y = -1; the comparison of both ends
    // below then ties the far end to the same side.
    EXPECT_NEAR(std::abs(grips[0].second), 1, 1e-9);
    EXPECT_NEAR(grips[0].first, 0, 1e-9) << "the start lies on the first circle";
    EXPECT_NEAR(grips[1].first, 10, 1e-9);
    EXPECT_NEAR(grips[1].second, grips[0].second, 1e-9) << "equal circles: the outer tangent is parallel";
    KxHandle crossing = kx.kxBlockAddLineTan(model, left, right, 2);
    ASSERT_TRUE(crossing);
    const Points cross = Grips(crossing);
    // With both radii 1 and the centres 10 apart, the touching points of a crossing tangent have
    // heights of about 0.98 with opposite signs, so their product is near -0.96. An outer tangent
    // would give +1.
    EXPECT_LT(cross[0].second * cross[1].second, 0) << "a crossing tangent changes side";

    EXPECT_EQ(kx.kxBlockAddLineTan(model, left, inner, 0), nullptr) << "one circle inside the other";
    EXPECT_EQ(kx.kxBlockAddLineTan(model, left, right, 4), nullptr);
    EXPECT_EQ(kx.kxBlockAddLineTan(model, left, tangent, 0), nullptr);
    // Just the outer and the crossing tangent were added; the three refusals left no entity.
    EXPECT_EQ(Walk(model).size(), before + 2);
}

TEST_F(HostDrawingSuite, TextsTakeTheActiveStylesDefaultsAndRefuseOverLongStrings)
{
    // The style has to be changed before the texts are made, since the short adders take only a
    // string and a position and get height, angle and mirroring from the active style.
    KxHandle style = kx.kxPropGetHandle(drawing, kxPropDrawingCurrentTextStyle);
    ASSERT_TRUE(style);
    ASSERT_EQ(kx.kxPropPutFloat(style, kxPropTextStyleHeight, 4), 1);
    ASSERT_EQ(kx.kxPropPutFloat(style, kxPropTextStyleDefaultAngle, 0.25), 1);
    ASSERT_EQ(kx.kxPropPutBool(style, kxPropTextStyleUpsideDown, 1), 1);

    KxHandle text = kx.kxBlockAddText(model, u"north", 5, 6);
    KxHandle window = kx.kxBlockAddTextWin(model, u"east", 7, 8);
    ASSERT_TRUE(text && window);
    EXPECT_EQ(StrOf(text, kxPropTextString), u"north");
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropTextX), 5);
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropTextHeight), 4);
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropTextAngle), 0.25);
    EXPECT_EQ(kx.kxPropGetBool(text, kxPropTextUpsideDown), 1) << "upside down as its style";
    EXPECT_EQ(kx.kxPropGetFloat(window, kxPropWinTextY), 8);
    EXPECT_EQ(kx.kxPropGetFloat(window, kxPropWinTextHeight), 4);
    EXPECT_EQ(kx.kxPropGetFloat(window, kxPropWinTextAngle), 0.25);

    // A height or width factor not above 0 leaves the style's.
    KxHandle kept = kx.kxBlockAddText2(model, u"x", 0, 0, 0, -1, 0, 0, 0);
    // The call passes a height of -1 and a width factor of 0, so both a negative value and zero
    // count as not given. The height is the 4 set above; the width factor of 1 is the style's own,
    // which this test does not change.
    EXPECT_EQ(kx.kxPropGetFloat(kept, kxPropTextHeight), 4);
    EXPECT_EQ(kx.kxPropGetFloat(kept, kxPropTextWidthFactor), 1);

    // The two lengths sit on either side of the limit: 2045 characters are accepted and 2046
    // refused, by all four text adders.
    const std::u16string longest(2045, u'a');
    const std::u16string tooLong(2046, u'a');
    EXPECT_TRUE(kx.kxBlockAddText(model, longest.c_str(), 0, 0));
    // Counted after the longest accepted text went in, so that an unchanged count speaks for the
    // four refusals only.
    const size_t count = Walk(model).size();
    EXPECT_EQ(kx.kxBlockAddText(model, tooLong.c_str(), 0, 0), nullptr);
    EXPECT_EQ(kx.kxBlockAddText2(model, tooLong.c_str(), 0, 0, 0, 1, 1, 0, 0), nullptr);
    EXPECT_EQ(kx.kxBlockAddTextWin(model, tooLong.c_str(), 0, 0), nullptr);
    EXPECT_EQ(kx.kxBlockAddTextWin2(model, tooLong.c_str(), 0, 0, 0, 1, 1, 0, 0), nullptr);
    EXPECT_EQ(Walk(model).size(), count) << "nothing is left of a refused text";
}

TEST_F(HostDrawingSuite, MultiLineTextsTakeTheirValuesAndSplinesAreNotMade)
{
    // After the string come the position, the wrap width, the attachment, the angle, the height
    // and the width factor. There is no argument for a slant.
    KxHandle text = kx.kxBlockAddMText(model, u"First line and more", 10, 20, 30, 4, 0.5, 2.5, 0.8);
    ASSERT_TRUE(text);
    EXPECT_EQ(TypeOf(text), kxEntMText);
    EXPECT_EQ(StrOf(text, kxPropMTextString), u"First line and more");
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropMTextX), 10);
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropMTextY), 20);
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropMTextWrapWidth), 30) << "word-wrap width";
    EXPECT_EQ(kx.kxPropGetInt(text, kxPropMTextAlignment), 4) << "attachment";
    EXPECT_NEAR(kx.kxPropGetFloat(text, kxPropMTextAngle), 0.5, 1e-12);
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropMTextHeight), 2.5);
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropMTextWidthFactor), 0.8);
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropMTextOblique), 0) << "upright";

    // What the call does not give comes from the active style: spacings and the backward setting as
    // mirror; the slant stays off. An attribute definition takes the style's mirrorings.
    KxHandle style = kx.kxPropGetHandle(drawing, kxPropDrawingCurrentTextStyle);
    ASSERT_TRUE(style);
    ASSERT_EQ(kx.kxPropPutFloat(style, kxPropTextStyleLineSpacing, 2), 1);
    ASSERT_EQ(kx.kxPropPutFloat(style, kxPropTextStyleCharSpacing, 0.5), 1);
    ASSERT_EQ(kx.kxPropPutBool(style, kxPropTextStyleBackward, 1), 1);
    ASSERT_EQ(kx.kxPropPutFloat(style, kxPropTextStyleOblique, 0.3), 1);
    // Made after the style was changed, unlike the first text. The style's slant of 0.3 must not
    // reach it, while the spacings and the backward setting must.
    KxHandle styled = kx.kxBlockAddMText(model, u"styled", 0, 0, 0, 0, 0, 2.5, 1);
    ASSERT_TRUE(styled);
    EXPECT_EQ(kx.kxPropGetFloat(styled, kxPropMTextLineSpacing), 2) << "line spacing";
    EXPECT_EQ(kx.kxPropGetFloat(styled, kxPropMTextCharSpacing), 0.5) << "character spacing";
    EXPECT_EQ(kx.kxPropGetBool(styled, kxPropMTextMirror), 1) << "mirror";
    EXPECT_EQ(kx.kxPropGetFloat(styled, kxPropMTextOblique), 0) << "upright";
    KxHandle definition = kx.kxBlockAddAttDef(model, 0, u"tag", u"", u"", 0, 0, 0, 2.5, 1, 0, 0);
    ASSERT_TRUE(definition);
    EXPECT_EQ(kx.kxPropGetBool(definition, kxPropAttBackward), 1) << "backward";

    const size_t count = Walk(model).size();
    const std::u16string tooLong(2046, u'a');
    EXPECT_EQ(kx.kxBlockAddMText(model, tooLong.c_str(), 0, 0, 0, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(kx.kxBlockAddMText(drawing, u"x", 0, 0, 0, 0, 0, 1, 1), nullptr) << "not a block";
    // Refused even with a valid block, so a caller has to expect null from this adder.
    EXPECT_EQ(kx.kxBlockAddSpline(model, 4, 1), nullptr);
    EXPECT_EQ(kx.kxBlockAddSpline(nullptr, 0, 0), nullptr);
    EXPECT_EQ(Walk(model).size(), count) << "nothing was added";
}

TEST_F(HostDrawingSuite, ArcTextsTakeTheActiveStyleAndRefuseWhatCouldNotBeReadBack)
{
    KxHandle style = kx.kxPropGetHandle(drawing, kxPropDrawingCurrentTextStyle);
    ASSERT_TRUE(style);
    ASSERT_EQ(kx.kxPropPutFloat(style, kxPropTextStyleHeight, 4), 1);
    // The 7 is the direction, which reads back as 1, and the 0 after it is the height, which
    // therefore comes from the style. The tab in the string is dropped, not turned into a space.
    KxHandle text = kx.kxBlockAddArcText(model, u"Rue\tHaute", 1, 2, 30, kQuarterTurn, 7, 0, 0.5, 2);
    ASSERT_TRUE(text);
    EXPECT_EQ(StrOf(text, kxPropArcTextString), u"RueHaute");
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropArcTextCenterX), 1);
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropArcTextRadius), 30);
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropArcTextAngle), kQuarterTurn);
    EXPECT_EQ(kx.kxPropGetBool(text, kxPropArcTextDirection), 1);
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropArcTextHeight), 4) << "a height not above 0 leaves the style's";
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropArcTextWidthFactor), 0.5);
    EXPECT_EQ(kx.kxPropGetInt(text, kxPropArcTextAlignment), 2);
    // Alignment 2 is right-aligned, so the angle passed in marks where the text stops and has to
    // equal the end angle.
    EXPECT_EQ(kx.kxPropGetFloat(text, kxPropArcTextEndAngle), kQuarterTurn)
        << "right-aligned text ends at its position";

    const size_t count = Walk(model).size();
    // Arc texts have a much shorter limit than the other texts: 509 characters pass and 510 are
    // refused. The count may grow by the accepted one only.
    EXPECT_TRUE(kx.kxBlockAddArcText(model, std::u16string(509, u'a').c_str(), 0, 0, 1, 0, 1, 1, 1, 0));
    EXPECT_EQ(kx.kxBlockAddArcText(model, std::u16string(510, u'a').c_str(), 0, 0, 1, 0, 1, 1, 1, 0), nullptr);
    EXPECT_EQ(Walk(model).size(), count + 1);
}

TEST_F(HostDrawingSuite, ImageReferencesFollowThePixelProportions)
{
    KxHandle image = kx.kxDrwAddImage2(drawing, u"Plan", 200, 100, 24);
    ASSERT_TRUE(image);
    // The height is passed as 0 and so follows from the pixels: a width of 10 for an image of 200
    // by 100 gives 10 * 100 / 200 = 5.
    KxHandle reference = kx.kxBlockAddImageRef(model, image, 3, 4, 10, 0, 1);
    ASSERT_TRUE(reference);
    EXPECT_EQ(kx.kxPropGetFloat(reference, kxPropImageRefX), 3);
    EXPECT_EQ(kx.kxPropGetFloat(reference, kxPropImageRefWidth), 10);
    EXPECT_EQ(kx.kxPropGetFloat(reference, kxPropImageRefHeight), 5);
    EXPECT_EQ(kx.kxPropGetBool(reference, kxPropImageRefBorder), 1);
    EXPECT_EQ(kx.kxPropGetHandle(reference, kxPropImageRefImage), image);
    // With neither size above 0 there is nothing to derive the other from, and the reference is
    // refused.
    EXPECT_EQ(kx.kxBlockAddImageRef(model, image, 0, 0, -1, -1, 0), nullptr);
    EXPECT_EQ(kx.kxBlockAddImageRef(model, model, 0, 0, 10, 10, 0), nullptr) << "not an image record";
}

TEST_F(HostDrawingSuite, RectangleOutlineAndConstructionLineDirection)
{
    // Eight places are needed for a rounded rectangle, which has two vertices at each corner; a
    // plain one fills four.
    double x[8] = {}, y[8] = {}, bulge[8] = {};
    KxHandle plain = kx.kxBlockAddRect2(model, 0, 0, 4, 2, 0, 0);
    ASSERT_EQ(kx.kxRectGetPolyline(plain, x, y, bulge), 4);
    // The outline starts at (0, 0) and first runs up the left side, so it goes clockwise.
    const Points corners{{0, 0}, {0, 2}, {4, 2}, {4, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i], corners[size_t(i)].first, 1e-12) << i;
        EXPECT_NEAR(y[i], corners[size_t(i)].second, 1e-12) << i;
        EXPECT_EQ(bulge[i], 0) << i;
    }
    KxHandle rounded = kx.kxBlockAddRect2(model, 0, 0, 4, 2, 0.5, 0);
    ASSERT_EQ(kx.kxRectGetPolyline(rounded, x, y, bulge), 8);
    EXPECT_NEAR(x[0], 0.5, 1e-12);
    EXPECT_NEAR(y[0], 0, 1e-12);
    EXPECT_NEAR(x[1], 0, 1e-12);
    EXPECT_NEAR(y[1], 0.5, 1e-12);
    // Even vertices start a corner arc and odd ones a straight side. A bulge is the tangent of a
    // quarter of the arc's angle: for 90 degrees tan(22.5°) = 0.41421356, negative because the
    // outline runs clockwise.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(bulge[i], i % 2 == 0 ? -0.41421356 : 0, 1e-8) << i;

    KxHandle xline = kx.kxBlockAddXline(model, 0, 0, 0, 0);
    EXPECT_EQ(kx.kxXlinePutDir(xline, 0, -2), 1);
    // Only the direction of (0, -2) counts, not its length. Straight down reads as three quarter
    // turns, not as minus one.
    EXPECT_NEAR(kx.kxPropGetFloat(xline, kxPropXlineAngle), 3 * kQuarterTurn, 1e-12);
    EXPECT_EQ(kx.kxXlinePutDir(plain, 1, 0), 0) << "a rectangle is no construction line";
    EXPECT_EQ(kx.kxRectGetPolyline(xline, x, y, bulge), 0) << "a construction line is no rectangle";
}

// The crossing call keeps its points inside the library and returns their number; they are then
// fetched by index until the getter returns 0.
TEST_F(HostDrawingSuite, CrossingsOfTwoEntitiesAreReadByIndex)
{
    KxHandle disc = kx.kxBlockAddCircle(model, 0, 0, 5, 0);
    KxHandle chord = kx.kxBlockAddLine(model, -10, 3, 10, 3);
    KxHandle far = kx.kxBlockAddLine(model, 20, 20, 30, 20);
    // The line at height 3 cuts the circle of radius 5 at x = ±sqrt(25 - 9) = ±4.
    ASSERT_EQ(kx.kxIntersection(chord, disc), 2);
    // Starting at 9 makes it visible that the call that ends the loop writes zeros.
    double x = 9, y = 9;
    Points crossings;
    for (int i = 0; kx.kxInterGetPoint(i, &x, &y); ++i)
        crossings.emplace_back(x, y);
    ASSERT_EQ(crossings.size(), 2u);
    for (const auto& [cx, cy] : crossings) {
        // The order of the two points is left open, hence the absolute value; the inequality below
        // makes sure that they are not the same point.
        EXPECT_NEAR(std::abs(cx), 4, 1e-9);
        EXPECT_NEAR(cy, 3, 1e-9);
    }
    EXPECT_NE(crossings[0].first, crossings[1].first);
    EXPECT_EQ(std::make_pair(x, y), (std::pair<double, double>{0, 0})) << "past the count: zeros";
    EXPECT_EQ(kx.kxInterGetPoint(-1, &x, &y), 0);

    EXPECT_EQ(kx.kxIntersection(far, disc), 0);
    // A crossing without points replaces the earlier result, so the two points from before can no
    // longer be read.
    EXPECT_EQ(kx.kxInterGetPoint(0, &x, &y), 0);
    EXPECT_EQ(kx.kxIntersection(chord, model), 0) << "a block is no entity";
}

} // namespace

namespace {

using namespace host_drawing;

// The engine's folder holds no ECW decoder: the reader stays unbound, without a message, and no ECW
// image can be added.
TEST_F(HostDrawingSuite, WithoutTheEcwReaderNoEcwImageIsAdded)
{
    const std::string path = PathOf("picture.ecw");
    // The file is really written and closed first, so a null result cannot come from a missing
    // path.
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("ECWTEST 10 10 0 0 1 -1 3 -1 WGS84 GEODETIC\n", file);
    std::fclose(file);
    const std::u16string widePath(path.begin(), path.end());
    EXPECT_EQ(kx.kxBlockAddEcw(model, widePath.c_str()), nullptr);
    EXPECT_EQ(kx.kxBlockAddEcw(drawing, widePath.c_str()), nullptr);
    EXPECT_EQ(kx.kxBlockAddEcw(model, nullptr), nullptr);
    EXPECT_TRUE(Walk(model).empty());
}

} // namespace
