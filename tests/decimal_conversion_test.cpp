// decimal_conversion_test.cpp -- the exact converter at its limits: the big numbers
// against 64-bit arithmetic and at their top, the formatter's refusals for any precision
// and buffer, and the readers' conversions at the largest arguments they accept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "big_number.h"
#include "conversion_limits.h"
#include "decimal_conversion.h"
#include "rounding_modes.h"

namespace {

using console_io::detail::BigNumber;
using console_io::detail::decimalToDouble;
using console_io::detail::EXPONENT_LIMIT;
using console_io::detail::formatDecimal;
using console_io::detail::hexadecimalToDouble;
using console_io::detail::MAX_DECIMAL_DIGITS;
using console_io::detail::MAX_HEX_DIGITS;
using console_io::detail::MAX_TEXT_DIGITS;

// ---- BigNumber ----------------------------------------------------------------------

// A BigNumber's value, where it has at most 64 bits.
std::uint64_t valueOf(const BigNumber& number) {
    EXPECT_LE(number.bitLength(), 64);
    return number.low64();
}

int bitLength(std::uint64_t value) {
    int bits = 0;
    for (; value != 0; value >>= 1) {
        ++bits;
    }
    return bits;
}

TEST(BigNumber, AgreesWithSixtyFourBitArithmetic) {
    // Operands whose results stay within 64 bits, where the machine's own arithmetic is
    // the reference: products of two 32-bit numbers and a carry, shifts, and divisions
    // with their remainders, of random sizes.
    std::mt19937_64 random(2026);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t small = a >> 32;
        const auto factor = static_cast<std::uint32_t>(random() >> (random() % 32));
        const auto addend = static_cast<std::uint32_t>(random());
        SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(factor));

        BigNumber product(small);
        product.multiplyAdd(factor, addend);
        EXPECT_EQ(valueOf(product), small * factor + addend);

        const auto room = static_cast<std::uint64_t>(65 - std::max(bitLength(a), 1));
        const int shift = static_cast<int>(random() % room);
        BigNumber shifted(a);
        shifted.shiftLeft(shift);
        EXPECT_EQ(valueOf(shifted), a << shift);
        EXPECT_EQ(shifted.bitLength(), a == 0 ? 0 : bitLength(a) + shift);

        const std::uint64_t d = (random() >> (random() % 64)) | 1;
        BigNumber numerator(a);
        const BigNumber quotient = divide(numerator, BigNumber(d));
        EXPECT_EQ(valueOf(quotient), a / d);
        EXPECT_EQ(valueOf(numerator), a % d);

        BigNumber difference(std::max(a, d));
        difference.subtract(BigNumber(std::min(a, d)));
        EXPECT_EQ(valueOf(difference), std::max(a, d) - std::min(a, d));
        EXPECT_EQ(BigNumber(a).compare(BigNumber(d)), a < d ? -1 : (a == d ? 0 : 1));

        BigNumber tenths(a);
        EXPECT_EQ(tenths.divideSmall(10), a % 10);
        EXPECT_EQ(valueOf(tenths), a / 10);

        const BigNumber* const results[] = {&product, &shifted, &quotient, &difference, &tenths};
        for (const BigNumber* result : results) {
            EXPECT_FALSE(result->overflowed());
        }
        if (testing::Test::HasFailure()) {
            return;
        }
    }
}

TEST(BigNumber, ANumberAssignedOverALargerOneKeepsNothingOfIt) {
    // Assignment copies the limbs in use only, so the limbs past them still hold the
    // larger number's bits: nothing may read them.
    const auto over = [](std::uint64_t value) {
        BigNumber number(UINT64_MAX);
        number = BigNumber(value);
        return number;
    };
    EXPECT_EQ(over(0).low64(), 0U);
    EXPECT_EQ(over(5).low64(), 5U);
    EXPECT_EQ(over(5).bitLength(), 3);
    BigNumber difference((std::uint64_t{1} << 40) | 7);
    difference.subtract(over(5));
    EXPECT_EQ(difference.low64(), (std::uint64_t{1} << 40) + 2);
    EXPECT_FALSE(difference.overflowed());
    EXPECT_EQ(over(5).compare(BigNumber(5)), 0);
    BigNumber shifted = over(1);
    shifted.shiftLeft(40);
    EXPECT_EQ(shifted.low64(), std::uint64_t{1} << 40);
    // And one assigned to itself stays itself.
    BigNumber itself(UINT64_MAX);
    const BigNumber& alias = itself;
    itself = alias;
    EXPECT_EQ(itself.low64(), UINT64_MAX);
}

