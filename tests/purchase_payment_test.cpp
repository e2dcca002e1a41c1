// purchase_payment_test.cpp -- the purchase_payment binary run as a script runs it:
// replies on standard input, the whole standard output compared byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "line_ends.h"
#include "program_run.h"
#include "report_text.h"

namespace {

const std::string PROGRAM = PURCHASE_PAYMENT_PATH;

std::string expectedReport(const std::array<std::string, 8>& values) {
    return expectedOutput(PURCHASE_BANNER_AND_PROMPTS, PURCHASE_LABELS, values);
}

struct Dialogue {
    const char* name;
    std::string input;
    std::array<std::string, 8> report;
};

TEST(PurchasePayment, Dialogues) {
    const Dialogue dialogues[] = {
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
        // 1.2e-15 a month, which 1 + r rounds to 1.11e-15. The annuity at the rate read
        // is P/n (1 + r (n + 1)/2 + ...) = 277.777... + 6e-11, and the interest
        // P r (n + 1)/2 = 2.2e-8.
        {"a tiny rate",
         "100000\n0\n1.44e-12\n30\n",
         {"100000.00", "0.00", "0.00%", "360", "277.78", "0.00", "100000.00", "100000.00"}},
        // The rate is shown with two decimals, rounded as printf rounds (6.125 is exact in
        // binary, a tie, and goes to the even digit); the payment comes from the full rate.
        {"a rate with three decimals",
         "25000\n5000\n6.125\n5\n",
         {"20000.00", "5000.00", "6.12%", "60", "387.82", "3269.17", "23269.17", "28269.17"}},
        // A term so long that the growth overflows: the limit, one month's interest.
        {"term past the growth's range",
         "20000\n0\n6.5\n20000\n",
         {"20000.00", "0.00", "6.50%", "240000", "108.33", "25980000.00", "26000000.00",
          "26000000.00"}},
        // -2400% a year is -200% a month: 1 + r is -1, and its power over an even term
        // (every term in years is) 1, as at 0%, yet the loan is no 0% loan: no finite
        // payment repays it.
        {"-2400% a year",
         "25000\n5000\n-2400\n1\n",
         {"20000.00", "5000.00", "-2400.00%", "12", "-inf", "-inf", "-inf", "-inf"}},
        {"zero term",
         "25000\n5000\n6.5\n0\n",
         {"20000.00", "5000.00", "6.50%", "0", "inf", "nan", "nan", "nan"}},
        {"zero rate and zero term",
         "25000\n5000\n0\n0\n",
         {"20000.00", "5000.00", "0.00%", "0", "nan", "nan", "nan", "nan"}},
        {"a rate too small to count and zero term",
         "25000\n5000\n1e-14\n0\n",
         {"20000.00", "5000.00", "0.00%", "0", "nan", "nan", "nan", "nan"}},
        {"nothing financed and zero term",
         "5000\n5000\n5\n0\n",
         {"0.00", "5000.00", "5.00%", "0", "nan", "nan", "nan", "nan"}},
        // A reply that cannot begin a number stays unread: it and every later one are
        // unknown.
        {"a reply that is not a number",
         "25000\n$5000\n6.5\n5\n",
         {"nan", "nan", "nan%", "0", "nan", "nan", "nan", "nan"}},
        // A reply that begins like a number and breaks off is read and dropped: it is
        // unknown, and the next prompt reads the next reply.
        {"a hexadecimal prefix with no digits",
         "25000 0x 6.5 5\n",
         {"nan", "nan", "6.50%", "60", "nan", "nan", "nan", "nan"}},
        // The % after a rate stops every later reply: the term is never read, and 0.
        {"a percent sign after the rate",
         "25000 5000 6.5% 5\n",
         {"20000.00", "5000.00", "6.50%", "0", "inf", "nan", "nan", "nan"}},
        // The end of input: a value never read is unknown, and a count never read is 0.
        // So the payment is infinite only when the input ends just before the term.
        {"end of input before the term",
         "25000\n5000\n6.5",
         {"20000.00", "5000.00", "6.50%", "0", "inf", "nan", "nan", "nan"}},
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

}  // namespace
