// loan_payment_test.cpp -- the loan_payment binary run as a script runs it: replies on
// standard input, the whole standard output compared byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "line_ends.h"
#include "program_run.h"
#include "report_text.h"

namespace {

const std::string PROGRAM = LOAN_PAYMENT_PATH;

std::string expectedReport(const std::array<std::string, 3>& values) {
    return expectedOutput(LOAN_BANNER_AND_PROMPTS, LOAN_LABELS, values);
}

struct Dialogue {
    const char* name;
    std::string input;
    std::array<std::string, 3> report;
};

TEST(LoanPayment, Dialogues) {
    const Dialogue dialogues[] = {
        {"thirty years", "200000\n0.5\n360\n", {"200000.00", "0.5000%", "1199.10"}},
        {"one year", "5000\n1\n12\n", {"5000.00", "1.0000%", "444.24"}},
        {"one month: amount plus a month's interest",
         "1000\n2\n1\n",
         {"1000.00", "2.0000%", "1020.00"}},
        {"shown values rounded, payment from the full ones",
         "1234.567\n0.416667\n12\n",
         {"1234.57", "0.4167%", "105.69"}},
        {"negative term", "1000\n1.5\n-12\n", {"1000.00", "1.5000%", "-76.68"}},
        {"-200% over an even term", "1000 -200 2\n", {"1000.00", "-200.0000%", "-inf"}},
        {"-200% over an odd term", "1000 -200 3\n", {"1000.00", "-200.0000%", "-1000.00"}},
        {"2.5 months read as 2", "1000\n1\n2.5\n", {"1000.00", "1.0000%", "507.51"}},
        // A 0% loan is the amount in equal shares.
        {"zero rate", "10000\n0\n36\n", {"10000.00", "0.0000%", "277.78"}},
        // 1.2e-16 a month, which 1 + r rounds to 2.2e-16. The annuity at the rate read is
        // P/n (1 + r (n + 1)/2 + ...) = 277.777... + 6e-12.
        {"a tiny rate", "100000\n1.2e-14\n360\n", {"100000.00", "0.0000%", "277.78"}},
        {"a small rate", "100000\n1e-10\n360\n", {"100000.00", "0.0000%", "277.78"}},
        // A tiny rate below 0 over a negative term: the growth, above 1, rounds to 1.
        {"a tiny negative rate over -1 month",
         "1000 -1.1e-14 -1\n",
         {"1000.00", "-0.0000%", "-1000.00"}},
        {"a tiny negative rate over -3 months",
         "1000 -1.1e-14 -3\n",
         {"1000.00", "-0.0000%", "-333.33"}},
        // A term so long that the growth overflows: the limit, one month's interest.
        {"term past the growth's range", "10000\n1.5\n100000\n", {"10000.00", "1.5000%", "150.00"}},
        {"zero term", "10000\n1.5\n0\n", {"10000.00", "1.5000%", "inf"}},
        {"negative amount, zero term", "-10000\n1.5\n0\n", {"-10000.00", "1.5000%", "-inf"}},
        {"zero rate and zero term", "10000\n0\n0\n", {"10000.00", "0.0000%", "nan"}},
        {"a rate too small to count and zero term",
         "10000\n1e-15\n0\n",
         {"10000.00", "0.0000%", "nan"}},
        {"nothing borrowed and zero term", "0\n1.5\n0\n", {"0.00", "1.5000%", "nan"}},
        // Nothing owed is a payment of zero with the sign of the term, as printf shows it.
        {"nothing borrowed", "0\n1.5\n36\n", {"0.00", "1.5000%", "0.00"}},
        {"nothing borrowed over a negative term", "0\n1.5\n-36\n", {"0.00", "1.5000%", "-0.00"}},
        {"nothing borrowed at 0% over a negative term", "0 0 -36\n", {"0.00", "0.0000%", "-0.00"}},
        {"a reply that is not a number", "ten thousand\n1.5\n36\n", {"nan", "nan%", "nan"}},
        // Begun like a number and broken off: read and dropped, and the next reply read.
        {"a lone sign", "-\n1.5\n36\n", {"nan", "1.5000%", "nan"}},
        {"a misspelt nan", "nax\n1.5\n36\n", {"nan", "1.5000%", "nan"}},
        {"a cut-off infinity", "infinit\n1.5\n36\n", {"nan", "1.5000%", "nan"}},
        // ...but only the part that looks like a number: the rest of the reply is read next.
        {"a misspelt nan before a digit", "nax5 1.5 36\n", {"nan", "5.0000%", "nan"}},
        // And what is left of it may begin no number, which stops every later reply.
        {"0x before a letter that is no digit", "0xg 1.5 36\n", {"nan", "nan%", "nan"}},
        {"a sign before a dollar", "-$5 1.5 36\n", {"nan", "nan%", "nan"}},
        {"infinity misspelt", "infinitely 1.5 36\n", {"nan", "nan%", "nan"}},
        // Replies the prompts seem to invite.
        {"an amount with a thousands comma", "5,000 1.5 36\n", {"5.00", "nan%", "nan"}},
        {"a rate with a decimal comma", "10000 1,5 36\n", {"10000.00", "1.0000%", "inf"}},
        {"a hexadecimal amount", "0x10 1.5 36\n", {"16.00", "1.5000%", "0.58"}},
        {"end of input after one reply", "10000\n", {"10000.00", "nan%", "nan"}},
        // A count never read is 0, so a cut-off dialogue shows a loan over no months.
        {"end of input before the months", "10000 1.5", {"10000.00", "1.5000%", "inf"}},
        {"huge amount", "1e30\n1\n12\n", {"1.00e+30", "1.0000%", "8.88e+28"}},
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
