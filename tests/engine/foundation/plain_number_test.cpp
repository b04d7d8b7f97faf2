/*
 * Checks the strict reading of numbers from text: blanks around a number are allowed, but anything
 * else left over refuses the whole text. A separate entry point for input boxes accepts a decimal
 * comma too, which the plain parser does not.
 */
#include "foundation/plain_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace kx;

TEST(PlainNumber, OnlyPlainDecimalNumbersAreRead)
{
    struct Case {
        std::u16string text;
        double value;
    };
    const Case read[] = {
        {u"12.5", 12.5}, {u"  -3", -3}, {u"+.5", 0.5}, {u"2.", 2}, {u"1e3", 1000}, {u"1.5E-1\t", 0.15},
    };
    for (const Case& c : read) {
        const std::optional<double> value = ParsePlainNumber(c.text);
        ASSERT_TRUE(value.has_value()) << std::string(c.text.begin(), c.text.end());
        EXPECT_DOUBLE_EQ(*value, c.value);
    }
    // The C library's own number reading would take "nan", "inf" and hexadecimal forms, and the
    // leading part of "7e" or "4 m"; here they are refused, as is 1e999, which exceeds a double.
    for (std::u16string_view refused : {u"1.5E-1x", u"7e", u"7e+", u"4 m", u"abc", u"", u"-", u".", u"nan", u"NAN(1)",
                                        u"inf", u"-Infinity", u"0x1A", u"0x1p3", u"1e999"})
        EXPECT_FALSE(ParsePlainNumber(refused).has_value()) << std::string(refused.begin(), refused.end());
}

TEST(PlainNumber, WholeNumbersStayWithinThe32BitRange)
{
    // Both ends of the range are accepted, and one more, 2147483648, is refused rather than
    // clamped or wrapped.
    EXPECT_EQ(ParsePlainInteger(u" -42 "), -42);
    EXPECT_EQ(ParsePlainInteger(u"2147483647"), INT32_MAX);
    EXPECT_EQ(ParsePlainInteger(u"-2147483648"), INT32_MIN);
    for (std::u16string_view refused : {u"2147483648", u"99999999999", u"42abc", u"0x10", u"-7.9", u"1e3", u""})
        EXPECT_FALSE(ParsePlainInteger(refused).has_value()) << std::string(refused.begin(), refused.end());
}

// A box that asks for one number takes the decimal comma a French keyboard types; a text with two
// numbers, or one that is no number with the comma made a point, is left as it is.
TEST(PlainNumber, ABoxTakesTheDecimalComma)
{
    const struct {
        std::u16string_view text;
        // A comma changes when the result is a number: "1.5,2" would become "1.5.2", so it stays
        // as typed. "10,20" is read as one number, 10.20.
        std::u16string_view pointed;
    } cases[] = {
        {u"1,5", u"1.5"},           {u" -0,25e3 ", u" -0.25e3 "}, {u",5", u".5"},       {u"12.5", u"12.5"},
        {u"10,20", u"10.20"},       {u"1,2,3", u"1,2,3"},         {u"1.5,2", u"1.5,2"}, {u"a,b", u"a,b"},
        {u"45d30,5'", u"45d30,5'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalCommaAsPoint(c.text), c.pointed) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(ParseBoxNumber(u"1,5"), 1.5);
    EXPECT_FALSE(ParseBoxNumber(u"1,5,").has_value());
    EXPECT_FALSE(ParsePlainNumber(u"1,5").has_value());
}
