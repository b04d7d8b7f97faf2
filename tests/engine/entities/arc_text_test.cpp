// The arc text entity: its setters, grips, transforms and record.
#include "entities/arc_text.h"

#include "database/drawing.h"
#include "database/grip.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"

#include "entity_test_support.h"

#include <functional>
#include <string>

namespace {

using kx::KxDbArcText;

// Adds a maker for arc texts to the shared entity fixture, which supplies the drawing, the block
// and the record of fired events.
class ArcTextTest : public EntityTest {
protected:
    // Gives the text the drawing's active style, which the tests of by-style height and width
    // need, and then empties the event record so that a test sees just what its own calls fire.
    KxDbArcText* MakeArcText()
    {
        KxDbArcText* text = kx::NewArcText(*block);
        text->SetTextStyle(static_cast<kx::KxDbTextStyle*>(drawing->TextStyles().Active()));
        FiredEvents().clear();
        return text;
    }
};

// Takes the text straight from NewArcText, without the helper, so that the values come from
// creation alone. Creating by type code has to give the same class.
TEST_F(ArcTextTest, NewArcTextHasTheClassDefaults)
{
    KxDbArcText* text = kx::NewArcText(*block);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TypeCode(), kx::kEntArcText);
    EXPECT_EQ(text->TypeName(), u"Arc Text");
    EXPECT_EQ(text->radius, 1);
    EXPECT_EQ(text->direction, 1);
    EXPECT_EQ(text->height, 1);
    EXPECT_EQ(text->widthFactor, 1);
    EXPECT_EQ(text->Text(), u"");
    EXPECT_NE(dynamic_cast<KxDbArcText*>(kx::CreateEntityForCode(*block, kx::kEntArcText)), nullptr);
}

// Each setter is tried with values it must refuse and with one it must take. Zero is special for
// height and width factor: it lies outside the ordinary range but is accepted, because it means
// that the style decides.
TEST_F(ArcTextTest, SettersRefuseValuesOutsideTheirRanges)
{
    KxDbArcText* text = MakeArcText();
    struct Case {
        const char* what;
        std::function<bool()> set;
        // Serves both as the setter's expected return value and as the choice between two fired
        // events and none.
        bool taken;
    };
    // The order matters, since the checks after the loop read the values last taken: height and
    // width factor have to end at 0 for the by-style checks. The capitals in STANDARD show that
    // style names are matched without regard to case.
    const Case cases[] = {
        {"radius 1e-6", [&] { return text->SetRadius(1e-6); }, false},
        {"radius 2", [&] { return text->SetRadius(2); }, true},
        {"alignment 3", [&] { return text->SetAlignment(3); }, false},
        {"alignment 2", [&] { return text->SetAlignment(2); }, true},
        {"height -1", [&] { return text->SetHeight(-1); }, false},
        {"height 0", [&] { return text->SetHeight(0); }, true},
        {"width 0.04", [&] { return text->SetWidthFactor(0.04); }, false},
        {"width 20.5", [&] { return text->SetWidthFactor(20.5); }, false},
        {"width 0", [&] { return text->SetWidthFactor(0); }, true},
        {"spacing 10.5", [&] { return text->SetCharSpace(10.5); }, false},
        {"spacing -0.1", [&] { return text->SetCharSpace(-0.1); }, false},
        {"spacing 10", [&] { return text->SetCharSpace(10); }, true},
        {"style none", [&] { return text->SetStyleByName(u"none"); }, false},
        {"style STANDARD", [&] { return text->SetStyleByName(u"STANDARD"); }, true},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the count belongs to one setter call. A refused value
        // must leave no event behind, or listeners would see a change that did not happen.
        FiredEvents().clear();
        EXPECT_EQ(c.set(), c.taken) << c.what;
        EXPECT_EQ(FiredEvents().size(), c.taken ? 2u : 0u) << c.what;
    }
    EXPECT_EQ(text->radius, 2);
    EXPECT_EQ(text->alignment, 2);
    EXPECT_EQ(text->charSpace, 10);
    // By style: the style's height and width factor are drawn.
    EXPECT_EQ(text->EffectiveHeight(), text->Style()->Height());
    EXPECT_EQ(text->EffectiveWidthFactor(), text->Style()->WidthFactor());

    // Angles are brought into one positive turn: -90 degrees is stored as 270.
    text->SetAngle(-kx::kHalfPi);
    EXPECT_DOUBLE_EQ(text->angle, 3 * kx::kHalfPi);
}

