// annuity_test.cpp -- the payment arithmetic both programs share, called directly. The
// expected payments are the exact annuity of the double inputs, P·r·(1+r)^n / ((1+r)^n − 1)
// worked out in rational arithmetic (Python's fractions) and rounded to 17 digits, or
// P/n at 0%; the function, which works in double and at the rate 1 + r keeps, must come
// within a relative 1e-12 of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "annuity.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

struct Loan {
    const char* what;
    double principal;
    double monthlyRate;
    int months;
    double payment;
    bool equalShares;
};

TEST(Annuity, PaymentsAsExactArithmeticGivesThem) {
    const Loan loans[] = {
        {"a car loan", 10000, 0.015, 36, 361.52395535916838, false},
        {"a mortgage", 200000, 0.005, 360, 1199.1010503055047, false},
        {"0%: equal shares", 10000, 0, 36, 277.77777777777777, true},
        // 1 + 1.2e-16 rounds to 1 + 2^-52, and the growth is computed at that rate: at the
        // rate itself the quotient would be twice too small (150.12).
        {"a tiny rate that moves 1 + r", 100000, 1.2e-16, 360, 277.7777777777838, false},
        {"a tiny rate that 1 + r cannot hold", 100000, 1e-17, 360, 277.77777777777828, true},
        {"a negative rate", 1000, -0.01, 12, 78.016447730576047, false},
        // (1 - 2)^2 is 1, as at 0%, but the loan does not stand still: the discount
        // factors -1 and 1 sum to 0, and no finite payment repays it.
        {"-200% over an even term", 1000, -2, 2, -INF, false},
        {"-200% over an odd term", 1000, -2, 3, -1000.0, false},
        {"a negative term", 1000, 0.015, -12, -76.679992906228946, false},
        // 1 - 1.1e-16 rounds to 1 - 2^-53, whose growths over negative terms lie above 1,
        // where the doubles stand 2^-52 apart: pow gives exactly 1 over one month, and 1 +
        // 2^-51 for 1 + 3 x 2^-53 over three.
        {"a tiny negative rate over -1 month, a growth that rounds to 1", 1000, -1.1e-16, -1,
         -1000.0, false},
        {"a tiny negative rate over -3 months", 1000, -1.1e-16, -3, -333.33333333333337, false},
        {"a tiny negative rate over -361 months", 1000, -1.1e-16, -361, -2.7700831024931301, false},
        // (1.015)^100000 has some 650 digits: the quotient is 1 + 1e-647, and the payment
        // one month's interest, 150 to the last bit.
        {"a term whose growth overflows", 10000, 0.015, 100000, 150.0, false},
        {"a term of 0", 10000, 0.015, 0, INF, false},
        {"a term of 0, owed to the borrower", -10000, 0.015, 0, -INF, false},
        {"a term of 0 at 0%", 10000, 0, 0, NOT_A_NUMBER, false},
        {"a principal that is not a number", NOT_A_NUMBER, 0.015, 36, NOT_A_NUMBER, false},
        {"a rate that is not a number", 10000, NOT_A_NUMBER, 36, NOT_A_NUMBER, false},
    };
    for (const Loan& loan : loans) {
        SCOPED_TRACE(loan.what);
        const MonthlyPayment payment =
            computeMonthlyPayment(loan.principal, loan.monthlyRate, loan.months);
        if (std::isnan(loan.payment)) {
            EXPECT_TRUE(std::isnan(payment.amount)) << payment.amount;
        } else if (std::isinf(loan.payment)) {
            EXPECT_EQ(payment.amount, loan.payment);
        } else {
            EXPECT_NEAR(payment.amount, loan.payment, 1e-12 * std::fabs(loan.payment));
        }
        EXPECT_EQ(payment.equalShares, loan.equalShares);
    }
}

