// decimal_conversion.cpp -- doubles to decimal text, and the digits of a reply to doubles,
// exactly, in integer arithmetic.
//
// Why not the C library: snprintf and strtod work in the program's locale, whose decimal
// point may be any character, a digit or a letter of the number grammar among them, and
// no text is safe from every one: where the point is "e", strtod reads "15e-1" as 15, and
// where it is "7", glibc's printf carries a rounding through a 7 as if it were the point.
// std::to_chars takes no locale, but WebAssembly's libc++ brings 100 KB of tables with
// it for the fixed form. And strtod's rounding is not the same everywhere: MinGW-w64's
// ignores the rounding mode, and wasi-libc's drops the sign of some ties. So both
// directions are worked out here. A double is m x 2^e and a reply d x 10^s, so each
// conversion is one quotient of two integers of at most a few thousand bits, rounded
// once: to nearest, ties to even, for printing, as printf rounds in the C locale; in the
// program's rounding mode for reading, as strtod should.
#include "decimal_conversion.h"

#include "big_number.h"
#include "conversion_limits.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace console_io::detail {
namespace {

static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == sizeof(std::uint64_t),
              "a double is an IEEE 754 binary64");

// The largest integer that any argument the conversions accept makes fits.
static_assert(CONVERSION_BITS <= BigNumber::BITS, "the conversions' integers fit BigNumber");

// ---- Printing --------------------------------------------------------------------------

// numerator / denominator rounded to the nearest integer, ties to even.
BigNumber roundedQuotient(BigNumber numerator, const BigNumber& denominator) {
    BigNumber quotient = divide(numerator, denominator);
    numerator.shiftLeft(1);  // twice the remainder, against the denominator
    const int side = numerator.compare(denominator);
    if (side > 0 || (side == 0 && (quotient.low64() & 1) != 0)) {
        quotient.multiplyAdd(1, 1);
    }
    return quotient;
}

// The decimal digits of number, at least minimumDigits of them with zeros in front, into
// digits; returns how many, or -1 when they are more than MAX_TEXT_DIGITS, or the number
// overflowed on its way here.
int decimalDigits(BigNumber number, int minimumDigits, char (&digits)[MAX_TEXT_DIGITS]) {
    if (number.overflowed()) {
        return -1;
    }
    char reversed[MAX_TEXT_DIGITS];
    int count = 0;
    while (!number.isZero() || count < minimumDigits) {
        if (count == MAX_TEXT_DIGITS) {
            return -1;
        }
        reversed[count++] = static_cast<char>('0' + number.divideSmall(10));
    }
    for (int i = 0; i < count; ++i) {
        digits[i] = reversed[count - 1 - i];
    }
    return count;
}

// m x 2^e x 10^scale rounded to an integer, to nearest, ties to even.
BigNumber scaledAndRounded(std::uint64_t m, int e, int scale) {
    BigNumber numerator(m);
    BigNumber denominator(1);
    if (scale >= 0) {
        numerator.multiplyByPowerOfTen(scale);
    } else {
        denominator.multiplyByPowerOfTen(-scale);
    }
    if (e >= 0) {
        numerator.shiftLeft(e);
    } else {
        denominator.shiftLeft(-e);
    }
    return roundedQuotient(numerator, denominator);
}

int bitLength64(std::uint64_t value) {
    int bits = 0;
    for (; value != 0; value >>= 1) {
        ++bits;
    }
    return bits;
}

}  // namespace

