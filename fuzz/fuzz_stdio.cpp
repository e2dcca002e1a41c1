// fuzz_stdio.cpp -- standard streams of a fuzz target, one run at a time.
#include "fuzz_stdio.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::vector<std::uint8_t> inputBytes;
std::FILE* currentInput = nullptr;

}  // namespace

void useAsStdin(const std::uint8_t* data, std::size_t size) {
    if (currentInput != nullptr) {
        std::fclose(currentInput);
    }
    inputBytes.assign(data, data + size);
    // fmemopen refuses an empty buffer on some C libraries; /dev/null is the same input.
    currentInput = size == 0 ? std::fopen("/dev/null", "r")
                             : fmemopen(inputBytes.data(), inputBytes.size(), "r");
    if (currentInput == nullptr) {
        std::abort();
    }
    stdin = currentInput;  // glibc's stdin is an assignable variable
}

void forgetClosedStdin() {
    currentInput = nullptr;
}

void useDiscardingStdout() {
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (sink == nullptr) {
        std::abort();
    }
    stdout = sink;
}
