// purchase_payment.cpp -- asks for a purchase price, a down payment, an annual interest
// rate and a term in years, and reports the equal monthly payment of the loan with its
// totals.
#include "Console_IO_Utility.h"
#include "annuity.h"
#include "console_window.h"

namespace {

// Runs one dialogue that reads the price, down payment, yearly rate and years, and derives a
// monthly loan from them. The payment is computed from the loan, the totals from both, and only
// then is the report printed. The down payment stays outside the loan: it lowers the principal at
// the start and is added back for the total purchase price.
const int TWO_DIGITS = 2;
const int TWO_ENDLINES = 2;
const char PERCENT_CHAR = '%';

// The second line end leaves a blank line between figures.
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

    // For 25000, 5000, 6.5 and 5 this gives a principal of 20000, a monthly rate of 0.065 / 12 and
    // 60 payments. A count of months beyond the range of int is held at its limit.
    const LoanTerms loan =
        purchaseLoan(purchasePrice, downPayment, annualInterestRate, numberOfYears);
    const double totalPrincipal = loan.principal;
    const int numberOfPayments = loan.numberOfPayments;
    // Kept whole, not just its amount, because computeLoanTotals takes the MonthlyPayment itself.
    const MonthlyPayment payment =
        computeMonthlyPayment(totalPrincipal, loan.monthlyInterestRate, numberOfPayments);
    const double monthlyPayment = payment.amount;
    const LoanTotals totals = computeLoanTotals(loan, payment);
    const double totalInterestPaid = totals.interestPaid;
    const double totalCostOfLoan = totals.costOfLoan;
    // The loan's cost already holds principal and interest: in the example above, 23479.38 + 5000
    // = 28479.38.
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
    // Rounded for display only: 6.879 shows as 6.88, but the payment uses the rate as entered.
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
