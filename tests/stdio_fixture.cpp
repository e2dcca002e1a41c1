// stdio_fixture.cpp -- capture of standard output and literal standard input for tests.
#include "stdio_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

std::string readAll(std::FILE* file) {
    std::string bytes;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.append(chunk, got);
    }
    return bytes;
}

}  // namespace

std::string captureStdout(const std::function<void()>& action) {
    std::fflush(stdout);
    std::FILE* sink = std::tmpfile();
    const int savedStdout = dup(STDOUT_FILENO);
    if (sink == nullptr || savedStdout < 0 || dup2(fileno(sink), STDOUT_FILENO) < 0) {
        throw std::runtime_error("cannot redirect standard output");
    }
    action();
    std::fflush(stdout);
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);
    std::rewind(sink);
    std::string written = readAll(sink);
    std::fclose(sink);
    return written;
}

void feedStdin(const std::string& bytes) {
    char path[] = "/tmp/stdin-fixture-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        throw std::runtime_error("cannot create the input fixture");
    }
    const bool written =
        write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    // freopen also drops any pushed-back character and the end-of-input flag.
    const bool reopened = std::freopen(path, "r", stdin) != nullptr;
    unlink(path);
    if (!written || !reopened) {
        throw std::runtime_error("cannot feed standard input");
    }
}

std::string remainingStdin() {
    return readAll(stdin);
}
