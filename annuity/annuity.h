// annuity.h -- the equal monthly payment of a fixed-rate loan, as both programs work it
// out: the level-payment (annuity) formula, with what it needs where the formula alone
// would give no answer or a wrong one.
#ifndef MONTHLY_PAYMENT_ANNUITY_H
#define MONTHLY_PAYMENT_ANNUITY_H

struct MonthlyPayment {
    double amount;     // the equal monthly payment
    bool equalShares;  // the loan does not grow, and amount is the principal in equal shares
};

// The payment that repays principal in numberOfPayments monthly payments at
// monthlyInterestRate a month (a fraction: 0.015 is 1.5%), in double arithmetic:
//
//   principal × r × (1 + r)^n ÷ ((1 + r)^n − 1)
//
// where r is the rate that 1 + monthlyInterestRate keeps once rounded to double, the
// rate the loan grows at. Where 1 + r is exactly 1 (0%, or a rate too small to move it)
// the loan does not grow and is repaid in equal shares, principal ÷ n, and nowhere else;
// where the growth overflows, the payment is its limit, one month's interest,
// principal × r. A term of 0 gives an infinity with the sign of principal × r, or not a
// number when that is 0, and so does a growth of exactly 1 at another rate (-200% over an
// even term, where no finite payment repays the loan); a value that is not a number gives
// not a number.
MonthlyPayment computeMonthlyPayment(double principal, double monthlyInterestRate,
                                     int numberOfPayments);

#endif  // MONTHLY_PAYMENT_ANNUITY_H