TEST(BigNumber, ReportsEveryBitItCannotKeep) {
    // The largest power of two it holds, and what each operation does at that top: what
    // fits is exact, and what does not marks the number, and every number made from it.
    const int top = BigNumber::BITS - 1;
    BigNumber largest(0);
    largest.setBit(top);
    EXPECT_EQ(largest.bitLength(), BigNumber::BITS);
    EXPECT_FALSE(largest.overflowed());

    BigNumber one(1);
    one.shiftLeft(top);
    EXPECT_EQ(one.compare(largest), 0);
    EXPECT_FALSE(one.overflowed());

    struct Loss {
        const char* what;
        void (*lose)(BigNumber&);
    };
    const Loss losses[] = {
        {"a carry out of the last limb", [](BigNumber& n) { n.multiplyAdd(2, 0); }},
        {"ten times the largest", [](BigNumber& n) { n.multiplyByPowerOfTen(1); }},
        {"a shift past the top", [](BigNumber& n) { n.shiftLeft(1); }},
        {"a long shift past the top", [](BigNumber& n) { n.shiftLeft(100000); }},
        {"a bit past the top", [](BigNumber& n) { n.setBit(BigNumber::BITS); }},
        {"a negative bit", [](BigNumber& n) { n.setBit(-1); }},
        {"taken away from a smaller one",
         [](BigNumber& n) {
             BigNumber small(1);
             small.subtract(n);
             n = small;
         }},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.what);
        BigNumber n = largest;
        loss.lose(n);
        EXPECT_TRUE(n.overflowed());
        // The mark goes on to what is made from it: a copy, a difference, a quotient and
        // the remainder.
        const BigNumber copy = n;
        EXPECT_TRUE(copy.overflowed());
        BigNumber difference = n;
        difference.subtract(BigNumber(0));
        EXPECT_TRUE(difference.overflowed());
        BigNumber taken = largest;
        taken.subtract(n);
        EXPECT_TRUE(taken.overflowed());
        BigNumber remainder(5);
        EXPECT_TRUE(divide(remainder, n).overflowed());
        EXPECT_TRUE(remainder.overflowed());
        BigNumber numerator = n;
        EXPECT_TRUE(divide(numerator, BigNumber(3)).overflowed());
    }
    // A larger number taken away, of as many limbs or of more.
    BigNumber three(3);
    three.subtract(BigNumber(4));
    EXPECT_TRUE(three.overflowed());
    BigNumber limbs(std::uint64_t{1} << 40);
    limbs.subtract(BigNumber((std::uint64_t{1} << 40) + 1));
    EXPECT_TRUE(limbs.overflowed());
}

// ---- The conversions' limits ----------------------------------------------------------

TEST(ConversionLimits, TheLargestNumberAnyConversionMakesFitsABigNumber) {
    // The static_assert in the converter proves it; here the bound itself is checked
    // against the powers of ten it stands for: 10^n has floor(n log2 10) + 1 bits.
    using console_io::detail::bitsOfPowerOfTen;
    for (int n = 0; n <= 1200; ++n) {
        SCOPED_TRACE(n);
        BigNumber power(1);
        power.multiplyByPowerOfTen(n);
        ASSERT_FALSE(power.overflowed());
        EXPECT_GE(bitsOfPowerOfTen(n), power.bitLength());
        EXPECT_LE(bitsOfPowerOfTen(n), power.bitLength() + 1);
    }
    EXPECT_LE(console_io::detail::CONVERSION_BITS, BigNumber::BITS);
}

// ---- formatDecimal --------------------------------------------------------------------

// C-locale printf, the reference for every text the formatter makes.
std::string printfText(double value, int decimals, bool exponentForm) {
    std::vector<char> text(64 + static_cast<std::size_t>(decimals > 0 ? decimals : 0));
    std::snprintf(text.data(), text.size(), exponentForm ? "%.*e" : "%.*f", decimals, value);
    return text.data();
}

