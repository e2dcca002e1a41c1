// purchase_payment.cpp -- asks for a purchase price, a down payment, an annual interest
// rate and a term in years, and reports the equal monthly payment of the loan with its
// totals.
#include <algorithm>
#include <climits>

#include "Console_IO_Utility.h"
#include "annuity.h"
#include "console_window.h"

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
    const MonthlyPayment payment =
        computeMonthlyPayment(totalPrincipal, monthlyInterestRate, numberOfPayments);
    const double monthlyPayment = payment.amount;
    // Repaid in equal shares, the loan costs the principal itself, with no rounding of
    // the shares' sum.
    const double totalCostOfLoan = payment.equalShares
                                       ? totalPrincipal
                                       : static_cast<double>(numberOfPayments) * monthlyPayment;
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
    waitForEnterWhenAlone();
    return closeStandardStreams("purchase_payment");
}
