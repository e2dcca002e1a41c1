// temporary_file.cpp -- uniquely named temporary files for tests.
#include "temporary_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#ifndef __wasi__
#include <filesystem>
#endif

namespace {

// Names from a random source, so that test programs running at once never share a file.
std::string uniquePath() {
    static std::mt19937_64 random{std::random_device{}()};
    // The counter grows with each call, so two names made in one process differ even if the
    // generator repeats a number.
    static unsigned long long counter = 0;
    const std::string name =
        "monthly-payment-test-" + std::to_string(random()) + "-" + std::to_string(++counter);
#ifdef __wasi__
    return temporaryDirectory() + "/" + name;
#else
    return (std::filesystem::temp_directory_path() / name).string();
#endif
}

}  // namespace

std::string temporaryDirectory() {
#ifdef __wasi__
    const char* directory = std::getenv("TMPDIR");
    // getenv gives null when TMPDIR is unset, and a std::string cannot be built from null.
    return directory != nullptr ? directory : "/tmp";
#else
    return std::filesystem::temp_directory_path().string();
#endif
}

void failSetUp(const std::string& what) {
#ifdef __cpp_exceptions
    throw std::runtime_error(what);
#else
    std::fprintf(stderr, "test set-up failed: %s\n", what.c_str());
    std::abort();
#endif
}

TemporaryFile::TemporaryFile(const std::string& bytes) : path_(uniquePath()) {
    std::ofstream file(path_, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers both,
    // and flushing brings out errors the buffer would hide until the close.
    if (!file.flush()) {
        failSetUp("cannot write " + path_);
    }
}

TemporaryFile::~TemporaryFile() {
    std::remove(path_.c_str());
}

std::string TemporaryFile::contents() const {
    // Opened afresh on each call, so it sees only bytes that writers have already flushed, which
    // is why StdoutCapture::written flushes stdout first.
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
