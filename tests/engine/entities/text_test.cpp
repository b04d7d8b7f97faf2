// The single-line text: control codes, alignment, setters, record, display, explode, transforms and
// property rows, drawn with the engine's built-in stroke font.
#include "entities/text.h"

#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_char.h"
#include "display/disp_point.h"
#include "display/display_group.h"
#include "display/display_list.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "entities/polyline.h"
#include "entities/text_codes.h"
#include "foundation/builtin_fonts.h"
#include "foundation/font.h"
#include "foundation/font_manager.h"
#include "foundation/ge_line.h"
#include "foundation/property_cells.h"

#include "text_test_support.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace text_test {

namespace {

using namespace kx;

// This nearer declaration hides a kPi of the kx namespace, which the using directive makes visible
// as if it stood in the global namespace.
constexpr double kPi = std::numbers::pi;

// Each row pairs a typed string with the string to be drawn. A code that is incomplete or out of
// range is kept as typed, so nothing the user wrote vanishes without a sign.
TEST(TextCodesTest, ControlCodesExpandAsTheyShould)
{
    // In %%065B the three digits are the decimal code 65, so A is followed by the plain B. In
    // \U+41zz the four characters after the sign belong to the code, but the value stops at the
    // first one that is no hexadecimal digit: 0x41 gives A, and zz is used up with it.
    const struct {
        const char16_t* typed;
        const char16_t* shown;
    } cases[] = {
        {u"45%%d", u"45\u00B0"},
        {u"%%c", u"\u2205"}, // also as the last three characters
        {u"%%C20",
         u"\u2205"
         u"20"},
        {u"%%p0.5", u"\u00B10.5"},
        {u"100%%%", u"100%"},
        {u"a%%", u"a%%"},   // a pair at the end stays
        {u"%%o%%uX", u"X"}, // over- and underline switches draw nothing
        {u"%%065B", u"AB"},
        {u"%%256", u"%%256"}, // beyond a byte
        {u"%%000", u"%%000"}, // code 0
        {u"%%06", u"%%06"},   // too short
        {u"%%x", u"%%x"},
        {u"caf\\U+00E9", u"caf\u00E9"},
        {u"\\U+00E", u"\\U+00E"},   // fewer than four characters
        {u"\\U+g123", u"\\U+g123"}, // no leading hexadecimal digit
        {u"\\U+41zz", u"A"},        // the leading hexadecimal digits only
        {u"\\M+182A0", u"\u3042"},  // a double-byte character of the Japanese code page
        {u"\\M+1zz00", u"\\M+1zz00"},
    };
    // A failure is labelled with the length of the typed string, which helps to find the row in
    // the table.
    for (const auto& c : cases)
        EXPECT_EQ(ExpandTextCodes(c.typed), c.shown) << std::u16string(c.typed).size();
}

// MakeText builds a text through its setters, and Advance works out independently how long a
// string should be, so that the geometry can be checked against the font and not against itself.
class TextTest : public TextFontTest {
protected:
    // The setters are checked with EXPECT and not ASSERT, because ASSERT can't be used in a
    // function that returns a value. Pass values the setters accept; an empty string and a height
    // of 0 are among them.
    KxDbText* MakeText(std::u16string_view string, double height = 2, int alignment = kTextLeftBottom)
    {
        KxDbText* text = NewText(*block);
        EXPECT_TRUE(text->SetText(string));
        EXPECT_TRUE(text->SetHeight(height));
        EXPECT_TRUE(text->SetAlignment(alignment));
        return text;
    }
    // The advance of the string in the style's font at that height and width factor.
    double Advance(std::u16string_view shown, double height, double widthFactor) const
    {
        // Glyph advances are stored for a height of 1, so the sum is scaled by the height and the
        // width factor. The argument is the string as drawn, with its control codes already
        // expanded, and each character needs a glyph in the font.
        double sum = 0;
        for (char16_t c : shown)
            sum += style->Font()->GetGlyph(c)->advance;
        return sum * height * widthFactor;
    }
};

// Control characters are taken out first and the length is checked afterwards. A string of exactly
// kMaxLength characters passes, also with a line break behind it, while one more visible character
// is refused.
TEST_F(TextTest, SetTextDropsControlCharactersAndRefusesWhatCouldNotBeReadBack)
{
    KxDbText* text = NewText(*block);
    FiredEvents().clear();
    EXPECT_TRUE(text->SetText(u"a\tb\nc"));
    EXPECT_EQ(text->Text(), u"abc");
    EXPECT_EQ(FiredEvents(), SetterEvents(text, kxPropTextString));
    EXPECT_TRUE(text->HasFlag(kEntFlagRefresh));

    EXPECT_TRUE(text->SetText(std::u16string(KxDbText::kMaxLength, u'x')));
    FiredEvents().clear();
    // A refused string leaves the old text in place and fires no event, so the caller can rely on
    // the return value alone.
    EXPECT_FALSE(text->SetText(std::u16string(KxDbText::kMaxLength + 1, u'x')));
    EXPECT_EQ(text->Text().size(), KxDbText::kMaxLength);
    EXPECT_TRUE(FiredEvents().empty());
    // Dropped characters do not count.
    EXPECT_TRUE(text->SetText(std::u16string(KxDbText::kMaxLength, u'y') + u"\r\n"));
}

TEST_F(TextTest, SettersRefuseValuesOutOfRange)
{
    KxDbText* text = NewText(*block);
    FiredEvents().clear();
    EXPECT_FALSE(text->SetAlignment(9));
    EXPECT_FALSE(text->SetAlignment(10));
    EXPECT_FALSE(text->SetAlignment(13));
    EXPECT_FALSE(text->SetHeight(-1));
    EXPECT_FALSE(text->SetWidthFactor(0.04));
    EXPECT_FALSE(text->SetWidthFactor(20.5));
    EXPECT_FALSE(text->SetOblique(1.3));
    EXPECT_FALSE(text->SetCharSpace(3.1));
    EXPECT_FALSE(text->SetCharSpace(-0.1));
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_TRUE(text->SetWidthFactor(0)); // by style
    EXPECT_TRUE(text->SetOblique(-1.2));
    EXPECT_TRUE(text->SetAlignment(kTextFit));
    // Angles are brought into one positive turn, so minus a quarter turn is stored as three
    // quarters.
    text->SetAngle(-kPi / 2);
    EXPECT_NEAR(text->rotation, 3 * kPi / 2, 1e-12);
}

// Assigning a style whose styleFlag is 1 takes back upside-down and backward before the style
// itself is changed. Each of the three changes reports itself, first on the drawing and then on
// the text, and the expected list fixes that order.
TEST_F(TextTest, ABlockedStyleClearsTheMirrorFlags)
{
    KxDbText* text = NewText(*block);
    // Both flags are switched on, as a flag that was already off would have nothing to clear and
    // the list of events would be shorter.
    text->SetUpsideDown(true);
    text->SetBackward(true);
    KxDbTextStyle* blocked = drawing->TextStyles().Add(u"Blocked", u"");
    blocked->styleFlag = 1;
    FiredEvents().clear();
    text->SetTextStyle(blocked);
    EXPECT_EQ(text->genFlags, 0);
    const std::vector<FiredEvent> expected{{FiredEvent::PropChanged, drawing.get(), kx::kEventDrawingModified},
                                           {FiredEvent::EntProp, text, kxPropTextUpsideDown},
                                           {FiredEvent::PropChanged, drawing.get(), kx::kEventDrawingModified},
                                           {FiredEvent::EntProp, text, kxPropTextBackward},
                                           {FiredEvent::PropChanged, drawing.get(), kx::kEventDrawingModified},
                                           {FiredEvent::EntProp, text, kxPropTextStyle}};
    EXPECT_EQ(FiredEvents(), expected);
    // Style names are found without regard to case: STANDARD leads to the style named Standard. An
    // unknown name or serial number is refused.
    EXPECT_TRUE(text->SetStyleByName(u"STANDARD"));
    EXPECT_EQ(text->Style(), style);
    EXPECT_FALSE(text->SetStyleByName(u"nowhere"));
    EXPECT_FALSE(text->SetStyleBySerial(9999));
}

// The alignment says which point of the text sits on the insertion point, and ComputeGeometry
// derives the baseline start from it. A backward text flips the horizontal offset and an
// upside-down one the vertical offset.
TEST_F(TextTest, AlignmentPlacesTheBaselineStart)
{
    // Offsets of the baseline start from the insertion point, in half advances and half heights.
    const struct {
        int alignment;
        uint8_t flags;
        double halfAdvances, halfHeights;
    } cases[] = {
        {kTextLeftBottom, 0, 0, 0},   {kTextCenterBottom, 0, -1, 0},
        {kTextRightBottom, 0, -2, 0}, {kTextRightBottom, kTextBackward, 2, 0},
        {kTextLeftCenter, 0, 0, -1},  {kTextLeftCenter, kTextUpsideDown, 0, 1},
        {kTextCenter, 0, -1, -1},     {kTextRightCenter, kTextBackward | kTextUpsideDown, 2, 1},
        {kTextLeftTop, 0, 0, -2},     {kTextCenterTop, kTextUpsideDown, -1, 2},
        {kTextRightTop, 0, -2, -2},
    };
    // With a height of 2, half a height is 1. The right-centre row with both flags therefore
    // starts its baseline at (10 + ax, 21), where the same alignment without flags would start at
    // (10 - ax, 19).
    const double h = 2;
    const double ax = Advance(u"AB", h, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignment << " " << int(c.flags));
        KxDbText* text = MakeText(u"AB", h, c.alignment);
        // Written directly and not through the setters, so that a row can give both flags at once.
        text->genFlags = c.flags;
        text->SetPosition({10, 20});
        text->ComputeGeometry();
        EXPECT_POINT_NEAR(text->baseStart, 10 + c.halfAdvances * ax / 2, 20 + c.halfHeights * h / 2, 1e-9);
        // For these one-point alignments the second point is a result: ComputeGeometry puts it at
        // the end of the baseline.
        EXPECT_POINT_NEAR(text->alignPoint, text->baseStart.x + ax, text->baseStart.y, 1e-9);
        EXPECT_NEAR(text->length, ax, 1e-12);
    }
    // A rotation turns the offset and the baseline about the insertion point.
    KxDbText* turned = MakeText(u"AB", h, kTextRightBottom);
    // The text keeps its insertion point at the origin. Right-aligned, its baseline would start at
    // (-ax, 0); turned by a quarter it starts at (0, -ax) and ends on the insertion point.
    turned->SetAngle(kPi / 2);
    turned->ComputeGeometry();
    EXPECT_POINT_NEAR(turned->baseStart, 0, -ax, 1e-9);
    EXPECT_POINT_NEAR(turned->alignPoint, 0, 0, 1e-9);
}

