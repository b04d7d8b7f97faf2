/*
 * Tests the conversion between handles and hexadecimal text in both directions. Reading accepts
 * either letter case and never reports an error, while writing gives lower case without leading
 * zeros.
 */
#include "foundation/handle_text.h"

#include <gtest/gtest.h>

using namespace kx;

TEST(HandleText, HexTextGivesTheHandle)
{
    struct Case {
        std::u16string text;
        uint64_t handle;
    };
    // A character that is no digit still takes up a place: "1G" is 1 · 16 + 0 = 16. Text over 16
    // characters gives 0 as a whole, even if its extra digits are zeros.
    const Case cases[] = {
        {u"ff", 255},
        {u"FF", 255},
        {u"1G", 16}, // not a digit: counts as 0
        {u" 1", 1},
        {u"", 0},
        {u"ffffffffffffffff", 0xFFFFFFFFFFFFFFFFull},
        {u"00000000000000001", 0}, // 17 characters
        {u"123456789aBcDeF0", 0x123456789ABCDEF0ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexToHandle(c.text), c.handle) << std::string(c.text.begin(), c.text.end());
}

TEST(HandleText, HandleGivesLowerCaseHexWithoutLeadingZeros)
{
    EXPECT_EQ(HandleToHex(0), u"");
    EXPECT_EQ(HandleToHex(255), u"ff");
    EXPECT_EQ(HandleToHex(0x10), u"10");
    EXPECT_EQ(HandleToHex(0xFEDCBA9876543210ull), u"fedcba9876543210");
    for (uint64_t handle : {uint64_t{1}, uint64_t{0xABC0}, ~uint64_t{0}})
        EXPECT_EQ(HexToHandle(HandleToHex(handle)), handle);
}
