// payment_schedule_test.cpp -- the payment_schedule binary run as a script runs it: its
// arguments on the command line, standard output and standard error compared byte for
// byte, and its exit status. The schedules' figures were worked out apart, in rational
// arithmetic (Python's fractions), month by month from the exact annuity.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "line_ends.h"
#include "program_run.h"

namespace {

// Each case starts the program afresh through runProgram and looks only at what comes back, so the
// cases share nothing but this path and may run in any order. The tests are grouped by how a run
// ends: status 0 for a schedule, the help or the version, 2 for arguments that are refused, 1 for
// figures that overflow or output that cannot be written. Most are tables walked by a loop, with a
// trace that says which row failed.
const std::string PROGRAM = PAYMENT_SCHEDULE_PATH;

// The two empty strings are the standard input and the redirection; with no redirection,
// runProgram collects standard output in a temporary file. It quotes each argument, so "" and "
// 1000" reach the program as one word each.
ProgramRun schedule(const std::vector<std::string>& arguments) {
    return runProgram(PROGRAM, "", "", arguments);
}

struct Schedule {
    const char* what;
    std::vector<std::string> arguments;
    // The whole of standard output, with "\n" line ends on every system.
    std::string out;
};

// Each cell is rounded on its own from unrounded figures, so the columns need not add up to the
// last digit. For 1000 at 1% over 3 months the payment is 340.0221...: the rows show 340.02, but
// the total is 1020.07, not 3 * 340.02 = 1020.06. A new row's figures must therefore be worked out
// exactly, not summed from rounded cells.
TEST(PaymentSchedule, WritesTheSchedule) {
    const Schedule schedules[] = {
        {"the README's purchase, a year a row",
         {"--yearly", "purchase", "25000", "5000", "6.5", "5"},
         " Year   Payment  Interest  Principal   Balance\n"
         "-----  --------  --------  ---------  --------\n"
         "    1   4695.88   1196.98    3498.89  16501.11\n"
         "    2   4695.88    962.65    3733.22  12767.89\n"
         "    3   4695.88    712.63    3983.24   8784.64\n"
         "    4   4695.88    445.87    4250.01   4534.64\n"
         "    5   4695.88    161.24    4534.64      0.00\n"
         "-----  --------  --------  ---------\n"
         "Total  23479.38   3479.38   20000.00\n"},
        {"a loan, a month a row",
         {"loan", "1000", "1", "3"},
         "Month  Payment  Interest  Principal  Balance\n"
         "-----  -------  --------  ---------  -------\n"
         "    1   340.02     10.00     330.02   669.98\n"
         "    2   340.02      6.70     333.32   336.66\n"
         "    3   340.02      3.37     336.66     0.00\n"
         "-----  -------  --------  ---------\n"
         "Total  1020.07     20.07    1000.00\n"},
        {"CSV",
         {"--csv", "loan", "1000", "1", "3"},
         "month,payment,interest,principal,balance\n"
         "1,340.02,10.00,330.02,669.98\n"
         "2,340.02,6.70,333.32,336.66\n"
         "3,340.02,3.37,336.66,0.00\n"},
        {"CSV by year, the last year one month",
         {"loan", "1000", "1", "13", "--yearly", "--csv"},
         "year,payment,interest,principal,balance\n"
         "1,988.98,70.58,918.40,81.60\n"
         "2,82.41,0.82,81.60,0.00\n"},
        {"a rate below 0: the borrower earns interest",
         {"loan", "1200", "-1", "3"},
         "Month  Payment  Interest  Principal  Balance\n"
         "-----  -------  --------  ---------  -------\n"
         "    1   392.03    -12.00     404.03   795.97\n"
         "    2   392.03     -7.96     399.99   395.99\n"
         "    3   392.03     -3.96     395.99     0.00\n"
         "-----  -------  --------  ---------\n"
         "Total  1176.08    -23.92    1200.00\n"},
        {"0%: equal shares, no interest",
         {"--", "loan", "1200", "0", "3"},
         "Month  Payment  Interest  Principal  Balance\n"
         "-----  -------  --------  ---------  -------\n"
         "    1   400.00      0.00     400.00   800.00\n"
         "    2   400.00      0.00     400.00   400.00\n"
         "    3   400.00      0.00     400.00     0.00\n"
         "-----  -------  --------  ---------\n"
         "Total  1200.00      0.00    1200.00\n"},
        // Read as the calculators read a reply: hexadecimal, an exponent, a sign.
        {"numbers in the replies' grammar",
         {"--csv", "purchase", "0x4E20", "0", "+1.2e1", "1", "--yearly"},
         "year,payment,interest,principal,balance\n"
         "1,21323.71,1323.71,20000.00,0.00\n"},
    };
    for (const Schedule& expected : schedules) {
        SCOPED_TRACE(expected.what);
        const ProgramRun run = schedule(expected.arguments);
        // The line ends are made "\n" before comparing, since run.out holds them as the program
        // wrote them.
        EXPECT_EQ(withNewlineLineEnds(run.out), expected.out);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitStatus, 0);
    }
}

