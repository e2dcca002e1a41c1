// Console_IO_Utility.cpp -- writes text and numbers to standard output, and prompts for
// and reads numbers, characters and lines from standard input. The end of a run is in
// end_of_run.cpp.
#include "Console_IO_Utility.h"

#include "character_reader.h"
#include "conversion_limits.h"
#include "decimal_conversion.h"
#include "number_reader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace console_io {
namespace {

using detail::NUMBER_TEXT_SIZE;

constexpr char SPACE = ' ';
constexpr char NEWLINE = '\n';

// Writes count spaces. The fill arithmetic runs in 64 bits, where a fill count from any
// block size and text length stays in range; a positive one never exceeds INT_MAX.
void printFill(long long count) {
    if (count > 0) {
        printCharacters(static_cast<int>(std::min<long long>(count, INT_MAX)), SPACE);
    }
}

using detail::writePrompt;

// How many skippable characters one call of clearLeadingCharacters passes over at most.
constexpr int SKIP_LIMIT = 128;

constexpr char END_OF_INPUT_CHAR = '0';

// Control characters and the end of input (EOF is negative) carry nothing; a space
// carries nothing unless the caller accepts it.
bool isSkippable(int c, bool acceptSpace) {
    return c < ' ' || (c == ' ' && !acceptSpace);
}

}  // namespace

void printCharacter(char outChar) {
    printCharacters(1, outChar);
}

void printCharacters(int count, char outChar) {
    for (int i = 0; i < count; ++i) {
        std::putchar(static_cast<unsigned char>(outChar));
    }
}

void printEndline() {
    std::putchar(NEWLINE);
}

void printEndlines(int count) {
    for (int i = 0; i < count; ++i) {
        printEndline();
    }
}

void printString(const char* outString) {
    printStringJustified(outString, 0, "LEFT");
}

void printStringJustified(const char* outString, int blockSize, const char* justify) {
    const long long block = blockSize;
    const auto length = static_cast<long long>(std::strlen(outString));
    long long leading = 0;
    long long trailing = 0;
    if (std::strcmp(justify, "LEFT") == 0) {
        trailing = block - length;
    } else if (std::strcmp(justify, "RIGHT") == 0) {
        leading = block - length;
    } else {
        // Both halvings truncate toward zero: an odd block puts its spare column after
        // the text, an odd text puts one before it.
        leading = (block / 2) - (length / 2);
        trailing = block - length - leading;
    }
    printFill(leading);
    std::fputs(outString, stdout);  // as printf's "%s" writes it, without parsing a format
    printFill(trailing);
}

void printInteger(int value) {
    printIntegerJustified(value, 0, "LEFT");
}

void printIntegerJustified(int value, int blockSize, const char* justify) {
    char digits[NUMBER_TEXT_SIZE];
    std::snprintf(digits, sizeof digits, "%d", value);
    printStringJustified(digits, blockSize, justify);
}

void printLongInteger(long value) {
    printLongIntegerJustified(value, 0, "LEFT");
}

void printLongIntegerJustified(long value, int blockSize, const char* justify) {
    char digits[NUMBER_TEXT_SIZE];
    std::snprintf(digits, sizeof digits, "%ld", value);
    printStringJustified(digits, blockSize, justify);
}

void printDouble(double value, int precision) {
    printDoubleJustified(value, precision, 0, "LEFT");
}

void printDoubleJustified(double value, int precision, int blockSize, const char* justify) {
    char numberText[NUMBER_TEXT_SIZE];
    detail::formatNumber(numberText, value, precision);
    printStringJustified(numberText, blockSize, justify);
}

double promptForDouble(const char* promptString) {
    writePrompt(promptString);
    double value = 0.0;
    if (!detail::readDouble(stdin, value)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return value;
}

int promptForInteger(const char* promptString) {
    writePrompt(promptString);
    return detail::readInteger(stdin);
}

int clearLeadingCharacters(bool acceptSpace) {
    int c = detail::readCharacter(stdin);
    for (int skipped = 0; isSkippable(c, acceptSpace) && skipped < SKIP_LIMIT; ++skipped) {
        c = detail::readCharacter(stdin);
    }
    return c;
}

char getCharFiltered(bool acceptSpace) {
    const int c = clearLeadingCharacters(acceptSpace);
    return c == EOF ? END_OF_INPUT_CHAR : static_cast<char>(c);
}

char getChar() {
    return getCharFiltered(false);
}

char promptForCharacter(const char* promptString) {
    writePrompt(promptString);
    return getChar();
}

namespace detail {

// Writes the prompt and pushes it out before the read that follows can wait: standard
// output may be a pipe or a file, where nothing else would show it in time.
void writePrompt(const char* promptString) {
    std::fputs(promptString, stdout);
    std::fflush(stdout);
}

void readInputLine(char* buffer, bool rawFirstChar) {
    // A raw first character keeps the end of input as EOF, so an ended input reads as
    // the empty line rather than as "0". getChar's char goes back to its byte code, so
    // that a leading byte 255 is not taken for EOF.
    int c = rawFirstChar ? clearLeadingCharacters(false) : static_cast<unsigned char>(getChar());
    std::size_t stored = 0;
    while (c != '\n' && c != EOF && stored < INPUT_LINE_LENGTH) {
        buffer[stored] = static_cast<char>(c);
        ++stored;
        c = readCharacter(stdin);
    }
    buffer[stored] = '\0';
}

}  // namespace detail

}  // namespace console_io
