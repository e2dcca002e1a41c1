/* purchase_payment.c -- the purchase_payment dialogue as a plain C program with stdio:
 * the yardstick that dialogue_cost.sh measures the real program against. */
#include <math.h>
#include <stdio.h>

/* Asks for the price, down payment, yearly rate and years, turns them into a principal, a monthly
   rate and a count of months, and derives the payment and the totals from those. A figure
   askDouble cannot read becomes NaN and spreads to the results computed from it. */
static double askDouble(const char* prompt) {
    double value = 0.0;
    fputs(prompt, stdout);
    /* The prompt ends without a newline, so it could sit in the buffer while scanf waits. */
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
    const double purchasePrice = askDouble("Enter the purchase price       ($): ");
    const double downPayment = askDouble("Enter the down payment         ($): ");
    const double annualInterestRate = askDouble("Enter the annual interest rate (%): ");
    int numberOfYears = 0;
    fputs("Enter the number of years      (Y): ", stdout);
    fflush(stdout);
    if (scanf("%d", &numberOfYears) != 1) {
        numberOfYears = 0;
    }

    const double totalPrincipal = purchasePrice - downPayment;
    /* From a yearly percentage to a monthly fraction: 6 becomes 0.06, then 0.005. */
    const double monthlyInterestRate = (0.01 * annualInterestRate) / 12.0;
    const int numberOfPayments = numberOfYears * 12;
    const double growthFactor = pow(1.0 + monthlyInterestRate, (double)numberOfPayments);
    /* For 150000 at 0.005 over 360 months the growth is 6.0226, and 750 × (6.0226 ÷ 5.0226) gives
       899.33. */
    const double monthlyPayment =
        (totalPrincipal * monthlyInterestRate) * (growthFactor / (growthFactor - 1.0));
    /* Uses the unrounded payment, so the total can differ by some cents or more from the printed
       payment times the term. */
    const double totalCostOfLoan = numberOfPayments * monthlyPayment;

    printf("\nCalculation Results\n-------------------\n\n");
    printf("Total Principal       : $%.2f\n\n", totalPrincipal);
    printf("Down Payment          : $%.2f\n\n", downPayment);
    printf("Annual Interest Rate  : %.2f%%\n\n", annualInterestRate);
    printf("Number of Payments    : %d\n\n", numberOfPayments);
    printf("Monthly Payment       : $%.2f\n\n", monthlyPayment);
    printf("Total Interest Paid   : $%.2f\n\n", totalCostOfLoan - totalPrincipal);
    printf("Total Cost of Loan    : $%.2f\n\n", totalCostOfLoan);
    /* The down payment was never part of the loan, so it is added back here. */
    printf("Total Purchase Price  : $%.2f\n\n", totalCostOfLoan + downPayment);
    printf("End Program\n");
    return fclose(stdout) == 0 ? 0 : 1;
}
