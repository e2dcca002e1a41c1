// stdio_fixture.h -- runs code against the real standard streams: captures what it writes
// to standard output and feeds standard input from literal bytes.
#ifndef STDIO_FIXTURE_H
#define STDIO_FIXTURE_H

#include <cstdio>
#include <functional>
#include <string>

#include "temporary_file.h"

// Sends standard output (its descriptor, so raw writes are caught too) to a temporary
// file for as long as the object lives, and puts it back when the object goes, even when
// a test fails or throws in between.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // The file that receives standard output.
    const TemporaryFile& file() const {
        return file_;
    }
    // Every byte written so far, with line ends as stored (see line_ends.h).
    std::string written() const;

private:
    TemporaryFile file_;
    int savedDescriptor_;
};

// Runs action with standard output captured, and returns every byte it wrote there.
std::string captureStdout(const std::function<void()>& action);

// Replaces standard input with a stream, in binary mode, that holds exactly these bytes,
// then its end.
void feedStdin(const std::string& bytes);

// Replaces standard input with a stream open only for writing, so that every read of it
// fails with the stream's error flag set, and never meets the end of input. Returns false
// where the C library takes such a read for the end of input instead (Windows' does):
// there no read error can be made this way, and a test skips with the reason below.
bool feedUnreadableStdin();
inline const char* const NO_READ_ERROR_HERE =
    "this C library reads a stream open only for writing as ended, so no read error can "
    "be made here";

// Makes standard input read this file from its start, in binary mode.
void readStdinFrom(const TemporaryFile& file);

// Reads what is left of a stream, up to its end.
std::string remainingOf(std::FILE* stream);

// Reads what is left of standard input, up to its end.
std::string remainingStdin();

// Writes bytes straight to standard output's descriptor, past the stdio buffer.
void writeToStdoutDescriptor(const std::string& bytes);

#endif  // STDIO_FIXTURE_H
