// fuzz_printers.cpp -- the output functions with texts, block sizes, keywords, values and
// precisions from the fuzz data, each output checked against the placement rule and
// read back.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Console_IO_Utility.h"
#include "number_text.h"

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

template <typename Write>
std::string written(Write write) {
    char* bytes = nullptr;
    std::size_t length = 0;
    std::FILE* memory = open_memstream(&bytes, &length);
    check(memory != nullptr);
    std::FILE* saved = stdout;
    stdout = memory;
    write();
    std::fclose(memory);
    stdout = saved;
    std::string text(bytes, length);
    std::free(bytes);
    return text;
}

// The block size: any non-positive int (they write no fill), or a modest width, as a
// width near INT_MAX would mean gigabytes of spaces.
int blockSize(FuzzedDataProvider& provider) {
    return provider.ConsumeBool() ? provider.ConsumeIntegralInRange<int>(INT_MIN, 0)
                                  : provider.ConsumeIntegralInRange<int>(0, 300);
}

std::string keyword(FuzzedDataProvider& provider) {
    switch (provider.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return "LEFT";
        case 1:
            return "RIGHT";
        case 2:
            return "";
        default:  // up to a zero byte, as the functions see it
            return provider.ConsumeRandomLengthString(8).c_str();
    }
}

// out is text with a + b spaces around it, a before and b after, filling the block
// exactly when the text is shorter: all of the fill after it for "LEFT", all before it
// for "RIGHT", and split evenly, give or take one, for any other keyword.
bool placedWith(const std::string& out, const std::string& text, std::size_t a, std::size_t b) {
    return out == std::string(a, ' ') + text + std::string(b, ' ');
}

void checkPlacement(const std::string& out, const std::string& text, int block,
                    const std::string& justify) {
    const std::size_t width = block > 0 ? static_cast<std::size_t>(block) : 0;
    if (width <= text.size()) {
        check(out == text);
        return;
    }
    const std::size_t fill = width - text.size();
    if (justify == "LEFT") {
        check(placedWith(out, text, 0, fill));
    } else if (justify == "RIGHT") {
        check(placedWith(out, text, fill, 0));
    } else {
        check(placedWith(out, text, fill / 2, fill - fill / 2) ||
              placedWith(out, text, fill - fill / 2, fill / 2));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const int block = blockSize(provider);
    const std::string justify = keyword(provider);
    switch (provider.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            const std::string raw = provider.ConsumeRandomLengthString(80);
            const std::string text(raw.c_str());  // up to a zero byte, as the function sees it
            checkPlacement(
                written([&] { printStringJustified(text.c_str(), block, justify.c_str()); }), text,
                block, justify);
            break;
        }
        case 1: {
            const int value = provider.ConsumeIntegral<int>();
            checkPlacement(written([&] { printIntegerJustified(value, block, justify.c_str()); }),
                           std::to_string(value), block, justify);
            break;
        }
        case 2: {
            const long value = provider.ConsumeIntegral<long>();
            checkPlacement(
                written([&] { printLongIntegerJustified(value, block, justify.c_str()); }),
                std::to_string(value), block, justify);
            break;
        }
        default: {
            const int precision = provider.ConsumeBool() ? provider.ConsumeIntegralInRange(-2, 40)
                                                         : provider.ConsumeIntegral<int>();
            double value = 0;
            const auto bytes = provider.ConsumeBytes<std::uint8_t>(sizeof value);
            if (!bytes.empty()) {
                std::memcpy(&value, bytes.data(), bytes.size());  // any bit pattern at all
            }
            const std::string text = written([&] { printDouble(value, precision); });
            check(numberTextProblem(text, value, precision).empty());
            // Whenever the C library's fixed-point text of a finite value fits, it is the
            // text.
            char fixed[64];
            if (std::isfinite(value) && precision >= 0 && precision <= 29 &&
                std::snprintf(fixed, sizeof fixed, "%.*f", precision, value) <= 31) {
                check(text == fixed);
            }
            checkPlacement(
                written([&] { printDoubleJustified(value, precision, block, justify.c_str()); }),
                text, block, justify);
            break;
        }
    }
    return 0;
}