TEST(PaymentSchedule, TheLongestTermIsAHundredYears) {
    // The longest term, and its last month: the balance is 0.00, never -0.00.
    const ProgramRun run = schedule({"--csv", "purchase", "300000", "0", "5", "100"});
    // Stops here if the run failed, as the checks on the text below would then say nothing useful.
    ASSERT_EQ(run.exitStatus, 0);
    const std::string out = withNewlineLineEnds(run.out);
    // One header line, then a row for each of 100 * 12 months, each closed by a newline; CSV has
    // no rule or total row.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1 + 1200);
    // The last row clears the loan: 1253.35 at 5% / 12 earns 5.22 interest, and 1253.35 + 5.22 is
    // the payment of 1258.57.
    const std::string lastTwo =
        "1199,1258.57,10.42,1248.15,1253.35\n1200,1258.57,5.22,1253.35,0.00\n";
    // Keeps the subtraction below from wrapping round: the sizes are unsigned, and substr throws
    // when its start lies past the end.
    ASSERT_GT(out.size(), lastTwo.size());
    EXPECT_EQ(out.substr(out.size() - lastTwo.size()), lastTwo);
}

// A run that must give no schedule. The text in err leaves out the "payment_schedule: " prefix and
// the final newline, which both loops that use this type add.
struct Refusal {
    std::vector<std::string> arguments;
    std::string err;
};

// Several rows come in pairs that mark a boundary. "-12" is taken as a number and refused for its
// range, while "-inf" is taken as an option unless "--" comes before it. Twenty digits are still a
// whole number, so they are reported as out of range, not as malformed. The limits agree: 100
// years are 1200 months.
TEST(PaymentSchedule, RefusesBadUsageWithOneLineAndStatus2) {
    const Refusal refusals[] = {
        {{}, "no loan given: 'loan' or 'purchase' and its figures (see --help)"},
        {{"--cvs", "loan", "1000", "1", "3"}, "unknown option '--cvs'"},
        {{"-y", "loan", "1000", "1", "3"}, "unknown option '-y'"},
        {{"lease", "1000", "1", "3"}, "'lease' is neither 'loan' nor 'purchase'"},
        {{"loan", "1000", "1"}, "too few arguments: loan takes AMOUNT MONTHLY_RATE_PERCENT MONTHS"},
        {{"purchase", "1000", "0", "1", "5", "6"},
         "too many arguments: purchase takes PRICE DOWN ANNUAL_RATE_PERCENT YEARS"},
        {{"loan", "1", "2", "3", "4", "5", "6", "7"},
         "too many arguments: loan takes AMOUNT MONTHLY_RATE_PERCENT MONTHS"},
        {{"loan", "ten", "1", "3"}, "AMOUNT 'ten' is not a number"},
        {{"loan", "", "1", "3"}, "AMOUNT '' is not a number"},
        {{"loan", " 1000", "1", "3"}, "AMOUNT ' 1000' is not a number"},
        {{"loan", "1000", "1.5%", "3"}, "MONTHLY_RATE_PERCENT '1.5%' is not a number"},
        {{"loan", "5,000", "1", "3"}, "AMOUNT '5,000' is not a number"},
        // A reply reads "1e" as 1; an argument is one number, whole.
        {{"loan", "1e", "1", "3"}, "AMOUNT '1e' is not a number"},
        {{"loan", "nan", "1", "3"}, "AMOUNT 'nan' is not a finite number"},
        {{"loan", "1000", "-inf", "3"}, "unknown option '-inf'"},
        {{"loan", "1000", "--", "-inf", "3"}, "MONTHLY_RATE_PERCENT '-inf' is not a finite number"},
        {{"loan", "1e309", "1", "3"}, "AMOUNT '1e309' is not a finite number"},
        {{"loan", "1000", "1", "36x"}, "MONTHS '36x' is not a whole number"},
        {{"loan", "1000", "1", "2.5"}, "MONTHS '2.5' is not a whole number"},
        {{"loan", "1000", "1", "0"}, "MONTHS '0' is not from 1 to 1200"},
        {{"loan", "1000", "1", "-12"}, "MONTHS '-12' is not from 1 to 1200"},
        {{"loan", "1000", "1", "1201"}, "MONTHS '1201' is not from 1 to 1200"},
        {{"loan", "1000", "1", "99999999999999999999"},
         "MONTHS '99999999999999999999' is not from 1 to 1200"},
        {{"purchase", "25000", "5000", "6.5", "101"}, "YEARS '101' is not from 1 to 100"},
        {{"purchase", "25000", "down", "6.5", "5"}, "DOWN 'down' is not a number"},
    };
    for (const Refusal& refusal : refusals) {
        std::string command;
        for (const std::string& argument : refusal.arguments) {
            // Quoted for the trace only, so that an empty argument or a leading space can be seen;
            // runProgram does its own quoting.
            command += " '" + argument + "'";
        }
        SCOPED_TRACE(command);
        const ProgramRun run = schedule(refusal.arguments);
        // Standard output stays empty, so a script that reads it gets no part of a schedule.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(withNewlineLineEnds(run.err), "payment_schedule: " + refusal.err + "\n");
        EXPECT_EQ(run.exitStatus, 2);
    }
}

