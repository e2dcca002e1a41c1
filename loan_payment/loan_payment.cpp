// loan_payment.cpp -- asks for a borrowed amount, a monthly interest rate and a number of
// months, and reports the equal monthly payment that repays the loan.
#include "Console_IO_Utility.h"
#include "annuity.h"
#include "console_window.h"

namespace {

// Runs one dialogue from top to bottom: it reads three figures, turns them into loan terms,
// computes the payment and prints the report. The figures as typed are kept beside the terms,
// because the report shows the rate in percent while the arithmetic needs it as a fraction.
const int FOUR_DIGITS = 4;
const int TWO_DIGITS = 2;
const int TWO_ENDLINES = 2;
const char PERCENT_CHAR = '%';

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

    const double borrowedAmount = promptForDouble("Enter the borrowed amount      ($): ");
    const double monthlyInterestPercent = promptForDouble("Enter the monthly interest rate(%): ");
    const int numberOfMonths = promptForInteger("Enter the number of months     (M): ");

    // A rate of 1.5 percent becomes 0.015; with 10000 over 36 months the payment is then 361.52.
    const LoanTerms loan = borrowedLoan(borrowedAmount, monthlyInterestPercent, numberOfMonths);
    const double monthlyPayment =
        computeMonthlyPayment(loan.principal, loan.monthlyInterestRate, loan.numberOfPayments)
            .amount;

    printEndline();
    printString("Calculation Results");
    printEndline();
    printString("-------------------");
    printEndline();
    printEndline();

    printString("Total Borrowed Amount : $");
    printDouble(borrowedAmount, TWO_DIGITS);
    printEndline();
    printEndline();

    printString("Monthly Interest Rate : ");
    // Four decimals, as a monthly rate is often a twelfth of a yearly one: 6.5 / 12 shows as
    // 0.5417, not 0.54.
    printDouble(monthlyInterestPercent, FOUR_DIGITS);
    printCharacter(PERCENT_CHAR);
    printEndline();
    printEndline();

    printString("Monthly Payment       : $");
    printDouble(monthlyPayment, TWO_DIGITS);
    printEndline();
    printEndline();

    printString("End Program");
    printEndline();
    waitForEnterWhenAlone();
    // Last, since nothing can be read or printed afterwards; its result is the exit status, so
    // failed output is reported.
    return closeStandardStreams("loan_payment");
}
