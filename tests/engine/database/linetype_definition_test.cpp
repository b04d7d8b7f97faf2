/*
 * Checks how the text of a linetype definition is turned into a fixed set of element slots.
 * Numbers separated by commas become lengths: positive for a dash, negative for a space, zero for
 * a dot. A bracket describes a text or a shape and is attached to the element before it. The tests
 * go from plain lengths through brackets to odd and refused input, where a failed parse must leave
 * the caller's elements untouched.
 */
#include "database/linetype_definition.h"
#include "foundation/ge_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using kx::KxLinetypeContent;
using kx::KxLinetypeElements;
using kx::ParseLinetypeDefinition;

namespace {

// A failed parse is reported as a test failure but does not stop the test; the caller then gets
// the elements in their initial state.
KxLinetypeElements Parse(std::u16string_view definition)
{
    KxLinetypeElements elements;
    EXPECT_TRUE(ParseLinetypeDefinition(definition, elements)) << std::string(definition.begin(), definition.end());
    return elements;
}

using kx::kRadiansPerDegree;

} // namespace

TEST(LinetypeDefinition, SimpleLengthsGiveDashesSpacesAndDots)
{
    // The total adds up the lengths without their signs and the dash length only the positive
    // ones: .5,-.25,.5,-.25,0,-.25 gives 1.75 and 1.0.
    struct Case {
        std::u16string_view definition;
        std::vector<double> lengths;
        double total;
        double dash;
    } cases[] = {
        {u"1.0,-0.5", {1.0, -0.5}, 1.5, 1.0},
        {u"A,.5,-.25,.5,-.25,0,-.25", {0.5, -0.25, 0.5, -0.25, 0, -0.25}, 1.75, 1.0},
        {u" .5, -.25,,,.1", {0.5, -0.25, 0.1}, 0.85, 0.6}, // blanks and empty pieces
        {u"a,2", {0, 2}, 2, 2},                            // only an upper-case A is the alignment
        {u"3mm,garbage,-1e1", {3, 0, -10}, 13, 3},         // text after a number, no number at all
        {u"1.5", {1.5}, 1.5, 1.5},
    };
    for (const Case& c : cases) {
        KxLinetypeElements elements = Parse(c.definition);
        // Has to stop the test on a mismatch, since the loop below uses the parsed count to index
        // the expected lengths.
        ASSERT_EQ(elements.count, int(c.lengths.size())) << std::string(c.definition.begin(), c.definition.end());
        for (int i = 0; i < elements.count; ++i) {
            EXPECT_DOUBLE_EQ(elements.slots[i].length, c.lengths[i]);
            EXPECT_FALSE(elements.slots[i].HasContent());
        }
        EXPECT_DOUBLE_EQ(elements.TotalLength(), c.total);
        EXPECT_DOUBLE_EQ(elements.DashLength(), c.dash);
    }
}

TEST(LinetypeDefinition, TextElementRidesOnThePrecedingSpace)
{
    KxLinetypeElements e = Parse(u"A,.5,-.25,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25");
    // Three numbers give three slots; the bracket adds none, and the commas inside it do not
    // separate elements.
    ASSERT_EQ(e.count, 3);
    EXPECT_DOUBLE_EQ(e.slots[0].length, 0.5);
    EXPECT_FALSE(e.slots[0].HasContent());
    const auto& gas = e.slots[1];
    EXPECT_DOUBLE_EQ(gas.length, -0.25);
    EXPECT_EQ(gas.content, KxLinetypeContent::Text);
    EXPECT_EQ(gas.text, u"GAS");
    EXPECT_EQ(gas.source, u"STANDARD");
    EXPECT_DOUBLE_EQ(gas.scale, 0.1);
    EXPECT_DOUBLE_EQ(gas.rotation, 0.0);
    EXPECT_FALSE(gas.absoluteRotation);
    EXPECT_DOUBLE_EQ(gas.xOffset, -0.1);
    EXPECT_DOUBLE_EQ(gas.yOffset, -0.05);
    EXPECT_DOUBLE_EQ(e.slots[2].length, -0.25);
    EXPECT_FALSE(e.slots[2].HasContent());
}

