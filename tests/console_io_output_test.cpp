// console_io_output_test.cpp -- placement, number texts and repetition of the output
// functions, checked byte for byte on the real standard output.
#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Console_IO_Utility.h"
#include "stdio_fixture.h"

namespace {

std::string spaces(std::size_t count) {
    return std::string(count, ' ');
}

TEST(CaptureHelper, CollectsStdioAndRawWritesInOrderAndRestoresStdout) {
    const std::string first = captureStdout([] {
        std::printf("one %s", "two");
        std::fflush(stdout);
        (void)write(STDOUT_FILENO, " three", 6);
    });
    EXPECT_EQ(first, "one two three");
    EXPECT_EQ(captureStdout([] { std::putchar('x'); }), "x");
}

struct PlacementCase {
    const char* text;
    int blockSize;
    const char* justify;
    std::string expected;
};

TEST(Placement, FillsTheBlockByKeyword) {
    const PlacementCase cases[] = {
        {"abc", 10, "LEFT", "abc" + spaces(7)},
        {"abc", 10, "RIGHT", spaces(7) + "abc"},
        {"abc", 10, "CENTRE", spaces(4) + "abc" + spaces(3)},
        // Odd and even splits of a centred text.
        {"ab", 11, "", spaces(4) + "ab" + spaces(5)},
        {"abc", 11, "", spaces(4) + "abc" + spaces(4)},
        {"ab", 10, "", spaces(4) + "ab" + spaces(4)},
        {"abcdef", 7, "", "abcdef "},
        {"abcde", 6, "", " abcde"},
        {"", 5, "", spaces(5)},
        {"", 5, "LEFT", spaces(5)},
        {"", 5, "RIGHT", spaces(5)},
        // The keyword is matched exactly: anything else centres.
        {"abc", 10, "left", spaces(4) + "abc" + spaces(3)},
        {"abc", 10, "Left", spaces(4) + "abc" + spaces(3)},
        {"abc", 10, "LEFT ", spaces(4) + "abc" + spaces(3)},
        {"abc", 10, "RIGHTS", spaces(4) + "abc" + spaces(3)},
        // A percent sign is an ordinary character.
        {"100%", 6, "RIGHT", "  100%"},
        {"%d%s%n", 0, "LEFT", "%d%s%n"},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' in " + std::to_string(c.blockSize) + " " +
                     c.justify);
        EXPECT_EQ(captureStdout([&] { printStringJustified(c.text, c.blockSize, c.justify); }),
                  c.expected);
    }
}

TEST(Placement, NeverFillsOrShortensATextAsWideAsTheBlockOrWider) {
    const int blockSizes[] = {6, 4, 1, 0, -1, -7, INT_MIN};
    const char* keywords[] = {"LEFT", "RIGHT", "", "middle"};
    for (const int blockSize : blockSizes) {
        for (const char* justify : keywords) {
            SCOPED_TRACE(std::to_string(blockSize) + " " + justify);
            EXPECT_EQ(captureStdout([&] { printStringJustified("abcdef", blockSize, justify); }),
                      "abcdef");
            EXPECT_EQ(captureStdout([&] { printStringJustified("", blockSize, justify); }),
                      blockSize > 0 ? spaces(static_cast<std::size_t>(blockSize)) : "");
        }
    }
}

TEST(Placement, PlainStringIsTheBareText) {
    EXPECT_EQ(captureStdout([] { printString("Total: 5%  "); }), "Total: 5%  ");
    EXPECT_EQ(captureStdout([] { printString(""); }), "");
}

TEST(NumberText, Integers) {
    EXPECT_EQ(captureStdout([] { printInteger(-42); }), "-42");
    EXPECT_EQ(captureStdout([] { printInteger(0); }), "0");
    EXPECT_EQ(captureStdout([] { printInteger(INT_MIN); }), "-2147483648");
    EXPECT_EQ(captureStdout([] { printInteger(INT_MAX); }), "2147483647");
    EXPECT_EQ(captureStdout([] { printIntegerJustified(42, 6, "centre"); }), "  42  ");
    EXPECT_EQ(captureStdout([] { printIntegerJustified(7, 4, "centre"); }), "  7 ");
    EXPECT_EQ(captureStdout([] { printIntegerJustified(-7, 5, "LEFT"); }), "-7   ");
}

TEST(NumberText, LongIntegers) {
    EXPECT_EQ(captureStdout([] { printLongInteger(-42L); }), "-42");
    EXPECT_EQ(captureStdout([] { printLongInteger(LONG_MAX); }), std::to_string(LONG_MAX));
    EXPECT_EQ(captureStdout([] { printLongInteger(LONG_MIN); }), std::to_string(LONG_MIN));
    EXPECT_EQ(captureStdout([] { printLongIntegerJustified(-5L, 4, "RIGHT"); }), "  -5");
    EXPECT_EQ(captureStdout([] { printLongIntegerJustified(3000000000L, 12, ""); }),
              " 3000000000 ");
}

struct DoubleCase {
    double value;
    int precision;
    std::string expected;
};

