// character_reader.h -- the one read of a character that every reader of the module makes:
// as getc reads one, with the reason of the read that made standard input fail kept for
// closeStandardStreams, which must not read again to learn it. Private to the module.
#ifndef CONSOLE_IO_UTILITY_CHARACTER_READER_H
#define CONSOLE_IO_UTILITY_CHARACTER_READER_H

#include <cstdio>

namespace console_io::detail {

// Reads one character of stream as getc does. The read of standard input that sets its
// error flag keeps its errno; a read that finds the flag already set keeps nothing.
int readCharacter(std::FILE* stream);

// The errno kept by the read of standard input that set its error flag, or 0 when none of
// the module's reads did (the flag clear, or set by a read of the program's own).
int failedReadReason();

}  // namespace console_io::detail

#endif  // CONSOLE_IO_UTILITY_CHARACTER_READER_H
