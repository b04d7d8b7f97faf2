/*
 * Drives text styles and their table through the public calls and checks what can be read back.
 * Most tests change a style, then compare its fields, its flag word or the recorded events; others
 * send it through a stream, a copy or the property cells. The cells, the recorded events and the
 * font lookups are shared state outside the style, so a test clears or fills them before the call
 * that depends on them. A style holds a font name from the start, but its font pointer is set only
 * by a later binding step.
 */
#include "table_records_support.h"

#include "database/text_style.h"
#include "database/text_style_table.h"
#include "foundation/property_cells.h"

#include <numbers>

namespace db_test {
namespace {

class TextStyleTest : public DatabaseTest {
protected:
    KxDbDrawing drawing;
    // The reference is bound to the table inside the drawing, so the drawing has to stay declared
    // above it: members are initialized in declaration order.
    KxDbTextStyleTable& styles = drawing.TextStyles();
};

TEST_F(TextStyleTest, NewStyleDefaults)
{
    // An empty font name selects the default name, simplex, instead of being stored as empty.
    KxDbTextStyle style(&drawing, u"");
    EXPECT_EQ(style.FontFile(), u"simplex");
    EXPECT_EQ(style.Height(), 2.5);
    EXPECT_EQ(style.WidthFactor(), 1.0);
    EXPECT_EQ(style.MTextLineSpacing(), 1.0);
    EXPECT_EQ(style.Oblique(), 0.0);
    EXPECT_EQ(style.DefaultAngle(), 0.0);
    EXPECT_EQ(style.DefaultAlignment(), 0);
    EXPECT_EQ(style.MTextCharSpacing(), 0.0);
    EXPECT_EQ(style.Flags(), 0u);
    // Construction records only the font name; the pointer stays null until the style is bound.
    EXPECT_EQ(style.Font(), nullptr);
    // The constructor cuts a font name to 31 characters: 40 go in and 31 come back. The limit of
    // SetFontFile is a different one, 159.
    EXPECT_EQ(KxDbTextStyle(&drawing, std::u16string(40, u'f')).FontFile(), std::u16string(31, u'f'));
}

TEST_F(TextStyleTest, SettersTakeTheirRangesAndRefuseTheRestSilently)
{
    KxDbTextStyle style(&drawing, u"romans");
    RecordEvents();
    const double degree = std::numbers::pi / 180;
    // The rows share one style and run in order, so a refused row expects the value left by an
    // earlier row. Width 0.0499 expects 20 because the row for width 20 came before it; moving or
    // removing a row can change what later rows must expect.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<double()> get;
        double expected; // NaN: refused, the value stays
        // An event marks an accepted call, not a changed value. Width 0 reads back as 1.0, which
        // the style already had, and still fires; line spacing 3.5 is limited to the 3 already
        // stored and fires too. Refused values fire nothing.
        bool fires;
    } cases[] = {
        {"width 0", [&] { style.SetWidthFactor(0); }, [&] { return style.WidthFactor(); }, 1.0, true},
        {"width 0.05", [&] { style.SetWidthFactor(0.05); }, [&] { return style.WidthFactor(); }, 0.05, true},
        {"width 20", [&] { style.SetWidthFactor(20); }, [&] { return style.WidthFactor(); }, 20, true},
        {"width 0.0499", [&] { style.SetWidthFactor(0.0499); }, [&] { return style.WidthFactor(); }, 20, false},
        {"width 20.01", [&] { style.SetWidthFactor(20.01); }, [&] { return style.WidthFactor(); }, 20, false},
        {"height 0", [&] { style.SetHeight(0); }, [&] { return style.Height(); }, 0, true},
        {"height -1", [&] { style.SetHeight(-1); }, [&] { return style.Height(); }, 0, false},
        {"oblique 80", [&] { style.SetOblique(80 * degree); }, [&] { return style.Oblique(); }, 80 * degree, true},
        {"oblique -80.01", [&] { style.SetOblique(-80.01 * degree); }, [&] { return style.Oblique(); }, 80 * degree,
         false},
        {"alignment 12", [&] { style.SetDefaultAlignment(12); }, [&] { return style.DefaultAlignment(); }, 12, true},
        {"alignment 9", [&] { style.SetDefaultAlignment(9); }, [&] { return style.DefaultAlignment(); }, 12, false},
        {"alignment 10", [&] { style.SetDefaultAlignment(10); }, [&] { return style.DefaultAlignment(); }, 12, false},
        {"alignment 11", [&] { style.SetDefaultAlignment(11); }, [&] { return style.DefaultAlignment(); }, 11, true},
        {"line spacing 3", [&] { style.SetMTextLineSpacing(3); }, [&] { return style.MTextLineSpacing(); }, 3, true},
        {"line spacing 3.5", [&] { style.SetMTextLineSpacing(3.5); }, [&] { return style.MTextLineSpacing(); }, 3,
         true},
        {"char spacing -1", [&] { style.SetMTextCharSpacing(-1); }, [&] { return style.MTextCharSpacing(); }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the count below would include the events of the earlier rows.
        RecordedEvents().clear();
        c.set();
        EXPECT_DOUBLE_EQ(c.get(), c.expected);
        EXPECT_EQ(RecordedEvents().size(), c.fires ? 1u : 0u);
    }
}

TEST_F(TextStyleTest, FlagSettersAndStandardName)
{
    KxDbTextStyle style(&drawing, u"");
    style.SetFlagBit1(true);
    style.SetFlagBit2(true);
    style.SetFlagBit12(true);
    style.SetFlagBit15(true);
    // Clearing one bit must leave its neighbours alone, so the three other bits are still expected
    // below.
    style.SetFlagBit12(false);
    EXPECT_EQ(style.Flags(), kTextStyleUpsideDown | kTextStyleBackward | kTextStyleStrikeOut);
    // The name is recognized whatever its case, and setting it raises the standard bit.
    style.SetName(u"STANDARD");
    EXPECT_TRUE(style.IsStandard());
    style.SetName(u"Other"); // the standard bit is never cleared by a name
    EXPECT_TRUE(style.IsStandard());
}

TEST_F(TextStyleTest, EveryFieldSurvivesAWriteAndReadInEveryForm)
{
    // The numeric settings below all differ from the defaults of a new style, so a field skipped
    // by Write or Read shows up as a default in the copy.
    KxDbTextStyle* style = styles.Add(u"Cotes", u"");
    style->SetFontFile(std::u16string(159, u'n')); // the longest name the setter keeps
    style->SetHeight(3.5);
    style->SetWidthFactor(0.8);
    style->SetOblique(0.25);
    style->SetDefaultAngle(1.5);
    style->SetDefaultAlignment(12);
    style->SetMTextLineSpacing(2);
    style->SetMTextCharSpacing(0.5);
    style->SetFlagBit2(true);
    style->SetDescription(u"Texte des cotes");
    for (Form form : kAllForms) {
        SCOPED_TRACE(FormName(form));
        // Each form gets a new drawing and a new style; otherwise values read in one form could
        // hide a field lost in the next.
        KxDbDrawing target;
        KxDbTextStyle copy(&target, u"");
        StreamRoundTrip trip;
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return style->Write(s); }, [&](CVyStream& s) { return copy.Read(s); }));
        // Read takes the identifier from the record, so the copy ends up with the identifier of
        // the source.
        EXPECT_EQ(copy.id, style->id);
        EXPECT_EQ(copy.Name(), u"Cotes");
        EXPECT_EQ(copy.Description(), u"Texte des cotes");
        EXPECT_EQ(copy.FontFile(), style->FontFile());
        EXPECT_EQ(copy.Height(), 3.5);
        EXPECT_EQ(copy.WidthFactor(), 0.8);
        EXPECT_EQ(copy.Oblique(), 0.25);
        EXPECT_EQ(copy.DefaultAngle(), 1.5);
        EXPECT_EQ(copy.DefaultAlignment(), 12);
        EXPECT_EQ(copy.MTextLineSpacing(), 2);
        EXPECT_EQ(copy.MTextCharSpacing(), 0.5);
        EXPECT_EQ(copy.Flags(), style->Flags());
        // Reading also raises the largest identifier noted by the target drawing. This was the
        // only record read into it, so the two are equal.
        EXPECT_EQ(target.LargestIdRead(), style->id);
        if (form == Form::Text) {
            EXPECT_NE(trip.FileText(form).find("// Text 320 Font filename"), std::string::npos);
        }
    }
}