// Both alignments take the angle and the length from the line between the two points, and differ
// in what gives way. Aligned changes the height and keeps the width factor, fit changes the width
// factor and keeps the height.
TEST_F(TextTest, AlignedAndFitFollowTheSecondPoint)
{
    KxDbText* aligned = MakeText(u"AB", 2, kTextAligned);
    // From (1, 1) to (1, 11) the baseline is 10 long and points straight up. The height is 10
    // divided by the length the string has at height 1 with the width factor 0.5.
    aligned->SetWidthFactor(0.5);
    aligned->SetPosition({1, 1});
    aligned->SetAlignPoint({1, 11});
    aligned->ComputeGeometry();
    EXPECT_NEAR(aligned->rotation, kPi / 2, 1e-12);
    EXPECT_NEAR(aligned->height, 10 / Advance(u"AB", 1, 0.5), 1e-9);
    EXPECT_EQ(aligned->widthFactor, 0.5);
    EXPECT_EQ(aligned->length, 10);
    EXPECT_POINT_NEAR(aligned->baseStart, 1, 1, 0);

    KxDbText* fit = MakeText(u"AB", 2, kTextFit);
    // The second point lies to the left of the origin, so the text runs at half a turn and has to
    // fill a length of 8 at its unchanged height of 2.
    fit->SetAlignPoint({-8, 0});
    fit->ComputeGeometry();
    EXPECT_NEAR(fit->rotation, kPi, 1e-12);
    EXPECT_NEAR(fit->widthFactor, 8 / Advance(u"AB", 2, 1), 1e-9);
    EXPECT_EQ(fit->height, 2);

    // Nothing to measure: the height keeps its value instead of becoming infinite.
    KxDbText* empty = MakeText(u"", 2, kTextAligned);
    empty->SetAlignPoint({5, 0});
    empty->ComputeGeometry();
    EXPECT_EQ(empty->height, 2);
}