bool formatDecimal(char* text, std::size_t size, double value, int decimals, bool exponentForm) {
    if (decimals < 0) {
        decimals = 0;
    }
    // A text has a digit before its decimals, and at most MAX_TEXT_DIGITS in all.
    if (decimals > MAX_TEXT_DIGITS - 1 || !std::isfinite(value)) {
        return false;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biasedExponent != 0) {
        m |= std::uint64_t{1} << 52;
        e = biasedExponent - 1075;
    }
    // The value is m x 2^e; its text is the sign, the digits of an integer with the point
    // put in, and in exponent form the exponent.
    const long long room = static_cast<long long>(size) - 1;
    const long long pointAndDecimals = decimals > 0 ? 1LL + decimals : 0;
    char digits[MAX_TEXT_DIGITS];
    int count = 0;
    int exponent10 = 0;
    if (!exponentForm) {
        // An integer part of 2^104 or more never fits, and the integer below is never made.
        // (A zero has the smallest exponent.)
        if (bitLength64(m) + e > FIXED_POINT_BINARY_LIMIT) {
            return false;
        }
        count = decimalDigits(scaledAndRounded(m, e, decimals), decimals + 1, digits);
    } else {
        if (m == 0) {
            count = decimalDigits(BigNumber(0), decimals + 1, digits);
        } else {
            // The value lies in [2^top, 2^(top + 1)), so its decimal exponent is this
            // estimate or one more, and a rounding up to the next power of ten adds one.
            const int top = bitLength64(m) - 1 + e;
            exponent10 = static_cast<int>(std::floor(top * 0.30102999566398119521));
            BigNumber limit(1);
            limit.multiplyByPowerOfTen(decimals + 1);
            BigNumber rounded = scaledAndRounded(m, e, decimals - exponent10);
            while (rounded.compare(limit) >= 0) {
                ++exponent10;
                rounded = scaledAndRounded(m, e, decimals - exponent10);
            }
            count = decimalDigits(rounded, 1, digits);
        }
    }
    const int integerDigits = exponentForm ? 1 : count - decimals;
    const int exponentDigits = exponent10 <= -100 || exponent10 >= 100 ? 3 : 2;
    const long long length = (negative ? 1 : 0) + integerDigits + pointAndDecimals +
                             (exponentForm ? 2 + exponentDigits : 0);
    // Every digit that is copied below was made: the integer part's and the decimals.
    if (count < 0 || count != integerDigits + decimals || length > room) {
        return false;
    }
    char* out = text;
    if (negative) {
        *out++ = '-';
    }
    std::memcpy(out, digits, static_cast<std::size_t>(integerDigits));
    out += integerDigits;
    if (decimals > 0) {
        *out++ = '.';
        std::memcpy(out, digits + integerDigits, static_cast<std::size_t>(decimals));
        out += decimals;
    }
    if (exponentForm) {
        *out++ = 'e';
        *out++ = exponent10 < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent10);
        if (exponentDigits == 3) {
            *out++ = static_cast<char>('0' + magnitude / 100);
        }
        *out++ = static_cast<char>('0' + magnitude / 10 % 10);
        *out++ = static_cast<char>('0' + magnitude % 10);
    }
    *out = '\0';
    return true;
}

// ---- Reading ---------------------------------------------------------------------------

