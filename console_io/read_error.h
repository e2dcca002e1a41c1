// read_error.h -- the module's reads of a character: as getc reads one, with the reason of
// a failed read of standard input kept for closeStandardStreams, which must not read
// again to learn it.
#ifndef CONSOLE_IO_READ_ERROR_H
#define CONSOLE_IO_READ_ERROR_H

#include <cstdio>

namespace console_io::detail {

// Reads one character of stream as getc does. When a read of standard input fails, its
// errno is kept, in place of any kept before, in this thread.
int readCharacter(std::FILE* stream);

}  // namespace console_io::detail

#endif  // CONSOLE_IO_READ_ERROR_H
