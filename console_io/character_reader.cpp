// character_reader.cpp -- the one read of a character that every reader of the module
// makes, and the reason of the first of its reads that made standard input fail.
#include "character_reader.h"

#include <atomic>
#include <cerrno>

namespace console_io::detail {
namespace {

// The errno of the first read of standard input that failed and said why, or 0. A read
// error comes to light only at the close, long after the read, when errno has been set by
// whatever ran in between, and reading again to learn it could wait for the next line or
// take it. The flag belongs to the stream, which every thread of the process shares, so
// the reason is shared as well; it orders nothing else, so relaxed access is enough.
std::atomic<int> readError{0};

}  // namespace

int readCharacter(std::FILE* stream) {
    if (stream != stdin) {
        return std::getc(stream);
    }
    // errno is cleared before the read, so that what it holds after is this read's own
    // reason and not a value left by anything before (the program's strtod, say); a
    // stream that fails without setting it leaves no reason. A read that finds the flag
    // already set, or that meets the end of input while another thread's read fails,
    // has no reason of its own to keep; and the first reason kept stays.
    const int callersErrno = errno;
    const bool failedBefore = std::ferror(stream) != 0;
    errno = 0;
    const int c = std::getc(stream);
    const int reason = errno;
    if (c == EOF && !failedBefore && reason != 0 && std::ferror(stream) != 0) {
        int none = 0;
        readError.compare_exchange_strong(none, reason, std::memory_order_relaxed);
    }
    if (reason == 0) {
        errno = callersErrno;  // nothing happened that the caller need see
    }
    return c;
}

int failedReadReason() {
    return readError.load(std::memory_order_relaxed);
}

}  // namespace console_io::detail
