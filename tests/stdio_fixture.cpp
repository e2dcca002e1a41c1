// stdio_fixture.cpp -- capture of standard output and literal standard input for tests.
#include "stdio_fixture.h"

#include <cstdio>
#include <memory>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif
#ifdef __wasi__
#include <fcntl.h>
#include <wasi/libc.h>
#endif

namespace {

constexpr int STDOUT_DESCRIPTOR = 1;

// The descriptor calls, under their names on each platform.
#ifdef _WIN32
int duplicate(int descriptor) {
    return _dup(descriptor);
}
int duplicateOnto(int descriptor, int target) {
    return _dup2(descriptor, target);
}
int descriptorOf(std::FILE* file) {
    return _fileno(file);
}
void closeDescriptor(int descriptor) {
    _close(descriptor);
}
bool writeAll(int descriptor, const std::string& bytes) {
    return _write(descriptor, bytes.data(), static_cast<unsigned>(bytes.size())) ==
           static_cast<int>(bytes.size());
}
#elif defined(__wasi__)
// WASI has no dup, only a renumbering that moves a descriptor onto another open one. So
// the descriptor moves to a new number, and its own is filled again at once by a
// placeholder, which the runtime opens at the lowest free number, as Node.js's does.
int openPlaceholder() {
    return open(temporaryDirectory().c_str(), O_RDONLY | O_DIRECTORY);
}
int duplicate(int descriptor) {
    const int moved = openPlaceholder();
    if (moved < 0 || __wasilibc_fd_renumber(descriptor, moved) != 0) {
        return -1;
    }
    return openPlaceholder() == descriptor ? moved : -1;
}
int duplicateOnto(int descriptor, int target) {
    return __wasilibc_fd_renumber(descriptor, target) == 0 ? target : -1;
}
int descriptorOf(std::FILE* file) {
    return fileno(file);
}
void closeDescriptor(int descriptor) {
    close(descriptor);  // gone already where it was moved onto another
}
bool writeAll(int descriptor, const std::string& bytes) {
    return write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}
#else
int duplicate(int descriptor) {
    return dup(descriptor);
}
int duplicateOnto(int descriptor, int target) {
    return dup2(descriptor, target);
}
int descriptorOf(std::FILE* file) {
    return fileno(file);
}
void closeDescriptor(int descriptor) {
    close(descriptor);
}
bool writeAll(int descriptor, const std::string& bytes) {
    return write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}
#endif

// The file standard input reads now. It is kept until the next one replaces it, and at
// the end standard input is closed before the file goes: Windows cannot remove a file
// that is open.
struct FedInput {
    std::unique_ptr<TemporaryFile> file;
    ~FedInput() {
        if (file != nullptr) {
            std::fclose(stdin);
        }
    }
};
FedInput fedInput;

}  // namespace

StdoutCapture::StdoutCapture() : savedDescriptor_(-1) {
    std::fflush(stdout);
    std::FILE* sink = std::fopen(file_.path().c_str(), "wb");
    if (sink == nullptr) {
        failSetUp("cannot open " + file_.path());
    }
    savedDescriptor_ = duplicate(STDOUT_DESCRIPTOR);
    const bool redirected =
        savedDescriptor_ >= 0 && duplicateOnto(descriptorOf(sink), STDOUT_DESCRIPTOR) >= 0;
    std::fclose(sink);  // descriptor 1 keeps the file open
    if (!redirected) {
        failSetUp("cannot redirect standard output");
    }
}

StdoutCapture::~StdoutCapture() {
    std::fflush(stdout);
    duplicateOnto(savedDescriptor_, STDOUT_DESCRIPTOR);
    closeDescriptor(savedDescriptor_);
}

std::string StdoutCapture::written() const {
    std::fflush(stdout);
    return file_.contents();
}

std::string captureStdout(const std::function<void()>& action) {
    const StdoutCapture capture;
    action();
    return capture.written();
}

void readStdinFrom(const TemporaryFile& file) {
    // freopen also drops any pushed-back character and the end-of-input flag.
    if (std::freopen(file.path().c_str(), "rb", stdin) == nullptr) {
        failSetUp("cannot read standard input from " + file.path());
    }
}

void feedStdin(const std::string& bytes) {
    auto next = std::make_unique<TemporaryFile>(bytes);
    readStdinFrom(*next);
    fedInput.file = std::move(next);  // the previous file is closed now, and goes
}

bool feedUnreadableStdin() {
    auto next = std::make_unique<TemporaryFile>();
    if (std::freopen(next->path().c_str(), "ab", stdin) == nullptr) {
        failSetUp("cannot open standard input for writing");
    }
    fedInput.file = std::move(next);
    const bool fails = std::getc(stdin) == EOF && std::ferror(stdin) != 0;
    std::clearerr(stdin);
    return fails;
}

std::string remainingOf(std::FILE* file) {
    std::string bytes;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.append(chunk, got);
    }
    return bytes;
}

std::string remainingStdin() {
    return remainingOf(stdin);
}

void writeToStdoutDescriptor(const std::string& bytes) {
    if (!writeAll(STDOUT_DESCRIPTOR, bytes)) {
        failSetUp("cannot write to standard output's descriptor");
    }
}
