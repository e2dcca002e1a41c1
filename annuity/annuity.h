// annuity.h -- the equal monthly payment of a fixed-rate loan, as the programs work it
// out: the level-payment (annuity) formula, with what it needs where the formula alone
// would give no answer or a wrong one; the loan each program's figures describe; the
// totals of the report; and the schedule, month by month.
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

// The loan a program's figures describe.
struct LoanTerms {
    double principal;
    double monthlyInterestRate;  // a fraction: 0.015 is 1.5%
    int numberOfPayments;
};

// purchase_payment's loan: the price less the down payment, at a twelfth of the annual
// rate, over the years in months (held at the limits of int for a term too long to
// count in one).
LoanTerms purchaseLoan(double purchasePrice, double downPayment, double annualInterestPercent,
                       int numberOfYears);

// loan_payment's loan: the amount, at the monthly rate, over the months.
LoanTerms borrowedLoan(double borrowedAmount, double monthlyInterestPercent, int numberOfMonths);

struct LoanTotals {
    double costOfLoan;    // every payment together
    double interestPaid;  // the cost less the principal
};

// The report's totals: the term times the payment, or, repaid in equal shares, the
// principal itself (the shares' sum unrounded), and exactly 0 interest then unless the
// principal is no finite number.
LoanTotals computeLoanTotals(const LoanTerms& loan, const MonthlyPayment& payment);

// One month of the schedule, or the sums of several.
struct ScheduleRow {
    double payment;
    double interest;
    double principalRepaid;
    double balance;  // what is owed after it
};

// The schedule of a loan of at least one payment: for each month, the payment of
// computeMonthlyPayment, the interest and the principal it repays, and the balance after
// it, at full precision. Each balance is worked out from the start, not from the month
// before, so no month's rounding is carried into the next: the balance after k of n
// payments is
//
//   principal × ((1 + r)^n − (1 + r)^k) ÷ ((1 + r)^n − 1)
//
// at the growth rate r of computeMonthlyPayment, in a form that keeps its digits (log1p
// and expm1) where that growth overflows, or nearly stands still. A month's principal
// repaid is the fall of the balance, its interest the rest of the payment, so that the
// interest adds up to the term's payments less the principal, as the report's total
// does; the balance after the last payment is exactly 0. Repaid in equal shares, each
// month repays its share and pays no interest. A rate below 0 is a loan that shrinks by
// itself: each month's interest is below 0.
class PaymentSchedule {
public:
    explicit PaymentSchedule(const LoanTerms& loan);

    const MonthlyPayment& payment() const {
        return payment_;
    }
    int numberOfPayments() const {
        return loan_.numberOfPayments;
    }

    // Month 1 to numberOfPayments().
    ScheduleRow month(int number) const;

    // The sums of months first to last, with the balance after the last.
    ScheduleRow months(int first, int last) const;

private:
    double balanceAfter(int months) const;

    LoanTerms loan_;
    MonthlyPayment payment_;
    double growthRate_;
    double logGrowth_;  // log(1 + r), where 1 + r > 0
};

#endif  // MONTHLY_PAYMENT_ANNUITY_H
