/*
 * Exercises dimension styles from creation in the table to writing, reading and copying between
 * drawings. The fixture supplies a drawing with two text styles, and Unusual supplies values that
 * differ from the defaults, so that a lost field shows in one comparison of the whole values
 * struct. Round trips write a style and read it into a second record, whose drawing decides
 * whether the stored text style identifier can be resolved. The legacy layout is tested from a
 * record laid out by hand, field after field.
 */
#include "table_records_support.h"

#include "database/dim_style.h"
#include "database/dim_style_arrows.h"
#include "database/dim_style_table.h"
#include "database/text_style.h"
#include "database/text_style_table.h"

namespace db_test {
namespace {

// The standard text style is added first and so is the one new dimension styles receive. Romans is
// second, which lets a test tell a reference that was really stored from the fallback to the first
// style.
class DimStyleTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        standardText = drawing.TextStyles().AddStandard();
        romans = drawing.TextStyles().Add(u"Romans", u"romans");
    }

    // Every field away from its default.
    static KxDimStyleValues Unusual()
    {
        // The struct starts with its defaults, so a field added to it later needs a value here
        // too; otherwise losing that field in a round trip or a copy would still compare equal.
        KxDimStyleValues v;
        v.angularPrecision = 3;
        v.arrowSize = 1.5;
        v.angularUnitFormat = 2;
        v.angularZeroSuppression = 0;
        v.centerMark = -1.25;
        v.dimLineColor = 256;
        v.extLineColor = 3;
        v.textColor = 255;
        v.linearPrecision = 4;
        v.decimalSeparator = 46;
        v.extensionBeyond = 2;
        v.extensionOffset = 0.5;
        v.textGap = -0.75;
        v.measurementScale = 100;
        v.dimLineWeight = 35;
        v.extLineWeight = -1;
        // Fourteen characters, within the fifteen that a template may hold.
        v.textTemplate = u"L=<> m (mesur)";
        v.roundingStep = 0.05;
        v.overallScale = 10;
        v.textVertical = 0;
        v.textHorizontal = 1;
        v.textHeight = 3.5;
        v.linearUnitFormat = 5;
        v.linearZeroSuppression = -1;
        v.arrow1 = 3;
        v.arrow2 = 19;
        // Too large for 32 bits, so narrowing the leader arrow's identifier anywhere on its way
        // would show.
        v.leaderArrow = 123456789012;
        return v;
    }

    KxDbDrawing drawing;
    // Bound to a table of the drawing above, so it must stay declared after it: members are
    // initialised in order of declaration.
    KxDbDimStyleTable& styles = drawing.DimStyles();
    KxDbTextStyle* standardText = nullptr;
    KxDbTextStyle* romans = nullptr;
};

TEST_F(DimStyleTest, TableAddsStylesWithDefaultsAndTheFirstTextStyle)
{
    // Clears the flag after the fixture's own additions, so that the modification seen below comes
    // from AddStandard.
    drawing.ClearModified();
    KxDbDimStyle* standard = styles.AddStandard();
    ASSERT_NE(standard, nullptr);
    EXPECT_TRUE(drawing.IsModified());
    EXPECT_TRUE(standard->IsStandard());
    EXPECT_EQ(standard->values, KxDimStyleValues{});
    EXPECT_EQ(standard->values.arrowSize, 2.5);
    EXPECT_EQ(standard->values.decimalSeparator, 44);
    EXPECT_EQ(standard->values.linearZeroSuppression, 8);
    EXPECT_EQ(standard->TextStyle(), standardText);
    EXPECT_EQ(styles.Active(), standard);

    // An empty name makes the table invent one, Style plus the next number. Names are compared
    // without regard to case: style2 collides with Style2, so Add returns null and adds nothing.
    // None of these additions takes the active place from the standard style.
    EXPECT_EQ(styles.Add(u"")->Name(), u"Style1");
    EXPECT_EQ(styles.Add(u"")->Name(), u"Style2");
    EXPECT_EQ(styles.Add(u"")->Name(), u"Style3");
    EXPECT_EQ(styles.Add(u"style2"), nullptr);
    EXPECT_EQ(styles.Active(), standard);

    KxDbDrawing other;
    // Being standard depends on the name in any case, not on AddStandard having made the record.
    // Such a style refuses to be renamed and keeps its name.
    EXPECT_TRUE(other.DimStyles().Add(u"standard")->IsStandard());
    EXPECT_FALSE(styles.RenameUnlessStandard(standard, u"Autre"));
    EXPECT_EQ(standard->Name(), u"Standard");

    KxDbDrawing empty;
    // With no text style to take, the reference stays null, so code using a dimension style has to
    // allow for that.
    EXPECT_EQ(empty.DimStyles().Add(u"NoText")->TextStyle(), nullptr);
}

