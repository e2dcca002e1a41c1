// conversion_limits.h -- the limits of the exact conversions, named once for the reader
// of a reply and the converter: how many of a reply's digits are kept, how far its
// exponent goes, where a value is sure to overflow or underflow, how many digits a text
// may have, and from all of these the size of the largest integer any conversion makes.
// The converter refuses whatever lies outside them, and proves with static_assert that
// its integers hold the largest. Private to the module.
#ifndef CONSOLE_IO_UTILITY_CONVERSION_LIMITS_H
#define CONSOLE_IO_UTILITY_CONVERSION_LIMITS_H

#include <algorithm>
#include <cstdint>

namespace console_io::detail {

// ---- What the reader hands over ---------------------------------------------------------

// The significant digits of a reply that are kept. The exact decimal value of a point
// halfway between two doubles has up to 768 of them (the longest exact double has 767, and
// a midpoint one bit more), and a reply must be rounded on all of them to decide a tie; 800
// keeps every one with room to spare. 32 hexadecimal digits are 128 bits, far more than a
// double's 53.
constexpr int KEPT_DECIMAL_DIGITS = 800;
constexpr int KEPT_HEX_DIGITS = 32;
// Below the kept digits, one sticky digit stands for all the others, nonzero when any of
// them is: the number then lies strictly above the kept digits, which decides a rounding
// that would otherwise be a tie. So a conversion is given at most one digit more.
constexpr int MAX_DECIMAL_DIGITS = KEPT_DECIMAL_DIGITS + 1;
constexpr int MAX_HEX_DIGITS = KEPT_HEX_DIGITS + 1;

// Where the reader's counts of digits and its exponent stop growing: a reply long enough
// to reach it reads the same as at the limit, and no sum of these overflows 64 bits.
constexpr std::int64_t EXPONENT_LIMIT = std::int64_t{1} << 60;

// ---- Where a value is sure to be out of range -------------------------------------------

// A decimal value d.dd... x 10^(m - 1), its first digit not 0, has the magnitude m. From
// m = 310 on it is at least 10^309, past the largest double (below 1.8 x 10^308) and past
// the rounding to it; below m = -324 it is under 10^-325, below 2^-1075, half the smallest
// subnormal. Either is decided without arithmetic.
constexpr std::int64_t LARGEST_DECIMAL_MAGNITUDE = 310;
constexpr std::int64_t SMALLEST_DECIMAL_MAGNITUDE = -324;
// The same for a binary value by the exponent of its leading bit: from 2^1024 on past the
// largest double, below 2^-1076 under half the smallest subnormal.
constexpr std::int64_t LARGEST_BINARY_TOP = 1023;
constexpr std::int64_t SMALLEST_BINARY_TOP = -1076;

// ---- What the formatter makes -----------------------------------------------------------

// The most digits a text has, the integer part's and the decimals together: so at most
// MAX_TEXT_DIGITS - 1 decimals.
constexpr int MAX_TEXT_DIGITS = 40;
// A value of 2^104 or more has at least 32 integer digits, more than a text the module
// prints holds (2^104 > 10^31): its fixed-point digits are never made.
constexpr int FIXED_POINT_BINARY_LIMIT = 104;

// ---- The largest integers ---------------------------------------------------------------

// An upper bound of the bits of 10^n, for n >= 0: log2(10) is below 3.322.
constexpr int bitsOfPowerOfTen(std::int64_t n) {
    return static_cast<int>(n * 3322 / 1000) + 1;
}

// A double's significand and the exponents of its lowest bit.
constexpr int SIGNIFICAND_BITS = 53;
constexpr int LARGEST_LOW_EXPONENT = 971;     // 2^1023 x (2 - 2^-52) = (2^53 - 1) x 2^971
constexpr int SMALLEST_LOW_EXPONENT = -1074;  // the smallest subnormal

// A conversion divides two integers and scales the smaller of them up so that the quotient
// has 63 or 64 bits; the division, and its rounding, make nothing larger than that.
constexpr int QUOTIENT_BITS = 64;

// Reading decimal digits: with a nonnegative exponent, digits x 10^exponent below
// 10^LARGEST_DECIMAL_MAGNITUDE over 1; with a negative one, the digits over 10^-exponent,
// where -exponent is at most the digits' count less the smallest magnitude.
constexpr int READ_DECIMAL_BITS =
    std::max({bitsOfPowerOfTen(LARGEST_DECIMAL_MAGNITUDE), bitsOfPowerOfTen(MAX_DECIMAL_DIGITS),
              bitsOfPowerOfTen(MAX_DECIMAL_DIGITS - SMALLEST_DECIMAL_MAGNITUDE)}) +
    QUOTIENT_BITS;
// Reading hexadecimal digits: 4 bits a digit, over 1.
constexpr int READ_HEX_BITS = 4 * MAX_HEX_DIGITS + QUOTIENT_BITS;
// Printing: m x 2^e x 10^scale, rounded to an integer, where the scale is the decimals
// less the value's decimal exponent (-324 to 308). Each factor at its largest, taken
// together, is more than any one value needs.
constexpr int FORMAT_BITS =
    SIGNIFICAND_BITS + std::max(LARGEST_LOW_EXPONENT, -SMALLEST_LOW_EXPONENT) +
    std::max(bitsOfPowerOfTen(MAX_TEXT_DIGITS - 1 - SMALLEST_DECIMAL_MAGNITUDE),
             bitsOfPowerOfTen(LARGEST_DECIMAL_MAGNITUDE)) +
    1;
// The largest of them all.
constexpr int CONVERSION_BITS = std::max({READ_DECIMAL_BITS, READ_HEX_BITS, FORMAT_BITS});

}  // namespace console_io::detail

#endif  // CONSOLE_IO_UTILITY_CONVERSION_LIMITS_H