TEST_F(TextStyleTest, HandBuiltRecordsReadAndTruncatedOnesFail)
{
    RecordBytes bytes;
    // The style's own fields follow the common record in a fixed order: font name, four doubles,
    // the alignment byte, two more doubles. Height is the third of the four, hence the 2.0
    // expected below.
    PutCommonRecord(bytes, 7, u"Old")
        .Text(u"txt")
        .Put(0.1)
        .Put(0.9)
        .Put(2.0)
        .Put(0.0)
        .Put(uint8_t(0xFF))
        .Put(1.0)
        .Put(0.0);
    KxDbTextStyle style(&drawing, u"");
    ASSERT_TRUE(ReadBytes(bytes.Bytes(), kCurrentFileVersion, [&](CVyStream& s) { return style.Read(s); }));
    EXPECT_EQ(style.FontFile(), u"txt");
    EXPECT_EQ(style.DefaultAlignment(), -1); // the alignment byte is signed
    EXPECT_EQ(style.Height(), 2.0);

    const std::string& whole = bytes.Bytes();
    // The cuts fall inside the 8-byte identifier, inside the common record (72 bytes of numbers
    // plus its texts), and one byte before the end of the last double. Read has to report failure
    // in each case.
    for (size_t cut : {size_t(4), size_t(40), whole.size() - 1}) {
        KxDbTextStyle partial(&drawing, u"");
        EXPECT_FALSE(ReadBytes(whole.substr(0, cut), kCurrentFileVersion, [&](CVyStream& s) {
            return partial.Read(s);
        })) << cut;
    }
}

