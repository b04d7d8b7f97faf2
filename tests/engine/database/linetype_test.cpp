/*
 * Follows a linetype from its definition text to the pattern that is drawn, and through files,
 * records and copies to other drawings. Parsing fills the element slots with unscaled lengths;
 * from these, the scale and the fonts, the pattern of dashes, spaces, dots and glyph outlines is
 * built. A record read from a stream has its elements but no pattern until they are bound. The
 * table on top keeps names unique, protects the standard linetypes and imports from files or other
 * drawings.
 */
#include "table_records_support.h"

#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/text_style.h"
#include "database/text_style_font.h"
#include "database/text_style_table.h"
#include "engine/api/builtin_strings.h"
#include "foundation/builtin_fonts.h"
#include "foundation/font.h"
#include "foundation/font_manager.h"
#include "foundation/ge_glyph.h"

#include <cstdlib>
#include <vector>

namespace db_test {
namespace {

class LinetypeTest : public DatabaseTest {
protected:
    // Builds the path of a linetype file in the test data directory, which VELDRA_TEST_DATA must
    // name.
    std::u16string Fixture(std::string_view name) const
    {
        std::string path = std::string(std::getenv("VELDRA_TEST_DATA")) + "/linetypes/" + std::string(name);
        return std::u16string(path.begin(), path.end());
    }

