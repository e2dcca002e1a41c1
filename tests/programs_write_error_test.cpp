// programs_write_error_test.cpp -- both program binaries with a standard output that
// cannot be written: each says so on standard error and exits 1, so that a lost report
// never passes for a good one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_run.h"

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
    expectWriteError(">&-", "Bad file descriptor");
}

}  // namespace