TEST_F(TextStyleTest, BindingGoesThroughTheFontManager)
{
    KxDbTextStyle style(&drawing, u"romans.shx");
    style.BindFont(); // no font manager: nothing changes
    EXPECT_EQ(style.Font(), nullptr);
    EXPECT_EQ(style.FontFile(), u"romans.shx");

    // The order matters: simplex comes first and so is the default at index 0, while romans is at
    // index 1. The lookup drops everything from the dot, so romans.shx matches romans.
    FakeFonts::Install({u"simplex", u"romans"});
    style.BindFont(); // found for a name with an extension: the style takes the font's own name
    EXPECT_EQ(style.Font(), FakeFonts::Get(1));
    EXPECT_EQ(style.FontFile(), u"romans");

    // A new font name drops the old font pointer at once and does not look up the new font by
    // itself.
    ASSERT_TRUE(style.SetFontFile(u"gothic.shx"));
    EXPECT_EQ(style.Font(), nullptr);
    EXPECT_TRUE(style.SetFontFile(u"")); // rebinds: not found, drawn with the default, name kept
    EXPECT_EQ(style.Font(), FakeFonts::Get(0));
    EXPECT_EQ(style.FontFile(), u"gothic.shx");
}

TEST_F(TextStyleTest, CopyFromTakesEverySettingButNameAndIdentifier)
{
    FakeFonts::Install({u"simplex", u"romans"});
    KxDbTextStyle* source = styles.Add(u"Source", u"romans");
    // Binding first gives the source a font pointer, so the copy can be checked for the same
    // loaded font as well as for the name.
    source->BindFont();
    source->SetHeight(5);
    source->SetWidthFactor(2);
    source->SetOblique(0.1);
    source->SetDefaultAngle(0.2);
    source->SetDefaultAlignment(4);
    source->SetMTextLineSpacing(1.5);
    source->SetMTextCharSpacing(0.3);
    source->SetFlagBit13(true);
    source->SetDescription(u"description");
    source->userInts[2] = 9;
    source->sortOrder = 4;
    source->styleFlag = 1;

    KxDbDrawing other;
    KxDbTextStyle* target = other.TextStyles().Add(u"Target", u"");
    target->CopyFrom(*source);
    EXPECT_EQ(target->Name(), u"Target");
    // Only a non-zero identifier is required: the two styles belong to different drawings, so
    // their identifiers need not differ.
    EXPECT_NE(target->id, 0u);
    EXPECT_EQ(target->FontFile(), u"romans");
    EXPECT_EQ(target->Font(), FakeFonts::Get(1));
    EXPECT_EQ(target->Height(), 5);
    EXPECT_EQ(target->WidthFactor(), 2);
    EXPECT_EQ(target->Oblique(), 0.1);
    EXPECT_EQ(target->DefaultAngle(), 0.2);
    EXPECT_EQ(target->DefaultAlignment(), 4);
    EXPECT_EQ(target->MTextLineSpacing(), 1.5);
    EXPECT_EQ(target->MTextCharSpacing(), 0.3);
    EXPECT_EQ(target->Flags(), source->Flags());
    EXPECT_EQ(target->Description(), u"description");
    EXPECT_EQ(target->userInts[2], 9);
    EXPECT_EQ(target->sortOrder, 4);
    EXPECT_EQ(target->styleFlag, 1);
}