TEST_F(DimStyleTest, ArrowheadNamesAndCodes)
{
    std::u16string name;
    ASSERT_TRUE(DimArrowName(0, name));
    EXPECT_EQ(name, u"");
    ASSERT_TRUE(DimArrowName(11, name));
    EXPECT_EQ(name, u"_DOTSMALL");
    // Valid codes run from 0, the empty name, to 19, _NONE. Outside them the function returns
    // false and leaves its output alone, which is why the name still reads _DOTSMALL afterwards.
    EXPECT_FALSE(DimArrowName(20, name));
    EXPECT_FALSE(DimArrowName(-1, name));
    EXPECT_EQ(name, u"_DOTSMALL");

    KxDbDimStyle* style = styles.Add(u"Arrows");
    // The lookup works in the other direction and ignores case: _dotsmall gives 11, the code whose
    // name was read above. An empty name is valid and gives 0.
    EXPECT_TRUE(style->SetArrow1ByName(u"_dotsmall"));
    EXPECT_EQ(style->values.arrow1, 11);
    EXPECT_TRUE(style->SetArrow2ByName(u"_NONE"));
    EXPECT_EQ(style->values.arrow2, 19);
    EXPECT_TRUE(style->SetLeaderArrowByName(u"_Open30"));
    EXPECT_EQ(style->values.leaderArrow, 10);
    EXPECT_TRUE(style->SetArrow1ByName(u""));
    EXPECT_EQ(style->values.arrow1, 0);
    EXPECT_FALSE(style->SetArrow2ByName(u"_ARROW"));
    // The name has 36 characters and begins with a valid one, so neither a cut nor a match on the
    // beginning may let it through. After both refusals arrow2 keeps its earlier 19.
    EXPECT_FALSE(style->SetArrow2ByName(u"_NONE_AND_MORE_THAN_THIRTY_ONE_CHARS"));
    EXPECT_EQ(style->values.arrow2, 19);
}

TEST_F(DimStyleTest, TemplatePrefixAndSuffix)
{
    KxDbDimStyle* style = styles.Add(u"T");
    // Text before the first angle bracket becomes the prefix and text after the closing one the
    // suffix; what stands between them is dropped, like xyz. In a>b<c the > alone opens the suffix
    // and the later < is left out, giving a and bc. Without any bracket the whole template is
    // prefix.
    struct Case {
        std::u16string_view templ;
        std::u16string_view prefix;
        std::u16string_view suffix;
    } cases[] = {
        {u"L=<> m", u"L=", u" m"}, {u"no mark", u"no mark", u""}, {u"<>", u"", u""},
        {u"a<xyz>b", u"a", u"b"},  {u"a>b<c", u"a", u"bc"},       {u"", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(style->SetTextTemplate(c.templ));
        std::u16string prefix, suffix;
        style->GetPrefixSuffix(prefix, suffix);
        EXPECT_EQ(prefix, c.prefix) << std::string(c.templ.begin(), c.templ.end());
        EXPECT_EQ(suffix, c.suffix) << std::string(c.templ.begin(), c.templ.end());
    }
    // Eighteen characters go in and fifteen remain: the setter shortens a long template instead of
    // refusing it.
    style->SetTextTemplate(u"0123456789abcdefgh");
    EXPECT_EQ(style->values.textTemplate, u"0123456789abcde");
}

TEST_F(DimStyleTest, EveryFieldSurvivesAWriteAndReadInEveryForm)
{
    KxDbDimStyle* style = styles.Add(u"Cotation");
    style->values = Unusual();
    style->SetTextStyle(romans);
    for (Form form : kAllForms) {
        SCOPED_TRACE(FormName(form));
        // The copy belongs to the same drawing, though not to its table, so the identifier written
        // for Romans can be resolved while reading.
        KxDbDimStyle copy(&drawing);
        copy.SetDefaults();
        StreamRoundTrip trip;
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return style->Write(s); }, [&](CVyStream& s) { return copy.Read(s); }));
        EXPECT_EQ(copy.values, style->values);
        EXPECT_EQ(copy.TextStyle(), romans);
        EXPECT_EQ(copy.Name(), u"Cotation");
        if (form == Form::Text) {
            // In the text form each value follows a comment line with its type and size in bytes,
            // and reals carry eight decimals. The two values searched for are the angular
            // precision 3 and the arrow size 1.5, which stand next to each other in the record.
            EXPECT_NE(trip.FileText(form).find("// Int 2\r\n3\r\n// Float 8\r\n1.50000000\r\n"), std::string::npos);
            EXPECT_NE(trip.FileText(form).find("// Int 8 idBlockLdr\r\n123456789012\r\n"), std::string::npos);
        }
    }
}

