/*
 * Checks which records a fresh drawing gets from its tables, and what the layer table falls back
 * to when the drawing is emptied. The first test adds the standard records, then confirms that
 * they refer to one another and have become active. The second gives the layer table a filter, a
 * layer state and the invert flag, and expects ClearTables to undo them.
 */
#include "table_records_support.h"

#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/layer.h"
#include "database/layer_states.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/text_style.h"
#include "database/text_style_table.h"

namespace db_test {
namespace {

class DefaultRecordsTest : public DatabaseTest {};

// The records a new drawing receives, asked for in the drawing's order.
TEST_F(DefaultRecordsTest, TheDefaultRecordsOfANewDrawing)
{
    KxDbDrawing drawing;
    // Linetypes go first because layer zero and the multiline style are expected to refer to the
    // continuous one; likewise the text style precedes the dimension style that takes it.
    drawing.Linetypes().AddStandard();
    KxDbLayer* zero = drawing.Layers().AddLayerZero();
    KxDbTextStyle* text = drawing.TextStyles().AddStandard();
    KxDbDimStyle* dim = drawing.DimStyles().AddStandard();
    KxDbMlineStyle* mline = drawing.MlineStyles().AddStandard();

    KxDbLinetype* continuous = drawing.Linetypes().FindContinuous();
    ASSERT_NE(continuous, nullptr);
    EXPECT_EQ(drawing.Linetypes().Active()->Name(), u"ByLayer");
    EXPECT_EQ(zero->Linetype(), continuous);
    EXPECT_EQ(drawing.Layers().Active(), zero);
    EXPECT_EQ(text->FontFile(), u"simplex");
    EXPECT_EQ(drawing.TextStyles().Active(), text);
    EXPECT_EQ(dim->TextStyle(), text);
    EXPECT_EQ(drawing.DimStyles().Active(), dim);
    EXPECT_EQ(mline->GetLineLinetype(0), continuous);
    EXPECT_EQ(drawing.MlineStyles().Active(), mline);
    for (const KxDbTableRecord* record : std::initializer_list<const KxDbTableRecord*>{zero, text, dim, mline})
        EXPECT_TRUE(record->IsStandard()) << std::string(record->Name().begin(), record->Name().end());
    EXPECT_EQ(drawing.IdCounter(), 7u); // three linetypes and four records, one identifier each
}

TEST_F(DefaultRecordsTest, ClearingTheTablesDropsFiltersAndStates)
{
    KxDbDrawing drawing;
    KxDbLayerTable& layers = drawing.Layers();
    layers.AddLayerZero();
    layers.RootFilter().AddChild(KxLayFilterType::Group, u"G");
    layers.RootFilter().SetCurrent(layers.RootFilter().FindByName(u"G"));
    layers.AddLayerState(u"State");
    layers.invertFilter = true;
    drawing.ClearTables();
    EXPECT_EQ(layers.Count(), 0);
    // The root keeps one descendant after a clear, so the count expected is 1, not 0.
    EXPECT_EQ(layers.RootFilter().CountDescendants(), 1);
    // G was current before the clear; the table must return to the root instead of holding on to
    // the dropped filter.
    EXPECT_EQ(&layers.CurrentFilter(), &layers.RootFilter());
    EXPECT_EQ(layers.FirstLayerState(), nullptr);
    EXPECT_FALSE(layers.invertFilter);
}

} // namespace
} // namespace db_test