// A stored height of 0 means that the style's height is used wherever the text is measured or
// drawn, here 3.5.
TEST_F(TextTest, HeightZeroStandsForTheStyle)
{
    style->SetHeight(3.5);
    KxDbText* text = MakeText(u"A", 0);
    EXPECT_EQ(text->ShownHeight(), 3.5);
    text->ComputeGeometry();
    EXPECT_NEAR(text->length, Advance(u"A", 3.5, 1), 1e-12);
    RegisterEntityStrings();
    std::u16string shown;
    ASSERT_TRUE(text->GetPropText(kxPropTextHeight, shown));
    EXPECT_EQ(shown, u"By Style");
    // Scaling can't double a height of 0, so the style's height is taken first and the result, 3.5
    // times 2, becomes the text's own height.
    text->Scale(nullptr, 1, 2);
    EXPECT_EQ(text->height, 7);
}

// Adds the stream form as a parameter, so the same round trip runs once for each form listed at
// the instantiation below.
class TextRecordTest : public TextTest, public ::testing::WithParamInterface<StreamForm> {};

// The fields get values that differ from those a new text starts with in this test, so a field
// that was skipped on writing or reading would show. The string mixes accents, commas, an
// apostrophe and a control code, which has to come back as typed and not expanded.
TEST_P(TextRecordTest, EveryFieldSurvivesTheRecord)
{
    KxDbText* text = MakeText(u"Échelle, côté, à l'ouest, 12,5 m%%d", 2.5, kTextFit);
    text->SetPosition({3, 4});
    text->SetAlignPoint({30, 4});
    text->SetWidthFactor(0.8);
    text->SetOblique(0.2);
    text->SetCharSpace(0.5);
    text->SetUpsideDown(true);
    text->SetZ(7);
    auto* copy = static_cast<KxDbText*>(RoundTrip(*text, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Text(), text->Text());
    EXPECT_EQ(copy->Style()->Name(), u"Standard");
    // The copy must point to the style of the drawing it was read into. A pointer to the first
    // drawing's style would have the same name but the wrong owner.
    EXPECT_EQ(copy->Style()->Drawing(), other.get());
    EXPECT_POINT_NEAR(copy->position, 3, 4, 0);
    EXPECT_POINT_NEAR(copy->alignPoint, 30, 4, 0);
    EXPECT_EQ(copy->height, 2.5);
    EXPECT_EQ(copy->widthFactor, 0.8);
    EXPECT_EQ(copy->oblique, 0.2);
    EXPECT_EQ(copy->charSpace, 0.5);
    EXPECT_EQ(copy->alignment, kTextFit);
    EXPECT_EQ(copy->genFlags, kTextUpsideDown);
    EXPECT_EQ(copy->Z(), 7);
}

// StreamFormName turns the parameter into the last part of the test's name, so a failure tells
// which form broke.
INSTANTIATE_TEST_SUITE_P(Forms, TextRecordTest,
                         ::testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

// Writes the record field by field as each version has it and reads it with the present reader. A
// field that is read for the wrong version shifts what follows, so the string at the end is a
// check on the whole layout.
TEST_F(TextTest, OlderRecordsAndAMissingStyle)
{
    // Taken from the second drawing, because the text is read into that one and looks up its style
    // there.
    const uint64_t styleId = OtherBlock()->Drawing()->TextStyles().Active()->id;
    const struct {
        int version;
        uint64_t style;
        bool read;
        double charSpace, z;
    } cases[] = {
        {34, styleId, true, 0, 6}, // no char space yet, the old elevation
        {53, styleId, true, 0.5, 6},
        {63, styleId, true, 0.5, 0},
        {63, 9999, false, 0, 0},
    };
    for (const auto& c : cases) {
        KxDbText* read = nullptr;
        bool answered = false;
        ThroughStream(
            StreamForm::binaryFile, c.version,
            [&](CVyStream& s) {
                WriteCommonRecord(s, c.version, 0, 0);
                WriteRecordIdField(s, c.version, int64_t(c.style));
                // The three values of 99 stand in records before version 41 and have to be
                // skipped. Read as the position or the height, they would make the checks below
                // fail.
                if (c.version < 41)
                    for (int i = 0; i < 3; ++i)
                        s.WriteFloat8(99);
                s.WriteFloat8(1);
                s.WriteFloat8(2);
                // Versions up to 53 carry the elevation in the text's own record, here 6. For
                // version 63 it is left out, and the expected z is 0.
                if (c.version <= 53)
                    s.WriteFloat8(6);
                for (double v : {2.0, 1.0, 0.0, 0.0})
                    s.WriteFloat8(v);
                // The character spacing is written from version 35 on; the record of version 34
                // goes straight on to the alignment, and the spacing reads as 0.
                if (c.version >= 35)
                    s.WriteFloat8(0.5);
                s.WriteInt1(kTextCenter);
                s.WriteInt1(kTextBackward);
                s.WriteText(u"N 12");
            },
            [&](CVyStream& s) {
                read = NewText(*OtherBlock());
                answered = read->ReadCommon(s);
            });
        ASSERT_NE(read, nullptr);
        // With the style id 9999, which is not found, ReadCommon answers false. The remaining
        // fields of such a text are not compared.
        EXPECT_EQ(answered, c.read) << c.version;
        if (!c.read)
            continue;
        EXPECT_POINT_NEAR(read->position, 1, 2, 0);
        EXPECT_EQ(read->height, 2) << c.version;
        EXPECT_EQ(read->charSpace, c.charSpace) << c.version;
        EXPECT_EQ(read->Z(), c.z) << c.version;
        EXPECT_EQ(read->alignment, kTextCenter) << c.version;
        EXPECT_EQ(read->genFlags, kTextBackward) << c.version;
        EXPECT_EQ(read->Text(), u"N 12") << c.version;
    }
}

// The display of a text is a group with one object for each character that draws something.
// Control codes count after expansion: the typed string becomes A, a blank and the degree sign,
// which makes two objects.
TEST_F(TextTest, DisplayIsOneGlyphPerVisibleCharacter)
{
    KxViewState& view = drawing->Views().FirstView()->State();
    CDispList* list = DisplayListOf(view);
    ASSERT_NE(list, nullptr);
    // The order matters: the list is emptied, a new group is opened for the text, the geometry is
    // computed, and then the display is built into that group. The returned pointers belong to the
    // list, so they are used before the next call clears it.
    const auto objectsOf = [&](KxDbText* text) {
        list->Clear();
        list->AddGroup(text);
        text->ComputeGeometry();
        text->BuildDisplay(view, nullptr, 0);
        std::vector<const CDispObj*> objects;
        for (const CDispObj* o = list->FirstGroup()->FirstObject(); o; o = CDispGroup::NextObject(o))
            objects.push_back(o);
        return objects;
    };

    KxDbText* text = MakeText(u"A %%d", 2);
    std::vector<const CDispObj*> objects = objectsOf(text);
    ASSERT_EQ(objects.size(), 2u); // the blank draws nothing
    const auto* a = dynamic_cast<const CDispChar*>(objects[0]);
    ASSERT_NE(a, nullptr);
    const KxGlyph* glyphA = style->Font()->GetGlyph(u'A');
    EXPECT_EQ(a->pathSizes.size(), size_t(glyphA->ContourCount()));
    EXPECT_EQ(a->vertices.size(), size_t(glyphA->PointCount())); // stroke glyphs have no curves
    // The first two box corners are the lower and upper left corner of the character cell, from
    // the baseline at 0 up to the text height of 2.
    EXPECT_POINT_NEAR(a->box[0], 0, 0, 1e-12);
    EXPECT_POINT_NEAR(a->box[1], 0, 2, 1e-12);
    const auto* degree = dynamic_cast<const CDispChar*>(objects[1]);
    ASSERT_NE(degree, nullptr);
    // The blank draws nothing but still takes its advance, so the degree sign starts behind both
    // characters.
    EXPECT_NEAR(degree->box[0].x, Advance(u"A ", 2, 1), 1e-12);

    // A text of nothing but blanks yields a single point object and not an empty group.
    objects = objectsOf(MakeText(u"   "));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(dynamic_cast<const CDispPoint*>(objects[0]), nullptr);

    KxDbTextStyle* blocked = drawing->TextStyles().Add(u"Blocked", u"");
    blocked->styleFlag = 1;
    text->SetTextStyle(blocked);
    // A text with a blocked style builds no object, not even the point that a blank text gets.
    EXPECT_TRUE(objectsOf(text).empty());
}

// Draws one string with accents, symbols and control codes in four fonts. In each font, a
// character must have its own glyph and the number of objects must match the number of visible
// characters.
TEST_F(TextTest, FrenchTextDrawsWithTheStrokeFontsAndATrueTypeFace)
{
    ScanFonts();
    const std::u16string french = u"Échelle, côté, à l'ouest, 12,5 m² %%d %%p Ø %%c";
    KxDbText* text = MakeText(french, 2);
    // The number of expected objects is taken from the expanded string, since a code such as %%d
    // is three characters when typed and one when drawn.
    const std::u16string shown = text->ExpandCodes();
    const size_t visible = size_t(std::count_if(shown.begin(), shown.end(), [](char16_t c) { return c != u' '; }));
    KxViewState& view = drawing->Views().FirstView()->State();
    CDispList* list = DisplayListOf(view);
    ASSERT_NE(list, nullptr);
    for (const char16_t* fontName : {u"simplex", u"complex", u"monotxt", u"DejaVu Sans"}) {
        // Copies the name character by character into a narrow string for the trace. This works
        // because the font names are plain ASCII.
        SCOPED_TRACE(std::string(fontName, fontName + std::u16string_view(fontName).size()));
        ASSERT_TRUE(style->SetFontFile(fontName));
        // Setting the font file changes the name in the style; binding then fetches the font for
        // it. The name check below makes sure that the font asked for was bound and not a
        // substitute.
        style->BindFont();
        KxFont* font = style->Font();
        ASSERT_NE(font, nullptr);
        ASSERT_EQ(font->Name(), fontName);
        for (char16_t c : shown)
            EXPECT_NE(font->GetGlyph(c), nullptr) << int(c); // no character falls back to the box
        list->Clear();
        list->AddGroup(text);
        text->ComputeGeometry();
        text->BuildDisplay(view, nullptr, 0);
        size_t glyphs = 0;
        for (const CDispObj* o = list->FirstGroup()->FirstObject(); o; o = CDispGroup::NextObject(o)) {
            const auto* glyph = dynamic_cast<const CDispChar*>(o);
            ASSERT_NE(glyph, nullptr);
            // Outline glyphs are filled while stroke glyphs are drawn as lines, so the flag has to
            // follow the kind of font.
            EXPECT_EQ(glyph->filled, font->IsTrueType());
            EXPECT_FALSE(glyph->vertices.empty());
            ++glyphs;
        }
        EXPECT_EQ(glyphs, visible);
        EXPECT_GT(text->length, 0);
    }
}

// What zooms and prints to the extents keeps the glyphs whole: the accent above the capitals and the
// descenders below the baseline count, straight or turned.
TEST_F(TextTest, DisplayExtentsHoldTheAccentsAndTheDescenders)
{
    ScanFonts();
    KxViewState& view = drawing->Views().FirstView()->State();
    CDispList* list = DisplayListOf(view);
    ASSERT_NE(list, nullptr);
    // As for a plain display, but the extents are brought up to date before the group's box is
    // read.
    const auto extentsOf = [&](KxDbText* text) {
        list->Clear();
        list->AddGroup(text);
        text->ComputeGeometry();
        text->BuildDisplay(view, nullptr, 0);
        list->UpdateExtents();
        return list->FirstGroup()->Box();
    };

    // The stroke font's points are drawn as they are: the box is known from the glyphs.
    KxDbText* text = MakeText(u"Égy", 2);
    text->SetPosition({10, 20});
    KxFont& font = *style->Font();
    // Gives the smallest y of a glyph's points, measured for a height of 1 with the baseline at 0,
    // so a descender is negative.
    const auto lowest = [&](char16_t c) {
        const std::vector<CGePoint>& points = font.GetGlyph(c)->points;
        return std::min_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.y < b.y; })->y;
    };
    const std::vector<CGePoint>& accented = font.GetGlyph(u'É')->points;
    const double highest =
        std::max_element(accented.begin(), accented.end(), [](auto& a, auto& b) { return a.y < b.y; })->y;
    // These two checks secure the test's own ground: with glyphs that stayed between the baseline
    // and the text height, the box would prove nothing about accents or descenders.
    ASSERT_LT(std::min(lowest(u'g'), lowest(u'y')), 0);
    ASSERT_GT(highest, 1);
    const CGeRect box = extentsOf(text);
    // Glyph coordinates are doubled for the height of 2 and shifted to the baseline at y = 20. A
    // glyph reaching down to -0.3, for example, would put the lower edge at 19.4.
    EXPECT_NEAR(box.y1, 20 + 2 * std::min(lowest(u'g'), lowest(u'y')), 1e-9);
    EXPECT_NEAR(box.y2, 20 + 2 * highest, 1e-9);
    EXPECT_NEAR(box.x1, 10, 1e-9);

    // Turned, in a stroke font and a TrueType face: every drawn point lies in the extents.
    for (const char16_t* fontName : {u"simplex", u"DejaVu Sans"}) {
        SCOPED_TRACE(std::string(fontName, fontName + std::u16string_view(fontName).size()));
        ASSERT_TRUE(style->SetFontFile(fontName));
        style->BindFont();
        for (const double angle : {0.0, kPi / 6, kPi, -kPi / 2}) {
            SCOPED_TRACE(angle);
            text->SetAngle(angle);
            const CGeRect turned = extentsOf(text);
            CGeRect drawn;
            bool first = true;
            for (const CDispObj* o = list->FirstGroup()->FirstObject(); o; o = CDispGroup::NextObject(o))
                for (const CGePoint& p : static_cast<const CDispChar*>(o)->vertices) {
                    // The box starts from the first drawn point and not from its initial state,
                    // which would otherwise count as a point of its own and could enlarge the
                    // result.
                    if (first)
                        drawn.Set(p.x, p.y, p.x, p.y);
                    drawn.AddPoint(p);
                    first = false;
                }
            // The drawn points have to lie inside the extents, but the extents may be larger. The
            // small margin allows for rounding after the rotation.
            EXPECT_LE(turned.x1, drawn.x1 + 1e-9);
            EXPECT_LE(turned.y1, drawn.y1 + 1e-9);
            EXPECT_GE(turned.x2, drawn.x2 - 1e-9);
            EXPECT_GE(turned.y2, drawn.y2 - 1e-9);
            // Upright, the descenders reach below the baseline by a fifth of the height or more.
            if (angle == 0) {
                // A fifth of the height of 2 is 0.4, so the lower edge must lie under 19.6.
                EXPECT_LT(turned.y1, 20 - 0.2 * 2);
            }
        }
    }
}