TEST_F(DimStyleTest, TextStyleReferencesOnReading)
{
    KxDbDimStyle* style = styles.Add(u"Ref");
    style->SetTextStyle(nullptr);
    StreamRoundTrip trip;
    KxDbDimStyle copy(&drawing);
    ASSERT_TRUE(trip.Run(
        Form::Memory, [&](CVyStream& s) { return style->Write(s); }, [&](CVyStream& s) { return copy.Read(s); }));
    EXPECT_EQ(copy.TextStyle(), standardText); // written without one: the drawing's first

    style->SetTextStyle(romans);
    KxDbDrawing other; // has no text style of that identifier
    other.TextStyles().AddStandard();
    KxDbDimStyle stranger(&other);
    // Identifiers are counted per drawing. Romans is the second record of its own drawing while
    // the other drawing has only one, so the lookup finds nothing. Unlike a missing reference, an
    // unknown one makes the read fail and is not replaced by the first style.
    EXPECT_FALSE(trip.Run(
        Form::Memory, [&](CVyStream& s) { return style->Write(s); }, [&](CVyStream& s) { return stranger.Read(s); }));
}

TEST_F(DimStyleTest, RecordsOfVersion59UseTheLegacyLayout)
{
    // The 59 fields of the legacy record, with distinct values where a field is kept.
    RecordBytes bytes;
    // The identifier 77 comes back below as the largest identifier read.
    PutCommonRecord(bytes, 77, u"Legacy");
    bytes.Put(int16_t(4));                                                           // 1 angular precision
    // Fields filled with 9 or 9.0 are ones the reader passes over. No expected value is 9, so
    // keeping one of them, or being a field off, shows up in the comparison.
    bytes.Put(uint8_t(9)).Put(uint8_t(9)).Put(9.0).Put(9.0);                         // 2-5
    bytes.Put(std::array<char, 16>{'x'});                                            // 6
    bytes.Put(1.75);                                                                 // 7 arrow size
    bytes.Put(int16_t(1));                                                           // 8 angular zero suppression
    bytes.Put(-3.0);                                                                 // 9 centre mark
    bytes.Put(int16_t(1)).Put(int16_t(2)).Put(int16_t(256));                         // 10-12 colours
    bytes.Put(9.0).Put(9.0);                                                         // 13, 14
    bytes.Put(1.5).Put(0.25).Put(-0.5).Put(2.0);                                     // 15-18
    bytes.Put(uint8_t(9));                                                           // 19
    // Sixteen bytes, padded with zeros that must not become part of the template. The last byte
    // used, B0, has to arrive as the character U+00B0.
    bytes.Put(std::array<char, 16>{'C', '=', '<', '>', ' ', '\xB0'});                // 20 template, Windows-1252
    bytes.Put(0.1);                                                                  // 21 rounding
    bytes.Put(uint8_t(9));                                                           // 22
    bytes.Put(20.0);                                                                 // 23 overall scale
    bytes.Put(uint8_t(9)).Put(uint8_t(9)).Put(9.0);                                  // 24-26
    bytes.Put(uint8_t(1));                                                           // 27 text horizontal
    bytes.Put(9.0).Put(uint8_t(9)).Put(uint8_t(9)).Put(uint8_t(9));                  // 28-31
    bytes.Put(9.0).Put(9.0);                                                         // 32, 33
    bytes.Put(5.0);                                                                  // 34 text height
    bytes.Put(9.0).Put(uint8_t(9));                                                  // 35, 36
    bytes.Put(uint8_t(0));                                                           // 37 text vertical
    bytes.Put(uint8_t(9));                                                           // 38
    // Stored in one byte but signed: F8 is 248, and 248 - 256 gives the -8 expected below.
    bytes.Put(uint8_t(0xF8));                                                        // 39 linear zero suppression
    bytes.Put(int16_t(9)).Put(uint8_t(9)).Put(int16_t(9)).Put(uint8_t(9));           // 40-43
    bytes.Put(int16_t(3));                                                           // 44 angular unit format
    bytes.Put(int16_t(6));                                                           // 45 linear precision
    bytes.Put(uint32_t(0x09090909)).Put(int16_t(9)).Put(uint8_t(9)).Put(uint8_t(9)); // 46-52
    bytes.Put(int16_t(4));                                                           // 53 linear unit format
    bytes.Put(uint8_t(9)).Put(int16_t(9));                                           // 54, 55
    bytes.Put(int16_t(46));                                                          // 56 decimal separator
    bytes.Put(int16_t(9));                                                           // 57
    bytes.Put(int16_t(-3)).Put(int16_t(50));                                         // 58, 59 lineweights
    // After the numbered fields come four identifiers of eight bytes each: first arrow, second
    // arrow, leader arrow and text style.
    bytes.Put(int64_t(2)).Put(int64_t(5)).Put(int64_t(7)).Put(int64_t(romans->id));

    KxDimStyleValues expected;
    expected.angularPrecision = 4;
    expected.arrowSize = 1.75;
    expected.angularZeroSuppression = 1;
    expected.centerMark = -3;
    expected.dimLineColor = 1;
    expected.extLineColor = 2;
    expected.textColor = 256;
    expected.extensionBeyond = 1.5;
    expected.extensionOffset = 0.25;
    expected.textGap = -0.5;
    expected.measurementScale = 2;
    expected.textTemplate = u"C=<> \u00B0";
    expected.roundingStep = 0.1;
    expected.overallScale = 20;
    expected.textHorizontal = 1;
    expected.textHeight = 5;
    expected.textVertical = 0;
    expected.linearZeroSuppression = -8;
    expected.angularUnitFormat = 3;
    expected.linearPrecision = 6;
    expected.linearUnitFormat = 4;
    expected.decimalSeparator = 46;
    expected.dimLineWeight = -3;
    expected.extLineWeight = 50;
    expected.arrow1 = 2;
    expected.arrow2 = 5;
    expected.leaderArrow = 7;

    KxDbDimStyle style(&drawing);
    style.SetDefaults();
    // The 59 passed here is the version given to the stream, which selects the legacy layout; it
    // is not the number of fields, although that is 59 as well.
    ASSERT_TRUE(ReadBytes(bytes.Bytes(), 59, [&](CVyStream& s) { return style.Read(s); }));
    EXPECT_EQ(style.values, expected);
    EXPECT_EQ(style.TextStyle(), romans);
    EXPECT_EQ(drawing.LargestIdRead(), 77u);

    const std::string& whole = bytes.Bytes();
    // Four bytes less cuts the last identifier, the text style's, in half; the read must fail and
    // not accept a partial value.
    EXPECT_FALSE(ReadBytes(whole.substr(0, whole.size() - 4), 59, [&](CVyStream& s) { return style.Read(s); }));
}

