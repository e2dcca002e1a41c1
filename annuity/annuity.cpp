// annuity.cpp -- the equal monthly payment of a fixed-rate loan.
#include "annuity.h"

#include <cmath>

namespace {

// Closer to 1 than this, the growth less 1 keeps fewer than 42 of its 53 bits: the
// subtraction is exact, but the rounding of the growth, up to a unit in the last place of
// 1, weighs more and more beside what is left.
constexpr double NEAR_ONE = 1.0 / 1024;

}  // namespace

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
    double growthFactorMinusOne = growthFactor - 1.0;
    if (std::fabs(growthFactorMinusOne) < NEAR_ONE && 1.0 + monthlyInterestRate > 0.0 &&
        numberOfPayments != 0) {
        // The growth less 1, the quotient's denominator, worked out directly keeps every
        // bit. From pow, at a tiny rate below 0 over a negative term it may be wrong by a
        // third, or even 0 (a growth above 1, where the doubles stand twice as far apart
        // as below it, rounded to exactly 1), for an infinite payment.
        growthFactorMinusOne =
            std::expm1(static_cast<double>(numberOfPayments) * std::log1p(growthRate));
    }
    if (std::isinf(growthFactor)) {
        // A term so long that the growth overflows: the quotient would be inf/inf, while
        // it tends to 1, so the payment tends to one month's interest.
        return {principal * growthRate, false};
    }
    return {(principal * growthRate) * (growthFactor / growthFactorMinusOne), false};
}