TEST_F(ArcTextTest, TextsDropControlCharactersAndMustReadBack)
{
    KxDbArcText* text = MakeArcText();
    // Tab, carriage return and line feed go, so six characters become three, and the text is still
    // accepted.
    EXPECT_TRUE(text->SetText(u"a\tb\r\nc"));
    EXPECT_EQ(text->Text(), u"abc");
    EXPECT_EQ(FiredEvents(), SetterEvents(text, kxPropArcTextString));
    // The reader takes at most 509 characters: a longer text is refused and the old one stays.
    EXPECT_FALSE(text->SetText(std::u16string(510, u'x')));
    EXPECT_EQ(text->Text(), u"abc");
    // GCC 12 at -O2 wrongly sees copies out of bounds in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    EXPECT_TRUE(text->SetText(std::u16string(509, u'x') + u"\t"));
#pragma GCC diagnostic pop
    // The input had 510 characters including the tab, so the limit applies after control
    // characters are dropped.
    EXPECT_EQ(text->Text().size(), 509u);
}

// The steps build on each other, so each expected value starts from what the step before left.
TEST_F(ArcTextTest, GripsAndTransforms)
{
    KxDbArcText* text = MakeArcText();
    text->center.Set(1, 1);
    text->radius = 2;
    text->angle = 0;
    kx::KxGrip grip;
    ASSERT_TRUE(text->GetGrip(2, grip));
    EXPECT_EQ(grip.gripKind, kx::kGripHandle);
    // The angle grip sits on the circle at the position angle, here (1 + 2, 1), and its base point
    // is the centre.
    EXPECT_POINT_NEAR(grip.point, 3, 1, 1e-12);
    EXPECT_POINT_NEAR(grip.basePoint, 1, 1, 1e-12);
    EXPECT_FALSE(text->GetGrip(3, grip));
    // The radius grip takes the distance from the centre to the new point: from (1, 1) to (1, 5)
    // is 4.
    ASSERT_TRUE(text->MoveGrip(1, {1, 5}, 0, true));
    EXPECT_EQ(text->radius, 4);
    // This grip follows the angle argument. The point (0, 0) would give another direction from the
    // centre and has no effect.
    ASSERT_TRUE(text->MoveGrip(2, {0, 0}, kx::kHalfPi, true));
    EXPECT_EQ(text->angle, kx::kHalfPi);
    ASSERT_TRUE(text->MoveGrip(0, {0, 0}, 0, true));
    EXPECT_POINT_NEAR(text->center, 0, 0, 0);

    // Scaling by (2, 3) doubles the radius and makes the height three times the drawn one.
    text->height = 0;
    // Read before scaling, because height is 0 here. Scaling has to turn the style's height into a
    // height of the text's own, as a factor on 0 would change nothing.
    const double styleHeight = text->EffectiveHeight();
    text->Scale(nullptr, 2, 3);
    EXPECT_EQ(text->radius, 8);
    EXPECT_EQ(text->height, 3 * styleHeight);

    // Mirroring about the x axis turns the anchor from above the centre to below it.
    text->Mirror(kx::CGeLine({-1, 0}, {1, 0}));
    EXPECT_NEAR(text->angle, 3 * kx::kHalfPi, 1e-12);
    // 270 + 90 degrees is a full turn, which has to come back as 0 and not as 360.
    text->Rotate(nullptr, kx::kHalfPi);
    EXPECT_NEAR(text->angle, 0, 1e-12);
}

// Runs the same round trip once for each stream form given in the instantiation below.
class ArcTextRecordTest : public ArcTextTest, public testing::WithParamInterface<StreamForm> {};

