/* loan_payment.c -- the loan_payment dialogue as a plain C program with stdio: the
 * yardstick that dialogue_cost.sh measures the real program against. */
#include <math.h>
#include <stdio.h>

/* Asks for an amount, a monthly rate and a term in turn, then works out the payment straight from
   the annuity formula and prints it. An amount or rate that cannot be read becomes NaN, which the
   arithmetic carries into the printed payment. */
static double askDouble(const char* prompt) {
    double value = 0.0;
    fputs(prompt, stdout);
    fflush(stdout);
    if (scanf("%lf", &value) != 1) {
        return NAN;
    }
    return value;
}

int main(void) {
    fputs(
        "\nMonthly Payment Calculator\n==========================\n\n"
        "Data Entry\n----------\n\n",
        stdout);
    const double borrowedAmount = askDouble("Enter the borrowed amount      ($): ");
    const double monthlyInterestPercent = askDouble("Enter the monthly interest rate(%): ");
    int numberOfMonths = 0;
    fputs("Enter the number of months     (M): ", stdout);
    fflush(stdout);
    if (scanf("%d", &numberOfMonths) != 1) {
        numberOfMonths = 0;
    }

    const double monthlyInterestRate = monthlyInterestPercent * 0.01;
    const double growthFactor = pow(1.0 + monthlyInterestRate, (double)numberOfMonths);
    /* For 1000 at 1.5% over 12 months the growth is 1.1956, and 15 × (1.1956 ÷ 0.1956) gives
       91.68. */
    const double monthlyPayment =
        (borrowedAmount * monthlyInterestRate) * (growthFactor / (growthFactor - 1.0));

    printf("\nCalculation Results\n-------------------\n\n");
    printf("Total Borrowed Amount : $%.2f\n\n", borrowedAmount);
    printf("Monthly Interest Rate : %.4f%%\n\n", monthlyInterestPercent);
    printf("Monthly Payment       : $%.2f\n\n", monthlyPayment);
    printf("End Program\n");
    /* Closing writes out what stdio still buffers, so a failure to write it gives status 1. */
    return fclose(stdout) == 0 ? 0 : 1;
}
