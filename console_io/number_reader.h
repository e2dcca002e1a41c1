// number_reader.h -- reads the numeric replies of the prompts from a stream: as scanf's
// "%lf" and "%d" read them, but in memory that does not grow with the reply and with a
// defined result for any of them. Private to the module.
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

}  // namespace console_io::detail

#endif  // CONSOLE_IO_UTILITY_NUMBER_READER_H
