#include "foundation/printf_text.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {
std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}
} // namespace

TEST(PrintfText, ConversionsFollowPrintf)
{
    struct Case {
        std::u16string format;
        FormatArgument argument;
        std::string expected;
    };
    const Case cases[] = {
        {u"%d", 42, "42"},
        {u"%i", -7, "-7"},
        {u"%5d|", 42, "   42|"},
        {u"%-5d|", 42, "42   |"},
        {u"%05d", -42, "-0042"},
        {u"%+d", 3, "+3"},
        {u"% d", 3, " 3"},
        {u"%.3d", 7, "007"},
        {u"%08.3d", 7, "     007"}, // a precision turns zero fill off
        {u"%.0d", 0, ""},
        {u"%u", -1, "4294967295"}, // 32 bits unless asked otherwise
        {u"%llu", -1LL, "18446744073709551615"},
        {u"%I64d", 5000000000LL, "5000000000"},
        {u"%d", 5000000000LL, "705032704"},
        {u"%x", 255, "ff"},
        {u"%#X", 255, "0XFF"},
        {u"%04x", 10, "000a"},
        {u"%f", 1.5, "1.500000"},
        {u"%.3lf", 2.0 / 3, "0.667"},
        {u"%8.2f|", -3.14159, "   -3.14|"},
        {u"%08.2f", -3.14159, "-0003.14"},
        {u"%+.1f", 2.25, "+2.2"},
        {u"%g", 0.0001, "0.0001"},
        {u"%G", 1e-10, "1E-10"},
        {u"%.2e", 12345.0, "1.23e+04"},
        {u"%f", 3, "3.000000"}, // an integer where a real is wanted
        {u"%d", 2.9, "2"},      // and the other way
        {u"%s", u"plan", "plan"},
        {u"%6s|%", u"ab", "    ab|%"},
        {u"%-4.2s|", u"abc", "ab  |"},
        {u"%s", 12, ""},       // a number where text is wanted yields nothing
        {u"%d", u"12", ""},    // and text where a number is
        {u"%c%s%c", 34, "\""}, // a character from its code; the missing arguments yield nothing
        {u"%3c|", 65, "  A|"},
        {u"%c", u'B', "B"},
        {u"%c", u"A", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Narrow(FormatPrintf(c.format, {c.argument})), c.expected) << Narrow(c.format);
}

TEST(PrintfText, TextArgumentsAreNeverReadAsFormats)
{
    EXPECT_EQ(FormatPrintf(u"[%s] %d%%", {u"100%d %s %n", 5}), u"[100%d %s %n] 5%");
}

TEST(PrintfText, UnknownDirectivesStandAndMissingArgumentsYieldNothing)
{
    EXPECT_EQ(FormatPrintf(u"%d + %d = %d", {1, 2}), u"1 + 2 = ");
    EXPECT_EQ(FormatPrintf(u"%n %p %q%", {1}), u"%n %p %q%");
    EXPECT_EQ(FormatPrintf(u"50%", {}), u"50%");
    // Widths are held to a bound, so a format cannot ask for unbounded memory.
    EXPECT_EQ(FormatPrintf(u"%99999999999999999999d", {1}).size(), size_t(kMaxFieldWidth));
}