    KxDbDrawing drawing;
    // Refers to a table inside the drawing, so it must stay below it in the declaration order.
    KxDbLinetypeTable& linetypes = drawing.Linetypes();
};

TEST_F(LinetypeTest, DefinitionGivesElementsPatternAndFormat)
{
    // An empty definition does not keep the linetype from being added; the elements come with the
    // parse below.
    KxDbLinetype* gas = linetypes.Add(u"GAS", u"", u"");
    // Adding the linetype may have marked the drawing, so the flag is reset to show the effect of
    // the parse alone.
    drawing.ClearModified();
    ASSERT_TRUE(gas->ParseDefinition(u"A,.5,-.25,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25"));
    EXPECT_TRUE(drawing.IsModified());
    EXPECT_EQ(gas->Elements().count, 3);
    // The lengths .5, .25 and .25 add up to 1; the text has no length of its own.
    EXPECT_DOUBLE_EQ(gas->TotalLength(), 1.0);
    EXPECT_DOUBLE_EQ(gas->DashLength(), 0.5);
    using Kind = KxLinetypePattern::Kind;
    ASSERT_EQ(gas->Pattern().items.size(), 4u); // dash, space, the text as a dot, space
    EXPECT_EQ(gas->Pattern().items[0].kind, Kind::Dash);
    EXPECT_EQ(gas->Pattern().items[1].kind, Kind::Space);
    EXPECT_EQ(gas->Pattern().items[2].kind, Kind::Dot);
    EXPECT_DOUBLE_EQ(gas->Pattern().totalLength, 1.0);

    ASSERT_TRUE(gas->SetScale(2));
    // The scale goes into the pattern: the dash of .5 becomes 1.0 at scale 2.
    EXPECT_DOUBLE_EQ(gas->Pattern().items[0].length, 1.0);
    EXPECT_DOUBLE_EQ(gas->Pattern().totalLength, 2.0);
    EXPECT_DOUBLE_EQ(gas->TotalLength(), 1.0); // the element lengths stay unscaled

    // A definition of fewer than 4 characters parses but leaves no format.
    ASSERT_TRUE(gas->ParseDefinition(u"1.5"));
    EXPECT_EQ(gas->Elements().count, 1);
    EXPECT_EQ(gas->Format(), u"");
}

TEST_F(LinetypeTest, ShapeAndTextElementsBecomeTheOutlinesOfTheirGlyphs)
{
    // The order counts: the font lists must exist before the built-in fonts are added, and the
    // fonts before the style can be bound to one.
    InitFontLists();
    AddBuiltInFonts();
    KxDbTextStyle* labels = drawing.TextStyles().Add(u"Labels", u"simplex");
    ASSERT_NE(labels, nullptr);
    drawing.BindTextStyleFonts();
    KxFont* simplex = labels->Font();
    ASSERT_NE(simplex, nullptr);
    const KxGlyph& a = *simplex->GetGlyph(u'A');
    const KxGlyph& b = *simplex->GetGlyph(u'B');
    using Kind = KxLinetypePattern::Kind;
    // Collects the outline items in pattern order. The pointers lead into the linetype's own
    // pattern, so they have to be collected again after a change such as a new scale.
    const auto outlines = [](const KxDbLinetype& linetype) {
        std::vector<const KxLinetypePattern::Item*> found;
        for (const KxLinetypePattern::Item& item : linetype.Pattern().items)
            if (item.kind == Kind::Outline)
                found.push_back(&item);
        return found;
    };

    // A text: each character's contours at the element's size and offset, the next one an advance on.
    KxDbLinetype* text = linetypes.Add(u"Text", u"A,1,-1,[\"AB\",labels,S=2,X=0.5,Y=-1],-1", u"");
    ASSERT_NE(text, nullptr);
    std::vector<const KxLinetypePattern::Item*> items = outlines(*text);
    // One item stands for one contour, so a letter with several contours gives several items in a
    // row.
    ASSERT_EQ(items.size(), size_t(a.ContourCount() + b.ContourCount()));
    EXPECT_EQ(text->Pattern().items[1].kind, Kind::Space);
    EXPECT_EQ(text->Pattern().items.back().kind, Kind::Space);
    // Outlines take up no length along the line; the total of 3 comes from the dash and the two
    // spaces of 1.
    EXPECT_EQ(items[0]->length, 0);
    ASSERT_FALSE(items[0]->points.empty());
    // A glyph point is multiplied by the element's scale of 2 and then moved by its offset: 0.5 in
    // x and -1 in y.
    EXPECT_NEAR(items[0]->points[0].x, 0.5 + 2 * a.points[0].x, 1e-12);
    EXPECT_NEAR(items[0]->points[0].y, -1 + 2 * a.points[0].y, 1e-12);
    // The contours of A come first, so their number is the index of the first contour of B.
    const KxLinetypePattern::Item& firstOfB = *items[size_t(a.ContourCount())];
    // B is shifted by the advance of A before scaling, so the gap between the letters grows with
    // the text.
    EXPECT_NEAR(firstOfB.points[0].x, 0.5 + 2 * (a.advance + b.points[0].x), 1e-12);
    EXPECT_DOUBLE_EQ(text->Pattern().totalLength, 3);
    // The linetype's scale sizes them with the dashes.
    ASSERT_TRUE(text->SetScale(2));
    // Scale 2 acts on the offset as well as the size: 0.5 becomes 1 and the factor 2 becomes 4.
    EXPECT_NEAR(outlines(*text)[0]->points[0].x, 1 + 4 * a.points[0].x, 1e-12);

    // A shape: the glyph of its code in the vector font of the shape file's title.
    FontLookups().match = [](std::u16string_view name) -> KxFont* {
        // The shape file "simplex.shx" is looked up under its title with the ending of the vector
        // fonts; for other names the hook finds nothing.
        return name == u"simplex.kxf" ? FindFont(u"simplex") : nullptr;
    };
    // 66 is the character code of B, so the outlines must match that glyph. Without X and Y the
    // offset is zero and only the factor 3 remains.
    KxDbLinetype* shape = linetypes.Add(u"Shape", u"A,1,[66,simplex.shx,S=3],-1", u"");
    ASSERT_NE(shape, nullptr);
    items = outlines(*shape);
    ASSERT_EQ(items.size(), size_t(b.ContourCount()));
    EXPECT_NEAR(items[0]->points[0].x, 3 * b.points[0].x, 1e-12);

    // Without a font, or a style with one, the element stays a dot.
    for (const char16_t* definition : {u"A,1,[66,nowhere.shx],-1", u"A,1,[\"AB\",nostyle],-1"}) {
        // The definition serves as the name too, which keeps the two linetypes from colliding.
        KxDbLinetype* dotted = linetypes.Add(definition, definition, u"");
        ASSERT_NE(dotted, nullptr);
        EXPECT_TRUE(outlines(*dotted).empty());
        // Dash, dot and space: the element's own length stays in the pattern even when its glyphs
        // cannot be found.
        ASSERT_EQ(dotted->Pattern().items.size(), 3u);
        EXPECT_EQ(dotted->Pattern().items[1].kind, Kind::Dot);
    }
    FreeFontLists();
}

TEST_F(LinetypeTest, RefusedDefinitionsAndScales)
{
    KxDbLinetype* dashed = linetypes.Add(u"DASHED", u"A,.5,-.25", u"");
    // No elements: refused, the format is replaced, the elements stay.
    EXPECT_FALSE(dashed->ParseDefinition(u"[TRACK1,ltshapes.shx]"));
    // The format is already replaced when the parse fails, so after this refusal it no longer
    // describes the elements.
    EXPECT_EQ(dashed->Format(), u"[TRACK1,ltshapes.shx]");
    EXPECT_EQ(dashed->Elements().count, 2);
    EXPECT_FALSE(dashed->ParseDefinition(u""));
    EXPECT_EQ(dashed->Elements().count, 2);
    // More elements than a linetype holds: refused like a definition without elements.
    EXPECT_FALSE(dashed->ParseDefinition(u"1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"));
    EXPECT_EQ(dashed->Elements().count, 2);
    // A definition longer than a drawing file holds changes nothing at all.
    ASSERT_TRUE(dashed->ParseDefinition(u"A,.5,-.25"));
    // GCC 12 at -O2 wrongly sees copies out of bounds in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    EXPECT_FALSE(dashed->ParseDefinition(u"1" + std::u16string(511, u'0')));
#pragma GCC diagnostic pop
    // The refused text has 512 characters. Its length is checked before the format is stored, so
    // here, unlike in the refusals above, the old format survives.
    EXPECT_EQ(dashed->Format(), u"A,.5,-.25");
    EXPECT_EQ(dashed->Elements().count, 2);

    // The rows run in order on one linetype. 0 is taken and means 1, while -1 and 2000000 are
    // refused and leave that 1 in place. 1000000 is still accepted.
    struct Case {
        double scale;
        bool taken;
        double result;
    } cases[] = {
        {0, true, 1.0}, {-1, false, 1.0}, {2000000, false, 1.0}, {1000000, true, 1000000}, {0.001, true, 0.001}};
    for (const Case& c : cases) {
        EXPECT_EQ(dashed->SetScale(c.scale), c.taken) << c.scale;
        EXPECT_EQ(dashed->Scale(), c.result) << c.scale;
    }
}

TEST_F(LinetypeTest, EveryElementKindSurvivesAWriteAndReadInEveryForm)
{
    // The definition gives six elements: a dash, a space with a shape, a space with a text, a
    // dash, a dot and a space. A round trip so meets each kind of content.
    KxDbLinetype* fence = linetypes.Add(u"FENCE", u"", u"Fence ----x----");
    ASSERT_TRUE(fence->ParseDefinition(
        u"A,.25,-.1,[131,ltshapes.shx,S=.1,A=45,X=-.05,Y=-.05],-.1,[\"W\",STANDARD,S=.2,R=10],.25,0,-.1"));
    fence->SetScale(3);
    for (Form form : kAllForms) {
        SCOPED_TRACE(FormName(form));
        // Reading into a fresh drawing shows that the record brings everything along and takes
        // nothing from the source drawing.
        KxDbDrawing target;
        KxDbLinetype copy(&target);
        StreamRoundTrip trip;
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return fence->Write(s); }, [&](CVyStream& s) { return copy.Read(s); }));
        EXPECT_EQ(copy.Name(), u"FENCE");
        EXPECT_EQ(copy.Description(), u"Fence ----x----");
        EXPECT_EQ(copy.Format(), fence->Format());
        EXPECT_EQ(copy.Scale(), 3);
        EXPECT_DOUBLE_EQ(copy.TotalLength(), fence->TotalLength());
        EXPECT_DOUBLE_EQ(copy.DashLength(), fence->DashLength());
        ASSERT_EQ(copy.Elements().count, 6);
        for (int i = 0; i < 6; ++i) {
            const KxLinetypeElement& a = fence->Elements().slots[i];
            const KxLinetypeElement& b = copy.Elements().slots[i];
            EXPECT_EQ(a.length, b.length) << i;
            EXPECT_EQ(a.content, b.content) << i;
            EXPECT_EQ(a.text, b.text) << i;
            EXPECT_EQ(a.shapeCode, b.shapeCode) << i;
            EXPECT_EQ(a.source, b.source) << i;
            EXPECT_EQ(a.scale, b.scale) << i;
            // The rotation is compared with a small tolerance, whereas the other numbers must come
            // back exactly.
            EXPECT_NEAR(a.rotation, b.rotation, 1e-8) << i;
            EXPECT_EQ(a.absoluteRotation, b.absoluteRotation) << i;
            EXPECT_EQ(a.xOffset, b.xOffset) << i;
            EXPECT_EQ(a.yOffset, b.yOffset) << i;
        }
        EXPECT_TRUE(copy.Pattern().items.empty()); // built by the drawing after the load
        // Builds the pattern from the elements and scale just read; until then there is nothing to
        // draw.
        copy.BindElements();
        EXPECT_DOUBLE_EQ(copy.Pattern().totalLength, fence->Pattern().totalLength);
        // The target drawing learns the identifier found in the record.
        EXPECT_EQ(target.LargestIdRead(), fence->id);
    }
}

