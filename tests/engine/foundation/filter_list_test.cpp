/*
 * Turns a filter with bars between its parts into texts each closed by a zero, then checks the
 * empty filter and the length limit.
 */
#include "foundation/filter_list.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kx;

TEST(FilterList, PartsBecomeTextsClosedByAnEmptyOne)
{
    const std::u16string list = FilterToMultiString(u"Dessins (*.kxd)|*.kxd|Tous|*.*");
    std::vector<std::u16string> texts;
    // Steps over a text and its zero; the last zero reads as the expected empty text.
    for (size_t at = 0; at < list.size(); at += texts.back().size() + 1)
        texts.emplace_back(list.c_str() + at);
    const std::vector<std::u16string> expected = {u"Dessins (*.kxd)", u"*.kxd", u"Tous", u"*.*", u""};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(FilterToMultiString(u""), std::u16string(2, u'\0'));
}

TEST(FilterList, LongFiltersAreCutAndStillClosed)
{
    const std::u16string list = FilterToMultiString(std::u16string(kMaxFilterLength + 10, u'x'));
    ASSERT_EQ(list.size(), kMaxFilterLength + 2);
    EXPECT_EQ(list.substr(kMaxFilterLength), std::u16string(2, u'\0'));
    EXPECT_EQ(list[kMaxFilterLength - 1], u'x');
}
