/*
 * Checks hex digits of both cases, and that the characters just outside each range, the null
 * character and the fullwidth zero give -1.
 */
#include "platform/core/hex_digit.h"

#include <gtest/gtest.h>

TEST(HexDigit, DigitsOfEitherCaseAndNothingElse)
{
    struct Case {
        char16_t c;
        int value;
    } cases[] = {
        {u'0', 0},  {u'9', 9},  {u'a', 10}, {u'f', 15}, {u'A', 10}, {u'F', 15}, {u'g', -1},      {u'G', -1},
        {u'/', -1}, {u':', -1}, {u'@', -1}, {u'`', -1}, {u' ', -1}, {0, -1},    {u'\uFF10', -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::HexDigitValue(c.c), c.value) << int(c.c);
}