// Exploding turns each visible character into one polyline, whatever its number of strokes. The
// string has three characters, but the blank leaves nothing, so the count is two.
TEST_F(TextTest, ExplodeMakesOnePolylinePerVisibleCharacter)
{
    KxDbText* text = MakeText(u"T x", 2);
    text->SetPosition({5, 5});
    text->ComputeGeometry();
    // Marks the text as selected to show that the mark is not handed on to the new polylines.
    text->SetFlagBits(kEntFlagSelected, true);
    int count = 0;
    KxDbEntity* first = nullptr;
    ASSERT_TRUE(text->Explode(&count, &first));
    ASSERT_EQ(count, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->TypeCode(), kEntPolyline);
    auto* t = static_cast<KxDbPolyline*>(first);
    const KxGlyph* glyph = style->Font()->GetGlyph(u'T');
    EXPECT_EQ(t->fitType, kPlineFitLinQuad);
    EXPECT_FALSE(t->IsClosed());
    EXPECT_FALSE(t->HasFlag(kEntFlagFilled | kEntFlagSelected));
    EXPECT_TRUE(t->HasFlag(kEntFlagRefresh));
    int vertices = 0, pathEnds = 0;
    for (const KxVertex* v = t->FirstVertex(); v; v = v->NextVertex()) {
        ++vertices;
        // A glyph with several contours still becomes a single polyline. The last vertex of each
        // contour is marked as a path end, so the number of marks equals the number of contours.
        pathEnds += v->IsPathEnd();
    }
    EXPECT_EQ(vertices, glyph->PointCount());
    EXPECT_EQ(pathEnds, glyph->ContourCount());
    // The glyph's coordinates are scaled by the height of 2 and moved to the insertion point (5,
    // 5).
    EXPECT_POINT_NEAR(t->FirstVertex()->point, 5 + 2 * glyph->points[0].x, 5 + 2 * glyph->points[0].y, 1e-12);
    EXPECT_FALSE(text->IsErased()); // the caller erases it

    KxDbTextStyle* blocked = drawing->TextStyles().Add(u"Blocked", u"");
    blocked->styleFlag = 1;
    text->SetTextStyle(blocked);
    // Null is accepted for both results here. A text with a blocked style draws nothing and so has
    // nothing to explode into.
    EXPECT_FALSE(text->Explode(nullptr, nullptr));
}

