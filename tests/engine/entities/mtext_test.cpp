// The multi-line text entity: setters, record, grips and frame, transforms, display, explode and
// property rows.
#include "entities/mtext.h"

#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_char.h"
#include "display/disp_line.h"
#include "display/disp_shape.h"
#include "display/display_group.h"
#include "display/display_list.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "entities/polyline.h"
#include "foundation/font.h"
#include "foundation/ge_line.h"
#include "foundation/property_cells.h"

#include "text_test_support.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace mtext_test {

namespace {

using namespace kx;

constexpr double kPi = std::numbers::pi;

class MTextTest : public TextFontTest {
protected:
    // Gives back a text that is already laid out, since the geometry is updated once string and
    // height are both in. A height of 0 is accepted and leaves the height to the style.
    KxDbMText* MakeText(std::u16string_view string, double height = 2)
    {
        KxDbMText* text = NewMText(*block);
        EXPECT_TRUE(text->SetText(string));
        EXPECT_TRUE(text->SetHeight(height));
        text->UpdateGeometry();
        return text;
    }
    // The objects the text puts on the display in the mode.
    std::vector<const CDispObj*> Display(KxDbMText& text, int mode)
    {
        KxViewState& view = drawing->Views().FirstView()->State();
        CDispList* list = DisplayListOf(view);
        EXPECT_NE(list, nullptr);
        // The list is emptied and given one group for the text before the build, so the first
        // group read below is the text's own. The display built earlier for the view is lost.
        list->Clear();
        list->AddGroup(&text);
        text.BuildDisplay(view, nullptr, mode);
        std::vector<const CDispObj*> objects;
        // The pointers lead to objects held by the list, not to copies. The next call clears that
        // list, so a caller must finish with one result before asking for another.
        for (const CDispObj* o = list->FirstGroup()->FirstObject(); o; o = CDispGroup::NextObject(o))
            objects.push_back(o);
        return objects;
    }
};

TEST_F(MTextTest, SettersTakeOrRefuseTheirValues)
{
    KxDbMText* text = MakeText(u"A");
    // The setters run in order on one text, so what an accepted one stores is still there for the
    // next. Pairs of rows straddle the limits: a line spacing of 0.25 is taken and 0.2 refused, 4
    // taken and 4.5 refused. A width factor of 0 is taken although 0.04 is refused, because 0
    // means the style's own factor.
    const struct {
        const char* name;
        std::function<bool()> set;
        bool taken;
    } cases[] = {
        {"alignment 8", [&] { return text->SetAlignment(8); }, true},
        {"alignment 9", [&] { return text->SetAlignment(9); }, false},
        {"alignment 11", [&] { return text->SetAlignment(11); }, false},
        {"wrap 0", [&] { return text->SetWrapWidth(0); }, true},
        {"wrap -1", [&] { return text->SetWrapWidth(-1); }, false},
        {"height 0", [&] { return text->SetHeight(0); }, true},
        {"height -1", [&] { return text->SetHeight(-1); }, false},
        {"width 0", [&] { return text->SetWidthFactor(0); }, true},
        {"width 0.04", [&] { return text->SetWidthFactor(0.04); }, false},
        {"width 20", [&] { return text->SetWidthFactor(20); }, true},
        {"oblique -1.2", [&] { return text->SetOblique(-1.2); }, true},
        {"oblique 1.3", [&] { return text->SetOblique(1.3); }, false},
        {"spacing 0.25", [&] { return text->SetLineSpacing(0.25); }, true},
        {"spacing 4", [&] { return text->SetLineSpacing(4); }, true},
        {"spacing 0.2", [&] { return text->SetLineSpacing(0.2); }, false},
        {"spacing 4.5", [&] { return text->SetLineSpacing(4.5); }, false},
        {"char spacing 3", [&] { return text->SetCharSpacing(3); }, true},
        {"char spacing -0.1", [&] { return text->SetCharSpacing(-0.1); }, false},
        {"string of 2045", [&] { return text->SetText(std::u16string(2045, u'x')); }, true},
        {"string of 2046", [&] { return text->SetText(std::u16string(2046, u'x')); }, false},
        {"style by name", [&] { return text->SetStyleByName(u"standard"); }, true},
        {"missing style", [&] { return text->SetStyleByName(u"nowhere"); }, false},
        {"missing serial", [&] { return text->SetStyleBySerial(9999); }, false},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that events of an earlier accepted value are not taken for
        // those of a refused one.
        FiredEvents().clear();
        EXPECT_EQ(c.set(), c.taken) << c.name;
        EXPECT_EQ(FiredEvents().empty(), !c.taken) << c.name; // a refused value fires nothing
    }
    // The refused string of 2046 characters came after the accepted one of 2045, so this length
    // shows that a refusal leaves the old value in place. The alignment below shows the same: 9
    // and 11 were refused after 8.
    EXPECT_EQ(text->Text().size(), 2045u);
    EXPECT_EQ(text->text.attachment, 8);
    // The angle is brought into the positive turn: -pi/2 is stored as 3pi/2. The setter also
    // renews the stored cosine and sine, which must agree with the rotation.
    text->SetAngle(-kPi / 2);
    EXPECT_NEAR(text->text.rotation, 3 * kPi / 2, 1e-12);
    EXPECT_NEAR(text->cosine, 0, 1e-12);
    EXPECT_NEAR(text->sine, -1, 1e-12);
}

TEST_F(MTextTest, OnlyContentAndSizeChangesAskForANewLayout)
{
    KxDbMText* text = MakeText(u"AB");
    // The changes run one after another on the same text. The position row leaves x at 2 and the x
    // row sets 2 again, yet events are still expected: the setter announces even a value that
    // changes nothing.
    const struct {
        const char* name;
        std::function<void()> change;
        bool relayout;
        std::vector<FiredEvent> events;
    } cases[] = {
        {"move",
         [&] {
             text->Move({1, 1});
         },
         false, ModifiedOnly()},
        {"rotate", [&] { text->Rotate(nullptr, 1); }, false, ModifiedOnly()},
        {"position",
         [&] {
             text->SetPosition({2, 2});
         },
         false, SetterEvents(text, kPropMTextPosition)},
        {"x", [&] { text->SetPositionX(2); }, false, SetterEvents(text, kxPropMTextX)},
        {"angle", [&] { text->SetAngle(1); }, false, SetterEvents(text, kxPropMTextAngle)},
        {"height", [&] { text->SetHeight(3); }, true, SetterEvents(text, kxPropMTextHeight)},
        {"string", [&] { text->SetText(u"C"); }, true, SetterEvents(text, kxPropMTextString)},
        {"wrap", [&] { text->SetWrapWidth(5); }, true, SetterEvents(text, kxPropMTextWrapWidth)},
        {"scale", [&] { text->Scale(nullptr, 2, 2); }, true, ModifiedOnly()},
    };
    for (const auto& c : cases) {
        // The flag is cleared before each change, since an earlier row may have raised it and it
        // would then hide a change that asks for no layout.
        text->SetFlagBits(kEntFlagRefresh, false);
        FiredEvents().clear();
        c.change();
        // Both directions are checked: a missing flag would leave a stale layout, and a needless
        // one would cost a new layout for a mere move or turn.
        EXPECT_EQ(text->HasFlag(kEntFlagRefresh), c.relayout) << c.name;
        EXPECT_EQ(FiredEvents(), c.events) << c.name;
    }
}

TEST_F(MTextTest, ScaleTakesTheWrapWidthAndTheHeight)
{
    // The style gets its height before the text is made with height 0, so the scale has a style
    // height of 4 to start from.
    style->SetHeight(4);
    KxDbMText* text = MakeText(u"A", 0);
    text->SetWrapWidth(10);
    text->SetPosition({1, 1});
    // With a null base the origin stays fixed, so (1, 1) goes to (2, 3). The wrap width takes the
    // horizontal factor, 10 * 2 = 20, and the height the vertical one, 4 * 3 = 12, which is then
    // stored in the text itself.
    text->Scale(nullptr, 2, 3);
    EXPECT_POINT_NEAR(text->position, 2, 3, 0);
    EXPECT_EQ(text->text.wrapWidth, 20);
    EXPECT_EQ(text->text.height, 12); // the style's height when by style
}

// Adds the stream form as a parameter to the text fixture, so that one test body runs for each
// form listed in the instantiation below.
class MTextRecordTest : public MTextTest, public ::testing::WithParamInterface<StreamForm> {};

TEST_P(MTextRecordTest, EveryFieldSurvivesTheRecord)
{
    KxDbMText* text = MakeText(u"{\\H2x;Échelle} côté\\P12,5 m²", 2.5);
    // The numbers set here differ from one another, so two fields swapped between writing and
    // reading would show in the comparisons.
    text->SetPosition({3, 4});
    text->SetAngle(0.5);
    text->SetAlignment(5);
    text->SetMirror(true);
    text->SetWrapWidth(30);
    text->SetLineSpacing(1.5);
    text->SetCharSpacing(0.25);
    text->SetWidthFactor(0.8);
    text->SetOblique(0.2);
    text->SetZ(7);
    // The record is read into the other drawing. The cast gives null if reading made no text or
    // another kind of entity, hence the check before the copy is used.
    auto* copy = dynamic_cast<KxDbMText*>(RoundTrip(*text, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Text(), text->Text());
    ASSERT_NE(copy->text.style, nullptr);
    // The style must be the one of the drawing that was read into. A pointer kept to the source
    // drawing's style would tie the two drawings together.
    EXPECT_EQ(copy->text.style->Drawing(), other.get());
    EXPECT_POINT_NEAR(copy->position, 3, 4, 0);
    EXPECT_EQ(copy->text.height, 2.5);
    EXPECT_EQ(copy->text.rotation, 0.5);
    // The comparison is exact, so the cosine must match the one computed from the rotation,
    // without rounding loss on the way.
    EXPECT_EQ(copy->cosine, std::cos(0.5));
    EXPECT_EQ(copy->text.attachment, 5);
    EXPECT_EQ(copy->text.mirror, 1);
    EXPECT_EQ(copy->text.wrapWidth, 30);
    EXPECT_EQ(copy->text.lineSpacing, 1.5);
    EXPECT_EQ(copy->text.charSpacing, 0.25);
    EXPECT_EQ(copy->text.widthFactor, 0.8);
    EXPECT_EQ(copy->text.oblique, 0.2);
    EXPECT_EQ(copy->Z(), 7);
    EXPECT_TRUE(copy->HasFlag(kEntFlagRefresh)); // laid out at the next regeneration
}

INSTANTIATE_TEST_SUITE_P(Forms, MTextRecordTest,
                         ::testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(MTextTest, OlderRecordsAndAMissingStyle)
{
    // The id is taken from the drawing that reads the record, because that is where it must be
    // found again.
    const uint64_t styleId = OtherBlock()->Drawing()->TextStyles().Active()->id;
    // The versions stand on both sides of each change in the layout: 40 still has three extra
    // fields, 53 is the last here with its own elevation, and 55 is the first with width factor
    // and oblique. The final row names a style that does not exist, which makes the reading answer
    // false.
    const struct {
        int version;
        uint64_t style;
        bool read;
        double widthFactor, oblique, z;
    } cases[] = {
        {40, styleId, true, 1, 0, 6},                                   // three old fields, the old elevation
        {53, styleId, true, 1, 0, 6},     {54, styleId, true, 1, 0, 4}, // no width factor or oblique yet
        {55, styleId, true, 0.5, 0.1, 4}, {63, 9999, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        KxDbMText* read = nullptr;
        bool answered = false;
        ThroughStream(
            StreamForm::binaryFile, c.version,
            [&](CVyStream& s) {
                // The common part carries the elevation 4. Versions before 54 write 6 further on,
                // and that later value is the one expected, so version 53 gives 6 and version 54
                // gives 4.
                WriteCommonRecord(s, c.version, 0, 4);
                WriteRecordIdField(s, c.version, int64_t(c.style));
                // These values have no place in the entity and must be skipped. If the reader took
                // them as data, the position would come out as (99, 99) instead of (1, 2).
                if (c.version <= 40)
                    for (int i = 0; i < 3; ++i)
                        s.WriteFloat8(99);
                s.WriteFloat8(1);
                s.WriteFloat8(2);
                if (c.version < 54)
                    s.WriteFloat8(6);
                s.WriteFloat8(2.5); // height
                s.WriteFloat8(kPi); // rotation
                s.WriteInt1(7);
                s.WriteInt1(1);
                // Wrap width, line spacing and character spacing, in the order in which the record
                // holds them.
                for (double v : {12.0, 1.5, 0.5})
                    s.WriteFloat8(v);
                // For older versions nothing is written here, and the reader must supply a width
                // factor of 1 and an oblique of 0 without consuming bytes, or the string after it
                // would be misread.
                if (c.version >= 55) {
                    s.WriteFloat8(0.5);
                    s.WriteFloat8(0.1);
                }
                s.WriteText(u"N 12\\PS 4");
            },
            [&](CVyStream& s) {
                read = NewMText(*OtherBlock());
                // The answer is kept and compared outside the callback, next to the row's expected
                // value.
                answered = read->ReadCommon(s);
            });
        SCOPED_TRACE(c.version);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(answered, c.read);
        // After a refused record the remaining fields are not compared; the zeros in that row are
        // mere fillers.
        if (!c.read)
            continue;
        EXPECT_POINT_NEAR(read->position, 1, 2, 0);
        EXPECT_EQ(read->Z(), c.z);
        EXPECT_EQ(read->text.height, 2.5);
        EXPECT_NEAR(read->cosine, -1, 1e-12);
        EXPECT_EQ(read->text.attachment, 7);
        EXPECT_EQ(read->text.mirror, 1);
        EXPECT_EQ(read->text.wrapWidth, 12);
        EXPECT_EQ(read->text.lineSpacing, 1.5);
        EXPECT_EQ(read->text.charSpacing, 0.5);
        EXPECT_EQ(read->text.widthFactor, c.widthFactor);
        EXPECT_EQ(read->text.oblique, c.oblique);
        EXPECT_EQ(read->Text(), u"N 12\\PS 4");
    }
}

TEST_F(MTextTest, FrameCornersAndTheirGrips)
{
    KxDbMText* text = MakeText(u"AB\\PCD", 2);
    text->SetPosition({10, 20});
    KxGrip grip;
    EXPECT_TRUE(text->GetGrip(1, grip));
    EXPECT_EQ(grip.gripKind, kGripRotation);
    EXPECT_FALSE(text->GetGrip(2, grip)); // no frame without wrapping
    EXPECT_FALSE(text->MoveGrip(4, {30, 20}, 0, true));

    text->SetWrapWidth(8);
    text->UpdateGeometry();
    // The height comes from the layout, so it is read after the geometry has been updated with the
    // new wrap width.
    const double h = text->text.TotalHeight();
    ASSERT_GT(h, 0);
    // Left, bottom of the frame by attachment.
    const struct {
        int attachment;
        double left, bottom;
    } cases[] = {
        {0, 10, 20}, {1, 6, 20}, {2, 2, 20}, {4, 6, 20 - h / 2}, {6, 10, 20 - h}, {8, 2, 20 - h},
    };
    // Attachments count three to a row, from the bottom row up: attachment 4 is the middle of the
    // second row, so the frame of width 8 starts at 10 - 4 = 6 and its bottom lies h / 2 below 20.
    // Corners run bottom left, top left, top right, bottom right, and grip 4 falls on the third of
    // them.
    for (const auto& c : cases) {
        text->SetAlignment(c.attachment);
        text->UpdateGeometry();
        CGePoint corners[4];
        ASSERT_TRUE(text->GetFrameCorners(corners));
        EXPECT_POINT_NEAR(corners[0], c.left, c.bottom, 1e-9);
        EXPECT_POINT_NEAR(corners[1], c.left, c.bottom + h, 1e-9);
        EXPECT_POINT_NEAR(corners[2], c.left + 8, c.bottom + h, 1e-9);
        EXPECT_POINT_NEAR(corners[3], c.left + 8, c.bottom, 1e-9);
        ASSERT_TRUE(text->GetGrip(4, grip));
        EXPECT_POINT_NEAR(grip.point, c.left + 8, c.bottom + h, 1e-9);
    }
    // The frame's four corners take grips 2 to 5, so 6 is the first number past them.
    EXPECT_FALSE(text->GetGrip(6, grip));

    // Dragging: the right-hand grips of a left-attached text set the distance, the left-hand ones
    // are refused; centred texts take twice the distance.
    text->SetAlignment(0);
    // Grip 3 is the top left corner, which lies on the attached side and cannot set a width.
    EXPECT_TRUE(text->MoveGrip(3, {13, 0}, 0, true) == false);
    // Measured from the insertion point at x = 10, the drag to 15 gives a width of 5.
    EXPECT_TRUE(text->MoveGrip(5, {15, 0}, 0, true));
    EXPECT_EQ(text->text.wrapWidth, 5);
    text->SetAlignment(1);
    // The drag lies 3 from the centre, and the frame reaches equally far to both sides, so the
    // width becomes 6.
    EXPECT_TRUE(text->MoveGrip(2, {7, 0}, 0, true));
    EXPECT_EQ(text->text.wrapWidth, 6);
    text->SetAlignment(2);
    // With right attachment the sides change roles: the right-hand grip is refused, and the
    // left-hand one below gives 10 - 6 = 4. The turned frame further down still uses that width.
    EXPECT_FALSE(text->MoveGrip(4, {17, 0}, 0, true));
    EXPECT_TRUE(text->MoveGrip(3, {6, 0}, 0, true));
    EXPECT_EQ(text->text.wrapWidth, 4);

    // Turned and mirrored: the corners mirror about the insertion point's vertical, then turn.
    text->SetAlignment(0);
    text->SetMirror(true);
    text->SetAngle(kPi / 2);
    text->UpdateGeometry();
    CGePoint corners[4];
    ASSERT_TRUE(text->GetFrameCorners(corners));
    EXPECT_POINT_NEAR(corners[3], 10, 20 - 4, 1e-9); // (10 - 4, 20) turned a quarter about (10, 20)
    // A turned drag is measured along the text.
    text->SetMirror(false);
    // The drag lies straight above the insertion point, 7 away along the text's direction.
    // Measured along x it would give 0.
    EXPECT_TRUE(text->MoveGrip(4, {10, 27}, 0, true));
    EXPECT_NEAR(text->text.wrapWidth, 7, 1e-12);
}

TEST_F(MTextTest, MirrorTogglesTheFlagAndTurnsTheText)
{
    KxDbMText* text = MakeText(u"AB");
    text->SetPosition({1, 1});
    const CGeLine axis(CGePoint(0, 0), CGePoint(0, 10));
    FiredEvents().clear();
    text->Mirror(axis);
    EXPECT_POINT_NEAR(text->position, -1, 1, 1e-12);
    EXPECT_EQ(text->text.mirror, 1);
    // The direction mirrored is pi; plus pi reads 0 again, the glyphs then drawn backward.
    EXPECT_NEAR(text->text.rotation, 0, 1e-12);
    EXPECT_NEAR(text->cosine, 1, 1e-12);
    // The comparison covers order and number: the change of the mirror property is announced
    // between two notices that the drawing was modified.
    const std::vector<FiredEvent> expected{{FiredEvent::PropChanged, drawing.get(), kx::kEventDrawingModified},
                                           {FiredEvent::EntProp, text, kxPropMTextMirror},
                                           {FiredEvent::PropChanged, drawing.get(), kx::kEventDrawingModified}};
    EXPECT_EQ(FiredEvents(), expected);
    // The second axis is at right angles to the first, and two such mirrorings make a half turn.
    // The flag therefore goes back to 0 and the rotation becomes pi.
    text->Mirror(CGeLine(CGePoint(0, 0), CGePoint(10, 0)));
    EXPECT_EQ(text->text.mirror, 0);
    EXPECT_NEAR(text->text.rotation, kPi, 1e-12);
}

TEST_F(MTextTest, DisplayPlacesGlyphsBarsAndLinesInTheirColours)
{
    KxDbMText* text = MakeText(u"A \\C3;\\LB\\l\\S1/2;", 2);
    text->SetPosition({10, 0});
    text->UpdateGeometry();
    std::vector<const CDispObj*> objects = Display(*text, 0);
    // A, B, its underline, 1, 2 and the bar; the blank draws nothing.
    ASSERT_EQ(objects.size(), 6u);
    const auto* a = dynamic_cast<const CDispChar*>(objects[0]);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->colorSelector, 0u);
    EXPECT_POINT_NEAR(a->box[0], 10, 0, 1e-9);
    EXPECT_POINT_NEAR(a->box[1], 10, 2, 1e-9);
    // The blank draws nothing but keeps its place in the layout, so B is item 2 there and object 1
    // on the display.
    const KxLayoutItem bItem = text->text.Items()[2];
    const auto* b = dynamic_cast<const CDispChar*>(objects[1]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->colorSelector, 3u);
    EXPECT_POINT_NEAR(b->box[0], 10 + bItem.x, 0, 1e-6);
    const auto* underline = dynamic_cast<const CDispLine*>(objects[2]);
    ASSERT_NE(underline, nullptr);
    EXPECT_EQ(underline->colorSelector, 3u);
    // The underline lies below the baseline by a fifth of the height: 0.2 * 2 = 0.4.
    EXPECT_NEAR(underline->Start().y, -0.4, 1e-9);
    // Held by value, since its width is still needed after the mirrored text has been laid out
    // again.
    const KxLayoutItem barItem = text->text.Items().back();
    ASSERT_EQ(barItem.code, kLayoutFractionBar);
    const auto* bar = dynamic_cast<const CDispLine*>(objects[5]);
    ASSERT_NE(bar, nullptr);
    EXPECT_POINT_NEAR(bar->Start(), 10 + barItem.x, barItem.yOffset, 1e-6);
    EXPECT_POINT_NEAR(bar->End(), 10 + barItem.x + barItem.width, barItem.yOffset, 1e-6);

    // Mirrored, the bar runs leftwards over its backward-drawn parts.
    text->SetMirror(true);
    text->UpdateGeometry();
    // The earlier pointers ended with the list they came from, so the glyph and the bar are
    // fetched anew.
    objects = Display(*text, 0);
    ASSERT_EQ(objects.size(), 6u);
    const auto* one = dynamic_cast<const CDispChar*>(objects[3]);
    bar = dynamic_cast<const CDispLine*>(objects[5]);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(bar, nullptr);
    // Read from the new layout. From this x the bar runs left by its width, and the numerator
    // starts at the same x and also extends to the left.
    const double barStart = 10 + text->text.Items().back().x;
    EXPECT_NEAR(one->box[0].x, barStart, 1e-6);
    EXPECT_NEAR(bar->End().x, barStart - barItem.width, 1e-6);
    EXPECT_LT(one->box[2].x, barStart);

    // A preview of a wrapping text adds its frame.
    text->SetWrapWidth(30);
    text->UpdateGeometry();
    // The ordinary mode still gives six objects although the text now wraps, so the seventh below
    // comes from the preview mode and not from the wrapping.
    EXPECT_EQ(Display(*text, 0).size(), 6u);
    objects = Display(*text, 1);
    ASSERT_EQ(objects.size(), 7u);
    const auto* frame = dynamic_cast<const CDispShape*>(objects.back());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->VertexCount(), 5);
}

TEST_F(MTextTest, ExplodeMakesOnePolylinePerDrawnCharacter)
{
    KxDbMText* text = MakeText(u"T \\S1/2;\\LA", 2);
    text->SetPosition({5, 5});
    text->UpdateGeometry();
    // The text is marked as selected so that the check below can tell whether the flag was passed
    // on to the new polylines.
    text->SetFlagBits(kEntFlagSelected, true);
    int count = 0;
    KxDbEntity* first = nullptr;
    ASSERT_TRUE(text->Explode(&count, &first));
    EXPECT_EQ(count, 4); // T, 1, 2 and A: no blank, bar or underline
    ASSERT_NE(first, nullptr);
    // The type code is checked before the static_cast, which would accept another kind of entity
    // without notice.
    ASSERT_EQ(first->TypeCode(), kEntPolyline);
    auto* t = static_cast<KxDbPolyline*>(first);
    const KxGlyph* glyph = style->Font()->GetGlyph(u'T');
    EXPECT_EQ(t->fitType, kPlineFitLinQuad);
    EXPECT_FALSE(t->HasFlag(kEntFlagSelected));
    // Glyph points are scaled by the height and shifted by the insertion point: a point at 0.5
    // lands at 5 + 2 * 0.5 = 6.
    EXPECT_POINT_NEAR(t->FirstVertex()->point, 5 + 2 * glyph->points[0].x, 5 + 2 * glyph->points[0].y, 1e-6);
    // A text of blanks has nothing to draw, so there is nothing to make and the call answers
    // false.
    EXPECT_FALSE(MakeText(u"   ")->Explode(nullptr, nullptr));
}

TEST_F(MTextTest, PropertyRowsTextsAndTypedValues)
{
    RegisterEntityStrings();
    drawing->units.luprec = 2;
    KxDbMText* text = MakeText(u"AB", 3);
    ASSERT_EQ(text->GetSubCount(), 19);
    KxPropDesc row;
    ASSERT_TRUE(text->ListProps(7, row));
    EXPECT_EQ(row.choices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(text->ListProps(2, row));
    EXPECT_EQ(row.readOnly, 1);
    // Rows count from 0, so with 19 of them the last is 18 and 19 is already out of range.
    EXPECT_FALSE(text->ListProps(19, row));

    // The rows run in order on one text. At height 3 a typed line distance of 5 gives a factor of
    // 1, so the distance is 5/3 of height times factor, and 2.5 gives 0.5. That replaces the
    // factor 2 typed in between and is the value checked after the loop. A mirror typed as 2 reads
    // back as 1.
    const struct {
        int id;
        const char16_t* typed;
        const char16_t* shown;
    } cases[] = {
        {kPropMTextLineDistance, u"5", u"5.0"},                                           // height 3, factor 1
        {kxPropMTextLineSpacing, u"2", u"2.0"}, {kPropMTextLineDistance, u"2.5", u"2.5"}, // factor 0.5
        {kxPropMTextWrapWidth, u"12", u"12.0"}, {kxPropMTextAlignment, u"8", u"8"},
        {kxPropMTextOblique, u"15", u"15.0"},   {kxPropMTextWidthFactor, u"0", u"By Style"},
        {kxPropMTextMirror, u"2", u"1"},        {kxPropMTextString, u"C\\PD", u"C\\PD"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(text->SetPropText(c.id, c.typed)) << c.id;
        std::u16string shown;
        ASSERT_TRUE(text->GetPropText(c.id, shown)) << c.id;
        EXPECT_EQ(shown, c.shown) << c.id;
    }
    EXPECT_EQ(text->text.lineSpacing, 0.5);
    EXPECT_FALSE(text->SetPropText(kxPropMTextAlignment, u"9"));
    EXPECT_FALSE(text->SetPropText(kxPropMTextLineSpacing, u"4.5"));
    EXPECT_FALSE(text->SetPropText(kPropMTextItemCount, u"3"));
    // The string is now C\PD, and the item count comes from the layout, which must be renewed
    // first. C and D are counted; the line break is not.
    text->UpdateGeometry();
    std::u16string shown;
    ASSERT_TRUE(text->GetPropText(kPropMTextItemCount, shown));
    EXPECT_EQ(shown, u"2");

    // By style the distance row shows 0 and takes nothing.
    text->SetHeight(0);
    ASSERT_TRUE(text->GetPropText(kPropMTextLineDistance, shown));
    EXPECT_EQ(shown, u"0.0");
    EXPECT_FALSE(text->SetPropText(kPropMTextLineDistance, u"5"));

    ASSERT_TRUE(text->GetProp(kxPropMTextCharCount));
    // This count goes by the stored string, where the break's two characters count as well: C, \,
    // P and D make 4, against 2 laid-out items.
    EXPECT_EQ(ValueCells().intValue, 4);
    ASSERT_TRUE(text->GetProp(kxPropMTextStyle));
    // GetProp leaves its answer in shared cells that the next call may overwrite, so each value is
    // checked before another is asked for.
    EXPECT_EQ(ValueCells().handle, style);
    ASSERT_TRUE(text->GetProp(kxPropMTextTotalHeight));
    EXPECT_EQ(ValueCells().floatValue, text->text.TotalHeight());
    // PutProp takes its value from the same cells, so they are filled first. The 0.2 lies below
    // the smallest line spacing of 0.25 and is refused.
    ValueCells().floatValue = 0.2;
    EXPECT_FALSE(text->PutProp(kxPropMTextLineSpacing, PropCellKind::Float));
    SetTextCell(u"Standard");
    EXPECT_TRUE(text->PutProp(kxPropMTextStyle, PropCellKind::Text));
    EXPECT_FALSE(text->PutProp(kxPropMTextActualWidth, PropCellKind::Float));
}

TEST_F(MTextTest, CopiesSnapshotsAndStyleUse)
{
    KxDbTextStyle* labels = drawing->TextStyles().Add(u"Labels", u"complex");
    KxDbMText* text = MakeText(u"AB", 2);
    text->SetTextStyle(labels);
    text->SetWrapWidth(9);
    // The clone must not keep the source's style pointer. It is expected to use a style of the
    // same name that belongs to the drawing it was copied to.
    auto* copy = dynamic_cast<KxDbMText*>(text->CloneToDrawing(OtherBlock()));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->text.style, nullptr);
    EXPECT_EQ(copy->text.style->Drawing(), other.get());
    EXPECT_EQ(copy->text.style->Name(), u"Labels");
    EXPECT_EQ(copy->Text(), u"AB");
    EXPECT_EQ(copy->text.wrapWidth, 9);

    std::vector<uint8_t> snapshot(KxDbEntity::kGeomSnapshotBytes);
    // Taken before the three changes below, so that putting it back must undo them together.
    text->GetGeomSnapshot(snapshot.data());
    text->Move({5, 5});
    text->SetAngle(1);
    text->SetLineSpacing(3);
    text->SetGeomSnapshot(snapshot.data());
    EXPECT_POINT_NEAR(text->position, 0, 0, 0);
    EXPECT_EQ(text->text.rotation, 0);
    // The stored sine must come back along with the rotation, or the text would still be drawn by
    // the old direction.
    EXPECT_EQ(text->sine, 0);
    EXPECT_EQ(text->text.lineSpacing, 1);

    drawing->MarkUsedObjects();
    // The clone uses the other drawing's style of that name, so in this drawing the one text
    // accounts for the single use.
    EXPECT_EQ(labels->useCount, 1);
    EXPECT_FALSE(text->HitTest(*std::make_unique<KxSnapQuery>()));
}

} // namespace

} // namespace mtext_test
