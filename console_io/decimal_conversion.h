// decimal_conversion.h -- turns a double into decimal text, and the digits of a reply into
// a double, exactly, in integer arithmetic: no C library conversion, so neither the
// locale nor a C library's own rounding can change a digit. Private to the module.
#ifndef CONSOLE_IO_UTILITY_DECIMAL_CONVERSION_H
#define CONSOLE_IO_UTILITY_DECIMAL_CONVERSION_H

#include <cstddef>
#include <cstdint>

namespace console_io::detail {

// Writes a finite value as C-locale printf writes it with "%.*f" (fixed point) or "%.*e"
// (exponent form) and `decimals` decimals, rounding to nearest, ties to even, whatever
// rounding mode the program has set: a "-" for a negative value (-0.0 included), a point
// before the decimals and none without them, and in exponent form "e", the exponent's
// sign and at least two of its digits. Returns false, text unusable, when the text and its
// terminating zero would take more than size characters.
bool formatDecimal(char* text, std::size_t size, double value, int decimals, bool exponentForm);

// The double for digits x 10^exponent (decimal) or digits x 2^exponent (hexadecimal
// digits), with the sign given, rounded as the program's rounding mode says (to nearest,
// ties to even, unless it has set another with fesetround). digits are count characters
// of 0-9, or of 0-9, a-f and A-F, count at most 801 (800 and a sticky digit).
double decimalToDouble(const char* digits, int count, std::int64_t exponent, bool negative);
double hexadecimalToDouble(const char* digits, int count, std::int64_t exponent, bool negative);

}  // namespace console_io::detail

#endif  // CONSOLE_IO_UTILITY_DECIMAL_CONVERSION_H
