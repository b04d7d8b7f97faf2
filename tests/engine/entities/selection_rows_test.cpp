/*
 * Checks the property rows of a selection: which rows are listed, what text a row shows for
 * several entities, and how a typed text is written back. A kind filter decides who answers: one
 * entity type, all kinds, or the drawing itself. Reading goes through the block and editing
 * through the drawing, which is handed the block, so both work on the same selection. Rows and
 * texts are compared with what the single entities and the format functions give, so the tests do
 * not fix display strings of their own.
 */
#include "database/block.h"
#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "engine/api/kadrix_ids.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/color_value.h"
#include "foundation/ge_angle.h"

#include "entity_test_support.h"

#include <string>

namespace {

using kx::kSelKindAll;
using kx::kSelKindNone;
using kx::kSelTextVaries;
using kx::KxDbLine;

// The helpers work on the selection of the fixture's block, so a test selects its entities first
// and then reads or edits them by filter and property id.
class SelectionRowsTest : public EntityTest {
protected:
    KxDbLine* SelectedLine(double x1, double y1, double x2, double y2)
    {
        KxDbLine* line = kx::AddLinePts(*block, {x1, y1}, {x2, y2});
        block->SelectEnt(*line, true);
        return line;
    }

    // Expects the property to be answered and names its id on failure. Where no answer is the
    // expected outcome, the tests call GetSelPropText directly.
    std::u16string Text(int kindFilter, int propertyId)
    {
        std::u16string text;
        EXPECT_TRUE(block->GetSelPropText(kindFilter, propertyId, text)) << propertyId;
        return text;
    }