// Radius, direction, height and width factor differ from the class defaults checked above, so a
// field the reader passed over would show. The numbers must come back exactly, in the text form
// too.
TEST_P(ArcTextRecordTest, TheRecordRoundTripsInEveryForm)
{
    KxDbArcText* text = MakeArcText();
    text->center.Set(3, 4);
    text->radius = 5;
    text->angle = 1.25;
    text->direction = 0;
    text->height = 0.5;
    text->widthFactor = 0.8;
    text->charSpace = 0.2;
    text->alignment = 1;
    text->SetText(u"Rue de l'\u00c9glise");
    auto* copy = dynamic_cast<KxDbArcText*>(RoundTrip(*text, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT_NEAR(copy->center, 3, 4, 0);
    EXPECT_EQ(copy->radius, 5);
    EXPECT_EQ(copy->angle, 1.25);
    EXPECT_EQ(copy->direction, 0);
    EXPECT_EQ(copy->height, 0.5);
    EXPECT_EQ(copy->widthFactor, 0.8);
    EXPECT_EQ(copy->charSpace, 0.2);
    EXPECT_EQ(copy->alignment, 1);
    EXPECT_EQ(copy->Text(), u"Rue de l'\u00c9glise");
    // The copy lives in the other drawing, so its style has to be that drawing's object and not
    // the one the source points to.
    EXPECT_EQ(copy->Style(), other->TextStyles().FindByName(u"Standard"));
}

INSTANTIATE_TEST_SUITE_P(Forms, ArcTextRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

// Feeds hand-written records to the reader, which allows old layouts and broken references that
// the current writer would not produce.
class ArcTextReadTest : public ArcTextTest {
protected:
    // The callback writes the arc text's own fields in record order, and answer receives the
    // reader's verdict. The cast relies on the type code passed here.
    KxDbArcText* ReadRecord(int version, const std::function<void(kx::CVyStream&)>& fields, bool& answer)
    {
        return static_cast<KxDbArcText*>(ReadKindRecord(kx::kEntArcText, version, fields, answer));
    }

    // Records are read into the other drawing, so a style reference has to carry the id used
    // there.
    int64_t OtherStandardId() { return int64_t(OtherBlock()->Drawing()->TextStyles().FindByName(u"Standard")->id); }
};

// The layout of version 40 differs from the later one in the test below: it has three extra
// leading reals and an elevation, and its style id takes 4 bytes instead of 8. The elevation, 7.5,
// ends up as the entity's Z.
TEST_F(ArcTextReadTest, AnOldRecordHandsItsElevationToTheEntity)
{
    const int64_t style = OtherStandardId();
    bool answer = false;
    KxDbArcText* read = ReadRecord(
        40,
        [&](kx::CVyStream& s) {
            for (double v : {9.0, 9.0, 9.0, 1.0, 2.0, 7.5, 3.0, 0.5})
                s.WriteFloat8(v); // three dropped reals, centre, elevation, radius, angle
            // Any direction other than 0 counts as clockwise, so 5 is read as 1.
            s.WriteInt1(5);
            s.WriteInt4(int32_t(style));
            s.WriteInt4(0);
            s.WriteFloat8(2);
            s.WriteFloat8(1);
            s.WriteFloat8(0);
            // Alignment is read as a signed byte, so 0xFF becomes -1.
            s.WriteInt1(0xFF);
            s.WriteText(u"Nord");
        },
        answer);
    EXPECT_TRUE(answer);
    EXPECT_POINT_NEAR(read->center, 1, 2, 0);
    EXPECT_EQ(read->Z(), 7.5);
    EXPECT_EQ(read->radius, 3);
    EXPECT_EQ(read->angle, 0.5);
    EXPECT_EQ(read->direction, 1);
    EXPECT_EQ(read->alignment, -1);
    EXPECT_EQ(read->Text(), u"Nord");
}

TEST_F(ArcTextReadTest, AnUnknownStyleFailsTheRecord)
{
    // Starts as true, so that the false below has to come from the reader.
    bool answer = true;
    ReadRecord(
        63,
        [](kx::CVyStream& s) {
            for (double v : {1.0, 2.0, 3.0, 0.5})
                s.WriteFloat8(v);
            s.WriteInt1(1);
            // An id that no style of the other drawing is expected to have.
            s.WriteInt8(987654);
        },
        answer);
    EXPECT_FALSE(answer);
}

// Goes through a whole file instead of a single record, and checks that the style reference leads
// to the loaded drawing's own style.
TEST_F(ArcTextTest, ADrawingFileHoldingAnArcTextLoads)
{
    KxDbArcText* text = MakeArcText();
    text->SetText(u"Chemin");
    const std::u16string path = scratch.WidePath("arctext.kxd");
    ASSERT_TRUE(drawing->SaveFile(path, nullptr, 0, nullptr));
    kx::KxDbDrawing back;
    ASSERT_TRUE(back.LoadFile(path, nullptr));
    const auto* read = dynamic_cast<const KxDbArcText*>(back.ModelSpace()->FirstEntity());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Text(), u"Chemin");
    EXPECT_EQ(read->Style(), back.TextStyles().FindByName(u"Standard"));
}

} // namespace
