// printed_doubles.h -- what printDouble writes for a table of values, against what the C
// library's printf writes for them in the C locale, rounding to nearest: the reference,
// now that the module makes the digits itself.
#ifndef PRINTED_DOUBLES_H
#define PRINTED_DOUBLES_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Console_IO_Utility.h"
#include "line_ends.h"
#include "stdio_fixture.h"

struct DoubleCase {
    double value;
    int precision;
    std::string expected;
};

// The text printDouble writes, as printf writes it: fixed point, or exponent form with at
// most 23 decimals where that is longer than 31 characters. Called in the C locale and
// rounding to nearest, it is the reference.
inline std::string cLocaleText(double value, int precision) {
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", precision, value);
    if (std::strlen(text) > 31) {
        std::snprintf(text, sizeof text, "%.*e", precision < 23 ? precision : 23, value);
    }
    return text;
}

// Prints every row with printDouble, a line each, in one capture of standard output, and
// checks each line against its row.
inline void expectPrintedDoubles(const std::vector<DoubleCase>& cases) {
    const std::string lines = withNewlineLineEnds(captureStdout([&] {
        for (const DoubleCase& c : cases) {
            printDouble(c.value, c.precision);
            printEndline();
        }
    }));
    std::size_t lineStart = 0;
    for (const DoubleCase& c : cases) {
        const std::size_t lineEnd = lines.find('\n', lineStart);
        ASSERT_NE(lineEnd, std::string::npos);
        EXPECT_EQ(lines.substr(lineStart, lineEnd - lineStart), c.expected)
            << "printDouble(" << std::hexfloat << c.value << ", " << c.precision << ")";
        lineStart = lineEnd + 1;
    }
}

#endif  // PRINTED_DOUBLES_H
