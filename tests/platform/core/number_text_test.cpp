/*
 * Pins the conversions between numbers and text in both directions. Formatting has to give the
 * text printf gives in the C locale; parsing has to stop at the first character that does not fit
 * and say how many it used. The last test puts the process under a decimal comma to show that
 * neither direction follows it.
 */
#include "platform/core/number_text.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

using namespace platform;

TEST(NumberText, FormatsLikePrintf)
{
    struct Case {
        double value;
        char conversion;
        int precision;
        const char* text;
    };
    // With 'g', 0.0001 has exponent -4, the lowest still written without one. With 'G', precision
    // 0 counts as one digit, so 100 needs an exponent. A negative precision means the default of
    // six.
    const Case cases[] = {
        {12.5, 'f', 3, "12.500"},
        {-0.5, 'f', 0, "-0"},
        {2.675, 'f', 2, "2.67"}, // the double just below 2.675 rounds down, exactly as printf
        {1e21, 'f', 1, "1000000000000000000000.0"},
        {0.000123, 'E', 3, "1.230E-04"},
        {123456.0, 'e', 2, "1.23e+05"},
        {0.0001, 'g', 6, "0.0001"},
        {1234567.0, 'g', 6, "1.23457e+06"},
        {100.0, 'G', 0, "1E+02"},
        {3.14159, 'f', -1, "3.141590"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDouble(c.value, c.conversion, c.precision), c.text) << c.text;
    // -1.25 is exact in binary, so this is a true tie and goes to the even digit, 2.
    EXPECT_EQ(FormatDoubleW(-1.25, 'f', 1), u"-1.2");
}

TEST(NumberText, FormatsWholeNumbersInDecimal)
{
    struct Case {
        long long value;
        const char16_t* text;
    };
    // The lowest value is written as a subtraction because 9223372036854775808 alone does not fit
    // in a long long.
    const Case cases[] = {
        {0, u"0"},
        {-1, u"-1"},
        {255, u"255"},
        {-9223372036854775807LL - 1, u"-9223372036854775808"},
        {9223372036854775807LL, u"9223372036854775807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatInteger(c.value), c.text) << c.value;
}

TEST(NumberText, ParsesWithRuntimeSemantics)
{
    struct Case {
        const char* text;
        double value;
        size_t consumed;
    };
    // The count includes skipped blanks: two, plus the seven characters of -12.5e2, make 9. An
    // exponent mark without digits is given back, so "1e" uses 1.
    const Case cases[] = {
        {"  -12.5e2xyz", -1250.0, 9},
        {"+.5", 0.5, 3},
        {"7.", 7.0, 2},
        {"1e", 1.0, 1},
        {"abc", 0.0, 0},
        {"", 0.0, 0},
        {"12,5", 12.0, 2},
    };
    for (const auto& c : cases) {
        // No case expects 99, so a count left unwritten shows up, even where 0 is due.
        size_t used = 99;
        EXPECT_DOUBLE_EQ(ParseDouble(std::string_view(c.text), &used), c.value) << c.text;
        EXPECT_EQ(used, c.consumed) << c.text;
    }
    EXPECT_TRUE(std::isinf(ParseDouble(std::string_view("1e999"))));
    EXPECT_DOUBLE_EQ(ParseDouble(u"3.5é"), 3.5);

    EXPECT_EQ(ParseInt(" 42abc"), 42);
    EXPECT_EQ(ParseInt("-17"), -17);
    EXPECT_EQ(ParseInt("x"), 0);
    EXPECT_EQ(ParseInt("99999999999"), INT_MAX);
    EXPECT_EQ(ParseInt(u"-99999999999"), INT_MIN);
    EXPECT_EQ(ParseInteger(std::string_view("0x1F"), nullptr, 16), 31);
}

// A French locale (decimal comma) is compiled into a private folder so that the test does not depend
// on which locales the machine has generated.
TEST(NumberText, IgnoresTheProcessLocale)
{
    const ScratchFolder scratch;
    const std::string folder = scratch.Root().string();
    std::string command = "localedef -i fr_FR -f UTF-8 " + folder + "/fr_FR.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "localedef cannot build fr_FR here";
    // Must be set before setlocale, which looks there for the compiled locale.
    setenv("LOCPATH", folder.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"), nullptr);
    // Without the comma really in force, the checks below would pass and prove nothing.
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");

    EXPECT_EQ(FormatDouble(1.5, 'f', 2), "1.50");
    EXPECT_EQ(FormatDouble(2.5e-3, 'g', 3), "0.0025");
    EXPECT_DOUBLE_EQ(ParseDouble(std::string_view("1.5")), 1.5);

    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
}
