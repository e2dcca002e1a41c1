// annuity.cpp -- the equal monthly payment of a fixed-rate loan.
#include "annuity.h"

#include <cmath>

MonthlyPayment computeMonthlyPayment(double principal, double monthlyInterestRate,
                                     int numberOfPayments) {
    // pow grows 1 + r as rounded to double, and at a tiny rate that rounding is not small
    // beside r itself. The rate the growth is computed at is that sum less 1, which is
    // exact; scaling the payment by r instead would mix two rates and miss by up to half.
    const double growthRate = (1.0 + monthlyInterestRate) - 1.0;
    if (growthRate == 0.0 && numberOfPayments != 0) {
        // No growth (a 0% rate, or one too small to move 1 + r): the annuity quotient
        // would be 0/0, while the loan is simply the principal in equal shares. Only
        // here: a growth of 1 at another rate (-200% over an even term) is no such loan.
        return {principal / static_cast<double>(numberOfPayments), true};
    }
    const double growthFactor =
        std::pow(1.0 + monthlyInterestRate, static_cast<double>(numberOfPayments));
    const double growthFactorMinusOne = growthFactor - 1.0;
    if (std::isinf(growthFactor)) {
        // A term so long that the growth overflows: the quotient would be inf/inf, while
        // it tends to 1, so the payment tends to one month's interest.
        return {principal * growthRate, false};
    }
    return {(principal * growthRate) * (growthFactor / growthFactorMinusOne), false};
}
