// annuity.cpp -- the equal monthly payment of a fixed-rate loan, its totals and its
// schedule.
#include "annuity.h"

#include <algorithm>
#include <climits>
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

namespace {

const double PERCENTAGE_CONVERSION = 0.01;
const int MONTHS_IN_YEAR = 12;

}  // namespace

LoanTerms purchaseLoan(double purchasePrice, double downPayment, double annualInterestPercent,
                       int numberOfYears) {
    const long long months = static_cast<long long>(numberOfYears) * MONTHS_IN_YEAR;
    return {purchasePrice - downPayment,
            (PERCENTAGE_CONVERSION * annualInterestPercent) / static_cast<double>(MONTHS_IN_YEAR),
            static_cast<int>(std::clamp<long long>(months, INT_MIN, INT_MAX))};
}

LoanTerms borrowedLoan(double borrowedAmount, double monthlyInterestPercent, int numberOfMonths) {
    return {borrowedAmount, monthlyInterestPercent * PERCENTAGE_CONVERSION, numberOfMonths};
}

LoanTotals computeLoanTotals(const LoanTerms& loan, const MonthlyPayment& payment) {
    const double costOfLoan = payment.equalShares
                                  ? loan.principal
                                  : static_cast<double>(loan.numberOfPayments) * payment.amount;
    return {costOfLoan, costOfLoan - loan.principal};
}

PaymentSchedule::PaymentSchedule(const LoanTerms& loan)
    : loan_(loan),
      payment_(
          computeMonthlyPayment(loan.principal, loan.monthlyInterestRate, loan.numberOfPayments)),
      growthRate_((1.0 + loan.monthlyInterestRate) - 1.0),
      logGrowth_(std::log1p(growthRate_)) {}

double PaymentSchedule::balanceAfter(int months) const {
    const int n = loan_.numberOfPayments;
    if (months <= 0) {
        return loan_.principal;
    }
    if (months >= n) {
        return 0.0;
    }
    const auto paid = static_cast<double>(months);
    const auto left = static_cast<double>(n - months);
    const auto term = static_cast<double>(n);
    if (payment_.equalShares) {
        return loan_.principal * (left / term);
    }
    // The share of the principal still owed, ((1 + r)^n − (1 + r)^k) ÷ ((1 + r)^n − 1).
    double owed = 0.0;
    if (growthRate_ > 0.0) {
        // Divided through by (1 + r)^n, which may overflow: (1 − (1 + r)^−(n−k)) ÷ (1 −
        // (1 + r)^−n), each part from expm1, exact near 1.
        owed = std::expm1(-left * logGrowth_) / std::expm1(-term * logGrowth_);
    } else if (growthRate_ >= -1.0) {
        // A growth from 0 up to 1: (1 + r)^k (1 − (1 + r)^(n−k)) ÷ (1 − (1 + r)^n).
        owed = std::exp(paid * logGrowth_) *
               (std::expm1(left * logGrowth_) / std::expm1(term * logGrowth_));
    } else {
        // A growth below 0, which has no logarithm: whole powers, divided through by
        // (1 + r)^n where it is the larger.
        const double growth = 1.0 + growthRate_;
        owed = growth < -1.0 ? (1.0 - std::pow(growth, -left)) / (1.0 - std::pow(growth, -term))
                             : (std::pow(growth, term) - std::pow(growth, paid)) /
                                   (std::pow(growth, term) - 1.0);
    }
    return loan_.principal * owed;
}

ScheduleRow PaymentSchedule::month(int number) const {
    const double balance = balanceAfter(number);
    if (payment_.equalShares) {
        return {payment_.amount, 0.0, payment_.amount, balance};
    }
    const double principalRepaid = balanceAfter(number - 1) - balance;
    return {payment_.amount, payment_.amount - principalRepaid, principalRepaid, balance};
}

ScheduleRow PaymentSchedule::months(int first, int last) const {
    ScheduleRow sum{0.0, 0.0, 0.0, balanceAfter(last)};
    for (int number = first; number <= last; ++number) {
        const ScheduleRow row = month(number);
        sum.payment += row.payment;
        sum.interest += row.interest;
        sum.principalRepaid += row.principalRepaid;
    }
    return sum;
}
