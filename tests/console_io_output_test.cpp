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
    StdoutCapture outer;
    EXPECT_THROW(captureStdout([] {
                     std::fputs("inner", stdout);
                     throw std::runtime_error("a failing test");
                 }),
                 std::runtime_error);
    std::fputs("outer", stdout);
    EXPECT_EQ(outer.written(), "outer");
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
        if (std::isfinite(value)) {  // the module spells the others itself
            values.push_back(value);
        }
        values.push_back(std::ldexp(static_cast<double>(bits >> 11), -static_cast<int>(bits % 80)));
    }
    const int mostDecimals = 29;
    for (const double value : values) {
        // Every precision in one capture, each text ended by a bar.
        const std::string written = captureStdout([&] {
            for (int precision = 0; precision <= mostDecimals; ++precision) {
                printDouble(value, precision);
                printCharacter('|');
            }
        });
        std::size_t start = 0;
        for (int precision = 0; precision <= mostDecimals; ++precision) {
            const std::size_t end = written.find('|', start);
            ASSERT_NE(end, std::string::npos);
            const std::string text = written.substr(start, end - start);
            start = end + 1;
            char expected[64];
            if (std::snprintf(expected, sizeof expected, "%.*f", precision, value) > 31) {
                continue;
            }
            SCOPED_TRACE(std::to_string(precision) + " decimals of " + expected);
            ASSERT_EQ(text, expected);
        }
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
    // A hundred million of each, natively: far beyond any stack if every one took a call
    // frame. Ten million still are, and an emulator writes them in a tenth of the time.
#ifdef TEST_UNDER_EMULATION
    const int count = 10'000'000;
#else
    const int count = 100'000'000;
#endif
    const std::string stars = captureStdout([] { printCharacters(count, '*'); });
    EXPECT_EQ(stars.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(stars.find_first_not_of('*'), std::string::npos);
    const std::string newlines = captureStdout([] { printEndlines(count); });
    EXPECT_EQ(newlines.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(newlines.find_first_not_of('\n'), std::string::npos);
}

TEST(EndOfRun, AWriteErrorWithoutAReasonIsReportedWithoutOne) {
    // A C library may report a failed write without setting errno (Windows' does). Here
    // a write to a stream open only for reading fails, and the close after it succeeds,
    // with errno cleared: nothing names a reason.
    const TemporaryFile readOnly;
    EXPECT_EXIT(
        {
            if (std::freopen(readOnly.path().string().c_str(), "r", stdout) == nullptr) {
                std::exit(2);
            }
            std::fputs("lost", stdout);
            std::exit(closeStandardOutput("prog"));
        },
        testing::ExitedWithCode(1), "^prog: write error\r?\n$");
}

}  // namespace
