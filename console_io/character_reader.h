// character_reader.h -- the one read of a character that every reader of the module makes:
// as getc reads one, with the reason of the first read that made standard input fail kept
// for closeStandardStreams, which must not read again to learn it. Private to the module.
#ifndef CONSOLE_IO_UTILITY_CHARACTER_READER_H
#define CONSOLE_IO_UTILITY_CHARACTER_READER_H

#include <cstdio>

namespace console_io::detail {

// Reads one character of stream as getc does. A read of standard input that sets its
// error flag and errno keeps that errno, unless a reason is kept already; a read that
// finds the flag set, or fails without setting errno, keeps nothing. errno is as the
// caller left it unless the read set it.
int readCharacter(std::FILE* stream);

// The errno kept by the first read of standard input that failed and set it, or 0 when
// none of the module's reads did (the flag clear, set by a read of the program's own, or
// by a stream that gave no reason).
int failedReadReason();

}  // namespace console_io::detail

#endif  // CONSOLE_IO_UTILITY_CHARACTER_READER_H