// Moving and rotating have to carry both points, because an aligned text takes its angle and size
// from them.
TEST_F(TextTest, TransformsCarryTheInsertionAndTheSecondPoint)
{
    KxDbText* text = MakeText(u"AB", 2, kTextAligned);
    text->SetPosition({1, 0});
    text->SetAlignPoint({5, 0});
    text->Move({1, 2});
    EXPECT_POINT_NEAR(text->position, 2, 2, 0);
    EXPECT_POINT_NEAR(text->alignPoint, 6, 2, 0);
    // Without a centre the rotation is about the origin: a quarter turn takes (2, 2) to (-2, 2)
    // and (6, 2) to (-2, 6).
    text->Rotate(nullptr, kPi / 2);
    EXPECT_POINT_NEAR(text->position, -2, 2, 1e-12);
    EXPECT_POINT_NEAR(text->alignPoint, -2, 6, 1e-12);
    EXPECT_NEAR(text->rotation, kPi / 2, 1e-12);

    // Mirroring twice restores the upside-down flag.
    KxDbText* plain = MakeText(u"AB", 2);
    plain->SetPosition({1, 1});
    const CGeLine axis(CGePoint(0, 0), CGePoint(0, 10));
    // Mirrored on the y axis, a text running to the right has to run to the left. This is stored
    // as a rotation of half a turn together with the upside-down flag, so mirroring again restores
    // both.
    plain->Mirror(axis);
    EXPECT_POINT_NEAR(plain->position, -1, 1, 1e-12);
    EXPECT_NEAR(plain->rotation, kPi, 1e-12);
    EXPECT_TRUE(plain->genFlags & kTextUpsideDown);
    plain->Mirror(axis);
    EXPECT_FALSE(plain->genFlags & kTextUpsideDown);
    EXPECT_NEAR(plain->rotation, 0, 1e-12);
}

