// purchase_payment.cpp -- asks for a purchase price, a down payment, an annual interest
// rate and a term in years, and reports the equal monthly payment of the loan with its
// totals.
#include <algorithm>
#include <climits>
#include <cmath>

#include "Console_IO_Utility.h"

namespace {

const double PERCENTAGE_CONVERSION = 0.01;
const int MONTHS_IN_YEAR = 12;
const int TWO_DIGITS = 2;
const int TWO_ENDLINES = 2;
const char PERCENT_CHAR = '%';

// The term in months, held at the limits of int for a term too long to count in one.
int monthsInYears(int numberOfYears) {
    const long long months = static_cast<long long>(numberOfYears) * MONTHS_IN_YEAR;
    return static_cast<int>(std::clamp<long long>(months, INT_MIN, INT_MAX));
}

void printMoneyLine(const char* label, double amount) {
    printString(label);
    printDouble(amount, TWO_DIGITS);
    printEndline();
    printEndline();
}

}  // namespace

int main() {
    printEndline();
    printString("Monthly Payment Calculator");
    printEndline();
    printString("==========================");
    printEndlines(TWO_ENDLINES);
    printString("Data Entry");
    printEndline();
    printString("----------");
    printEndlines(TWO_ENDLINES);

    const double purchasePrice = promptForDouble("Enter the purchase price       ($): ");
    const double downPayment = promptForDouble("Enter the down payment         ($): ");
    const double annualInterestRate = promptForDouble("Enter the annual interest rate (%): ");
    const int numberOfYears = promptForInteger("Enter the number of years      (Y): ");

    const double totalPrincipal = purchasePrice - downPayment;
    const double monthlyInterestRate =
        (PERCENTAGE_CONVERSION * annualInterestRate) / static_cast<double>(MONTHS_IN_YEAR);
    const int numberOfPayments = monthsInYears(numberOfYears);
    const double growthFactor =
        std::pow(1.0 + monthlyInterestRate, static_cast<double>(numberOfPayments));
    const double growthFactorMinusOne = growthFactor - 1.0;
    // pow grows 1 + r as rounded to double, and at a tiny rate that rounding is not small
    // beside r itself. The rate the growth was computed at is that sum less 1, which is
    // exact; scaling the payment by r instead would mix two rates and miss by up to half.
    const double growthRate = (1.0 + monthlyInterestRate) - 1.0;

    double monthlyPayment = 0.0;
    double totalCostOfLoan = 0.0;
    if (growthFactorMinusOne == 0.0 && numberOfPayments != 0) {
        // No growth (a 0% rate, or one too small to move 1 + r): the annuity quotient
        // would be 0/0, while the loan is simply the principal in equal shares.
        monthlyPayment = totalPrincipal / static_cast<double>(numberOfPayments);
        totalCostOfLoan = totalPrincipal;
    } else {
        if (std::isinf(growthFactor)) {
            // A term so long that the growth overflows: the quotient would be inf/inf,
            // while it tends to 1, so the payment tends to one month's interest.
            monthlyPayment = totalPrincipal * growthRate;
        } else {
            monthlyPayment = (totalPrincipal * growthRate) * (growthFactor / growthFactorMinusOne);
        }
        totalCostOfLoan = static_cast<double>(numberOfPayments) * monthlyPayment;
    }
    // Exactly 0 with no growth, unless the principal itself is no finite number.
    const double totalInterestPaid = totalCostOfLoan - totalPrincipal;
    const double totalPurchasePrice = totalCostOfLoan + downPayment;

    printEndline();
    printString("Calculation Results");
    printEndline();
    printString("-------------------");
    printEndline();
    printEndline();

    printMoneyLine("Total Principal       : $", totalPrincipal);
    printMoneyLine("Down Payment          : $", downPayment);

    printString("Annual Interest Rate  : ");
    printDouble(annualInterestRate, TWO_DIGITS);
    printCharacter(PERCENT_CHAR);
    printEndline();
    printEndline();

    printString("Number of Payments    : ");
    printInteger(numberOfPayments);
    printEndline();
    printEndline();

    printMoneyLine("Monthly Payment       : $", monthlyPayment);
    printMoneyLine("Total Interest Paid   : $", totalInterestPaid);
    printMoneyLine("Total Cost of Loan    : $", totalCostOfLoan);
    printMoneyLine("Total Purchase Price  : $", totalPurchasePrice);

    printString("End Program");
    printEndline();
    return closeStandardStreams("purchase_payment");
}
