// fuzz_stdio.h -- points the standard streams of a fuzz target at the fuzz data and at a
// sink, one run at a time.
#ifndef FUZZ_STDIO_H
#define FUZZ_STDIO_H

#include <cstddef>
#include <cstdint>

// Makes a copy of data the whole of standard input, replacing the previous run's.
void useAsStdin(const std::uint8_t* data, std::size_t size);

// Opens a fresh standard output that discards everything: a program may close its own.
void useDiscardingStdout();

// Says that the program closed standard input itself, as the programs do at their end,
// so that the next run does not close it again.
void forgetClosedStdin();

#endif  // FUZZ_STDIO_H
