// number_reader.cpp -- reads the numeric replies of the prompts from a stream, as scanf
// reads them, in memory that does not grow with the reply.
//
// For a floating-point number, scanf keeps the whole text of the number in a buffer that
// grows with it, and ISO C leaves the result undefined beyond the range of double. This
// reader walks the same grammar a character at a time, keeps only the digits that can
// decide the value and the exponent in saturating arithmetic, and converts them exactly
// (decimal_conversion.cpp), so that neither the locale nor the C library's strtod has a
// say in the value.
#include "number_reader.h"

#include "character_reader.h"
#include "conversion_limits.h"
#include "decimal_conversion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace console_io::detail {
namespace {

// How many significant digits are kept and where the counts stop growing are the
// converter's limits (conversion_limits.h), so that what is kept is always what it takes.

bool isWhiteSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(int c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int lowerCase(int c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// For a and b within the limit, or one of them a digit's few places: no overflow.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    return std::max(-EXPONENT_LIMIT, std::min(EXPONENT_LIMIT, a + b));
}

// Reads the letters of word after its first; true when each matches in any case. A
// character that does not match is consumed, as scanf consumes it.
bool readWordRest(std::FILE* stream, const char* word) {
    for (const char* letter = word + 1; *letter != '\0'; ++letter) {
        const int c = readCharacter(stream);
        if (c == EOF || lowerCase(c) != *letter) {
            return false;
        }
    }
    return true;
}

// The digits of a number's text and where its point and exponent put them: the value is
// kept × base^scale, base 10 or 2, where kept are the significant digits read (leading
// zeros dropped) up to the limit.
class Significand {
    static_assert(KEPT_HEX_DIGITS <= KEPT_DECIMAL_DIGITS, "one array keeps the digits of both");

public:
    void startHex() {
        hex_ = true;
    }

    void addDigit(int c, bool afterPoint) {
        const int limit = hex_ ? KEPT_HEX_DIGITS : KEPT_DECIMAL_DIGITS;
        // A hexadecimal digit moves the binary point 4 places, a decimal one the decimal
        // point 1.
        const int places = hex_ ? 4 : 1;
        if (count_ == 0 && c == '0') {
            if (afterPoint) {
                scale_ = saturatingAdd(scale_, -places);
            }
        } else if (count_ < limit) {
            digits_[count_++] = static_cast<char>(c);
            if (afterPoint) {
                scale_ = saturatingAdd(scale_, -places);
            }
        } else {
            sticky_ = sticky_ || c != '0';
            if (!afterPoint) {
                scale_ = saturatingAdd(scale_, places);
            }
        }
    }

    void addExponent(std::int64_t exponent) {
        scale_ = saturatingAdd(scale_, exponent);
    }

    // The value with this sign, rounded as the program's rounding mode says, into value.
    // What is kept is within the converter's limits, so it always converts.
    bool value(bool negative, double& value) const {
        if (count_ == 0) {
            value = negative ? -0.0 : 0.0;  // no significant digit: a zero, whatever the scale
            return true;
        }
        // The digits and a sticky digit, a nonzero one below all those kept: the number
        // lies strictly above the kept digits, which decides a rounding that would
        // otherwise be a tie.
        char digits[MAX_DECIMAL_DIGITS];
        std::copy(digits_, digits_ + count_, digits);
        int count = count_;
        std::int64_t scale = scale_;
        if (sticky_) {
            digits[count++] = '1';
            scale = saturatingAdd(scale, hex_ ? -4 : -1);
        }
        return hex_ ? hexadecimalToDouble(digits, count, scale, negative, value)
                    : decimalToDouble(digits, count, scale, negative, value);
    }

private:
    bool hex_ = false;
    char digits_[KEPT_DECIMAL_DIGITS];
    int count_ = 0;
    bool sticky_ = false;
    std::int64_t scale_ = 0;
};

// The rest of a decimal or hexadecimal number whose first character after any sign is
// c. Besides the value, what scanf would gather into its buffer after the sign decides a
// failure: nothing, or a bare "0x".
bool readFiniteNumber(std::FILE* stream, int c, bool negative, double& value) {
    bool hex = false;
    bool gotDigit = false;  // a digit of the significand, which an exponent needs
    bool gotPoint = false;
    bool gotExponent = false;
    bool gotExponentDigit = false;
    bool exponentNegative = false;
    std::int64_t exponent = 0;  // its magnitude, saturated
    int last = 0;               // the character gathered last
    int gathered = 0;           // how many after the sign, counted up to 3
    Significand significand;
    auto gather = [&](int character) {
        last = character;
        gathered = std::min(gathered + 1, 3);
    };
    if (c == '0') {
        gather(c);
        c = readCharacter(stream);
        if (lowerCase(c) == 'x') {
            gather(c);
            hex = true;
            significand.startHex();
            c = readCharacter(stream);
        } else {
            gotDigit = true;
        }
    }
    const int exponentChar = hex ? int{'p'} : int{'e'};
    for (;;) {
        if (isDigit(c) || (hex && !gotExponent && isHexDigit(c))) {
            if (gotExponent) {
                gotExponentDigit = true;
                exponent =
                    exponent >= EXPONENT_LIMIT / 10 ? EXPONENT_LIMIT : exponent * 10 + (c - '0');
            } else {
                significand.addDigit(c, gotPoint);
                gotDigit = true;
            }
            gather(c);
        } else if (gotExponent && last == exponentChar && (c == '-' || c == '+')) {
            exponentNegative = c == '-';
            gather(c);
        } else if (gotDigit && !gotExponent && lowerCase(c) == exponentChar) {
            gotExponent = true;
            gotPoint = true;
            gather(exponentChar);
        } else if (!gotPoint && c == '.') {
            gotPoint = true;
            gather(c);
        } else {
            std::ungetc(c, stream);  // not part of the number; a no-op at the end of input
            break;
        }
        c = readCharacter(stream);
        if (c == EOF) {
            break;
        }
    }

    // scanf fails on a sign alone and on a bare "0x"; strtod then on a decimal text
    // without a digit ("." or "-."). A hexadecimal text always has its leading 0.
    if (gathered == 0 || (hex && gathered == 2) || (!hex && !gotDigit)) {
        return false;
    }
    if (gotExponentDigit) {
        significand.addExponent(exponentNegative ? -exponent : exponent);
    }
    return significand.value(negative, value);
}

}  // namespace

bool readDouble(std::FILE* stream, double& value) {
    int c = readCharacter(stream);
    while (isWhiteSpace(c)) {
        c = readCharacter(stream);
    }
    if (c == EOF) {
        return false;
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = readCharacter(stream);
        if (c == EOF) {
            return false;
        }
    }
    const double sign = negative ? -1.0 : 1.0;

    if (lowerCase(c) == 'n') {
        if (!readWordRest(stream, "nan")) {
            return false;
        }
        value = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
        return true;  // a "(" after it is not read
    }
    if (lowerCase(c) == 'i') {
        if (!readWordRest(stream, "inf")) {
            return false;
        }
        c = readCharacter(stream);
        if (lowerCase(c) == 'i') {
            if (!readWordRest(stream, "inity")) {
                return false;
            }
        } else {
            std::ungetc(c, stream);  // a no-op at the end of input
        }
        value = sign * std::numeric_limits<double>::infinity();
        return true;
    }

    return readFiniteNumber(stream, c, negative, value);
}

int readInteger(std::FILE* stream) {
    int c = readCharacter(stream);
    while (isWhiteSpace(c)) {
        c = readCharacter(stream);
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = (c == '-');
        c = readCharacter(stream);
    }
    if (!isDigit(c)) {
        std::ungetc(c, stream);  // a no-op at the end of input
        return 0;
    }
    // Past INT_MAX + 1 the magnitude stops growing; it stays far inside long long.
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    while (isDigit(c)) {
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (c - '0');
        }
        c = readCharacter(stream);
    }
    std::ungetc(c, stream);
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace console_io::detail
