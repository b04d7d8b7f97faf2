// The attribute table of a layer on a real drawing: its description in the layer's extra data, the
// values on the entities, the grid filled from them, and all of it kept by a saved drawing.
#include "app/model/model_fixture.h"

#include "app/model/drawing_records.h"
#include "app/model/engine_properties.h"
#include "app/model/extra_data.h"
#include "app/model/selection_set.h"
#include "app/model/table_cursor.h"
#include "app/tables/attribute_table.h"
#include "platform/core/number_text.h"
#include "platform/forms/string_grid.h"

namespace attribute_table_test {

using model_test::ModelTest;

// The separator as a string, so that it can be joined to the literals of the expected texts.
const std::u16string S(1, kXDataSeparator);
// Numbers start at 0 here and each definition ends with a bar: the text is 000NOM\T\80.0\NOM|
// followed by 001SURF\R\10.2\SURF|.
const std::u16string kTwoColumns = FormatColumnDefinition({0, u"NOM", u"T", ColumnSizeText(80, 0), u"NOM"}) +
    FormatColumnDefinition({1, u"SURF", u"R", ColumnSizeText(10, 2), u"SURF"});

class AttributeTableTest : public ModelTest {
protected:
    void SetUp() override
    {
        // The base goes first: the layer is added to the drawing it prepares.
        ModelTest::SetUp();
        layer = EngineApi::kxDrwAddLayer(drawing, u"Parcelles", u"1", nullptr, 0);
    }
    // Adds a point to the model space and puts it on the layer given; the tests pass null for a
    // point that must stay out of the table.
    KxHandle AddPointOn(KxHandle onLayer, double x)
    {
        const KxHandle point = EngineApi::kxBlockAddPoint(modelSpace, x, 0);
        cEnt(point).SetLayer(onLayer);
        return point;
    }
    KxHandle layer = nullptr;
};

TEST_F(AttributeTableTest, CreatingATableDescribesItsColumnsAndKeepsTheLayersOtherData)
{
    cTable cursor = cTable::AttachLayer(layer);
    // A pair that does not belong to the table, ended by its separator as the table's own pairs
    // will be.
    cursor.SetXDataText(u"AUTRE=1" + S);
    cSIG table;
    EXPECT_EQ(table.CreateLayerTable(layer, u"Parcelles", u"", kTwoColumns), layer);

    // The other pair stays in front. SYS is empty because no system name was given, and an empty
    // pair closes the description.
    EXPECT_EQ(cursor.GetXDataText(),
              u"AUTRE=1" + S + u"SIG=SYS=" + S + u"COL=000NOM\\T\\80.0\\NOM|001SURF\\R\\10.2\\SURF|" + S + S);
    // Creating the table also renames the layer, with a prefix before the name given.
    EXPECT_EQ(cursor.GetName(), u"Korrin_Parcelles");
    EXPECT_EQ(cursor.GetSourceKind(), kSourceOwnTable);
    // The source kind is stored negated in the record's second user integer.
    EXPECT_EQ(EngineApi::kxPropGetInt(layer, kxPropRecordUserInt1 + 1), -kSourceOwnTable);
    // The entity column counts too, so two definitions give 3. Names and formats are asked by grid
    // column, SURF being 2, while FindColumn answers with the definition's number, 1.
    EXPECT_EQ(cSIG::GetColumnCount(layer), 3);
    EXPECT_EQ(cSIG::GetColumnName(layer, 2), u"SURF");
    EXPECT_EQ(cSIG::GetColumnFormat(layer, 2), u"R");
    // The size text "10.2" is read as one number: width 10 before the point, 2 decimals after it.
    EXPECT_DOUBLE_EQ(cSIG::GetColumnNumber(layer, 2), 10.2);
    EXPECT_EQ(cSIG::FindColumn(layer, u"SURF"), 1);
    EXPECT_EQ(cSIG::FindColumn(layer, u""), 0) << "the entity column matches the first column's number";
    // Names are matched with their case.
    EXPECT_EQ(cSIG::FindColumn(layer, u"surf"), -1);
    std::vector<std::u16string> parts;
    table.Layer = layer;
    table.FillTable(parts);
    // Each part keeps the three-digit number and the name; the type, the size and the last field
    // are dropped.
    EXPECT_EQ(parts, (std::vector<std::u16string>{u"000NOM", u"001SURF"}));

    // Replacing the table replaces its columns; the system name is read back.
    cSIG::WriteTableDescription(layer, u"Lambert 93", u"005ABC|");
    const std::u16string text = cursor.GetXDataText();
    // The first and last occurrence being the same means the old description was not left beside
    // the new one.
    EXPECT_EQ(text.find(u"SIG="), text.rfind(u"SIG="));
    EXPECT_EQ(text.find(u"COL="), text.rfind(u"COL="));
    EXPECT_EQ(cXData(text).GetValue(u"AUTRE"), u"1");
    EXPECT_EQ(cSIG::GetSystemName(layer), u"Lambert 93");
    EXPECT_EQ(cSIG::GetColumnCount(layer), 2);
    // Columns are asked by their place in the list, not by their number: ABC is numbered 005 but
    // is column 1.
    EXPECT_EQ(cSIG::GetColumnName(layer, 1), u"ABC");
    // A definition that stops after its name reads as an empty format and a size of 0.
    EXPECT_EQ(cSIG::GetColumnFormat(layer, 1), u"");
    EXPECT_EQ(cSIG::GetColumnNumber(layer, 1), 0);
    // Asking past the last column gives an empty text.
    EXPECT_EQ(cSIG::GetColumnDef(layer, 2), u"");
}

TEST_F(AttributeTableTest, ALayerWithoutColumnsHasOneEmptyAttributeColumn)
{
    EXPECT_EQ(cSIG::GetColumnsText(layer), u"");
    // Still 2, not 1: the empty list counts as one nameless column beside the entity column.
    EXPECT_EQ(cSIG::GetColumnCount(layer), 2);
    EXPECT_EQ(cSIG::GetColumnName(layer, 1), u"");
    // Unlike on a layer with columns, where the empty name gives 0.
    EXPECT_EQ(cSIG::FindColumn(layer, u""), -1);
}

TEST_F(AttributeTableTest, ValuesKeepEveryCharacterAndSurviveSaving)
{
    const KxHandle point = AddPointOn(layer, 1);
    cEnt(point).SetXDataValue(u"ICO", u"3");
    const std::u16string url = u"https://example.org/plan?id=12&v=3";
    const std::u16string awkward = u"a\u00FFb\u0001c\u00011";
    cSIG::SetValue(point, 0, url);
    cSIG::SetValue(point, 1, awkward);
    EXPECT_EQ(cSIG::GetValue(point, 0), url);
    EXPECT_EQ(cSIG::GetValue(point, 1), awkward);
    EXPECT_EQ(cEnt(point).GetXDataValue(u"ICO"), u"3") << "a value's characters never split the pairs";

    cSIG::SetValue(point, 0, u"");
    EXPECT_EQ(cSIG::GetValue(point, 0), url) << "an empty text keeps the value";
    // Since an empty text is ignored, emptying a value takes ClearValue.
    cSIG::ClearValue(point, 1);
    EXPECT_EQ(cSIG::GetValue(point, 1), u"");

    cSIG table;
    // The table comes after the values: they are stored on the entity and do not need the
    // description to exist.
    table.CreateLayerTable(layer, u"P", u"", kTwoColumns);
    const KxHandle reopenedDrawing = SaveAndReopen("values.kxd");
    const KxHandle reopenedLayer = FindNamedObject(reopenedDrawing, u"Korrin_P", cTable::kLayer);
    ASSERT_NE(reopenedLayer, nullptr);
    EXPECT_EQ(cSIG::GetColumnName(reopenedLayer, 2), u"SURF");
    // The point is the one entity the test added, so the first of the reopened model space is its
    // copy. Handles of the first drawing do not serve here.
    const KxHandle reopenedPoint =
        EngineApi::kxBlockGetFirstEnt(EngineApi::kxDrwGetFirstObject(reopenedDrawing, kxRecordBlock));
    EXPECT_EQ(cSIG::GetValue(reopenedPoint, 0), url);
}

TEST_F(AttributeTableTest, TheGridShowsTheLayersEntitiesWithTheFirstPartOfEachValue)
{
    cSIG table;
    table.CreateLayerTable(layer, u"P", u"", kTwoColumns);
    platform::forms::StringGrid grid(2, 1);
    table.FillGrid(layer, grid);
    EXPECT_EQ(grid.RowCount(), 2) << "no entity: the title and filter rows only";
    EXPECT_EQ(grid.Cell(2, 0), u"SURF");

    const KxHandle first = AddPointOn(layer, 1);
    // Lies between the two in the walk but not on the layer: it must take no row, so the second
    // point lands in row 3.
    AddPointOn(nullptr, 2);
    const KxHandle second = AddPointOn(layer, 3);
    cSIG::SetValue(first, 0, u"Nord\\12");
    cSIG::SetValue(second, 1, u"4.5");
    table.FillGrid(layer, grid);
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(table.ColumnCount, 3);
    // Cells are addressed column first. Column 0 carries the entity's handle as its object and the
    // identifier as its integer, from row 2 on.
    EXPECT_EQ(grid.Object(0, 2), reinterpret_cast<std::intptr_t>(first));
    EXPECT_EQ(grid.Integer(0, 3), cEnt(second).GetId());
    EXPECT_EQ(grid.Cell(0, 3), platform::FormatInteger(cEnt(second).GetId())) << "the identifier shows too";
    // The cell stops at the backslash: Nord\12 shows as Nord.
    EXPECT_EQ(grid.Cell(1, 2), u"Nord");
    EXPECT_EQ(grid.Cell(2, 3), u"4.5");
    EXPECT_EQ(grid.Cell(1, 3), u"");

    // The grid reads each entity's extra data in one walk: it must show what GetValue reads, for
    // keys that only look numbered (one of seven high characters, whose number would overflow), a
    // repeated key, an escaped U+00FF and pairs past an empty one.
    const std::u16string ff(1, u'\u00FF');
    cSIG::SetValue(second, 0, u"a" + ff + u"b=c\\d");
    // This replaces all of the first point's data, its Nord\12 included. Column number 1 is stored
    // under U+00FA followed by 1: the key with 01 is not taken for it, and the first of the two
    // equal keys wins. The empty pair ends the reading, so the value for number 0 behind it is not
    // seen.
    cEnt(first).SetXDataText(u"\u00FA" + std::u16string(7, u'\uFFFF') + u"=trop" + S + u"\u00FA01=faux" + S +
                             u"\u00FA1=premier" + S + u"\u00FA1=second" + S + u"X=1" + S + S + u"\u00FA0=trop tard" +
                             S);
    table.FillGrid(layer, grid);
    for (int row = 2; row < 4; ++row)
        for (int column = 1; column < 3; ++column) {
            const KxHandle entity = reinterpret_cast<KxHandle>(grid.Object(0, row));
            const std::u16string value = cSIG::GetValue(entity, column - 1);
            // Without a backslash, find gives npos and substr keeps the whole value.
            EXPECT_EQ(grid.Cell(column, row), value.substr(0, value.find(u'\\'))) << row << " " << column;
        }
    EXPECT_EQ(grid.Cell(2, 2), u"premier");
    EXPECT_EQ(grid.Cell(1, 2), u"");
    EXPECT_EQ(grid.Cell(1, 3), u"a" + ff + u"b=c");

    // Values are kept from the walk until their rows exist, in as many blocks as they take: every
    // row still shows its own.
    for (int k = 0; k < 40; ++k)
        cSIG::SetValue(AddPointOn(layer, 10 + k), 1, platform::FormatInteger(k) + std::u16string(3000, u'x'));
    table.FillGrid(layer, grid);
    // Two fixed rows, the two earlier points and the 40 new ones.
    ASSERT_EQ(grid.RowCount(), 44);
    for (int row = 2; row < grid.RowCount(); ++row) {
        const KxHandle entity = reinterpret_cast<KxHandle>(grid.Object(0, row));
        EXPECT_EQ(grid.Cell(2, row), cSIG::GetValue(entity, 1)) << row;
    }
    EXPECT_EQ(grid.Cell(1, 3), u"a" + ff + u"b=c");
}

TEST_F(AttributeTableTest, TheGridHoldsTheRowsASelectionOfTheLayerTakes)
{
    cSIG table;
    table.CreateLayerTable(layer, u"P", u"", kTwoColumns);
    const KxHandle kept = AddPointOn(layer, 1);
    // An erased point, an excluded one and one off the layer stand between the two that must
    // remain.
    cEnt(AddPointOn(layer, 2)).Erase(1);
    cEnt(AddPointOn(layer, 3)).SetExcluded(true);
    AddPointOn(nullptr, 4);
    const KxHandle last = AddPointOn(layer, 5);
    platform::forms::StringGrid grid(2, 1);
    auto rowEntities = [&] {
        // Starts below the title and filter rows, which hold no entity.
        std::vector<KxHandle> entities;
        for (int row = grid.FixedRows(); row < grid.RowCount(); ++row)
            entities.push_back(reinterpret_cast<KxHandle>(grid.Object(0, row)));
        return entities;
    };
    // A new selection at each call, so it follows the layer's present state. It is compared with
    // the grid in order as well as in content.
    auto selected = [&] {
        cSelect selection;
        selection.LoadAll(modelSpace, layer, false);
        std::vector<KxHandle> entities;
        for (int k = 0; k < selection.Count(); ++k)
            entities.push_back(selection.Get(k));
        return entities;
    };

    // Whatever the walks did before, they do it after.
    for (const bool skipping : {false, true}) {
        // With walks that skip erased entities or not, the rows must be the same and the
        // engine-wide setting must be found as it was.
        PutBool(nullptr, kxPropGlobalWalksSkipErased, skipping);
        table.FillGrid(layer, grid);
        EXPECT_EQ(PropBool(nullptr, kxPropGlobalWalksSkipErased), skipping);
        EXPECT_EQ(rowEntities(), (std::vector<KxHandle>{kept, last})) << skipping;
        EXPECT_EQ(rowEntities(), selected());
    }
    cTable::AttachLayer(layer).SetVisible(false);
    table.FillGrid(layer, grid);
    EXPECT_EQ(grid.RowCount(), grid.FixedRows()) << "a layer turned off shows no row";
    EXPECT_EQ(selected(), std::vector<KxHandle>{});
    // The loop left this engine-wide setting on; it is turned off so that later tests do not
    // inherit it.
    PutBool(nullptr, kxPropGlobalWalksSkipErased, false);
}

} // namespace attribute_table_test