struct Request {
    double value;
    int decimals;
    bool exponentForm;
    bool made;  // false: refused, whatever the buffer
};

TEST(FormatDecimal, MakesEveryTextWithinItsLimitsAndRefusesTheRestForAnyBuffer) {
    const double largest = DBL_MAX;
    const double below2To104 = std::nextafter(std::ldexp(1.0, 104), 0.0);
    const Request requests[] = {
        // Up to 39 decimals, in either form, whatever the value.
        {0.0, 39, true, true},
        {0.0, 39, false, true},
        {0.1, 39, false, true},
        {-largest, 39, true, true},
        {DBL_TRUE_MIN, 39, true, true},
        // 40 decimals or more: 41 digits at least, refused.
        {0.0, 40, true, false},
        {0.0, 40, false, false},
        {1.0, 41, false, false},
        {largest, 3432, true, false},
        {largest, 10000, true, false},
        {-largest, INT_MAX, true, false},
        {largest, INT_MAX, false, false},
        // Fixed point: an integer part below 2^104 whose digits and decimals make 40 at
        // most; one of 2^104 or more, never.
        {below2To104, 8, false, true},  // 32 integer digits and 8 decimals
        {below2To104, 9, false, false},
        {1e30, 9, false, true},  // 31 and 9
        {1e30, 10, false, false},
        {std::ldexp(1.0, 104), 0, false, false},
        {largest, 0, false, false},
        {largest, 0, true, true},
        // A negative count of decimals is none.
        {2.75, -3, false, true},
        {-275.0, -1, true, true},
        {0.5, INT_MIN, false, true},
        // Nothing that is not finite.
        {std::numeric_limits<double>::infinity(), 2, false, false},
        {-std::numeric_limits<double>::infinity(), 2, true, false},
        {std::numeric_limits<double>::quiet_NaN(), 2, true, false},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(std::to_string(r.value) + " with " + std::to_string(r.decimals) +
                     (r.exponentForm ? " decimals, exponent form" : " decimals, fixed point"));
        // However large the buffer.
        std::vector<char> text(20000, '#');
        const bool made =
            formatDecimal(text.data(), text.size(), r.value, r.decimals, r.exponentForm);
        EXPECT_EQ(made, r.made);
        if (made) {
            EXPECT_EQ(text.data(), printfText(r.value, std::max(r.decimals, 0), r.exponentForm));
        }
    }
}

TEST(FormatDecimal, WritesNothingPastTheBufferAndRefusesOneTooSmall) {
    // Each text into a buffer exactly its size with the zero, and into one a character
    // shorter, with a guard after each: the first is made, the second refused, and neither
    // writes past its size.
    const Request requests[] = {
        {-0.0, 2, false, true},  {1234.5678, 3, false, true}, {-2.5e-300, 20, true, true},
        {1e-100, 2, true, true}, {DBL_MAX, 0, true, true},    {0.0, 39, true, true},
        {9.5, 0, false, true},   {-1e30, 0, false, true},
    };
    for (const Request& r : requests) {
        const std::string expected = printfText(r.value, r.decimals, r.exponentForm);
        SCOPED_TRACE(expected);
        for (const std::size_t size : {expected.size() + 1, expected.size()}) {
            std::vector<char> text(size + 8, '#');
            const bool made = formatDecimal(text.data(), size, r.value, r.decimals, r.exponentForm);
            EXPECT_EQ(made, size > expected.size());
            if (made) {
                EXPECT_EQ(text.data(), expected);
            }
            EXPECT_EQ(std::string(text.data() + size, 8), std::string(8, '#'));
        }
    }
    char none = '#';
    EXPECT_FALSE(formatDecimal(&none, 0, 1.0, 0, false));
    EXPECT_EQ(none, '#');
}