TEST(LinetypeDefinition, ShapeElementsByCodeOrNameWithRotations)
{
    KxLinetypeElements e = Parse(u"A,.15,[131,ltshapes.shx,s=.25,r=90],.15,[TRACK1,ltshapes.shx,A=45,Q=7],.15");
    ASSERT_EQ(e.count, 3);
    // A number in the first field is a shape code, anything else a shape name with code 0. Option
    // letters may be lower case. R and A both give degrees, stored as radians, but A also marks
    // the angle as absolute.
    EXPECT_EQ(e.slots[0].content, KxLinetypeContent::Shape);
    EXPECT_EQ(e.slots[0].shapeCode, 131);
    EXPECT_TRUE(e.slots[0].shapeName.empty());
    EXPECT_EQ(e.slots[0].source, u"ltshapes.shx");
    EXPECT_DOUBLE_EQ(e.slots[0].scale, 0.25);
    EXPECT_NEAR(e.slots[0].rotation, 90 * kRadiansPerDegree, 1e-12);
    EXPECT_FALSE(e.slots[0].absoluteRotation);

    EXPECT_EQ(e.slots[1].shapeName, u"TRACK1");
    EXPECT_EQ(e.slots[1].shapeCode, 0);
    EXPECT_NEAR(e.slots[1].rotation, 45 * kRadiansPerDegree, 1e-12);
    EXPECT_TRUE(e.slots[1].absoluteRotation);
    EXPECT_DOUBLE_EQ(e.slots[1].scale, 1.0); // unknown letters are ignored, the scale keeps its default
}

TEST(LinetypeDefinition, TwoBracketsInARowGetACarrierElement)
{
    KxLinetypeElements e = Parse(u"10,[M1,ltshapes.shx,S=2],[M2,ltshapes.shx,S=2],-5");
    // M1 takes the slot of the 10. That slot is then occupied, so M2 gets a new one with a tiny
    // negative length, a space too short to matter, before the -5 follows.
    ASSERT_EQ(e.count, 3);
    EXPECT_EQ(e.slots[0].shapeName, u"M1");
    EXPECT_DOUBLE_EQ(e.slots[1].length, -0.00000001);
    EXPECT_EQ(e.slots[1].shapeName, u"M2");
    EXPECT_DOUBLE_EQ(e.slots[2].length, -5);
}

TEST(LinetypeDefinition, BracketEdgeCases)
{
    // A first piece ending in "]" does not close the bracket: the bracket runs on and swallows ",2".
    KxLinetypeElements e = Parse(u"1,[X],2]");
    ASSERT_EQ(e.count, 1);
    // The bracket holds "X],2", which splits at the comma into the name "X]" and the source "2".
    EXPECT_EQ(e.slots[0].shapeName, u"X]");
    EXPECT_EQ(e.slots[0].source, u"2");

    // A bracket text of two characters or less is dropped; an unclosed bracket is lost.
    e = Parse(u"1,[,X],-1,[\"T\",S");
    // The two plain numbers 1 and -1 remain; both brackets are gone without failing the parse.
    ASSERT_EQ(e.count, 2);
    EXPECT_FALSE(e.slots[0].HasContent());
    EXPECT_FALSE(e.slots[1].HasContent());

    // A quote that does not close leaves the element without content; the options still apply.
    e = Parse(u"1,[\"GAS,STANDARD,S=3]");
    ASSERT_EQ(e.count, 1);
    EXPECT_FALSE(e.slots[0].HasContent());
    EXPECT_DOUBLE_EQ(e.slots[0].scale, 3);

    // Texts are cut to 15 characters and source names to 31.
    e = Parse(u"1,[\"ABCDEFGHIJKLMNOPQ\",A23456789012345678901234567890123456789]");
    // Of the 17 letters A to Q, the 15 up to O remain.
    EXPECT_EQ(e.slots[0].text, u"ABCDEFGHIJKLMNO");
    EXPECT_EQ(e.slots[0].source.size(), 31u);
}

TEST(LinetypeDefinition, RefusedDefinitionsLeaveTheElementsAlone)
{
    // The same object is passed to each refused parse below, so its two elements show whether a
    // failure wrote anything.
    KxLinetypeElements elements = Parse(u"1,-1");
    // One number and fifteen more make 16 elements, one above the limit of 15.
    std::u16string sixteen = u"1";
    for (int i = 1; i < 16; ++i)
        sixteen += u",-1";
    // Cutting off the last three characters, ",-1", leaves 15 elements. The first bracket rides on
    // the fifteenth, but the second needs a carrier, which would be the sixteenth.
    std::u16string fifteenAndCarrier = sixteen.substr(0, sixteen.size() - 3) + u",[A,B],[C,D]";
    // The first four have no element at all: nothing, commas only, the alignment letter alone, and
    // a bracket with no length before it to carry it.
    for (std::u16string_view refused : {std::u16string_view(u""), std::u16string_view(u",,,"),
                                        std::u16string_view(u"A"), std::u16string_view(u"[TRACK1,ltshapes.shx]"),
                                        std::u16string_view(sixteen), std::u16string_view(fifteenAndCarrier)}) {
        EXPECT_FALSE(ParseLinetypeDefinition(refused, elements)) << std::string(refused.begin(), refused.end());
        ASSERT_EQ(elements.count, 2);
        EXPECT_DOUBLE_EQ(elements.slots[1].length, -1);
    }
    // Exactly 15 elements still fit.
    EXPECT_TRUE(ParseLinetypeDefinition(sixteen.substr(0, sixteen.size() - 3), elements));
    EXPECT_EQ(elements.count, 15);
}
