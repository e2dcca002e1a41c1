// console_io_benchmark.cpp -- the cost of the output functions, writing to /dev/null.
// The report goes to standard error, as standard output is what is being measured.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "Console_IO_Utility.h"

namespace {

// Times the console output functions, each benchmark calling one of them once per pass of its
// loop. BENCHMARK registers them before main starts, and main runs them only after pointing stdout
// at /dev/null, so no terminal or disk takes part in the figures. An argument given at
// registration arrives through state.range(0), as a table index or as a count.
const char* const KEYWORDS[] = {"LEFT", "RIGHT", "CENTRE"};

void justifiedString(benchmark::State& state) {
    const char* justify = KEYWORDS[state.range(0)];
    for (auto _ : state) {
        // The text has 15 characters, so a block of 40 leaves 25 columns of fill: all after it,
        // all before it, or, centred, 13 before (20 - 7) and 12 after.
        printStringJustified("Total Principal", 40, justify);
    }
    state.SetLabel(justify);
}
BENCHMARK(justifiedString)->DenseRange(0, 2);

void plainString(benchmark::State& state) {
    for (auto _ : state) {
        printString("Total Interest Paid   : $");
    }
}
BENCHMARK(plainString);

// A payment with two decimals: what the programs print most.
void moneyDouble(benchmark::State& state) {
    double value = 391.32296433289;
    for (auto _ : state) {
        // Makes the compiler take value as unknown on each pass, so the conversion cannot be
        // worked out once and reused.
        benchmark::DoNotOptimize(value);
        printDouble(value, 2);
    }
}
BENCHMARK(moneyDouble);

void justifiedDouble(benchmark::State& state) {
    double value = -1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        printDoubleJustified(value, 4, 20, "RIGHT");
    }
}
BENCHMARK(justifiedDouble);

// Values at the edges of the fixed-point form: beyond 2^53, past its 31 characters (so
// written in exponent form), and with many decimals.
void libraryDouble(benchmark::State& state) {
    const double values[] = {1e20, 1e30, 0.1};
    const int precisions[] = {2, 2, 25};
    const auto which = static_cast<std::size_t>(state.range(0));
    double value = values[which];
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        // With 2 decimals 1e20 takes 24 characters and stays in fixed-point form, while 1e30 would
        // take 34.
        printDouble(value, precisions[which]);
    }
}
BENCHMARK(libraryDouble)->DenseRange(0, 2);

void integer(benchmark::State& state) {
    int value = -2147483647;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        printInteger(value);
    }
}
BENCHMARK(integer);

void characters(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        printCharacters(count, '*');
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// Counts of 1, 16, 256, 4096 and 65536, from the cost of a call to the cost of a character.
BENCHMARK(characters)->RangeMultiplier(16)->Range(1, 1 << 16);

void endlines(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        printEndlines(count);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(endlines)->Arg(2)->Arg(4096);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 1;
    }
    benchmark::ConsoleReporter reporter(isatty(STDERR_FILENO) != 0
                                            ? benchmark::ConsoleReporter::OO_ColorTabular
                                            : benchmark::ConsoleReporter::OO_Tabular);
    // The reporter writes to std::cout unless told otherwise, and that now ends in /dev/null along
    // with stdout.
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