TEST_F(LinetypeTest, ShapesGivenByNameKeepTheirNamesThroughARecord)
{
    // No shape font resolves the names, so both shapes are stored with code 0.
    KxDbLinetype* boxes = linetypes.Add(u"BOXES", u"", u"");
    ASSERT_TRUE(
        boxes->ParseDefinition(u"A,.5,-.2,[BOX,ltypeshp.shx,S=.1],-.2,[ZIG,ltypeshp.shx],.5,[77,ltypeshp.shx]"));
    for (Form form : kAllForms) {
        SCOPED_TRACE(FormName(form));
        KxDbDrawing target;
        KxDbLinetype copy(&target);
        StreamRoundTrip trip;
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return boxes->Write(s); }, [&](CVyStream& s) { return copy.Read(s); }));
        ASSERT_EQ(copy.Elements().count, boxes->Elements().count);
        // One expected name per slot: the first has no bracket and the last is given by its code
        // 77, so both are empty.
        const std::u16string names[] = {u"", u"BOX", u"ZIG", u""};
        for (int i = 0; i < copy.Elements().count; ++i) {
            EXPECT_EQ(copy.Elements().slots[i].shapeName, names[i]) << i;
            EXPECT_EQ(copy.Elements().slots[i].shapeCode, boxes->Elements().slots[i].shapeCode) << i;
        }
        // A shape given by number keeps its code and is not mistaken for one of the named shapes
        // with code 0.
        EXPECT_EQ(copy.Elements().slots[3].shapeCode, 77);
    }
}