namespace {

enum class Rounding { TO_NEAREST, UPWARD, DOWNWARD, TOWARD_ZERO };

// The rounding mode the program has set; WebAssembly has only rounding to nearest.
Rounding programRounding() {
    switch (std::fegetround()) {
#ifdef FE_UPWARD
        case FE_UPWARD:
            return Rounding::UPWARD;
#endif
#ifdef FE_DOWNWARD
        case FE_DOWNWARD:
            return Rounding::DOWNWARD;
#endif
#ifdef FE_TOWARDZERO
        case FE_TOWARDZERO:
            return Rounding::TOWARD_ZERO;
#endif
        default:
            return Rounding::TO_NEAREST;
    }
}

// Whether a magnitude that lies strictly between two doubles goes to the larger one, in a
// directed rounding mode.
bool awayFromZero(Rounding rounding, bool negative) {
    return (rounding == Rounding::UPWARD && !negative) ||
           (rounding == Rounding::DOWNWARD && negative);
}

// An integer of at most 53 bits as a double, through a signed conversion: a compiler may
// make an unsigned one as a difference of two doubles, and in a rounding mode toward
// negative infinity that difference is -0 for a 0.
double exactDouble(std::uint64_t value) {
    return static_cast<double>(static_cast<std::int64_t>(value));
}

double withSign(double magnitude, bool negative) {
    return negative ? -magnitude : magnitude;
}

// A magnitude past the largest double.
double overflow(bool negative) {
    const Rounding rounding = programRounding();
    return withSign(rounding == Rounding::TO_NEAREST || awayFromZero(rounding, negative)
                        ? std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::max(),
                    negative);
}

// A nonzero magnitude below half the smallest subnormal.
double underflow(bool negative) {
    return withSign(
        awayFromZero(programRounding(), negative) ? std::numeric_limits<double>::denorm_min() : 0.0,
        negative);
}

// q x 2^e rounded to a double, where q lies in [2^62, 2^64) and its lowest bit is set
// when anything nonzero lies below it: that bit is far below the rounding, so it decides
// only whether the rest is exactly zero, half or neither.
double roundToDouble(std::uint64_t q, std::int64_t e, bool negative) {
    const int length = bitLength64(q);
    std::int64_t top = length - 1 + e;  // the exponent of the leading bit
    if (top > LARGEST_BINARY_TOP) {
        return overflow(negative);
    }
    // 53 bits for a normal number; below 2^-1022, down to the last subnormal's 2^-1074.
    const std::int64_t keep = top >= -1022 ? 53 : top + 1075;
    if (keep < 0) {
        return underflow(negative);
    }
    const int drop = length - static_cast<int>(keep);  // 10 to 64
    std::uint64_t kept = drop == 64 ? 0 : q >> drop;
    const std::uint64_t rest = drop == 64 ? q : q & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    const Rounding rounding = programRounding();
    const bool up = rounding == Rounding::TO_NEAREST
                        ? rest > half || (rest == half && (kept & 1) != 0)
                        : rest != 0 && awayFromZero(rounding, negative);
    if (up) {
        ++kept;
        if (kept >> keep != 0) {
            ++top;  // a carry into the next power of two
        }
        if (top > LARGEST_BINARY_TOP) {
            return overflow(negative);
        }
    }
    // kept has at most 53 bits and lands on the double grid: ldexp is exact here.
    return withSign(std::ldexp(exactDouble(kept), static_cast<int>(e + drop)), negative);
}

// numerator / denominator x 2^e rounded to a double, for a nonzero numerator, into value;
// false when either of them overflowed, or the division did.
bool quotientToDouble(BigNumber& numerator, BigNumber& denominator, std::int64_t e, bool negative,
                      double& value) {
    // Scale one of them so that the quotient has 63 or 64 bits.
    const int shift = 63 - (numerator.bitLength() - denominator.bitLength());
    if (shift >= 0) {
        numerator.shiftLeft(shift);
    } else {
        denominator.shiftLeft(-shift);
    }
    const BigNumber quotient = divide(numerator, denominator);
    if (quotient.overflowed()) {
        return false;
    }
    const std::uint64_t q = quotient.low64() | (numerator.isZero() ? 0 : 1);
    value = roundToDouble(q, e - shift, negative);
    return true;
}

int digitValue(char c) {
    if (c >= 'a') {
        return c - 'a' + 10;
    }
    if (c >= 'A') {
        return c - 'A' + 10;
    }
    return c - '0';
}

// The powers of ten that a double holds exactly.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int LARGEST_EXACT_POWER_OF_TEN = 22;
constexpr std::uint64_t LARGEST_EXACT_INTEGER = std::uint64_t{1} << 53;
static_assert(sizeof EXACT_POWERS_OF_TEN / sizeof EXACT_POWERS_OF_TEN[0] ==
                  LARGEST_EXACT_POWER_OF_TEN + 1,
              "a power of ten for each exponent up to the largest exact one");
// The most decimal digits that a 64-bit integer holds whatever they are (10^19 - 1 is
// below 2^64).
constexpr int FAST_PATH_DIGITS = 19;

}  // namespace