// The schedule against the exact one of the same double inputs: the payment
// P·r·G^n / (G^n − 1) and each balance P·(G^n − G^k) / (G^n − 1), G = 1 + r, in long
// double, whose precision puts its own error far below a cent for these loans. G^m − 1
// is worked out month by month, E(m) = E(m − 1) + r + r·E(m − 1), which never rounds
// 1 + r (a tiny rate would lose its digits there) and needs no library function (a
// long double pow may be only a double's: wasi-libc's is); the balance after k months
// is P·G^k·(G^(n−k) − 1) / (G^n − 1), which takes no difference of near numbers. A
// month's interest is the balance before it times r, its principal the rest.
struct ExactMonth {
    long double interest;
    long double principalRepaid;
    long double balance;
};

std::vector<ExactMonth> exactSchedule(const LoanTerms& loan) {
    const auto p = static_cast<long double>(loan.principal);
    const auto r = static_cast<long double>(loan.monthlyInterestRate);
    const int n = loan.numberOfPayments;
    std::vector<ExactMonth> months;
    if (r == 0) {
        for (int k = 1; k <= n; ++k) {
            months.push_back({0, p / n, p * (n - k) / n});
        }
        return months;
    }
    std::vector<long double> growthLessOne{0};  // G^m − 1, for m from 0 to n
    for (int m = 1; m <= n; ++m) {
        growthLessOne.push_back(growthLessOne.back() + r + r * growthLessOne.back());
    }
    const long double whole = growthLessOne[static_cast<std::size_t>(n)];
    const long double payment = p * r * (1 + whole) / whole;
    const auto balanceAfter = [&](int k) {
        return p * (1 + growthLessOne[static_cast<std::size_t>(k)]) *
               growthLessOne[static_cast<std::size_t>(n - k)] / whole;
    };
    for (int k = 1; k <= n; ++k) {
        const long double interest = balanceAfter(k - 1) * r;
        months.push_back({interest, payment - interest, balanceAfter(k)});
    }
    return months;
}

