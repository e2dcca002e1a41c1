// decimal_conversion.h -- turns a double into decimal text, and the digits of a reply into
// a double, exactly, in integer arithmetic: no C library conversion, so neither the
// locale nor a C library's own rounding can change a digit. Each function refuses, by
// returning false, every request outside the limits of conversion_limits.h, and carries
// out every other one. Private to the module.
#ifndef CONSOLE_IO_UTILITY_DECIMAL_CONVERSION_H
#define CONSOLE_IO_UTILITY_DECIMAL_CONVERSION_H

#include <cstddef>
#include <cstdint>

namespace console_io::detail {

// Writes a finite value as C-locale printf writes it with "%.*f" (fixed point) or "%.*e"
// (exponent form) and `decimals` decimals (a negative count is 0), rounding to nearest,
// ties to even, whatever rounding mode the program has set: a "-" for a negative value
// (-0.0 included), a point before the decimals and none without them, and in exponent
// form "e", the exponent's sign and at least two of its digits. Returns false, the text
// unusable, and writes nothing past size characters, when:
// - the value is not finite (NaN or an infinity);
// - the text would have more than MAX_TEXT_DIGITS (40) digits, the integer part's and the
//   decimals together: more than 39 decimals in either form, or in fixed point an integer
//   part of 2^104 or more, or of more digits than the decimals leave room for;
// - the text and its terminating zero would take more than size characters.
[[nodiscard]] bool formatDecimal(char* text, std::size_t size, double value, int decimals,
                                 bool exponentForm);

// Every number the module writes is made in a buffer of this size: at most 31 characters
// and the terminating zero.
constexpr std::size_t NUMBER_TEXT_SIZE = 32;

// The text printDouble writes for value with precision decimals (a negative precision is
// 0): "nan", "inf" or "-inf" for a value that is not finite, the fixed-point text where
// it fits the buffer, and otherwise the exponent form, with those decimals but at most
// the 23 that fit beside any sign and exponent.
void formatNumber(char (&text)[NUMBER_TEXT_SIZE], double value, int precision);

// The double for digits x 10^exponent (decimal) or digits x 2^exponent (hexadecimal
// digits), with the sign given, rounded as the program's rounding mode says (to nearest,
// ties to even, unless it has set another with fesetround), into value. digits are count
// characters of 0-9, or of 0-9, a-f and A-F. Returns false, value untouched, when count
// is negative or above MAX_DECIMAL_DIGITS (801: 800 and a sticky digit) or MAX_HEX_DIGITS
// (33), or the exponent lies beyond EXPONENT_LIMIT (2^60) either way.
[[nodiscard]] bool decimalToDouble(const char* digits, int count, std::int64_t exponent,
                                   bool negative, double& value);
[[nodiscard]] bool hexadecimalToDouble(const char* digits, int count, std::int64_t exponent,
                                       bool negative, double& value);

}  // namespace console_io::detail

#endif  // CONSOLE_IO_UTILITY_DECIMAL_CONVERSION_H
