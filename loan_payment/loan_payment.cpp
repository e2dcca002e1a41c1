// loan_payment.cpp -- asks for a borrowed amount, a monthly interest rate and a number of
// months, and reports the equal monthly payment that repays the loan.
#include <cmath>

#include "Console_IO_Utility.h"

namespace {

const double PERCENTAGE_CONVERSION = 0.01;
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

    const double monthlyInterestRate = monthlyInterestPercent * PERCENTAGE_CONVERSION;
    const double growthFactor =
        std::pow(1.0 + monthlyInterestRate, static_cast<double>(numberOfMonths));
    const double growthFactorMinusOne = growthFactor - 1.0;
    // pow grows 1 + r as rounded to double, and at a tiny rate that rounding is not small
    // beside r itself. The rate the growth was computed at is that sum less 1, which is
    // exact; scaling the payment by r instead would mix two rates and miss by up to half.
    const double growthRate = (1.0 + monthlyInterestRate) - 1.0;
    double monthlyPayment = 0.0;
    if (growthFactorMinusOne == 0.0 && numberOfMonths != 0) {
        // No growth (a 0% rate, or one too small to move 1 + r): the annuity quotient
        // would be 0/0, while the loan is simply the amount in equal shares.
        monthlyPayment = borrowedAmount / static_cast<double>(numberOfMonths);
    } else if (std::isinf(growthFactor)) {
        // A term so long that the growth overflows: the quotient would be inf/inf, while
        // it tends to 1, so the payment tends to one month's interest.
        monthlyPayment = borrowedAmount * growthRate;
    } else {
        monthlyPayment = (borrowedAmount * growthRate) * (growthFactor / growthFactorMinusOne);
    }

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
    return closeStandardStreams("loan_payment");
}