TEST(FormatDecimal, WhereTheDigitsChangeShapeAsCLocalePrintfWritesThem) {
    // Values at the edges where a text changes shape, in both forms and at precisions from
    // none to the most a text has, each side of the edge, either sign:
    std::vector<double> values;
    const auto withNeighbours = [&](double value) {
        for (const double v :
             {value, std::nextafter(value, 0.0), std::nextafter(value, HUGE_VAL)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    };
    // integer parts of 31 and 32 digits, where fixed point stops fitting the module's
    // texts, and 2^104, past which its digits are never made;
    for (const double value : {1e30, 5e30, 9.999999999999999e30, 1e31, std::ldexp(1.0, 100),
                               std::ldexp(1.0, 103), std::ldexp(1.0, 104)}) {
        withNeighbours(value);
    }
    // powers of ten, where the decimal exponent is estimated from the binary one, and
    // values just below them that round up to them at a few decimals, which adds one to
    // it: 10^-100 and 10^100 among them, where the exponent takes a third digit.
    for (const char* power : {"1e-300", "1e-101", "1e-100", "1e-99", "1e-5", "1", "1e15", "1e22",
                              "1e23", "1e87", "1e99", "1e100", "1e200", "1e308"}) {
        const double value = std::strtod(power, nullptr);
        withNeighbours(value);
        withNeighbours(value * (1 - 4e-4));  // 9.996 x 10^(k-1)
        withNeighbours(value * (1 - 4e-17));
    }
    struct Expected {
        double value;
        int decimals;
        bool exponentForm;
        std::string text;  // empty: refused
    };
    std::vector<Expected> expected;
    for (const double value : values) {
        for (const int decimals : {0, 1, 2, 4, 15, 16, 17, 23, 30, 39}) {
            for (const bool exponentForm : {false, true}) {
                std::string text = printfText(value, decimals, exponentForm);
                const auto digits = std::count_if(text.begin(), text.end(),
                                                  [](char c) { return c >= '0' && c <= '9'; });
                // Exponent form always fits; fixed point while the value is below 2^104
                // and the text has at most 40 digits.
                if (!exponentForm &&
                    (std::fabs(value) >= std::ldexp(1.0, 104) || digits > MAX_TEXT_DIGITS)) {
                    text.clear();
                }
                expected.push_back({value, decimals, exponentForm, text});
            }
        }
    }
    inEveryRoundingMode([&](int) {
        for (const Expected& e : expected) {
            char text[128];
            const bool made = formatDecimal(text, sizeof text, e.value, e.decimals, e.exponentForm);
            EXPECT_EQ(made ? std::string(text) : std::string(), e.text)
                << std::hexfloat << e.value << " with " << e.decimals << " decimals"
                << (e.exponentForm ? ", exponent form" : "");
        }
    });
}

// ---- decimalToDouble and hexadecimalToDouble ------------------------------------------

TEST(ReplyConversion, TakesTheLargestArgumentsTheReaderMakesAndRefusesLarger) {
    // The most digits the reader hands over (800 and a sticky digit), at the smallest and
    // largest magnitudes that are still converted: the numbers that make the largest
    // integers. Where the value is easy to know, it is checked.
    std::string nines(MAX_DECIMAL_DIGITS, '9');
    const std::int64_t count = MAX_DECIMAL_DIGITS;
    double value = -1;
    // 0.99...9 x 10^-323, just below 10^-323, and so 2 x the smallest subnormal (9.88e-324)
    // rounded to nearest: 10^-323 lies 0.12 of a step past it.
    ASSERT_TRUE(decimalToDouble(nines.data(), MAX_DECIMAL_DIGITS, -count - 323, false, value));
    EXPECT_EQ(value, 2 * DBL_TRUE_MIN);
    // 0.99...9 x 10^-324: 1e-324 lies below half the smallest subnormal.
    ASSERT_TRUE(decimalToDouble(nines.data(), MAX_DECIMAL_DIGITS, -count - 324, false, value));
    EXPECT_EQ(value, 0.0);
    // 0.99...9 x 10^310 overflows; x 10^308 is just below 10^308.
    ASSERT_TRUE(decimalToDouble(nines.data(), MAX_DECIMAL_DIGITS, 310 - count, true, value));
    EXPECT_EQ(value, -std::numeric_limits<double>::infinity());
    ASSERT_TRUE(decimalToDouble(nines.data(), MAX_DECIMAL_DIGITS, 308 - count, false, value));
    EXPECT_EQ(value, 1e308);

    // One digit more, a count below zero, or an exponent past the limit: refused, with
    // the value as it was.
    nines += '9';
    value = -1;
    EXPECT_FALSE(decimalToDouble(nines.data(), MAX_DECIMAL_DIGITS + 1, -1000, false, value));
    EXPECT_FALSE(decimalToDouble(nines.data(), -1, 0, false, value));
    EXPECT_FALSE(decimalToDouble(nines.data(), 1, EXPONENT_LIMIT + 1, false, value));
    EXPECT_FALSE(decimalToDouble(nines.data(), 1, -EXPONENT_LIMIT - 1, false, value));
    EXPECT_FALSE(decimalToDouble(nines.data(), 1, INT64_MIN, false, value));
    EXPECT_EQ(value, -1);
    // At the exponent limit itself, a value far out of range either way.
    ASSERT_TRUE(decimalToDouble(nines.data(), 1, EXPONENT_LIMIT, false, value));
    EXPECT_EQ(value, std::numeric_limits<double>::infinity());
    ASSERT_TRUE(decimalToDouble(nines.data(), 1, -EXPONENT_LIMIT, false, value));
    EXPECT_EQ(value, 0.0);

    // No digits, or zeros alone: a zero of the sign given, at any exponent within the
    // limits, however far out of range a nonzero digit there would be.
    // On the heap, where a read before the first digit is one the sanitizers see.
    const std::vector<char> zeros(3, '0');
    for (const int zeroCount : {0, 3}) {
        for (const std::int64_t exponent : {std::int64_t{5}, std::int64_t{-5}, std::int64_t{400},
                                            std::int64_t{-400}, EXPONENT_LIMIT, -EXPONENT_LIMIT}) {
            SCOPED_TRACE(std::to_string(zeroCount) + " zeros x base^" + std::to_string(exponent));
            for (const bool negative : {false, true}) {
                value = -1;
                ASSERT_TRUE(decimalToDouble(zeros.data(), zeroCount, exponent, negative, value));
                EXPECT_TRUE(value == 0.0 && std::signbit(value) == negative) << value;
                value = -1;
                ASSERT_TRUE(
                    hexadecimalToDouble(zeros.data(), zeroCount, exponent, negative, value));
                EXPECT_TRUE(value == 0.0 && std::signbit(value) == negative) << value;
            }
        }
    }

    // Hexadecimal: 33 digits of f at the largest and smallest binary exponents.
    const std::string fs(MAX_HEX_DIGITS + 1, 'f');
    const std::int64_t bits = 4 * MAX_HEX_DIGITS;
    ASSERT_TRUE(hexadecimalToDouble(fs.data(), MAX_HEX_DIGITS, 1024 - bits, false, value));
    EXPECT_EQ(value, std::numeric_limits<double>::infinity());  // rounds up to 2^1024
    ASSERT_TRUE(hexadecimalToDouble(fs.data(), MAX_HEX_DIGITS, -1074 - bits, false, value));
    EXPECT_EQ(value, DBL_TRUE_MIN);  // just below 2^-1074
    value = -1;
    ASSERT_TRUE(hexadecimalToDouble(fs.data(), 1, EXPONENT_LIMIT, true, value));
    EXPECT_EQ(value, -std::numeric_limits<double>::infinity());
    ASSERT_TRUE(hexadecimalToDouble(fs.data(), 1, -EXPONENT_LIMIT, false, value));
    EXPECT_EQ(value, 0.0);
    value = -1;
    EXPECT_FALSE(hexadecimalToDouble(fs.data(), MAX_HEX_DIGITS + 1, 0, false, value));
    EXPECT_FALSE(hexadecimalToDouble(fs.data(), -1, 0, false, value));
    EXPECT_FALSE(hexadecimalToDouble(fs.data(), 1, EXPONENT_LIMIT + 1, false, value));
    EXPECT_FALSE(hexadecimalToDouble(fs.data(), 1, -EXPONENT_LIMIT - 1, false, value));
    EXPECT_FALSE(hexadecimalToDouble(fs.data(), 1, INT64_MIN, false, value));
    EXPECT_EQ(value, -1);
}

}  // namespace
