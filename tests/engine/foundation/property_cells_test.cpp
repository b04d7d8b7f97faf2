#include "foundation/property_cells.h"

#include "foundation/engine_context.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PropertyCellsTest : public ::testing::Test {
protected:
    void SetUp() override { kx::ResetEngineContext(); }
};

TEST_F(PropertyCellsTest, ClearEmptiesTheTypedCellsButKeepsTheSelectedPatternLine)
{
    kx::PropertyCells& cells = kx::ValueCells();
    int object = 0;
    cells.boolValue = true;
    cells.intValue = -7;
    cells.identifier = 4294967296ull;
    cells.handle = &object;
    cells.floatValue = 2.5;
    kx::SetTextCell(u"Calque 1");
    cells.patternLine.angle = 0.75;
    cells.patternLine.dashCount = 2;
    cells.patternLine.dashes[1] = -0.25;

    kx::ClearValueCells();
    EXPECT_FALSE(cells.boolValue);
    EXPECT_EQ(cells.intValue, 0);
    EXPECT_EQ(cells.identifier, 0u);
    EXPECT_EQ(cells.handle, nullptr);
    EXPECT_EQ(cells.floatValue, 0.0);
    EXPECT_EQ(kx::TextCell(), u"");
    EXPECT_EQ(cells.patternLine.angle, 0.75);
    EXPECT_EQ(cells.patternLine.dashCount, 2);
    EXPECT_EQ(cells.patternLine.dashes[1], -0.25);
}

TEST_F(PropertyCellsTest, TextCellHoldsTextsOfAnyLengthAndStaysTerminated)
{
    // A long row of attribute values travels whole.
    const std::u16string longText(100000, u'x');
    kx::SetTextCell(longText);
    EXPECT_EQ(kx::TextCell(), longText);
    EXPECT_EQ(kx::ValueCells().text.c_str()[100000], u'\0');

    kx::SetTextCell(u"é");
    EXPECT_EQ(kx::TextCell(), u"é") << "a shorter text ends at its own terminator";
    kx::SetTextCell(std::u16string(4095, u'y'));
    EXPECT_EQ(kx::TextCell(), std::u16string(4095, u'y'));
}

// The cell is read back up to its first terminator whatever the length and the units before it:
// units with a zero byte or the top bit set are not terminators, and the rest of a longer text
// written before stays hidden behind a shorter one's.
TEST_F(PropertyCellsTest, TextCellEndsAtItsFirstTerminator)
{
    kx::SetTextCell(std::u16string(4000, u'\xFFFF'));
    for (const std::u16string_view unit : {u"a", u"\x0100", u"\x8000", u"\xFFFF", u"\x0001", u"\xD83D"})
        for (size_t length : {0, 1, 3, 4, 5, 8, 66, 4094, 4095}) {
            const std::u16string text = [&] {
                std::u16string units;
                while (units.size() < length)
                    units += unit;
                return units;
            }();
            kx::SetTextCell(text);
            EXPECT_EQ(kx::TextCell(), text) << "unit " << int(unit[0]) << ", length " << length;
        }
    kx::SetTextCell(std::u16string_view(u"ab\0cd", 5));
    EXPECT_EQ(kx::TextCell(), u"ab");
}

TEST_F(PropertyCellsTest, ResetClearsEveryCell)
{
    kx::SetTextCell(u"texte");
    kx::ValueCells().patternLine.dy = 3;
    kx::ResetEngineContext();
    EXPECT_EQ(kx::TextCell(), u"");
    EXPECT_EQ(kx::ValueCells().patternLine.dy, 0.0);
}

} // namespace
