// both_programs_test.cpp -- what the two program binaries do alike: the runs their manual
// pages and the README show, byte for byte; their command line ignored; and every step
// computed in IEEE double on every platform.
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

// The whole output of the documented runs, with standard input redirected, so that the
// prompts share one line.
const std::string PURCHASE_RUN =
    "\n"
    "Monthly Payment Calculator\n"
    "==========================\n"
    "\n"
    "Data Entry\n"
    "----------\n"
    "\n"
    "Enter the purchase price       ($): Enter the down payment         ($): Enter the "
    "annual interest rate (%): Enter the number of years      (Y): \n"
    "Calculation Results\n"
    "-------------------\n"
    "\n"
    "Total Principal       : $20000.00\n"
    "\n"
    "Down Payment          : $5000.00\n"
    "\n"
    "Annual Interest Rate  : 6.50%\n"
    "\n"
    "Number of Payments    : 60\n"
    "\n"
    "Monthly Payment       : $391.32\n"
    "\n"
    "Total Interest Paid   : $3479.38\n"
    "\n"
    "Total Cost of Loan    : $23479.38\n"
    "\n"
    "Total Purchase Price  : $28479.38\n"
    "\n"
    "End Program\n";
const std::string LOAN_RUN =
    "\n"
    "Monthly Payment Calculator\n"
    "==========================\n"
    "\n"
    "Data Entry\n"
    "----------\n"
    "\n"
    "Enter the borrowed amount      ($): Enter the monthly interest rate(%): Enter the "
    "number of months     (M): \n"
    "Calculation Results\n"
    "-------------------\n"
    "\n"
    "Total Borrowed Amount : $10000.00\n"
    "\n"
    "Monthly Interest Rate : 1.5000%\n"
    "\n"
    "Monthly Payment       : $361.52\n"
    "\n"
    "End Program\n";

struct Dialogue {
    const char* name;
    const char* path;
    const char* input;
};

struct DocumentedRun {
    Dialogue dialogue;
    const std::string& expected;
};

const DocumentedRun DOCUMENTED_RUNS[] = {
    {{"purchase_payment, a reply a line", PURCHASE_PAYMENT_PATH, "25000\n5000\n6.5\n5\n"},
     PURCHASE_RUN},
    {{"purchase_payment, all replies on one line", PURCHASE_PAYMENT_PATH, "25000 5000 6.5 5\n"},
     PURCHASE_RUN},
    {{"loan_payment, a reply a line", LOAN_PAYMENT_PATH, "10000\n1.5\n36\n"}, LOAN_RUN},
    {{"loan_payment, all replies on one line", LOAN_PAYMENT_PATH, "10000 1.5 36\n"}, LOAN_RUN},
};

// Runs the program with these arguments and expects the documented output.
void expectDocumentedRun(const DocumentedRun& documented,
                         const std::vector<std::string>& arguments = {}) {
    SCOPED_TRACE(documented.dialogue.name);
    const ProgramRun run =
        runProgram(documented.dialogue.path, documented.dialogue.input, "", arguments);
    // As a user finds it in a file: on Windows every line end is stored as "\r\n".
    EXPECT_EQ(run.out, withStoredLineEnds(documented.expected));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, 0);
}

TEST(BothPrograms, TheDocumentedRunsByteForByte) {
    for (const DocumentedRun& documented : DOCUMENTED_RUNS) {
        expectDocumentedRun(documented);
    }
}

TEST(BothPrograms, IgnoreTheirArguments) {
    const std::vector<std::string> commandLines[] = {{"--help"}, {"-v", "extra", "words"}};
    for (const auto& arguments : commandLines) {
        SCOPED_TRACE(arguments.front());
        expectDocumentedRun(DOCUMENTED_RUNS[0], arguments);
        expectDocumentedRun(DOCUMENTED_RUNS[2], arguments);
    }
}

TEST(BothPrograms, EveryStepRoundsToDouble) {
    // A rate of 1e10 a month (1e12 % a month, 1.2e13 % a year) on 1e300 over a negative
    // term: principal x rate is 1e310, past the largest double (about 1.8e308), so it
    // is an infinity, and the negative quotient (1 + r)^n / ((1 + r)^n - 1), about -1e-10
    // and -1e-120, makes the payment -inf. Arithmetic kept in the x87 unit's 80 bits,
    // whose exponent reaches 1e4932, carries 1e310 on and shows -1.00e+300 and -1.00e+190.
    const Dialogue cases[] = {
        {"purchase_payment", PURCHASE_PAYMENT_PATH, "1e300 0 1.2e13 -1\n"},
        {"loan_payment", LOAN_PAYMENT_PATH, "1e300 1e12 -1\n"},
    };
    for (const Dialogue& c : cases) {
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