bool decimalToDouble(const char* digits, int count, std::int64_t exponent, bool negative,
                     double& value) {
    if (count < 0 || count > MAX_DECIMAL_DIGITS || exponent < -EXPONENT_LIMIT ||
        exponent > EXPONENT_LIMIT) {
        return false;
    }
    // Trailing zeros only move the point.
    for (; count > 0 && digits[count - 1] == '0'; --count) {
        ++exponent;
    }
    if (count == 0) {
        value = withSign(0.0, negative);
        return true;
    }
    // The value lies in [10^(magnitude - 1), 10^magnitude), the first digit not being 0.
    const std::int64_t magnitude = count + exponent;
    if (magnitude > LARGEST_DECIMAL_MAGNITUDE) {
        value = overflow(negative);
        return true;
    }
    if (magnitude < SMALLEST_DECIMAL_MAGNITUDE) {
        value = underflow(negative);
        return true;
    }
    if (count <= FAST_PATH_DIGITS) {
        // Digits and a power of ten that are both exact doubles: one multiplication or
        // division, which rounds once, in the program's rounding mode.
        std::uint64_t integer = 0;
        for (int i = 0; i < count; ++i) {
            integer = integer * 10 + static_cast<std::uint64_t>(digits[i] - '0');
        }
        if (integer <= LARGEST_EXACT_INTEGER && exponent >= -LARGEST_EXACT_POWER_OF_TEN &&
            exponent <= LARGEST_EXACT_POWER_OF_TEN) {
            const double exact = withSign(exactDouble(integer), negative);
            value = exponent >= 0 ? exact * EXACT_POWERS_OF_TEN[exponent]
                                  : exact / EXACT_POWERS_OF_TEN[-exponent];
            return true;
        }
    }
    BigNumber numerator(0);
    for (int i = 0; i < count;) {
        std::uint32_t chunk = 0;
        std::uint32_t factor = 1;
        for (; i < count && factor < 1000000000; ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            factor *= 10;
        }
        numerator.multiplyAdd(factor, chunk);
    }
    BigNumber denominator(1);
    if (exponent >= 0) {
        numerator.multiplyByPowerOfTen(static_cast<int>(exponent));
    } else {
        denominator.multiplyByPowerOfTen(static_cast<int>(-exponent));
    }
    return quotientToDouble(numerator, denominator, 0, negative, value);
}

bool hexadecimalToDouble(const char* digits, int count, std::int64_t exponent, bool negative,
                         double& value) {
    if (count < 0 || count > MAX_HEX_DIGITS || exponent < -EXPONENT_LIMIT ||
        exponent > EXPONENT_LIMIT) {
        return false;
    }
    BigNumber numerator(0);
    for (int i = 0; i < count; ++i) {
        numerator.multiplyAdd(16, static_cast<std::uint32_t>(digitValue(digits[i])));
    }
    if (numerator.isZero()) {
        value = withSign(0.0, negative);
        return true;
    }
    const std::int64_t top = numerator.bitLength() - 1 + exponent;
    if (top > LARGEST_BINARY_TOP) {
        value = overflow(negative);
        return true;
    }
    if (top < SMALLEST_BINARY_TOP) {
        value = underflow(negative);
        return true;
    }
    BigNumber denominator(1);
    return quotientToDouble(numerator, denominator, exponent, negative, value);
}

namespace {

// The most decimals an exponent-form text can carry within the buffer: sign, one digit,
// point, the decimals, then "e", the exponent's sign and up to three exponent digits.
constexpr int MAX_EXPONENT_DECIMALS = static_cast<int>(NUMBER_TEXT_SIZE) - 1 - 8;
static_assert(MAX_EXPONENT_DECIMALS + 1 <= MAX_TEXT_DIGITS,
              "the formatter makes every exponent-form text that fits the buffer");

}  // namespace

void formatNumber(char (&text)[NUMBER_TEXT_SIZE], double value, int precision) {
    // Not-a-number and the infinities are spelt the same on every platform: C libraries
    // differ on a NaN's sign and on the names of both.
    if (std::isnan(value)) {
        std::strcpy(text, "nan");
        return;
    }
    if (std::isinf(value)) {
        std::strcpy(text, value < 0 ? "-inf" : "inf");
        return;
    }
    const int decimals = precision < 0 ? 0 : precision;
    // Too long for fixed point (a huge magnitude or many decimals): exponent form keeps
    // every digit it shows correct instead of cutting the text short. A finite value
    // always has an exponent-form text of at most MAX_EXPONENT_DECIMALS decimals; should
    // the formatter still refuse it, the text is empty rather than unfinished.
    const bool made =
        formatDecimal(text, sizeof text, value, decimals, false) ||
        formatDecimal(text, sizeof text, value,
                      decimals < MAX_EXPONENT_DECIMALS ? decimals : MAX_EXPONENT_DECIMALS, true);
    if (!made) {
        text[0] = '\0';
    }
}

}  // namespace console_io::detail