TEST_F(DimStyleTest, TemplatesOfSixteenCharactersDoNotRead)
{
    KxDbDimStyle* style = styles.Add(u"Long");
    // Assigned to the field directly, because SetTextTemplate would cut the text to fifteen
    // characters and the limit in the reader would never be reached.
    style->values.textTemplate = std::u16string(16, u't'); // only a corrupt record holds this
    StreamRoundTrip trip;
    KxDbDimStyle copy(&drawing);
    EXPECT_FALSE(trip.Run(
        Form::Memory, [&](CVyStream& s) { return style->Write(s); }, [&](CVyStream& s) { return copy.Read(s); }));
}

TEST_F(DimStyleTest, CopyingAStyleCopiesEveryFieldAndItsTextStyle)
{
    KxDbDimStyle* source = styles.Add(u"Source");
    source->values = Unusual();
    romans->SetHeight(4);
    source->SetTextStyle(romans);

    KxDbDrawing other;
    other.TextStyles().AddStandard();
    KxDbDimStyle* target = other.DimStyles().Add(u"Source");
    // The drawings keep separate text styles, so the copy cannot take over the source's pointer.
    // It looks for the name in the target's drawing and, as Romans is not there yet, adds it with
    // the same font file and height.
    KxDbDimStyle::CopyValues(*source, *target);
    EXPECT_EQ(target->values, source->values);
    ASSERT_NE(target->TextStyle(), nullptr);
    EXPECT_NE(target->TextStyle(), romans);
    EXPECT_EQ(target->TextStyle(), other.TextStyles().FindByName(u"romans"));
    EXPECT_EQ(target->TextStyle()->FontFile(), u"romans");
    EXPECT_EQ(target->TextStyle()->Height(), 4);

    KxDbDimStyle* again = other.DimStyles().Add(u"Again");
    KxDbDimStyle::CopyValues(*source, *again); // the text style is there now
    EXPECT_EQ(again->TextStyle(), target->TextStyle());
    // Still Standard and Romans: the second copy found the style by name and added no duplicate.
    EXPECT_EQ(other.TextStyles().Count(), 2);

    source->SetTextStyle(nullptr);
    KxDbDimStyle::CopyValues(*source, *again);
    // A source without a text style clears the target's reference, where reading such a record
    // would put in the drawing's first style.
    EXPECT_EQ(again->TextStyle(), nullptr);
}

} // namespace
} // namespace db_test