std::string cents(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

struct ScheduledLoan {
    const char* what;
    LoanTerms loan;
};

const ScheduledLoan SCHEDULED_LOANS[] = {
    {"the README's purchase", purchaseLoan(25000, 5000, 6.5, 5)},
    {"a car loan", borrowedLoan(10000, 1.5, 36)},
    {"a mortgage", purchaseLoan(400000, 80000, 7.25, 30)},
    {"a hundred years", borrowedLoan(250000, 0.5, 1200)},
    {"one month", borrowedLoan(1000, 2, 1)},
    {"a tiny rate", borrowedLoan(100000, 1e-10, 360)},
    {"a negative rate", borrowedLoan(12000, -0.5, 24)},
    {"a negative principal", borrowedLoan(-5000, 1, 12)},
    // 100% a month: the growth (2^1200) overflows a double, the payment is its limit, the
    // principal, and only the last months repay it, the last half of it.
    {"a growth past a double's range", borrowedLoan(1000, 100, 1200)},
    {"0%", borrowedLoan(10000, 0, 36)},
};

TEST(Schedule, EachMonthWithinACentOfTheExactSchedule) {
    if (std::numeric_limits<long double>::digits <= std::numeric_limits<double>::digits) {
        GTEST_SKIP() << "long double is no wider than double here (32-bit ARM), so the "
                        "exact schedule cannot be worked out in it";
    }
    for (const ScheduledLoan& scheduled : SCHEDULED_LOANS) {
        SCOPED_TRACE(scheduled.what);
        const PaymentSchedule schedule(scheduled.loan);
        const std::vector<ExactMonth> exactMonths = exactSchedule(scheduled.loan);
        for (int k = 1; k <= scheduled.loan.numberOfPayments; ++k) {
            const ScheduleRow row = schedule.month(k);
            const ExactMonth& exact = exactMonths[static_cast<std::size_t>(k - 1)];
            ASSERT_NEAR(row.interest, static_cast<double>(exact.interest), 0.01) << "month " << k;
            ASSERT_NEAR(row.principalRepaid, static_cast<double>(exact.principalRepaid), 0.01)
                << "month " << k;
            ASSERT_NEAR(row.balance, static_cast<double>(exact.balance), 0.01) << "month " << k;
        }
    }
}

TEST(Schedule, AddsUpToTheReport) {
    for (const ScheduledLoan& scheduled : SCHEDULED_LOANS) {
        SCOPED_TRACE(scheduled.what);
        const LoanTerms& loan = scheduled.loan;
        const PaymentSchedule schedule(loan);
        const MonthlyPayment payment =
            computeMonthlyPayment(loan.principal, loan.monthlyInterestRate, loan.numberOfPayments);
        const LoanTotals totals = computeLoanTotals(loan, payment);
        double interest = 0.0;
        for (int k = 1; k <= loan.numberOfPayments; ++k) {
            const ScheduleRow row = schedule.month(k);
            ASSERT_EQ(row.payment, payment.amount) << "month " << k;
            interest += row.interest;
        }
        EXPECT_EQ(cents(interest), cents(totals.interestPaid));
        const ScheduleRow last = schedule.month(loan.numberOfPayments);
        EXPECT_EQ(last.balance, 0.0);
        EXPECT_FALSE(std::signbit(last.balance)) << "-0.00 once printed";
    }
}

TEST(Schedule, ZeroPercentIsEqualSharesWithNoInterest) {
    const PaymentSchedule schedule(borrowedLoan(10000, 0, 36));
    for (int k = 1; k <= 36; ++k) {
        const ScheduleRow row = schedule.month(k);
        ASSERT_EQ(row.interest, 0.0);
        ASSERT_EQ(row.principalRepaid, 10000.0 / 36);
        ASSERT_NEAR(row.balance, 10000.0 * (36 - k) / 36, 1e-9);
    }
}

TEST(Schedule, ARateBelowZeroEarnsTheBorrowerInterest) {
    const PaymentSchedule schedule(borrowedLoan(12000, -0.5, 24));
    double balance = 12000;
    for (int k = 1; k <= 24; ++k) {
        const ScheduleRow row = schedule.month(k);
        ASSERT_LT(row.interest, 0.0);
        ASSERT_NEAR(row.interest, balance * -0.005, 1e-9);
        ASSERT_LT(row.balance, balance);
        balance = row.balance;
    }
}

TEST(Schedule, SpansOfMonthsAreTheirSums) {
    const PaymentSchedule schedule(purchaseLoan(25000, 5000, 6.5, 5));
    // The README's purchase, year 2, worked out in rational arithmetic.
    const ScheduleRow year = schedule.months(13, 24);
    EXPECT_EQ(cents(year.payment), "4695.88");
    EXPECT_EQ(cents(year.interest), "962.65");
    EXPECT_EQ(cents(year.principalRepaid), "3733.22");
    EXPECT_EQ(cents(year.balance), "12767.89");
    double interest = 0.0;
    for (int k = 13; k <= 24; ++k) {
        interest += schedule.month(k).interest;
    }
    EXPECT_EQ(year.interest, interest);
    EXPECT_EQ(year.balance, schedule.month(24).balance);
}

TEST(LoanTerms, AsTheReportsWorkThemOut) {
    const LoanTerms purchase = purchaseLoan(25000, 5000, 6.5, 5);
    EXPECT_EQ(purchase.principal, 20000.0);
    EXPECT_EQ(purchase.monthlyInterestRate, (0.01 * 6.5) / 12);
    EXPECT_EQ(purchase.numberOfPayments, 60);
    // A term too long to count in months is held at the limit of int.
    EXPECT_EQ(purchaseLoan(1, 0, 1, 200000000).numberOfPayments, std::numeric_limits<int>::max());
    EXPECT_EQ(purchaseLoan(1, 0, 1, -200000000).numberOfPayments, std::numeric_limits<int>::min());
    const LoanTerms loan = borrowedLoan(10000, 1.5, 36);
    EXPECT_EQ(loan.principal, 10000.0);
    EXPECT_EQ(loan.monthlyInterestRate, 1.5 * 0.01);
    EXPECT_EQ(loan.numberOfPayments, 36);
}

}  // namespace
