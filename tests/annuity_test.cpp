// annuity_test.cpp -- the payment arithmetic both programs share, called directly. The
// expected payments are the exact annuity of the double inputs, P·r·(1+r)^n / ((1+r)^n − 1)
// worked out in rational arithmetic (Python's fractions) and rounded to 17 digits, or
// P/n at 0%; the function, which works in double and at the rate 1 + r keeps, must come
// within a relative 1e-12 of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

}  // namespace