TEST(NumberText, DoublesInFixedPoint) {
    const DoubleCase cases[] = {
        {2.5, 2, "2.50"},
        {7.0, 0, "7"},
        {-1.26, 1, "-1.3"},
        {1234.567, 2, "1234.57"},
        {0.416667, 4, "0.4167"},
        {-0.004, 2, "-0.00"},
        {1e6, 2, "1000000.00"},  // no digit grouping
        {2.75, -3, "3"},         // a negative precision counts as 0
        // The widest fixed-point texts that still fit in 31 characters.
        {1e27, 2, "1000000000000000013287555072.00"},
        {0.25, 29, "0.25000000000000000000000000000"},
        {-1e26, 2, "-100000000000000004764729344.00"},
        {INFINITY, 2, "inf"},
        {-INFINITY, 4, "-inf"},
        {NAN, 2, "nan"},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(captureStdout([&] { printDouble(c.value, c.precision); }), c.expected);
    }
}

TEST(NumberText, FixedPointIsExactlyWhatPrintfWrites) {
    // Halfway cases (rounded to even), values just off them, the smallest and largest
    // magnitudes of each range, and random bit patterns: for every precision whose text
    // fits, the output is byte for byte the C library's "%.*f".
    std::vector<double> values = {
        0.0,
        -0.0,
        0.125,
        0.375,
        2.5,
        3.5,
        -2.5,
        0.005,
        1.005,
        2.675,
        1e-5,
        0.5,
        1.5,
        0.045,
        123456.785,
        4503599627370495.5,
        9007199254740991.0,
        9007199254740992.0,
        1e16,
        1e19,
        1.8446744073709552e19,
        5e-324,
        2.2250738585072014e-308,
        1e-300,
        0.1,
        0.2,
        0.3,
        1.0 / 3.0,
        2.0 / 3.0,
        99.995,
        999999.995,
        -0.004,
        -1e-20,
        std::nextafter(0.125, 1.0),
        std::nextafter(0.125, 0.0),
        std::nextafter(2.5, 3.0),
    };
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        values.push_back(std::ldexp(static_cast<double>(bits >> 11), -static_cast<int>(bits % 80)));
    }
    for (const double value : values) {
        for (int precision = 0; precision <= 29; ++precision) {
            char expected[64];
            if (std::snprintf(expected, sizeof expected, "%.*f", precision, value) > 31) {
                continue;
            }
            SCOPED_TRACE(std::to_string(precision) + " decimals of " + expected);
            ASSERT_EQ(captureStdout([&] { printDouble(value, precision); }), expected);
        }
    }
}

TEST(NumberText, DoublesTooLongForFixedPointTurnToExponentForm) {
    const DoubleCase cases[] = {
        {1e30, 2, "1.00e+30"},
        {-1e27, 2, "-1.00e+27"},
        {1e29, 2, "1.00e+29"},
        {-1.7976931348623157e308, 2, "-1.80e+308"},
        {123456789e25, 4, "1.2346e+33"},
        // More decimals than any text can hold: as many as fit, correctly rounded.
        {0.1, 40, "1.00000000000000005551115e-01"},
        {-2.5e-300, 40, "-2.49999999999999997975727e-300"},
        {0.5, INT_MAX, "5.00000000000000000000000e-01"},
        {0.0, 30, "0.00000000000000000000000e+00"},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string text = captureStdout([&] { printDouble(c.value, c.precision); });
        EXPECT_EQ(text, c.expected);
        EXPECT_LE(text.size(), 31U);
    }
}

TEST(NumberText, JustifiedDoubles) {
    EXPECT_EQ(captureStdout([] { printDoubleJustified(2.5, 2, 10, "RIGHT"); }), "      2.50");
    EXPECT_EQ(captureStdout([] { printDoubleJustified(-1.0, 1, 7, "mid"); }), " -1.0  ");
    EXPECT_EQ(captureStdout([] { printDoubleJustified(1e30, 2, 10, "LEFT"); }), "1.00e+30  ");
}

TEST(Repetition, CharactersAndNewlines) {
    EXPECT_EQ(captureStdout([] { printCharacter('%'); }), "%");
    EXPECT_EQ(captureStdout([] { printCharacter('\xff'); }), "\xff");
    EXPECT_EQ(captureStdout([] { printCharacters(3, '*'); }), "***");
    EXPECT_EQ(captureStdout([] { printCharacters(0, '*'); }), "");
    EXPECT_EQ(captureStdout([] { printCharacters(-3, '*'); }), "");
    EXPECT_EQ(captureStdout([] { printCharacters(INT_MIN, '*'); }), "");
    EXPECT_EQ(captureStdout([] { printEndline(); }), "\n");
    EXPECT_EQ(captureStdout([] { printEndlines(2); }), "\n\n");
    EXPECT_EQ(captureStdout([] { printEndlines(0); }), "");
    EXPECT_EQ(captureStdout([] { printEndlines(-1); }), "");
}

TEST(Repetition, LongRunsNeedNoDeeperStack) {
    // A hundred million of each: far beyond any stack if every one took a call frame.
    const int count = 100'000'000;
    const std::string stars = captureStdout([] { printCharacters(count, '*'); });
    EXPECT_EQ(stars.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(stars.find_first_not_of('*'), std::string::npos);
    const std::string newlines = captureStdout([] { printEndlines(count); });
    EXPECT_EQ(newlines.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(newlines.find_first_not_of('\n'), std::string::npos);
}

}  // namespace
