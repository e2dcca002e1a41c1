// both_programs_test.cpp -- what the two program binaries do alike: they ignore their
// command line, and they compute every step in IEEE double on every platform.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "line_ends.h"
#include "program_run.h"

// The build selects SSE2 arithmetic on 32-bit x86 (cmake/Platform.cmake), where the
// compiler would otherwise evaluate in the x87 unit's 80 bits. The programs are built
// with the same flags as this test.
#ifdef BUILD_SELECTS_SSE2_ARITHMETIC
static_assert(FLT_EVAL_METHOD == 0,
              "the build selects SSE2, yet the compiler evaluates "
              "floating-point expressions in a wider type");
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

TEST(BothPrograms, IgnoreTheirArguments) {
    const std::vector<std::string> commandLines[] = {{"--help"}, {"-v", "extra", "words"}};
    for (const Program& program : PROGRAMS) {
        SCOPED_TRACE(program.name);
        const ProgramRun plain = runProgram(program.path, program.input);
        for (const auto& arguments : commandLines) {
            SCOPED_TRACE(arguments.front());
            const ProgramRun run = runProgram(program.path, program.input, "", arguments);
            EXPECT_EQ(run.out, plain.out);
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.exitStatus, 0);
        }
    }
}

TEST(BothPrograms, EveryStepRoundsToDouble) {
    // A rate of 1e10 a month (1e12 % a month, 1.2e13 % a year) on 1e300 over a negative
    // term: principal x rate is 1e310, past the largest double (about 1.8e308), so it
    // is an infinity, and the negative quotient (1 + r)^n / ((1 + r)^n - 1), about -1e-10
    // and -1e-120, makes the payment -inf. Arithmetic kept in the x87 unit's 80 bits,
    // whose exponent reaches 1e4932, carries 1e310 on and shows -1.00e+300 and -1.00e+190.
    const Program cases[] = {
        {"purchase_payment", PURCHASE_PAYMENT_PATH, "1e300 0 1.2e13 -1\n"},
        {"loan_payment", LOAN_PAYMENT_PATH, "1e300 1e12 -1\n"},
    };
    for (const Program& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(c.path, c.input);
        EXPECT_NE(withNewlineLineEnds(run.out).find("Monthly Payment       : $-inf\n"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitStatus, 0);
    }
}

}  // namespace
