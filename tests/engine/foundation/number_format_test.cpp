/*
 * Checks a number formatter through one table of cases covering trimming, the decimal separator,
 * rounding at precision 0 and exponents.
 */
#include "foundation/number_format.h"

#include <gtest/gtest.h>

using namespace kx;

TEST(NumberFormat, FormatsTrimsAndReplacesTheSeparator)
{
    struct Case {
        bool trim, keepZero;
        char conversion;
        double value;
        int precision;
        char16_t separator;
        std::u16string text;
    };
    // With trimming, 12 at precision 3 goes from "12.000" to "12.0" if keepZero is set and to "12"
    // if not. The 0.001 at precision 2 is already "0.00" before trimming, which leaves "0". One
    // third asked for with 12 digits comes back with 8, so the precision is capped.
    const Case cases[] = {
        {true, true, 'f', 12.5, 3, u'.', u"12.5"},
        {true, true, 'f', 12, 3, u'.', u"12.0"},
        {true, false, 'f', 12, 3, u'.', u"12"},
        {true, true, 'f', 2.5, 4, u'.', u"2.5"},
        {false, false, 'f', 2.5, 4, u'.', u"2.5000"},
        {false, false, 'f', 1.25, 2, u',', u"1,25"},
        {true, false, 'f', 100, 2, u'.', u"100"},
        {true, false, 'f', 0.001, 2, u'.', u"0"},
        {true, false, 'f', 1.0 / 3, 12, u'.', u"0.33333333"},
        // Precision 0 rounds half away from zero and prints a whole number without a sign for zero.
        {true, true, 'f', -0.5, 0, u'.', u"-1"},
        {true, true, 'f', 0.5, 0, u'.', u"1"},
        {true, true, 'f', 2.4999, 0, u'.', u"2"},
        {true, true, 'f', -0.4, 0, u'.', u"0"},
        {true, true, 'f', 6e12, 0, u'.', u"6000000000000"},
        // Trimming never touches the exponent.
        {true, false, 'E', 1500, 3, u'.', u"1.5E+03"},
        {true, true, 'E', 1000, 3, u'.', u"1.0E+03"},
        {true, false, 'E', 1000, 3, u',', u"1E+03"},
        {true, false, 'E', 1.2e-100, 3, u'.', u"1.2E-100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.trim, c.keepZero, c.conversion, c.value, c.precision, c.separator), c.text)
            << c.value << " precision " << c.precision;
}