    bool Apply(int kindFilter, int propertyId, std::u16string_view text)
    {
        return drawing->SetPropText(text, *block, kindFilter, propertyId);
    }
};

// The first eight rows, 0 to 7, are common to the entities; from 8 on the index minus 8 is passed
// to the entity that answers. Row 9 of the line filter is therefore the line's own row 1.
TEST_F(SelectionRowsTest, RowsAreTheGeneralOnesThenTheFirstSelectedEntityOfTheKind)
{
    kx::KxDbCircle* circle = kx::AddCircleAt(*block, {0, 0}, false, 2);
    block->SelectEnt(*circle, true);
    KxDbLine* line = SelectedLine(0, 0, 3, 4);

    kx::KxPropDesc row;
    ASSERT_TRUE(block->ListSelProps(3, kxEntLine, row));
    EXPECT_EQ(row.id, kxPropEntColor);
    ASSERT_TRUE(block->ListSelProps(8 + 1, kxEntLine, row));
    kx::KxPropDesc own;
    ASSERT_TRUE(line->ListProps(1, own));
    EXPECT_EQ(row.id, own.id);
    // One past the end: the entity's own rows run from 8 to 8 + GetSubCount() - 1.
    EXPECT_FALSE(block->ListSelProps(8 + line->GetSubCount(), kxEntLine, row));
    // Every kind at once: the first selected entity, the circle, answers.
    ASSERT_TRUE(block->ListSelProps(8 + 1, kSelKindAll, row));
    ASSERT_TRUE(circle->ListProps(1, own));
    EXPECT_EQ(row.id, own.id);
    EXPECT_FALSE(block->ListSelProps(0, 104, row)); // no arc selected
    EXPECT_FALSE(block->ListSelProps(-1, kxEntLine, row));

    // Nothing selected: the drawing's own rows.
    ASSERT_TRUE(block->ListSelProps(1, kSelKindNone, row));
    // The circle and the line are still selected at this point. It is the filter for no kind that
    // leads to the drawing's rows.
    EXPECT_EQ(row.id, 501);
}

// A text stands for the selection when the selected entities agree on it; otherwise the varies
// marker is given. Both lines span 3 by 4 and so are 5 long, while their start x values are 0 and
// 10.
TEST_F(SelectionRowsTest, TextsOfEqualValuesStandAndDifferentOnesVary)
{
    KxDbLine* first = SelectedLine(0, 0, 3, 4);
    KxDbLine* second = SelectedLine(10, 10, 13, 14);
    kx::AddLinePts(*block, {0, 0}, {1, 0}); // not selected: never looked at

    // Both by layer on the standard layer and linetype, both 5 long.
    EXPECT_EQ(Text(kxEntLine, kxPropEntColor),
              std::u16string(1, u'0' + kx::ColorListPosition(drawing.get(), kx::kColorByLayer)));
    EXPECT_EQ(Text(kxEntLine, kxPropEntLayer), first->Layer()->FormatSerial());
    EXPECT_EQ(Text(kxEntLine, kxPropEntLinetype), first->Linetype()->FormatSerial());
    EXPECT_EQ(Text(kxEntLine, kxPropLineLength), kx::FormatDistance(5, drawing.get()));
    EXPECT_EQ(Text(kxEntLine, kxPropLineStartX), kSelTextVaries);

    // Colour and layer are changed on the second line alone, which is enough to turn both rows
    // from a shared text into the varies marker.
    second->SetColor(kx::IndexColor(1));
    kx::KxDbLayer* walls = drawing->Layers().Add(u"Walls", kx::IndexColor(3), nullptr, -1, false, true);
    ASSERT_NE(walls, nullptr);
    second->SetLayer(walls);
    EXPECT_EQ(Text(kxEntLine, kxPropEntColor), kSelTextVaries);
    EXPECT_EQ(Text(kSelKindAll, kxPropEntLayer), kSelTextVaries);

    std::u16string text;
    EXPECT_FALSE(block->GetSelPropText(kxEntLine, 3140, text)); // no line answers it
    // No circle is selected, so even a general row such as the colour has nobody to answer it.
    // That is reported as false and not as a varying text.
    EXPECT_FALSE(block->GetSelPropText(kxEntCircle, kxPropEntColor, text));
}

// An edit is applied to the selected entities that pass the filter. The circle is selected but not
// a line, and the last line is not selected, so the two show that neither condition alone is
// enough.
TEST_F(SelectionRowsTest, AnEditReachesEverySelectedEntityOfTheKind)
{
    KxDbLine* first = SelectedLine(0, 0, 3, 4);
    KxDbLine* second = SelectedLine(10, 10, 10, 12);
    kx::KxDbCircle* circle = kx::AddCircleAt(*block, {0, 0}, false, 2);
    block->SelectEnt(*circle, true);
    KxDbLine* unselected = kx::AddLinePts(*block, {0, 0}, {1, 0});
    const uint32_t unselectedColor = unselected->Color();

    // A colour is typed as a single character, '0' plus the colour's position in the list. The
    // position must not be negative, which would mean the colour is not listed.
    const int red = kx::ColorListPosition(drawing.get(), kx::IndexColor(1));
    ASSERT_GE(red, 0);
    EXPECT_TRUE(Apply(kxEntLine, kxPropEntColor, std::u16string(1, u'0' + red)));
    EXPECT_EQ(first->Color(), kx::IndexColor(1));
    EXPECT_EQ(second->Color(), kx::IndexColor(1));
    EXPECT_NE(circle->Color(), kx::IndexColor(1));
    EXPECT_EQ(unselected->Color(), unselectedColor);

    // Layers and linetypes are typed as their serial number, so the record is looked up by name
    // and formatted first.
    kx::KxDbTableRecord* byLayer = drawing->Linetypes().FindByName(u"ByLayer");
    ASSERT_NE(byLayer, nullptr);
    EXPECT_TRUE(Apply(kSelKindAll, kxPropEntLinetype, byLayer->FormatSerial()));
    EXPECT_EQ(circle->Linetype(), byLayer);
    EXPECT_EQ(Text(kSelKindAll, kxPropEntLinetype), byLayer->FormatSerial());

    // Lengths and angles are typed in the drawing's units: grads here.
    drawing->units.aunits = kx::kAngleGrads;
    // The length is set first and the angle second, each about the line's start point. 100 grads
    // are a right angle, so the first line ends at (0, 10) and the second, starting at (10, 10),
    // ends at (10, 20).
    EXPECT_TRUE(Apply(kxEntLine, kxPropLineLength, u"10"));
    EXPECT_TRUE(Apply(kxEntLine, kxPropLineAngle, u"100"));
    EXPECT_POINT_NEAR(first->End(), 0, 10, 1e-9);
    EXPECT_POINT_NEAR(second->End(), 10, 20, 1e-9);
    EXPECT_EQ(Text(kxEntLine, kxPropLineAngle), kx::FormatAngle(kx::kAngleGrads, drawing.get(), true, kx::kPi / 2));
    EXPECT_EQ(Text(kxEntLine, kxPropLineLength), kx::FormatDistance(10, drawing.get()));

    // A text no entity takes changes nothing, and the edit still answers.
    EXPECT_TRUE(Apply(kxEntLine, kxPropLineLength, u"ten"));
    EXPECT_POINT_NEAR(first->End(), 0, 10, 1e-9);
}

// With the filter for no kind, the edit and the reading both go to the drawing's current colour,
// row 501. A text that is no single colour position is refused with false here, unlike the entity
// edit above, which answers true even when no entity takes the text.
TEST_F(SelectionRowsTest, NothingSelectedEditsTheDrawing)
{
    const int red = kx::ColorListPosition(drawing.get(), kx::IndexColor(1));
    EXPECT_TRUE(Apply(kSelKindNone, 501, std::u16string(1, u'0' + red)));
    EXPECT_EQ(drawing->Color(), kx::IndexColor(1));
    EXPECT_EQ(Text(kSelKindNone, 501), std::u16string(1, u'0' + red));
    EXPECT_FALSE(Apply(kSelKindNone, 501, u"999"));
}

} // namespace