TEST_F(LinetypeTest, HandBuiltRecordsOfEveryIdentifierFormAndTheirFailures)
{
    // Builds a record of a given version and element count. From version 49 on the common part has
    // its newer layout; the older one starts with a 32-bit identifier and a further 32-bit word.
    auto record = [](int version, int count) {
        RecordBytes bytes;
        if (version >= 49)
            PutCommonRecord(bytes, 5, u"OLD");
        else
            bytes.Put(int32_t(5)).Put(int32_t(0)).Text(u"OLD").Text(u"").Put(int32_t(0)); // version 40 to 44
        // After the common part come the format, the scale and a count byte, then for each element
        // its length and a byte of 0 for no content. The lengths alternate between 1 and -1, so
        // two elements have a total length of 2.
        bytes.Text(u"A,1,-1").Put(1.0).Put(uint8_t(count));
        for (int i = 0; i < count; ++i)
            bytes.Put(i % 2 ? -1.0 : 1.0).Put(uint8_t(0));
        return bytes.Bytes();
    };
    KxDbLinetype linetype(&drawing);
    ASSERT_TRUE(ReadBytes(record(44, 2), 44, [&](CVyStream& s) { return linetype.Read(s); }));
    EXPECT_EQ(linetype.id, 5u);
    EXPECT_EQ(linetype.Elements().count, 2);
    EXPECT_DOUBLE_EQ(linetype.TotalLength(), 2.0);
    // The same object is read again; the 15 elements, the most that fit, replace the two from
    // before.
    ASSERT_TRUE(ReadBytes(record(63, 15), 63, [&](CVyStream& s) { return linetype.Read(s); }));
    EXPECT_EQ(linetype.Elements().count, 15);

    // A count of 16 must be refused, since there is no slot for the last element.
    EXPECT_FALSE(ReadBytes(record(63, 16), 63, [&](CVyStream& s) { return linetype.Read(s); }));
    // An element without content takes nine bytes, so cutting off three ends the data inside the
    // last one.
    const std::string whole = record(63, 2);
    EXPECT_FALSE(ReadBytes(whole.substr(0, whole.size() - 3), 63, [&](CVyStream& s) { return linetype.Read(s); }));
    RecordBytes longFormat;
    // A format of 512 characters is too long in a record as well, even with no elements behind it.
    PutCommonRecord(longFormat, 5, u"LONG").Text(std::u16string(512, u'1')).Put(1.0).Put(uint8_t(0));
    EXPECT_FALSE(ReadBytes(longFormat.Bytes(), 63, [&](CVyStream& s) { return linetype.Read(s); }));
}

