// character_reader.cpp -- the one read of a character that every reader of the module
// makes, and the reason of the read that made standard input fail.
#include "character_reader.h"

#include <atomic>
#include <cerrno>

namespace console_io::detail {
namespace {

// The errno of the read of standard input that set its error flag. A read error comes to
// light only at the close, long after the read, when errno has been set by whatever ran
// in between (pow and strtod may set it), and reading again to learn it could wait for
// the next line or take it. The flag belongs to the stream, which every thread of the
// process shares, so the reason is shared as well; it orders nothing else, so relaxed
// access is enough.
std::atomic<int> readError{0};

}  // namespace

int readCharacter(std::FILE* stream) {
    // The flag stays set once a read has failed, and later reads may still return EOF
    // at the end of input: only the read that sets it gives the reason.
    const bool failedBefore = stream == stdin && std::ferror(stream) != 0;
    const int c = std::getc(stream);
    if (c == EOF && stream == stdin && !failedBefore && std::ferror(stream) != 0) {
        readError.store(errno, std::memory_order_relaxed);
    }
    return c;
}

int failedReadReason() {
    return readError.load(std::memory_order_relaxed);
}

}  // namespace console_io::detail
