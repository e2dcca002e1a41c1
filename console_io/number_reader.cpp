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
#include <cstring>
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
template <class Source>
bool readWordRest(Source& in, const char* word) {
    for (const char* letter = word + 1; *letter != '\0'; ++letter) {
        const int c = in.get();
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
template <class Source>
bool readFiniteNumber(Source& in, int c, bool negative, double& value) {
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
        c = in.get();
        if (lowerCase(c) == 'x') {
            gather(c);
            hex = true;
            significand.startHex();
            c = in.get();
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
            in.unget(c);  // not part of the number; a no-op at the end of input
            break;
        }
        c = in.get();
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

// The number read from in, as readDouble says.
template <class Source>
bool readDoubleFrom(Source& in, double& value) {
    int c = in.get();
    while (isWhiteSpace(c)) {
        c = in.get();
    }
    if (c == EOF) {
        return false;
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = in.get();
        if (c == EOF) {
            return false;
        }
    }
    const double sign = negative ? -1.0 : 1.0;

    if (lowerCase(c) == 'n') {
        if (!readWordRest(in, "nan")) {
            return false;
        }
        value = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
        return true;  // a "(" after it is not read
    }
    if (lowerCase(c) == 'i') {
        if (!readWordRest(in, "inf")) {
            return false;
        }
        c = in.get();
        if (lowerCase(c) == 'i') {
            if (!readWordRest(in, "inity")) {
                return false;
            }
        } else {
            in.unget(c);  // a no-op at the end of input
        }
        value = sign * std::numeric_limits<double>::infinity();
        return true;
    }

    return readFiniteNumber(in, c, negative, value);
}

// The integer read from in, as readInteger says; false when no digits follow.
template <class Source>
bool readIntegerFrom(Source& in, int& value) {
    int c = in.get();
    while (isWhiteSpace(c)) {
        c = in.get();
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = (c == '-');
        c = in.get();
    }
    if (!isDigit(c)) {
        in.unget(c);  // a no-op at the end of input
        return false;
    }
    // Past INT_MAX + 1 the magnitude stops growing; it stays far inside long long.
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    while (isDigit(c)) {
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (c - '0');
        }
        c = in.get();
    }
    in.unget(c);
    const long long signedMagnitude = negative ? -magnitude : magnitude;
    value = static_cast<int>(std::clamp<long long>(signedMagnitude, INT_MIN, INT_MAX));
    return true;
}

// A stream's characters, as the module reads them.
class StreamSource {
public:
    explicit StreamSource(std::FILE* stream) : stream_(stream) {}
    int get() {
        return readCharacter(stream_);
    }
    void unget(int c) {
        std::ungetc(c, stream_);  // a no-op for EOF
    }

private:
    std::FILE* stream_;
};

// A text's characters, its terminating zero the end of input.
class TextSource {
public:
    explicit TextSource(const char* text) : next_(text) {}
    int get() {
        return *next_ == '\0' ? EOF : static_cast<unsigned char>(*next_++);
    }
    void unget(int c) {
        if (c != EOF) {
            --next_;
        }
    }
    bool atEnd() const {
        return *next_ == '\0';
    }

private:
    const char* next_;
};

// Whether text begins a reply as it stands: neither empty nor with white space first.
bool startsBare(const char* text) {
    return *text != '\0' && !isWhiteSpace(static_cast<unsigned char>(*text));
}

// Whether a number's text is one that a reply's read takes in part, as scanf does, but
// strtod would not take whole: one that ends in its exponent's mark or sign, with no
// digit after it ("1e", "1e+", "0x1p-", read as 1), or a hexadecimal one with no digit
// ("0x.", read as 0).
bool unfinished(const char* text) {
    const std::size_t length = std::strlen(text);
    const int last = lowerCase(static_cast<unsigned char>(text[length - 1]));
    const char* digits = text + (text[0] == '+' || text[0] == '-' ? 1 : 0);
    const bool hex = digits[0] == '0' && lowerCase(static_cast<unsigned char>(digits[1])) == 'x';
    if (last == '+' || last == '-' || last == (hex ? 'p' : 'e')) {
        return true;
    }
    if (hex) {
        for (const char* c = digits + 2; *c != '\0' && lowerCase(*c) != 'p'; ++c) {
            if (isHexDigit(static_cast<unsigned char>(*c))) {
                return false;
            }
        }
        return true;
    }
    return false;
}

}  // namespace

bool readDouble(std::FILE* stream, double& value) {
    StreamSource in(stream);
    return readDoubleFrom(in, value);
}

int readInteger(std::FILE* stream) {
    StreamSource in(stream);
    int value = 0;
    return readIntegerFrom(in, value) ? value : 0;
}

bool doubleFromText(const char* text, double& value) {
    TextSource in(text);
    double read = 0.0;
    if (!startsBare(text) || !readDoubleFrom(in, read) || !in.atEnd() || unfinished(text)) {
        return false;
    }
    value = read;
    return true;
}

bool integerFromText(const char* text, int& value) {
    TextSource in(text);
    int read = 0;
    if (!startsBare(text) || !readIntegerFrom(in, read) || !in.atEnd()) {
        return false;
    }
    value = read;
    return true;
}

}  // namespace console_io::detail
