/*
 * Pins down the exact text that numbers and times are turned into for display. Each test runs a
 * table of values through one formatter and prints the failing value, so a change in rounding or
 * in the choice of unit shows up as a single row. The append forms are checked last, for writing
 * behind text that is already there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "format/NumberFormat.h"

namespace {

struct CommasCase {
    double value;
    int decimals;
    const char* expected;
};

TEST(NumberFormat, FormatWithCommas) {
    // Halves round away from zero: 2.5 gives "3" and -0.5 gives "-1". Rounding follows the decimal
    // digits as written, since 1.005 is stored slightly below that value and still gives "1.01". A
    // result that rounds to zero loses its minus sign, as -0.001 does.
    const CommasCase cases[] = {
        {1234.5, 2, "1,234.50"},
        {0.005, 2, "0.01"},
        {999999.999, 2, "1,000,000.00"},
        {1234.5, 0, "1,235"},
        {0.4, 0, "0"},
        {2.345, 2, "2.35"},
        {2.345, 1, "2"},
        {0, 2, "0.00"},
        {-1234.5, 2, "-1,234.50"},
        {-0.001, 2, "0.00"},
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {2.5, 0, "3"},
        {999, 0, "999"},
        {1000, 0, "1,000"},
        {100000, 0, "100,000"},
        {1e20, 0, "100,000,000,000,000,000,000"},
        {0.25, 2, "0.25"},
        {1.005, 2, "1.01"},
        {123456789.125, 2, "123,456,789.13"},
        {-5000, 0, "-5,000"},
        {1e-20, 2, "0.00"},
        {9.995, 2, "10.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::formatWithCommas(c.value, c.decimals), c.expected)
            << c.value << " with " << c.decimals;
}

TEST(NumberFormat, NonFiniteValuesAreNamed) {
    EXPECT_EQ(format::formatWithCommas(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(format::formatWithCommas(std::numeric_limits<double>::infinity(), 0), "Infinity");
    EXPECT_EQ(format::formatWithCommas(-std::numeric_limits<double>::infinity(), 0), "-Infinity");
}

struct CruncherCase {
    double value;
    double decimals;
    const char* expected;
};

TEST(NumberFormat, NumberCruncher) {
    // The unit is chosen before the figure is rounded, so 999999 reads "1,000.00 thousand" and
    // does not move up to a million. Below a thousand the value is rounded to a whole number
    // without a unit, as 12.75 to "13", yet 999.5 already counts as a thousand. Negative values
    // get commas instead of a unit, and -1 decimals gives the same text as 2.
    const CruncherCase cases[] = {
        {1500, 2, "1.50 thousand"},
        {1500, 0, "2 thousand"},
        {999, 2, "999"},
        {999, 0, "999"},
        {999.5, 2, "1.00 thousand"},
        {1e18, 2, "1,000.00 quadrillion"},
        {1e6, 2, "1.00 million"},
        {999999, 2, "1,000.00 thousand"},
        {1000001, 2, "1.00 million"},
        {-5000, 2, "-5,000"},
        {3e55, 2, "30,000.00 sexdecillion"},
        {1500, -1, "1.50 thousand"},
        {12.75, 2, "13"},
        {2.5e9, 2, "2.50 billion"},
        {6e27, 2, "6.00 octillion"},
        {1e15, 2, "1.00 quadrillion"},
        {999999999999999.0, 2, "1,000.00 trillion"},
        {1e12, 2, "1.00 trillion"},
        {0, 2, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::numberCruncher(c.value, c.decimals), c.expected)
            << c.value << " with " << c.decimals;
}

TEST(NumberFormat, Plain) {
    // Fifteen significant digits are kept, which turns 0.1 + 0.2 into "0.3". A fifteen-digit whole
    // number is written out, while 1e15, with sixteen, switches to an exponent; on the small side
    // the switch lies between 0.0001 and 0.00001.
    const std::pair<double, const char*> cases[] = {
        {5, "5"},
        {12.5, "12.5"},
        {1e16, "1E+16"},
        {1e15, "1E+15"},
        {123456789012345, "123456789012345"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-3, "-3"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {1e100, "1E+100"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(format::plain(value), expected) << value;
    // Floats have a form of their own because 0.1f widened to double is about 0.10000000149, and
    // fifteen digits would show that tail.
    EXPECT_EQ(format::plainFloat(0.1f), "0.1");
    EXPECT_EQ(format::plainFloat(3.0f), "3");
}

TEST(NumberFormat, TimeCruncher) {
    // A hundred steps make a second and the remainder is dropped: 12345 steps are 123.45 seconds,
    // shown as 2 minutes 3 seconds. The singular is used for exactly one, so zero reads "0 hours".
    const std::pair<double, const char*> cases[] = {
        {12345, "0 hours 2 minutes 3 seconds"},
        {366100, "1 hour 1 minute 1 second"},
        {0, "0 hours 0 minutes 0 seconds"},
        {100, "0 hours 0 minutes 1 second"},
        {99, "0 hours 0 minutes 0 seconds"},
        {720000, "2 hours 0 minutes 0 seconds"},
        // Hours are never turned into days.
        {360000.0 * 1000, "1000 hours 0 minutes 0 seconds"},
    };
    for (const auto& [steps, expected] : cases) EXPECT_EQ(format::timeCruncher(steps), expected) << steps;
}

TEST(NumberFormat, AppendFormsWriteAfterExistingText) {
    std::string s = "$";
    format::appendWithCommas(s, 1234.5, 2);
    EXPECT_EQ(s, "$1,234.50");
    s = "x ";
    format::appendCruncher(s, 2e6, 2);
    EXPECT_EQ(s, "x 2.00 million");
    s = "v";
    format::appendPlain(s, -0.0);
    EXPECT_EQ(s, "v0");
}

}  // namespace
