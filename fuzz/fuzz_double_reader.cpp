// fuzz_double_reader.cpp -- the numeric reader of promptForDouble against glibc's own
// scanf("%lf") on the same bytes: the same verdict, the same value bit for bit, and the
// same input left unread; and the reader of a whole text (a program's argument) against
// strtod: a number exactly where strtod takes the whole text, with the same value.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "number_reader.h"

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

std::string rest(std::FILE* stream) {
    std::string bytes;
    for (int c = std::getc(stream); c != EOF; c = std::getc(stream)) {
        bytes += static_cast<char>(c);
    }
    return bytes;
}

std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;  // fmemopen refuses an empty buffer
    }
    std::vector<char> bytes(data, data + size);
    std::FILE* ours = fmemopen(bytes.data(), bytes.size(), "r");
    std::FILE* theirs = fmemopen(bytes.data(), bytes.size(), "r");
    check(ours != nullptr && theirs != nullptr);
    double ourValue = 0;
    double theirValue = 0;
    const bool ourRead = console_io::detail::readDouble(ours, ourValue);
    const bool theirRead = std::fscanf(theirs, "%lf", &theirValue) == 1;
    check(ourRead == theirRead);
    check(!ourRead || bitsOf(ourValue) == bitsOf(theirValue));
    check(rest(ours) == rest(theirs));
    std::fclose(ours);
    std::fclose(theirs);

    // The bytes up to the first zero, as a program's argument: strtod takes them whole
    // where they begin with no white space, but for a NaN's payload ("nan(1)"), which
    // the replies' grammar has not.
    const std::string text(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0'));
    double textValue = 0;
    const bool textRead = console_io::detail::doubleFromText(text.c_str(), textValue);
    char* end = nullptr;
    const double strtodValue = std::strtod(text.c_str(), &end);
    const bool strtodWhole = !text.empty() && *end == '\0' &&
                             !std::isspace(static_cast<unsigned char>(text[0])) &&
                             text.find('(') == std::string::npos;
    check(textRead == strtodWhole);
    check(!textRead || bitsOf(textValue) == bitsOf(strtodValue));
    return 0;
}