TEST_F(LinetypeTest, StandardLinetypesAndNames)
{
    RegisterBuiltinStrings(); // the description's English text
    linetypes.AddStandard();
    ASSERT_EQ(linetypes.Count(), 3);
    // The lookup returns the table's general record type, hence the cast; names are found in any
    // mix of capitals.
    auto* continuous = static_cast<KxDbLinetype*>(linetypes.FindByName(u"continuous"));
    auto* byBlock = static_cast<KxDbLinetype*>(linetypes.FindByName(u"ByBlock"));
    auto* byLayer = static_cast<KxDbLinetype*>(linetypes.FindByName(u"BYLAYER"));
    EXPECT_EQ(continuous->StandardKind(), KxLinetypeKind::Continuous);
    EXPECT_EQ(byBlock->StandardKind(), KxLinetypeKind::ByBlock);
    EXPECT_EQ(byLayer->StandardKind(), KxLinetypeKind::ByLayer);
    EXPECT_EQ(continuous->Description(), u"Continuous solid line");
    EXPECT_EQ(linetypes.Active(), byLayer);
    EXPECT_EQ(linetypes.FindContinuous(), continuous);
    // The standard linetypes receive consecutive identifiers, with ByLayer two after Continuous.
    EXPECT_EQ(continuous->id + 2, byLayer->id);

    // Standard linetypes keep their names, even when the new one is free.
    EXPECT_FALSE(linetypes.Rename(byLayer, u"Mine"));
    EXPECT_EQ(linetypes.Add(u"CONTINUOUS", u"1,-1", u""), nullptr);
    // A linetype needs a name; unlike a layer, it is not given a numbered one.
    EXPECT_EQ(linetypes.Add(u"", u"1,-1", u""), nullptr);
    KxDbLinetype* mine = linetypes.Add(u"Mine", u"[X,Y]", u""); // stays, though its definition is refused
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Elements().count, 0);
    // Refused because another linetype has this name, whatever the capitals.
    EXPECT_FALSE(linetypes.Rename(mine, u"bylayer"));
    EXPECT_TRUE(linetypes.Rename(mine, u"Yours"));
    EXPECT_EQ(linetypes.Active(), byLayer);
}

