// number_text.h -- checks that a number's text, as the output functions write it, stands
// for its value: fixed point with the asked decimals, or exponent form, within half a unit
// of its last digit. Shared by the randomised tests and the fuzz targets.
#ifndef NUMBER_TEXT_H
#define NUMBER_TEXT_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

// How many digits follow the point of a number's text, before any exponent.
inline long decimalsShown(const std::string& text) {
    const std::size_t pointAt = text.find('.');
    const std::size_t digitsEnd = std::min(text.find('e'), text.size());
    return pointAt == std::string::npos ? 0 : static_cast<long>(digitsEnd - pointAt - 1);
}

// The power of ten of the last digit a number's text shows: -2 for "12.34", 28 for
// "8.61e+30".
inline long lastDigitPower(const std::string& text) {
    const std::size_t exponentAt = text.find('e');
    const long exponent = exponentAt == std::string::npos
                              ? 0
                              : std::strtol(text.c_str() + exponentAt + 1, nullptr, 10);
    return exponent - decimalsShown(text);
}

// Empty when text is a faithful rendering of value with `precision` decimals (a negative
// precision meaning none); otherwise what is wrong with it.
inline std::string numberTextProblem(const std::string& text, double value, int precision) {
    if (text.size() > 31) {
        return "longer than 31 characters";
    }
    if (std::isnan(value)) {
        return text == "nan" ? "" : "not nan";
    }
    if (std::isinf(value)) {
        return text == (value < 0 ? "-inf" : "inf") ? "" : "not the infinity";
    }
    char* end = nullptr;
    const long double shown = std::strtold(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() ||
        text.find_first_of("xXpP+ ") < text.find_first_of("eE")) {
        return "not a plain decimal number";
    }
    const long decimals = decimalsShown(text);
    if (text.find('e') == std::string::npos) {
        if (decimals != (precision > 0 ? precision : 0)) {
            return "fixed point with " + std::to_string(decimals) + " decimals";
        }
    } else if (precision >= 0 && decimals > precision) {
        return "more decimals than asked for";
    }
    // Half a unit of the last digit shown, and the rounding of the parse: a long double
    // may be no wider than a double (on ARM and with MSVC).
    const long double bound =
        0.5L * std::pow(10.0L, static_cast<long double>(lastDigitPower(text)));
    const long double error = std::fabs(shown - static_cast<long double>(value));
    const long double parseRounding = 2 * std::numeric_limits<long double>::epsilon() *
                                      std::fabs(static_cast<long double>(value));
    if (error > bound * (1 + 1e-12L) + parseRounding) {
        return "reads back as another value";
    }
    return "";
}

#endif  // NUMBER_TEXT_H