// These arguments are well formed, so the status is 1 and not 2. At -200% the balance is
// multiplied by 1 - 2 = -1 each month; over 2 months that gives (-1)^2 = 1, the annuity's divisor
// 1 - 1 is 0 and the payment is -inf. In the third row, two payments of 9.14e+307 make about
// 1.83e308, past the largest double, about 1.80e308.
TEST(PaymentSchedule, FiguresThatAreNotFiniteGiveNoSchedule) {
    const Refusal refusals[] = {
        // The payment overflows: a month's interest on 1e308 at 1e300%.
        {{"loan", "1e308", "1e300", "12"},
         "no schedule: its figures are not all finite numbers (the monthly payment is inf)"},
        // -200% over an even term: no finite payment repays it.
        {{"loan", "1000", "-200", "2"},
         "no schedule: its figures are not all finite numbers (the monthly payment is -inf)"},
        // A finite payment whose total overflows.
        {{"loan", "1.7e308", "5", "2"},
         "no schedule: its figures are not all finite numbers (the monthly payment is "
         "9.14e+307)"},
        // A price less a down payment that overflows.
        {{"purchase", "1.7e308", "-1.7e308", "5", "1"},
         "no schedule: its figures are not all finite numbers (the monthly payment is inf)"},
    };
    for (const Refusal& refusal : refusals) {
        // Labels the row by its amount or price, so each row here needs at least two arguments.
        // The last two rows share 1.7e308 and are told apart by the message.
        SCOPED_TRACE(refusal.arguments[1]);
        const ProgramRun run = schedule(refusal.arguments);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(withNewlineLineEnds(run.err), "payment_schedule: " + refusal.err + "\n");
        EXPECT_EQ(run.exitStatus, 1);
    }
}

TEST(PaymentSchedule, HelpAndVersion) {
    // "loan" without its figures would be refused as too few arguments; with --help the run must
    // succeed instead.
    const ProgramRun help = schedule({"loan", "--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.err, "");
    const std::string helpText = withNewlineLineEnds(help.out);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with these lines.
    EXPECT_EQ(helpText.rfind(
                  "Usage: payment_schedule [--csv] [--yearly] loan AMOUNT MONTHLY_RATE_PERCENT "
                  "MONTHS\n"
                  "  or:  payment_schedule [--csv] [--yearly] purchase PRICE DOWN "
                  "ANNUAL_RATE_PERCENT YEARS\n",
                  0),
              0u)
        << helpText;
    for (const char* option : {"--csv", "--yearly", "--help", "--version"}) {
        EXPECT_NE(helpText.find(option), std::string::npos) << option;
    }

    const ProgramRun version = schedule({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.err, "");
    // The numbers are matched by shape, so a new version needs no change here. The pattern ends at
    // the first newline, and more lines may follow.
    EXPECT_TRUE(std::regex_search(withNewlineLineEnds(version.out),
                                  std::regex("^payment_schedule \\(monthly-payment\\) "
                                             "[0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
}

TEST(PaymentSchedule, AFullDeviceIsAFailure) {
#ifdef _WIN32
    // GTEST_SKIP returns from the test, so the code after it is compiled on Windows but not run.
    GTEST_SKIP() << "no /dev/full, the device that is always full, on Windows";
#endif
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full, the device that is always full, on this system";
    }
    // The redirection takes the place of the temporary file, so run.out is empty here whatever the
    // program writes; only standard error and the status can be checked. Every write to /dev/full
    // fails with ENOSPC, whose system message ends the expected line.
    const ProgramRun run = runProgram(PROGRAM, "", ">/dev/full", {"loan", "1000", "1", "3"});
    EXPECT_EQ(withNewlineLineEnds(run.err),
              "payment_schedule: write error: No space left on device\n");
    EXPECT_EQ(run.exitStatus, 1);
}

}  // namespace