TEST_F(TextStyleTest, PropertiesThroughTheValueCells)
{
    KxDbTextStyle* style = styles.Add(u"Props", u"romans");
    PropertyCells& cells = ValueCells();
    // The cells are cleared before the call so that a value left by an earlier put cannot pass for
    // the result of GetProp.
    auto get = [&](int id) {
        ClearValueCells();
        return style->GetProp(id);
    };
    // The kind is Float even for the integer, text and boolean puts below. These still take their
    // values from the matching cells, so the identifier decides which cell is read.
    auto put = [&](int id) { return style->PutProp(id, PropCellKind::Float); };

    cells.floatValue = 4.5;
    EXPECT_TRUE(put(1177));
    ASSERT_TRUE(get(1177));
    EXPECT_EQ(cells.floatValue, 4.5);
    cells.floatValue = 30; // refused by the setter, still a served identifier
    EXPECT_TRUE(put(1178));
    EXPECT_EQ(style->WidthFactor(), 1.0);
    cells.intValue = 8;
    EXPECT_TRUE(put(1181));
    EXPECT_EQ(style->DefaultAlignment(), 8);
    SetTextCell(u"txt");
    EXPECT_TRUE(put(1175));
    ASSERT_TRUE(get(1175));
    EXPECT_EQ(TextCell(), u"txt");
    // Each of these properties switches one flag on and leaves the others as they are, so the bits
    // add up over the loop.
    for (int id : {1182, 1183, 1189, 1190, 1191, 1192}) {
        cells.boolValue = true;
        EXPECT_TRUE(put(id)) << id;
        ASSERT_TRUE(get(id)) << id;
        EXPECT_TRUE(cells.boolValue) << id;
    }
    // Bits 1 and 2 give 0x0006 and bits 12 to 15 give 0xF000, together 0xF006.
    EXPECT_EQ(style->Flags(), 0xF006u);
    // PutProp refuses these identifiers, though 1186 and 1188 can be read, as the next checks
    // show.
    for (int id : {1176, 1186, 1187, 1188})
        EXPECT_FALSE(put(id)) << id;
    // The return value says that the identifier is served; the answer itself is in the cell, here
    // false.
    ASSERT_TRUE(get(1186));
    EXPECT_FALSE(cells.boolValue);
    ASSERT_TRUE(get(1188));
    EXPECT_FALSE(cells.boolValue);
    EXPECT_FALSE(get(1193));
}

TEST_F(TextStyleTest, TableAddsNamesStylesAndKeepsTheCurrentOne)
{
    KxDbTextStyle* standard = styles.AddStandard();
    ASSERT_NE(standard, nullptr);
    EXPECT_TRUE(standard->IsStandard());
    EXPECT_EQ(standard->FontFile(), u"simplex");
    EXPECT_EQ(styles.Active(), standard);
    // The new style took the latest value of the drawing's identifier counter.
    EXPECT_EQ(standard->id, drawing.IdCounter());

    // An empty name asks for a generated one, numbered from Style1; the standard style does not
    // use up a number.
    EXPECT_EQ(styles.Add(u"", u"")->Name(), u"Style1");
    KxDbTextStyle* second = styles.Add(u"", u"romans");
    EXPECT_EQ(second->Name(), u"Style2");
    EXPECT_EQ(second->FontFile(), u"romans");
    // Adding further styles leaves the current one as it was.
    EXPECT_EQ(styles.Active(), standard);
    // Names are compared without regard to case, so style2 collides with Style2. A collision
    // returns null and adds nothing: the count stays at Standard, Style1 and Style2.
    EXPECT_EQ(styles.Add(u"style2", u""), nullptr);
    EXPECT_EQ(styles.Add(u"STANDARD", u""), nullptr);
    EXPECT_EQ(styles.Count(), 3);

    EXPECT_FALSE(styles.RenameUnlessStandard(standard, u"Autre"));
    EXPECT_EQ(standard->Name(), u"Standard");
    EXPECT_EQ(standard->GetDisplayName(), u"PROP_STANDARD");
}

TEST_F(TextStyleTest, GeneratedNamesStopAtStyle99)
{
    // The table starts empty here, without a standard style, so 99 additions give exactly 99
    // entries. The next unnamed one is refused and the count does not move.
    for (int i = 1; i <= 99; ++i)
        ASSERT_NE(styles.Add(u"", u""), nullptr) << i;
    EXPECT_EQ(styles.Add(u"", u""), nullptr);
    EXPECT_EQ(styles.Count(), 99);
    EXPECT_NE(styles.Add(std::u16string(200, u's'), u""), nullptr); // a given name is cut, not refused
    // The 200 characters were cut to 159, so the lookup uses the cut name.
    EXPECT_EQ(static_cast<KxDbTextStyle*>(styles.FindByName(std::u16string(159, u's')))->Name().size(), 159u);
}

} // namespace
} // namespace db_test
