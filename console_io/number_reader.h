// number_reader.h -- reads the numeric replies of the prompts from a stream, and numbers
// from a text in the same grammar: as scanf's "%lf" and "%d" read them, but in memory that
// does not grow with the reply and with a defined result for any of them. Private to the
// module; this project's own programs read their arguments with it.
#ifndef CONSOLE_IO_UTILITY_NUMBER_READER_H
#define CONSOLE_IO_UTILITY_NUMBER_READER_H

#include <cstdio>

namespace console_io::detail {

// Skips white space, then consumes the longest text that begins a number, in every
// spelling glibc's "%lf" takes (decimal, hexadecimal, inf, infinity, nan, any case,
// signed), and pushes back the first character after it. Stores the number, correctly
// rounded however many digits it has, and returns true; or returns false when the text
// read is no number, having consumed it as scanf does. A number beyond the range of
// double reads as an infinity, one below the smallest as zero.
bool readDouble(std::FILE* stream, double& value);

// Reads an optionally signed decimal integer as scanf's "%d" does: white space skipped,
// then the longest run that forms a number, the first character after it pushed back (a
// lone sign is consumed). A value beyond int is held at the nearer limit. Returns 0 when
// no digits follow.
int readInteger(std::FILE* stream);

// The number that is the whole of text, in the same grammar, into value, as strtod would
// take the whole text in the C locale: false, value untouched, when text is empty, begins
// with white space, holds anything after the number ("36x", "1.5 ", "nan(1)"), ends in
// an exponent's mark or sign ("1e", "1e+"), or is hexadecimal with no digit ("0x."),
// which a reply's read takes as 1 and 0 but are no numbers alone. "nan" and "inf" are
// numbers here too; an integer beyond int is held at the nearer limit.
bool doubleFromText(const char* text, double& value);
bool integerFromText(const char* text, int& value);

}  // namespace console_io::detail

#endif  // CONSOLE_IO_UTILITY_NUMBER_READER_H
