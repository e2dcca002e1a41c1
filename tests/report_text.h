// report_text.h -- the fixed texts of both programs' output, and helpers for comparing
// their reports.
#ifndef REPORT_TEXT_H
#define REPORT_TEXT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

// What each program writes before its first reply is read, prompts included: with
// standard input redirected nothing is echoed, so the prompts share one line.
const std::string PURCHASE_BANNER_AND_PROMPTS =
    "\nMonthly Payment Calculator\n==========================\n\nData Entry\n----------\n\n"
    "Enter the purchase price       ($): Enter the down payment         ($): "
    "Enter the annual interest rate (%): Enter the number of years      (Y): ";
const std::string LOAN_BANNER_AND_PROMPTS =
    "\nMonthly Payment Calculator\n==========================\n\nData Entry\n----------\n\n"
    "Enter the borrowed amount      ($): Enter the monthly interest rate(%): "
    "Enter the number of months     (M): ";

// The newline that ends the prompts' line, and the results heading.
const std::string RESULTS_HEADING = "\nCalculation Results\n-------------------\n\n";

// The report labels in report order; each line is label, value, then an empty line.
const std::array<std::string, 8> PURCHASE_LABELS = {
    "Total Principal       : $", "Down Payment          : $", "Annual Interest Rate  : ",
    "Number of Payments    : ",  "Monthly Payment       : $", "Total Interest Paid   : $",
    "Total Cost of Loan    : $", "Total Purchase Price  : $",
};
const std::array<std::string, 3> LOAN_LABELS = {
    "Total Borrowed Amount : $",
    "Monthly Interest Rate : ",
    "Monthly Payment       : $",
};

const std::string CLOSING_LINE = "End Program\n";

// The whole output of a run whose report shows these values, in report order.
template <std::size_t N>
std::string expectedOutput(const std::string& bannerAndPrompts,
                           const std::array<std::string, N>& labels,
                           const std::array<std::string, N>& values) {
    std::string text = bannerAndPrompts + RESULTS_HEADING;
    for (std::size_t i = 0; i < N; ++i) {
        text += labels[i] + values[i] + "\n\n";
    }
    return text + CLOSING_LINE;
}

// The values the report shows, split out of a whole output whose layout is checked on
// the way: banner, prompts, heading, every label in order, the closing line.
template <std::size_t N>
std::array<std::string, N> reportValues(const std::string& out, const std::string& bannerAndPrompts,
                                        const std::array<std::string, N>& labels) {
    std::array<std::string, N> values;
    const std::string head = bannerAndPrompts + RESULTS_HEADING;
    EXPECT_EQ(out.compare(0, head.size(), head), 0) << "banner, prompts and heading";
    std::size_t at = head.size();
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(out.compare(at, labels[i].size(), labels[i]), 0) << "label " << labels[i];
        at += labels[i].size();
        const std::size_t lineEnd = out.find("\n\n", at);
        if (lineEnd == std::string::npos) {
            ADD_FAILURE() << "report ends after " << labels[i];
            return values;
        }
        values[i] = out.substr(at, lineEnd - at);
        at = lineEnd + 2;
    }
    EXPECT_EQ(out.substr(std::min(at, out.size())), CLOSING_LINE);
    return values;
}

#endif  // REPORT_TEXT_H