// Grip 0 is the insertion point. What grip 1 does depends on the alignment: it turns a text that
// has one point, and it is the second point of a fitted text.
TEST_F(TextTest, GripsSnapAndSnapshot)
{
    KxDbText* text = MakeText(u"AB", 2);
    text->SetPosition({3, 4});
    text->SetAngle(0.5);
    KxGrip grip;
    ASSERT_TRUE(text->GetGrip(1, grip));
    EXPECT_EQ(grip.gripKind, kGripRotation);
    EXPECT_EQ(grip.angle, 0.5);
    EXPECT_FALSE(text->GetGrip(2, grip));
    // For the rotation grip the angle argument counts and the point is not used; for a point grip
    // it is the other way round.
    ASSERT_TRUE(text->MoveGrip(1, {0, 0}, 1.0, true));
    EXPECT_EQ(text->rotation, 1.0);
    ASSERT_TRUE(text->MoveGrip(0, {6, 6}, 0, true));
    EXPECT_POINT_NEAR(text->position, 6, 6, 0);

    text->SetAlignment(kTextFit);
    ASSERT_TRUE(text->GetGrip(1, grip));
    EXPECT_EQ(grip.gripKind, kGripPoint);
    // The second point goes straight above the insertion point (6, 6), which makes the text run
    // upwards.
    ASSERT_TRUE(text->MoveGrip(1, {6, 16}, 0, true));
    EXPECT_NEAR(text->rotation, kPi / 2, 1e-12); // the geometry follows the moved grip

    KxSnapQuery query;
    // The query point lies 6 to the left of the insertion point. Endpoint and node snaps find
    // nothing on a text; the insertion snap answers with the distance.
    query.point = {0, 6};
    query.modes = kSnapEndpoint | kSnapNode;
    EXPECT_FALSE(text->HitTest(query));
    query.modes = kSnapInsertion;
    ASSERT_TRUE(text->HitTest(query));
    EXPECT_EQ(query.kind, kSnapInsertion);
    EXPECT_EQ(query.distance, 6);

    // The snapshot goes into a raw buffer, which must have the full size given by the entity
    // class. It holds both points and the height, so the move and the new height are undone
    // together.
    std::vector<uint8_t> snapshot(KxDbEntity::kGeomSnapshotBytes);
    text->GetGeomSnapshot(snapshot.data());
    text->Move({10, 10});
    text->SetHeight(9);
    text->SetGeomSnapshot(snapshot.data());
    EXPECT_POINT_NEAR(text->position, 6, 6, 0);
    EXPECT_POINT_NEAR(text->alignPoint, 6, 16, 0);
    EXPECT_NE(text->height, 9);
}

