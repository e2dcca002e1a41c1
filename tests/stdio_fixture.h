// stdio_fixture.h -- runs code against the real standard streams: captures what it writes
// to standard output and feeds standard input from literal bytes.
#ifndef STDIO_FIXTURE_H
#define STDIO_FIXTURE_H

#include <functional>
#include <string>

// Runs action with standard output (descriptor 1) sent to a temporary file, and returns
// every byte it wrote there.
std::string captureStdout(const std::function<void()>& action);

// Replaces standard input with a stream that holds exactly these bytes, then its end.
void feedStdin(const std::string& bytes);

// Reads what is left of standard input, up to its end.
std::string remainingStdin();

#endif  // STDIO_FIXTURE_H
