// end_of_run.cpp -- the end of a run: closes the standard streams and turns a write or
// read that failed on the way into a message and the exit status.
#include "Console_IO_Utility.h"

#include "character_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console_io {
namespace {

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
        reportFailure(programName, "read error", detail::failedReadReason());
        return EXIT_FAILURE;
    }
    return outputStatus;
}

}  // namespace console_io