// A text has 16 rows, numbered 0 to 15. Whether a row can be edited depends on the alignment, so a
// row has to be asked for again after the alignment has changed.
TEST_F(TextTest, PropertyRowsFollowTheAlignment)
{
    RegisterEntityStrings();
    KxDbText* text = MakeText(u"AB", 2);
    ASSERT_EQ(text->GetSubCount(), 16);
    const auto rowOf = [&](int index) {
        KxPropDesc row;
        EXPECT_TRUE(text->ListProps(index, row));
        return row;
    };
    EXPECT_EQ(rowOf(1).kind, kPropKindLongText);
    // The choices leave out 9 and 10, the same codes that SetAlignment refuses.
    EXPECT_EQ(rowOf(6).choices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12}));
    EXPECT_EQ(rowOf(2).choices, std::vector<int32_t>{style->Serial()});
    // Read-only and locked are separate marks. Row 7 carries both for a text with one point and
    // neither for an aligned one, while row 9 of an aligned text is read-only but not locked.
    const struct {
        int alignment, row;
        uint8_t readOnly, locked;
    } cases[] = {
        {kTextLeftBottom, 7, 1, 1}, {kTextAligned, 7, 0, 0},  {kTextLeftBottom, 9, 0, 0},
        {kTextAligned, 9, 1, 0},    {kTextFit, 9, 0, 0},      {kTextFit, 10, 1, 0},
        {kTextFit, 11, 1, 0},       {kTextAligned, 14, 1, 1}, {kTextCenter, 14, 0, 0},
    };
    for (const auto& c : cases) {
        text->SetAlignment(c.alignment);
        const KxPropDesc row = rowOf(c.row);
        EXPECT_EQ(row.readOnly, c.readOnly) << c.alignment << " " << c.row;
        EXPECT_EQ(row.locked, c.locked) << c.alignment << " " << c.row;
    }
    // The row asked for is one past the last. The description is a temporary that lives until the
    // end of the statement, as its contents are of no interest.
    EXPECT_FALSE(text->ListProps(16, *std::make_unique<KxPropDesc>()));
}

// Each value is typed, stored and shown again, so the table covers parsing and formatting
// together. Angles are typed in degrees: 75 is about 1.309 radians and is refused like the 1.3 of
// the setter test.
TEST_F(TextTest, PropertyTextsAndTypedValues)
{
    RegisterEntityStrings();
    drawing->units.luprec = 2;
    KxDbText* text = MakeText(u"12%%d", 2);
    const struct {
        int id;
        const char16_t* typed;
        const char16_t* shown;
    } cases[] = {
        {kxPropTextX, u"3.5", u"3.5"},           {kxPropTextHeight, u"0", u"By Style"},
        {kxPropTextWidthFactor, u"0.5", u"0.5"}, {kxPropTextOblique, u"15", u"15.0"},
        {kxPropTextOblique, u"0", u"By Style"},  {kxPropTextCharSpace, u"1.25", u"1.25"},
        {kxPropTextAlignment, u"12", u"12"},     {kxPropTextAlignX, u"8", u"8.0"},
        {kxPropTextUpsideDown, u"3", u"1"},      {kxPropTextString, u"N%%d", u"N%%d"},
    };
    // The order of the rows counts, as they work on one text. The alignment is set to 12 before
    // the second point is typed, because for the codes 0 to 8 that point is shown as blank.
    for (const auto& c : cases) {
        EXPECT_TRUE(text->SetPropText(c.id, c.typed)) << c.id;
        std::u16string shown;
        ASSERT_TRUE(text->GetPropText(c.id, shown)) << c.id;
        EXPECT_EQ(shown, c.shown) << c.id;
    }
    EXPECT_FALSE(text->SetPropText(kxPropTextAlignment, u"9"));
    EXPECT_FALSE(text->SetPropText(kxPropTextOblique, u"75"));
    EXPECT_FALSE(text->SetPropText(kxPropTextX, u"east"));
    EXPECT_FALSE(text->SetPropText(kxPropTextStyle, u"9999"));
    EXPECT_FALSE(text->SetPropText(kxPropTextLength, u"1"));
    text->SetAlignment(kTextLeftBottom);
    std::u16string shown;
    ASSERT_TRUE(text->GetPropText(kxPropTextAlignX, shown));
    EXPECT_EQ(shown, u""); // the second point of codes 0-8 is not the user's

    // GetProp returns its answer through shared cells, so each result is read before the next
    // call. The displayed string has its codes expanded, while the character count is that of the
    // typed string: N%%d gives 4 and not 2.
    ASSERT_TRUE(text->GetProp(kPropTextDisplayString));
    EXPECT_EQ(TextCell(), u"N\u00B0");
    ASSERT_TRUE(text->GetProp(kPropTextCharCount));
    EXPECT_EQ(ValueCells().intValue, 4);
    ASSERT_TRUE(text->GetProp(kxPropTextStyle));
    EXPECT_EQ(ValueCells().handle, style);
    // PutProp takes its value from the same cells, so the cell is filled first, and the second
    // argument says which one to read. The refusals are those of the setters, and the length can't
    // be written at all.
    SetTextCell(u"nowhere");
    EXPECT_FALSE(text->PutProp(kxPropTextStyle, PropCellKind::Text));
    ValueCells().floatValue = 0.04;
    EXPECT_FALSE(text->PutProp(kxPropTextWidthFactor, PropCellKind::Float));
    ValueCells().boolValue = true;
    EXPECT_TRUE(text->PutProp(kxPropTextBackward, PropCellKind::Bool));
    EXPECT_TRUE(text->genFlags & kTextBackward);
    EXPECT_FALSE(text->PutProp(kxPropTextLength, PropCellKind::Float));
}

