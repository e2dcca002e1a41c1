// fuzz_program.cpp -- runs a whole program's dialogue on the fuzz data as its standard
// input. The program's own source is compiled into the target with its main renamed to
// programMain.
#include <cstdint>
#include <cstdlib>

#include "fuzz_stdio.h"

int programMain();

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    useAsStdin(data, size);
    useDiscardingStdout();  // the program closes both streams at its end
    const int status = programMain();
    forgetClosedStdin();
    if (status != 0) {
        std::abort();  // /dev/null takes every byte: any other status is a false failure
    }
    return 0;
}
