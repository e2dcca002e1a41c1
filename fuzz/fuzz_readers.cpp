// fuzz_readers.cpp -- the numeric prompts and the character and line readers on hostile
// standard input, called in an order the fuzz data chooses.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Console_IO_Utility.h"
#include "fuzz_stdio.h"

namespace {

// Turns each fuzz input into a ten-step script of calls to the readers, all drawing on one
// standard input, so that whatever one call leaves unread is what the next one meets. Output goes
// to a sink opened once at start-up, while standard input is replaced on each run. A broken check
// aborts, which the fuzzer records as a crash.
void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void checkLine(const char (&line)[INPUT_LINE_LENGTH + 1]) {
    // Without a zero byte in the array, strnlen returns its full size, INPUT_LINE_LENGTH + 1, and
    // the next check fails.
    const std::size_t length = strnlen(line, sizeof line);
    check(length <= INPUT_LINE_LENGTH);
    check(std::memchr(line, '\n', length) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    useDiscardingStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    auto script = provider.ConsumeIntegral<std::uint32_t>();
    // Taken after the script, as this empties the provider.
    const std::vector<std::uint8_t> input = provider.ConsumeRemainingBytes<std::uint8_t>();
    useAsStdin(input.data(), input.size());

    // Exactly the size a line needs, so that AddressSanitizer sees any write past it.
    char line[INPUT_LINE_LENGTH + 1];
    for (int step = 0; step < 10; ++step) {
        // Decimal digits, lowest first: 75 runs operation 5, then 7, then eight times 0.
        const unsigned operation = script % 10;
        script /= 10;
        const bool flag = (step % 2) == 0;
        switch (operation) {
            case 0:
                promptForDouble("? ");
                break;
            case 1:
                promptForInteger("? ");
                break;
            case 2: {
                const int code = clearLeadingCharacters(flag);
                // EOF is negative, so the range admits it beside the byte values.
                check(code >= EOF && code <= 255);
                break;
            }
            case 3:
                getCharFiltered(flag);
                break;
            case 4:
                getChar();
                break;
            case 5:
                promptForCharacter("? ");
                break;
            case 6:
            case 7:
                getInputString(line, flag);
                checkLine(line);
                break;
            default:
                promptForString("? ", line);
                checkLine(line);
                break;
        }
    }
    return 0;
}