// A change of the style that alters the size or shape of its texts has to mark those texts for a
// refresh, and no others. The two texts use different styles, so one of them shows that the mark
// is not spread too widely.
TEST_F(TextTest, StyleChangesRebuildTheTextsThatUseItAndAPurgeKeepsTheStyle)
{
    KxDbTextStyle* labels = drawing->TextStyles().Add(u"Labels", u"complex");
    labels->BindFont();
    ASSERT_NE(labels->Font(), nullptr);
    KxDbText* standard = MakeText(u"A", 0);
    KxDbText* label = MakeText(u"B", 0);
    label->SetTextStyle(labels);
    // The flags are cleared after the texts have been set up, since a new text starts out marked
    // and the later checks would pass without any change of style.
    for (KxDbText* text : {standard, label})
        text->SetFlagBits(kEntFlagRefresh, false);
    labels->SetHeight(4);
    EXPECT_TRUE(label->HasFlag(kEntFlagRefresh));
    EXPECT_FALSE(standard->HasFlag(kEntFlagRefresh));
    // The next regeneration measures the text at the style's new height.
    drawing->Views().FirstView()->Regen(nullptr);
    EXPECT_FALSE(label->HasFlag(kEntFlagRefresh));
    // The text's own height is 0, so the advance is multiplied by the style's new height of 4.
    EXPECT_NEAR(label->length, labels->Font()->GetGlyph(u'B')->advance * 4, 1e-12);

    label->SetFlagBits(kEntFlagRefresh, false);
    labels->SetWidthFactor(2);
    EXPECT_TRUE(label->HasFlag(kEntFlagRefresh));
    label->SetFlagBits(kEntFlagRefresh, false);
    labels->SetOblique(0.1);
    EXPECT_TRUE(label->HasFlag(kEntFlagRefresh));
    label->SetFlagBits(kEntFlagRefresh, false);
    labels->SetDefaultAngle(1); // not a measure of the texts
    EXPECT_FALSE(label->HasFlag(kEntFlagRefresh));

    // Marking counts the users anew. Each style has one text, and once the label is erased its
    // style drops back to 0.
    drawing->MarkUsedObjects();
    EXPECT_EQ(labels->useCount, 1);
    EXPECT_EQ(style->useCount, 1);
    label->Erase(true);
    drawing->MarkUsedObjects();
    EXPECT_EQ(labels->useCount, 0);
}

// Binding the font again must stay without effect as long as the font is the same. Otherwise a
// full regeneration, which binds the styles, would measure each text again.
TEST_F(TextTest, BindingAStyleAgainMeasuresItsTextsOnlyWhenTheirFontChanges)
{
    KxDbTextStyle* labels = drawing->TextStyles().Add(u"Labels", u"complex");
    labels->BindFont();
    KxDbText* label = MakeText(u"B", 0);
    label->SetTextStyle(labels);
    label->SetFlagBits(kEntFlagRefresh, false);
    labels->BindFont(); // as every full regeneration does
    EXPECT_FALSE(label->HasFlag(kEntFlagRefresh));

    // Setting the file name prepares the change, and the check is made after the binding that
    // brings in the other font. The regeneration then measures the text and clears the mark.
    ASSERT_TRUE(labels->SetFontFile(u"simplex"));
    labels->BindFont();
    EXPECT_TRUE(label->HasFlag(kEntFlagRefresh));
    drawing->RegenViews(nullptr);
    EXPECT_FALSE(label->HasFlag(kEntFlagRefresh));
    EXPECT_NEAR(label->length, labels->Font()->GetGlyph(u'B')->advance * labels->Height(), 1e-12);
}

// The second drawing has no style named Labels before the copy, so one is created there with the
// same height. The text's own height of 2 is independent of the style's 4 and is copied as it is.
TEST_F(TextTest, ACopyInAnotherDrawingTakesOrMakesItsStyle)
{
    KxDbTextStyle* labels = drawing->TextStyles().Add(u"Labels", u"complex");
    labels->SetHeight(4);
    KxDbText* text = MakeText(u"AB", 2);
    text->SetTextStyle(labels);
    auto* copy = static_cast<KxDbText*>(text->CloneToDrawing(OtherBlock()));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->Style(), nullptr);
    EXPECT_EQ(copy->Style()->Drawing(), other.get());
    EXPECT_EQ(copy->Style()->Name(), u"Labels");
    EXPECT_EQ(copy->Style()->Height(), 4);
    EXPECT_EQ(copy->Text(), u"AB");
    EXPECT_EQ(copy->height, 2);
}

} // namespace

} // namespace text_test
