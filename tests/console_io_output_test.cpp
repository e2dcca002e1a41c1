// console_io_output_test.cpp -- placement, number texts and repetition of the output
// functions, checked byte for byte on the real standard output.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Console_IO_Utility.h"
#include "line_ends.h"
#include "printed_doubles.h"
#include "rounding_modes.h"
#include "stdio_fixture.h"

namespace {

std::string spaces(std::size_t count) {
    return std::string(count, ' ');
}

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

TEST(CaptureHelper, CollectsStdioAndRawWritesInOrderAndRestoresStdout) {
    const std::string first = captureStdout([] {
        std::printf("one %s", "two");
        std::fflush(stdout);
        writeToStdoutDescriptor(" three");
    });
    EXPECT_EQ(first, "one two three");
    EXPECT_EQ(captureStdout([] { std::putchar('x'); }), "x");
}

TEST(CaptureHelper, PutsStdoutBackWhenTheCodeThrows) {
#ifndef __cpp_exceptions
    GTEST_SKIP() << "no exceptions in this build (WebAssembly)";
#else
    StdoutCapture outer;
    EXPECT_THROW(captureStdout([] {
                     std::fputs("inner", stdout);
                     throw std::runtime_error("a failing test");
                 }),
                 std::runtime_error);
    std::fputs("outer", stdout);
    EXPECT_EQ(outer.written(), "outer");
#endif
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
    EXPECT_EQ(captureStdout([] { printLongIntegerJustified(LONG_MAX, 2, "RIGHT"); }),
              std::to_string(LONG_MAX));
    // The most negative long centred in 24 columns: how the fill splits depends on the
    // width of long, 32 bits on Windows and 32-bit Linux, 64 elsewhere.
    const std::string centred =
        LONG_MIN == INT_MIN ? "       -2147483648      " : "  -9223372036854775808  ";
    EXPECT_EQ(captureStdout([] { printLongIntegerJustified(LONG_MIN, 24, ""); }), centred);
}

TEST(NumberText, DoublesInFixedPoint) {
    const DoubleCase cases[] = {
        {2.5, 2, "2.50"},
        {7.0, 0, "7"},
        {-1.26, 1, "-1.3"},
        {1234.567, 2, "1234.57"},
        {0.416667, 4, "0.4167"},
        {-0.004, 2, "-0.00"},
        {2.675, 2, "2.67"},  // the double lies below 2.675
        {0.125, 2, "0.12"},  // an exact tie goes to the even digit
        {0.375, 2, "0.38"},
        {1e6, 2, "1000000.00"},  // no digit grouping
        {2.75, -3, "3"},         // a negative precision counts as 0
        // The widest fixed-point texts that still fit in 31 characters: the double
        // nearest 1e28 lies below it, and the next one up takes 32 (exponent form below).
        {1e28, 2, "9999999999999999583119736832.00"},
        {-9.999999999999999e26, 2, "-999999999999999875848601600.00"},
        {0.25, 29, "0.25000000000000000000000000000"},
        {-0.25, 28, "-0.2500000000000000000000000000"},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(captureStdout([&] { printDouble(c.value, c.precision); }), c.expected);
    }
}

TEST(NumberText, NotANumberAndInfinitiesAreSpeltTheSameEverywhere) {
    // The sign bit that x86 gives the NaN of 0 x inf, and that glibc writes as "-nan".
    const double negativeNan = std::copysign(NOT_A_NUMBER, -1.0);
    ASSERT_TRUE(std::signbit(negativeNan));
    const DoubleCase cases[] = {
        {NOT_A_NUMBER, 2, "nan"}, {negativeNan, 2, "nan"}, {negativeNan, 40, "nan"},
        {INF, 2, "inf"},          {-INF, 4, "-inf"},       {INF, -1, "inf"},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(captureStdout([&] { printDouble(c.value, c.precision); }), c.expected);
    }
    EXPECT_EQ(captureStdout([&] { printDoubleJustified(negativeNan, 2, 6, "RIGHT"); }), "   nan");
    EXPECT_EQ(captureStdout([] { printDoubleJustified(-INF, 2, 6, "centre"); }), " -inf ");
}

TEST(NumberText, DoublesTooLongForFixedPointTurnToExponentForm) {
    const DoubleCase cases[] = {
        {1e30, 2, "1.00e+30"},
        // One character past the widest fixed-point texts above.
        {1.0000000000000002e28, 2, "1.00e+28"},
        {-1e27, 2, "-1.00e+27"},
        {-0.25, 29, "-2.50000000000000000000000e-01"},
        {-1.7976931348623157e308, 2, "-1.80e+308"},
        {123456789e25, 4, "1.2346e+33"},
        // More decimals than any text can hold: 23, correctly rounded, which fit with any
        // sign and exponent, even where more would fit.
        {0.1, 40, "1.00000000000000005551115e-01"},
        {1e30, 29, "1.00000000000000001988462e+30"},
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

TEST(NumberText, DoublesAsCLocalePrintfWritesThemRoundingToNearestInEveryMode) {
    // The module makes the digits itself, so the C library's printf, in the C locale and
    // rounding to nearest, is the reference: for random bits of every magnitude, for
    // amounts in cents and eighths (ties that round to even), with every number of
    // decimals a text can hold and more, in each rounding mode a program may set. The
    // tables above hold the rule for texts too long for fixed point; here the reference
    // follows it.
    std::mt19937_64 random(2026);
    std::vector<DoubleCase> cases;
    for (int i = 0; i < 6000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        switch (i % 3) {
            case 0:
                std::memcpy(&value, &bits, sizeof value);
                break;
            case 1:
                value = static_cast<double>(static_cast<std::int64_t>(bits % 20000000) - 10000000) /
                        (bits % 2 == 0 ? 100 : 8);
                break;
            default:
                value =
                    std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(bits % 300) - 200);
        }
        if (!std::isfinite(value)) {
            continue;
        }
        const int precision = static_cast<int>(random() % 34);
        cases.push_back({value, precision, cLocaleText(value, precision)});
    }
    inEveryRoundingMode([&](int) { expectPrintedDoubles(cases); });
}

TEST(NumberText, WhereFixedPointStopsFittingAsCLocalePrintfWritesIt) {
    // Integer parts of 31 digits, which fit at precision 0, and of 32, or of 31 with a
    // sign, which do not and turn to exponent form; around 10^30, 10^31 and 2^103.
    std::vector<DoubleCase> cases;
    for (const double value : {1e30, 2e30, 9.999999999999999e30, 1e31, std::ldexp(1.0, 100),
                               std::ldexp(1.0, 102), std::ldexp(1.0, 103)}) {
        for (const double v :
             {value, std::nextafter(value, 0.0), std::nextafter(value, HUGE_VAL), -value}) {
            for (const int precision : {0, 1, 2}) {
                cases.push_back({v, precision, cLocaleText(v, precision)});
            }
        }
    }
    inEveryRoundingMode([&](int) { expectPrintedDoubles(cases); });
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
    // A call takes at least 8 bytes of stack on every platform built here (a return
    // address, kept aligned), so 2^22 nested calls would need 32 MiB: four times the
    // 8 MiB main stack of Linux, and 32 times Windows' 1 MiB. Only loops, or calls that
    // return before the next, get through; the 4 MiB written take milliseconds.
    const int count = 1 << 22;
    const std::string stars = captureStdout([] { printCharacters(count, '*'); });
    EXPECT_EQ(stars, std::string(count, '*'));
    const std::string newlines = captureStdout([] { printEndlines(count); });
    EXPECT_EQ(withNewlineLineEnds(newlines), std::string(count, '\n'));
}

}  // namespace
