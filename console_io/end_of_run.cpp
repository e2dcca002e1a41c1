// end_of_run.cpp -- the end of a run: closes the standard streams and turns a write or
// read that failed on the way into a message and the exit status. It also keeps, for that,
// the reason of the last read of standard input that failed.
#include "Console_IO_Utility.h"

#include "read_error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console_io {
namespace {

// The errno of this thread's last failed read of standard input. A read error comes to
// light only at the close, long after the read, when errno has been set by whatever ran
// in between (pow alone may set it), and reading again to learn it could wait for the
// next line or take it.
thread_local int readError = 0;

// Writes "programName: what: reason" on standard error, or "programName: what" when the
// C library gave no reason (error 0).
void reportFailure(const char* programName, const char* what, int error) {
    if (error != 0) {
        std::fprintf(stderr, "%s: %s: %s\n", programName, what, std::strerror(error));
    } else {
        std::fprintf(stderr, "%s: %s\n", programName, what);
    }
}

}  // namespace

namespace detail {

int readCharacter(std::FILE* stream) {
    const int c = std::getc(stream);
    if (c == EOF && stream == stdin && std::ferror(stream) != 0) {
        readError = errno;
    }
    return c;
}

}  // namespace detail

int closeStandardOutput(const char* programName) {
    const bool failedBefore = std::ferror(stdout) != 0;
    errno = 0;
    const bool closeFailed = std::fclose(stdout) != 0;
    if (!failedBefore && !closeFailed) {
        return EXIT_SUCCESS;
    }
    reportFailure(programName, "write error", errno);
    return EXIT_FAILURE;
}

int closeStandardStreams(const char* programName) {
    const bool readFailed = std::ferror(stdin) != 0;
    std::fclose(stdin);  // nothing more is read, and nothing can be lost
    const int outputStatus = closeStandardOutput(programName);
    if (readFailed) {
        reportFailure(programName, "read error", readError);
        return EXIT_FAILURE;
    }
    return outputStatus;
}

}  // namespace console_io
