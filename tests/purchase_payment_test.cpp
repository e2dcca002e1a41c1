// purchase_payment_test.cpp -- the purchase_payment binary run as a script runs it:
// replies on standard input, the whole standard output compared byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "line_ends.h"
#include "program_run.h"
#include "report_text.h"

namespace {

const std::string PROGRAM = PURCHASE_PAYMENT_PATH;

std::string expectedReport(const std::array<std::string, 8>& values) {
    return expectedOutput(PURCHASE_BANNER_AND_PROMPTS, PURCHASE_LABELS, values);
}

TEST(PurchasePayment, TheDocumentedRunByteForByte) {
    const std::string expected =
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
    const ProgramRun run = runProgram(PROGRAM, "25000\n5000\n6.5\n5\n");
    EXPECT_EQ(expected.size(), 542U);
    // As a user finds it in a file: on Windows every line end is stored as "\r\n".
    EXPECT_EQ(run.out, withStoredLineEnds(expected));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, 0);
}

struct Dialogue {
    const char* name;
    std::string input;
    std::array<std::string, 8> report;
};

TEST(PurchasePayment, Dialogues) {
    const Dialogue dialogues[] = {
        {"all replies on one line",
         "25000 5000 6.5 5\n",
         {"20000.00", "5000.00", "6.50%", "60", "391.32", "3479.38", "23479.38", "28479.38"}},
        {"blank lines before the replies and no final newline",
         "\n\n  25000\n\t5000\n\n6.5\n5",
         {"20000.00", "5000.00", "6.50%", "60", "391.32", "3479.38", "23479.38", "28479.38"}},
        {"thirty-year mortgage",
         "250000\n50000\n4.5\n30\n",
         {"200000.00", "50000.00", "4.50%", "360", "1013.37", "164813.42", "364813.42",
          "414813.42"}},
        {"down payment above the price",
         "12000\n15000\n5\n2\n",
         {"-3000.00", "15000.00", "5.00%", "24", "-131.61", "-158.74", "-3158.74", "11841.26"}},
        {"down payment equal to the price",
         "5000\n5000\n5\n2\n",
         {"0.00", "5000.00", "5.00%", "24", "0.00", "0.00", "0.00", "5000.00"}},
        {"2.5 years read as 2",
         "25000\n5000\n6.5\n2.5\n",
         {"20000.00", "5000.00", "6.50%", "24", "890.93", "1382.20", "21382.20", "26382.20"}},
        {"negative values",
         "-1000\n500\n-3\n1\n",
         {"-1500.00", "500.00", "-3.00%", "12", "-122.98", "24.26", "-1475.74", "-975.74"}},
        // A 0% loan is the principal in equal shares, with no interest.
        {"zero rate",
         "25000\n5000\n0\n5\n",
         {"20000.00", "5000.00", "0.00%", "60", "333.33", "0.00", "20000.00", "25000.00"}},
        {"a rate too small to change 1 + r",
         "1200\n0\n1e-20\n1\n",
         {"1200.00", "0.00", "0.00%", "12", "100.00", "0.00", "1200.00", "1200.00"}},
        // A term so long that the growth overflows: the limit, one month's interest.
        {"term past the growth's range",
         "20000\n0\n6.5\n20000\n",
         {"20000.00", "0.00", "6.50%", "240000", "108.33", "25980000.00", "26000000.00",
          "26000000.00"}},
        {"zero term",
         "25000\n5000\n6.5\n0\n",
         {"20000.00", "5000.00", "6.50%", "0", "inf", "nan", "nan", "nan"}},
        {"zero rate and zero term",
         "25000\n5000\n0\n0\n",
         {"20000.00", "5000.00", "0.00%", "0", "nan", "nan", "nan", "nan"}},
        // No number in a reply: that one and every later one are unknown.
        {"a reply that is not a number",
         "25000\n$5000\n6.5\n5\n",
         {"nan", "nan", "nan%", "0", "nan", "nan", "nan", "nan"}},
        {"end of input after two replies",
         "25000\n5000\n",
         {"20000.00", "5000.00", "nan%", "0", "nan", "nan", "nan", "nan"}},
        {"no input at all", "", {"nan", "nan", "nan%", "0", "nan", "nan", "nan", "nan"}},
        // Too long for fixed point: exponent form, every shown digit right.
        {"huge price",
         "1e30\n0\n6\n1\n",
         {"1.00e+30", "0.00", "6.00%", "12", "8.61e+28", "3.28e+28", "1.03e+30", "1.03e+30"}},
        // A term no int can count in months is held at the limit, and the growth
        // overflows.
        {"term beyond the range of int",
         "25000\n5000\n6.5\n999999999999\n",
         {"20000.00", "5000.00", "6.50%", "2147483647", "108.33", "232644041758.33",
          "232644061758.33", "232644066758.33"}},
    };
    for (const Dialogue& d : dialogues) {
        SCOPED_TRACE(d.name);
        const ProgramRun run = runProgram(PROGRAM, d.input);
        EXPECT_EQ(withNewlineLineEnds(run.out), expectedReport(d.report));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitStatus, 0);
    }
}

TEST(PurchasePayment, EveryStepInIeeeDoubleAtHugeMagnitudes) {
    // At this magnitude the whole dollars show the last bits of every step. x87 arithmetic
    // with 80-bit intermediates, the default on 32-bit x86, gives another payment here.
    const std::array<std::string, 8> expected = {"800000000000000000000.00",
                                                 "39.50",
                                                 "21.81%",
                                                 "216",
                                                 "14845812880172322816.00",
                                                 "2406695582117221892096.00",
                                                 "3206695582117221892096.00",
                                                 "3206695582117221892096.00"};
    const ProgramRun run = runProgram(PROGRAM, "8e20 39.5 21.814 18\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, 0);
#ifdef __GLIBC__
    EXPECT_EQ(withNewlineLineEnds(run.out), expectedReport(expected));
#else
    // Another C library's pow may differ from glibc's in its last bit or two, and the
    // payment and the totals with it; they must agree to 14 significant digits.
    const auto shown =
        reportValues(withNewlineLineEnds(run.out), PURCHASE_BANNER_AND_PROMPTS, PURCHASE_LABELS);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(PURCHASE_LABELS[i]);
        if (i < 4) {
            EXPECT_EQ(shown[i], expected[i]);
        } else {
            const double want = std::strtod(expected[i].c_str(), nullptr);
            EXPECT_NEAR(std::strtod(shown[i].c_str(), nullptr), want, want * 1e-14);
        }
    }
#endif
}

}  // namespace