TEST_F(LinetypeTest, LinetypesComeFromLinetypeFiles)
{
    LinetypeFileResult result;
    // The first name is searched in the file and the third argument becomes the name in the
    // drawing, so "hedge" is stored as "Haie".
    KxDbLinetype* hedge = linetypes.AddFromFile(u"hedge", Fixture("metric.lin"), u"Haie", &result);
    ASSERT_NE(hedge, nullptr);
    EXPECT_EQ(result, LinetypeFileResult::Found);
    EXPECT_EQ(hedge->Name(), u"Haie");
    EXPECT_EQ(hedge->Description(), u"Hedge -o-o-o-");
    EXPECT_EQ(hedge->Elements().count, 3);

    EXPECT_EQ(linetypes.AddFromFile(u"BORDER", Fixture("metric.lin"), u"HAIE", &result), nullptr);
    // The definition exists in the file, but its new name differs from "Haie" in capitals only and
    // is therefore taken.
    EXPECT_EQ(result, LinetypeFileResult::NameTaken);
    EXPECT_EQ(linetypes.AddFromFile(u"BORDER", Fixture("none.lin"), u"Bord", &result), nullptr);
    EXPECT_EQ(result, LinetypeFileResult::FileMissing);
    EXPECT_EQ(linetypes.AddFromFile(u"NO_END", Fixture("metric.lin"), u"Bord", &result), nullptr);
    EXPECT_EQ(result, LinetypeFileResult::BadDefinition);
    // None of the three failures left a half-made linetype in the table; only the first import is
    // there.
    EXPECT_EQ(linetypes.Count(), 1);
}

TEST_F(LinetypeTest, CopyInTakesTheSameNamedLinetypeOrCopiesEverything)
{
    // Name, description, scale, user value and sort order are all set, so that the copy can be
    // checked for more than its definition.
    KxDbLinetype* source = linetypes.Add(u"Tracks", u"A,.15,[131,ltshapes.shx,S=.25],.15", u"Voie");
    source->SetScale(4);
    source->userReals[0] = 2.5;
    source->sortOrder = 3;

    KxDbDrawing other;
    other.Linetypes().AddStandard();
    KxDbLinetype* copy = other.Linetypes().CopyIn(*source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->Name(), u"Tracks");
    // The copy gets a new identifier from the receiving drawing, the last one given out there.
    EXPECT_EQ(copy->id, other.IdCounter());
    EXPECT_EQ(copy->Description(), u"Voie");
    EXPECT_EQ(copy->Format(), source->Format());
    EXPECT_EQ(copy->Scale(), 4);
    EXPECT_EQ(copy->Elements().count, 2);
    EXPECT_EQ(copy->Elements().slots[0].shapeCode, 131);
    EXPECT_EQ(copy->userReals[0], 2.5);
    EXPECT_EQ(copy->sortOrder, 3);
    // Copying also builds the pattern. Both lengths of .15 at scale 4 give a total of 1.2.
    EXPECT_DOUBLE_EQ(copy->Pattern().totalLength, source->Pattern().totalLength);
    EXPECT_EQ(other.Linetypes().CopyIn(*source), copy);
    // Three standard linetypes and one copy: the second call returned the existing linetype
    // instead of adding another.
    EXPECT_EQ(other.Linetypes().Count(), 4);
}

} // namespace
} // namespace db_test
