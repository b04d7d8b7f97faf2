// The extra-data text: key=value pairs each followed by U+00FF.
#include "app/model/extra_data.h"

#include <gtest/gtest.h>

namespace {

const std::u16string S(1, kXDataSeparator);

TEST(ExtraData, ReadingFindsTheFirstPairOfTheTrimmedKey)
{
    struct Case {
        std::u16string text, key, value;
    };
    const Case cases[] = {
        {u"", u"a", u""},
        {u"a=1" + S + u"a=2" + S, u"a", u"1"},
        {u"k=x=y" + S, u"k", u"x"},
        {u"a=1" + S + u"b= two " + S, u"  b ", u" two "},
        {u" b=1" + S, u"b", u""},
        {u" b=1" + S, u" b", u""},
        {u"a=1" + S + S + u"b=2" + S, u"b", u""},
        {u" ", u"a", u""},
        {u"solo" + S + u"z=9", u"z", u"9"}, // a pair without "=" and no final separator
        {u"\u00FA3=7" + S, NumberedXDataKey(3), u"7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cXData(c.text).GetValue(c.key), c.value) << std::string(c.key.begin(), c.key.end());

    // The whole value runs past a second "=" (a web address with its query).
    EXPECT_EQ(cXData(u"a=1" + S + u"k=x=y&z=" + S).GetWholeValue(u" k"), u"x=y&z=");
    EXPECT_EQ(cXData(u"k=" + S).GetWholeValue(u"k"), u"");
    EXPECT_EQ(cXData(u"a=1" + S).GetWholeValue(u"k"), u"");
}

// A row's numbered values read in one walk are those read one key at a time: the first pair of a
// number, a whole value past its second "=", nothing for keys written otherwise or past the count,
// and nothing read past the first empty pair.
TEST(ExtraData, ARowsNumberedValuesReadAtOnceAreThoseReadOneByOne)
{
    const std::u16string text = u"\u00FA1=x=y" + S + u"\u00FA01=zero" + S + u"\u00FA1=second" + S + u"\u00FAa=3" + S +
        u"\u00FA2" + S + u"\u00FA0=" + S + u"nom=\u00FA3" + S + u"\u00FA4=far" + S + u" \u00FA3=blank" + S + S +
        u"\u00FA3=after" + S;
    const cXData data(text);
    const std::vector<std::u16string> values = data.NumberedWholeValues(4);
    ASSERT_EQ(values.size(), 4u);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(values[static_cast<size_t>(n)], data.GetWholeValue(NumberedXDataKey(n))) << n;
    EXPECT_EQ(values[1], u"x=y");
    EXPECT_EQ(values[3], u"");
}

TEST(ExtraData, WritingReplacesEveryPairOfTheKeyByOneAtTheEnd)
{
    cXData data(u"a=1" + S + u"b=x" + S + u"a=2" + S);
    EXPECT_EQ(data.SetValue(u" a ", u"3"), u"b=x" + S + u"a=3" + S);
    EXPECT_EQ(data.text, u"b=x" + S + u"a=3" + S);
    EXPECT_EQ(data.GetValue(u"a"), u"3");

    // Pairs after an empty one are dropped by the next edit.
    cXData hidden(u"a=1" + S + S + u"b=2" + S);
    EXPECT_EQ(hidden.SetValue(u"c", u""), u"a=1" + S + u"c=" + S);

    // The blank an entity holds for empty extra data stays as a pair of its own.
    cXData blank(u" ");
    EXPECT_EQ(blank.SetValue(u"a", u"1"), u" " + S + u"a=1" + S);

    cXData removing(u"a=1" + S + u"b=2" + S + u"a=3" + S);
    EXPECT_EQ(removing.RemoveKey(u"a"), u"b=2" + S);
    EXPECT_EQ(removing.RemoveKey(u"b"), u"");
    EXPECT_EQ(NumberedXDataKey(-12), u"\u00FA-12");
}

TEST(ExtraData, ANewRowsValuesAreAppendedAsSettingThemWouldWriteThem)
{
    cXData appended, set;
    for (const auto& [key, value] : {std::pair{NumberedXDataKey(0), u"route"}, {NumberedXDataKey(2), u"x=y"}}) {
        appended.AddNewValue(key, value);
        set.SetValue(key, value);
    }
    EXPECT_EQ(appended.text, set.text);
    EXPECT_EQ(appended.text, u"\u00FA0=route" + S + u"\u00FA2=x=y" + S);
    EXPECT_EQ(appended.GetWholeValue(NumberedXDataKey(2)), u"x=y");
}

} // namespace
