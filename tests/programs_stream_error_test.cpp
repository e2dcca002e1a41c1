// programs_stream_error_test.cpp -- both program binaries with a standard output that
// cannot be written, or a standard input that cannot be read: each says so on standard
// error and exits 1, so that a lost report or a lost reply never passes for a good run.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "line_ends.h"
#include "program_run.h"
#include "report_text.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

struct Program {
    const char* name;
    const char* path;
    const char* input;
};

const Program PROGRAMS[] = {
    {"purchase_payment", PURCHASE_PAYMENT_PATH, "25000\n5000\n6.5\n5\n"},
    {"loan_payment", LOAN_PAYMENT_PATH, "10000\n1.5\n36\n"},
};

// Runs each program with standard output redirected as given, and expects this line
// after its name on standard error.
void expectWriteError(const std::string& redirection, const std::string& error) {
    for (const Program& program : PROGRAMS) {
        SCOPED_TRACE(program.name);
        const ProgramRun run = runProgram(program.path, program.input, redirection);
        EXPECT_EQ(run.err, std::string(program.name) + ": write error: " + error + "\n");
        EXPECT_EQ(run.exitStatus, 1);
    }
}

TEST(WriteError, AFullDevice) {
#ifdef _WIN32
    GTEST_SKIP() << "no /dev/full, the device that is always full, on Windows";
#endif
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full, the device that is always full, on this system";
    }
    expectWriteError(">/dev/full", "No space left on device");
}

TEST(WriteError, AClosedStandardOutput) {
#ifdef _WIN32
    GTEST_SKIP() << "cmd cannot start a program with standard output closed";
#endif
#ifdef TEST_PROGRAMS_ON_WASI
    GTEST_SKIP() << "Node.js, which runs the WebAssembly programs, opens /dev/null in place "
                    "of a closed standard output";
#endif
    expectWriteError(">&-", "Bad file descriptor");
}

TEST(WriteError, AReaderThatHasGoneEndsTheRunBySigpipe) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no SIGPIPE";
#else
    // A pipe whose reader has gone before the program writes, as head's has when it has
    // its lines: the first write ends the program by SIGPIPE, without a word. WASI has no
    // signals: there the write fails, and the program says so and exits 1.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);
    for (const Program& program : PROGRAMS) {
        SCOPED_TRACE(program.name);
        const ProgramRun run =
            runProgram(program.path, program.input, ">&" + std::to_string(pipeEnds[1]));
#ifdef TEST_PROGRAMS_ON_WASI
        EXPECT_EQ(run.err, std::string(program.name) + ": write error: Broken pipe\n");
        EXPECT_EQ(run.exitStatus, 1);
#else
        EXPECT_EQ(run.endingSignal, SIGPIPE);
        EXPECT_EQ(run.err, "");
#endif
    }
    close(pipeEnds[1]);
#endif
}

TEST(ReadError, IsReportedAfterTheReport) {
#ifdef _WIN32
    GTEST_SKIP() << "cmd cannot start a program with a standard input open only for "
                    "writing: it passes over 0>; console_io.EndOfRun tests the same close";
#endif
    // Every read fails, which is not the end of input: each reply is no number, the report
    // shows what that gives (a count that was never read is 0), and the failure is named.
    const std::string purchaseReport =
        expectedOutput(PURCHASE_BANNER_AND_PROMPTS, PURCHASE_LABELS,
                       {"nan", "nan", "nan%", "0", "nan", "nan", "nan", "nan"});
    const std::string loanReport =
        expectedOutput(LOAN_BANNER_AND_PROMPTS, LOAN_LABELS, {"nan", "nan%", "nan"});
    const std::string reports[] = {purchaseReport, loanReport};
    for (std::size_t i = 0; i < 2; ++i) {
        const Program& program = PROGRAMS[i];
        SCOPED_TRACE(program.name);
        // Both streams in one file: the line comes after the whole report, on a line of
        // its own, never before the report's last bytes have gone out.
        const ProgramRun run = runProgramWithUnreadableInput(program.path);
        EXPECT_EQ(withNewlineLineEnds(run.out),
                  reports[i] + program.name + ": read error: " + std::strerror(EBADF) + "\n");
        EXPECT_EQ(run.exitStatus, 1);
    }
}

}  // namespace
