// payment_schedule.cpp -- the schedule of a fixed-rate loan, month by month or year by
// year: what each payment pays of interest and of the principal, and what is still owed
// after it, as a table or as CSV. The loan is given on the command line, as loan_payment
// or purchase_payment is told it.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Console_IO_Utility.h"
#include "annuity.h"
#include "decimal_conversion.h"
#include "number_reader.h"

namespace {

const char* const PROGRAM_NAME = "payment_schedule";
const int TWO_DIGITS = 2;
const int MONTHS_IN_YEAR = 12;
// The longest term: 100 years.
const int MAX_MONTHS = 1200;
const int MAX_YEARS = MAX_MONTHS / MONTHS_IN_YEAR;
const int EXIT_FAILURE_STATUS = 1;
const int EXIT_USAGE = 2;
const int GO_ON = -1;  // no exit status yet: the command line asks for a schedule
const char* const COLUMN_GAP = "  ";
// The most operands a loan takes: purchase PRICE DOWN ANNUAL_RATE_PERCENT YEARS.
const int MAX_OPERANDS = 5;

const char* const USAGE =
    "Usage: payment_schedule [--csv] [--yearly] loan AMOUNT MONTHLY_RATE_PERCENT MONTHS\n"
    "  or:  payment_schedule [--csv] [--yearly] purchase PRICE DOWN ANNUAL_RATE_PERCENT YEARS\n";

const char* const HELP =
    "Print the schedule of a fixed-rate loan: for each month, the equal monthly payment,\n"
    "the interest and the principal it pays, and the balance still owed after it.\n"
    "\n"
    "  loan      AMOUNT borrowed, at MONTHLY_RATE_PERCENT a month, over MONTHS months\n"
    "            (as loan_payment asks for them)\n"
    "  purchase  PRICE less a DOWN payment, at ANNUAL_RATE_PERCENT a year, over YEARS\n"
    "            years (as purchase_payment asks for them)\n"
    "\n"
    "      --csv      comma-separated values: a header line, then one line per month,\n"
    "                 two decimals and no totals\n"
    "      --yearly   one row per year, with the sums of its months and the balance\n"
    "                 at its end\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Numbers are written as the calculators read them (1500, 6.5, 1e3, 0x10), each\n"
    "argument one finite number; the term is a whole number from 1 to 1200 months or\n"
    "100 years. A rate may be 0 or below 0.\n"
    "\n"
    "Exit status: 0 if the schedule was written, 1 if it could not be (its figures\n"
    "are not finite numbers, or the output failed), 2 for bad usage.\n";

const char* const VERSION_TEXT =
    "payment_schedule (monthly-payment) " MONTHLY_PAYMENT_VERSION
    "\n"
    "Copyright (c) 2026 the monthly_payment authors\n"
    "License MIT: <https://opensource.org/license/mit>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// A line on standard error, "payment_schedule: " and the parts given.
void complain(const char* first, const char* second = "", const char* third = "",
              const char* fourth = "") {
    std::fputs(PROGRAM_NAME, stderr);
    std::fputs(": ", stderr);
    for (const char* part : {first, second, third, fourth}) {
        std::fputs(part, stderr);
    }
    std::fputc('\n', stderr);
}

// "NAME 'text' why": an operand and what is wrong with it.
void refuseOperand(const char* name, const char* text, const char* why) {
    complain(name, " '", text, why);
}

// A number's text for the schedule: as the reports write it, two decimals, but a value
// that rounds to no cents is "0.00", never "-0.00".
struct Money {
    explicit Money(double value) {
        console_io::detail::formatNumber(text, value, TWO_DIGITS);
        if (std::strcmp(text, "-0.00") == 0) {
            std::strcpy(text, "0.00");
        }
    }
    int width() const {
        return static_cast<int>(std::strlen(text));
    }
    char text[console_io::detail::NUMBER_TEXT_SIZE];
};

bool isFinite(const ScheduleRow& row) {
    return std::isfinite(row.payment) && std::isfinite(row.interest) &&
           std::isfinite(row.principalRepaid) && std::isfinite(row.balance);
}

enum class Period { month, year };

// The rows of the schedule, by month or by year: the last year may be partial.
class Rows {
public:
    Rows(const PaymentSchedule& schedule, Period period) : schedule_(schedule), period_(period) {}

    int count() const {
        const int months = schedule_.numberOfPayments();
        return period_ == Period::month ? months : (months + MONTHS_IN_YEAR - 1) / MONTHS_IN_YEAR;
    }

    ScheduleRow row(int number) const {
        if (period_ == Period::month) {
            return schedule_.month(number);
        }
        const int last = number * MONTHS_IN_YEAR;
        const int months = schedule_.numberOfPayments();
        return schedule_.months(last - MONTHS_IN_YEAR + 1, last < months ? last : months);
    }

    const char* heading() const {
        return period_ == Period::month ? "Month" : "Year";
    }

    const char* csvHeading() const {
        return period_ == Period::month ? "month,payment,interest,principal,balance"
                                        : "year,payment,interest,principal,balance";
    }

private:
    const PaymentSchedule& schedule_;
    Period period_;
};

const char* const MONEY_HEADINGS[] = {"Payment", "Interest", "Principal", "Balance"};
const int MONEY_COLUMNS = 4;
const char* const TOTAL_LABEL = "Total";

int digitsOf(int number) {
    int digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

int widthOf(const char* text) {
    return static_cast<int>(std::strlen(text));
}

int larger(int a, int b) {
    return a > b ? a : b;
}

void printMoneyCells(const ScheduleRow& row, const int (&widths)[MONEY_COLUMNS], bool withBalance) {
    const double values[] = {row.payment, row.interest, row.principalRepaid, row.balance};
    for (int column = 0; column < MONEY_COLUMNS; ++column) {
        if (column == MONEY_COLUMNS - 1 && !withBalance) {
            break;
        }
        printString(COLUMN_GAP);
        printStringJustified(Money(values[column]).text, widths[column], "RIGHT");
    }
    printEndline();
}

void printRule(int labelWidth, const int (&widths)[MONEY_COLUMNS], int columns) {
    printCharacters(labelWidth, '-');
    for (int column = 0; column < columns; ++column) {
        printString(COLUMN_GAP);
        printCharacters(widths[column], '-');
    }
    printEndline();
}

// The aligned table: headings, a row for each period, and the report's totals. Each
// column is as wide as its widest cell, found in a first pass over the rows.
void printTable(const Rows& rows, const ScheduleRow& totals) {
    const int labelWidth =
        larger(larger(widthOf(rows.heading()), widthOf(TOTAL_LABEL)), digitsOf(rows.count()));
    int widths[MONEY_COLUMNS];
    for (int column = 0; column < MONEY_COLUMNS; ++column) {
        widths[column] = widthOf(MONEY_HEADINGS[column]);
    }
    auto widen = [&widths](const ScheduleRow& row, int columns) {
        const double values[] = {row.payment, row.interest, row.principalRepaid, row.balance};
        for (int column = 0; column < columns; ++column) {
            widths[column] = larger(widths[column], Money(values[column]).width());
        }
    };
    for (int number = 1; number <= rows.count(); ++number) {
        widen(rows.row(number), MONEY_COLUMNS);
    }
    widen(totals, MONEY_COLUMNS - 1);

    printStringJustified(rows.heading(), labelWidth, "RIGHT");
    for (int column = 0; column < MONEY_COLUMNS; ++column) {
        printString(COLUMN_GAP);
        printStringJustified(MONEY_HEADINGS[column], widths[column], "RIGHT");
    }
    printEndline();
    printRule(labelWidth, widths, MONEY_COLUMNS);
    for (int number = 1; number <= rows.count(); ++number) {
        printIntegerJustified(number, labelWidth, "RIGHT");
        printMoneyCells(rows.row(number), widths, true);
    }
    printRule(labelWidth, widths, MONEY_COLUMNS - 1);
    printStringJustified(TOTAL_LABEL, labelWidth, "LEFT");
    printMoneyCells(totals, widths, false);
}

void printCsv(const Rows& rows) {
    printString(rows.csvHeading());
    printEndline();
    for (int number = 1; number <= rows.count(); ++number) {
        const ScheduleRow row = rows.row(number);
        printInteger(number);
        for (const double value : {row.payment, row.interest, row.principalRepaid, row.balance}) {
            printCharacter(',');
            printString(Money(value).text);
        }
        printEndline();
    }
}

// The command line, once read: the loan and how to write its schedule.
struct Request {
    bool csv = false;
    bool yearly = false;
    LoanTerms loan{};
};

// Reads a finite number operand into value; false after saying why.
bool readAmount(const char* name, const char* text, double& value) {
    if (!console_io::detail::doubleFromText(text, value)) {
        refuseOperand(name, text, "' is not a number");
        return false;
    }
    if (!std::isfinite(value)) {
        refuseOperand(name, text, "' is not a finite number");
        return false;
    }
    return true;
}

// Reads a term operand, a whole number from 1 to most, into value; false after saying why.
bool readTerm(const char* name, const char* text, int most, int& value) {
    if (!console_io::detail::integerFromText(text, value)) {
        refuseOperand(name, text, "' is not a whole number");
        return false;
    }
    if (value < 1 || value > most) {
        refuseOperand(name, text,
                      most == MAX_MONTHS ? "' is not from 1 to 1200" : "' is not from 1 to 100");
        return false;
    }
    return true;
}

// Whether an argument is an option: it begins with "-", and is no number ("-5", "-.5").
bool isOption(const char* argument) {
    return argument[0] == '-' && argument[1] != '\0' &&
           !(argument[1] >= '0' && argument[1] <= '9') && argument[1] != '.';
}

// What the command line asks for: GO_ON and the request, or the exit status at once (of
// closing standard output after --help or --version, 2 after a line on standard error).
int readCommandLine(int argc, char** argv, Request& request) {
    const char* operands[MAX_OPERANDS];
    int count = 0;
    bool optionsEnded = false;
    for (int index = 1; index < argc; ++index) {
        const char* argument = argv[index];
        if (!optionsEnded && std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
        } else if (!optionsEnded && isOption(argument)) {
            if (std::strcmp(argument, "--help") == 0) {
                printString(USAGE);
                printString(HELP);
                return closeStandardOutput(PROGRAM_NAME);
            }
            if (std::strcmp(argument, "--version") == 0) {
                printString(VERSION_TEXT);
                return closeStandardOutput(PROGRAM_NAME);
            }
            if (std::strcmp(argument, "--csv") == 0) {
                request.csv = true;
            } else if (std::strcmp(argument, "--yearly") == 0) {
                request.yearly = true;
            } else {
                complain("unknown option '", argument, "'");
                return EXIT_USAGE;
            }
        } else {
            // Only the first of too many are kept: the count says there are too many.
            if (count < MAX_OPERANDS) {
                operands[count] = argument;
            }
            ++count;
        }
    }
    if (count == 0) {
        complain("no loan given: 'loan' or 'purchase' and its figures (see --help)");
        return EXIT_USAGE;
    }
    const bool isLoan = std::strcmp(operands[0], "loan") == 0;
    if (!isLoan && std::strcmp(operands[0], "purchase") != 0) {
        complain("'", operands[0], "' is neither 'loan' nor 'purchase'");
        return EXIT_USAGE;
    }
    const int wanted = isLoan ? 4 : 5;
    if (count != wanted) {
        complain(count < wanted ? "too few arguments: " : "too many arguments: ",
                 isLoan ? "loan takes AMOUNT MONTHLY_RATE_PERCENT MONTHS"
                        : "purchase takes PRICE DOWN ANNUAL_RATE_PERCENT YEARS");
        return EXIT_USAGE;
    }
    if (isLoan) {
        double amount = 0.0;
        double rate = 0.0;
        int months = 0;
        if (!readAmount("AMOUNT", operands[1], amount) ||
            !readAmount("MONTHLY_RATE_PERCENT", operands[2], rate) ||
            !readTerm("MONTHS", operands[3], MAX_MONTHS, months)) {
            return EXIT_USAGE;
        }
        request.loan = borrowedLoan(amount, rate, months);
    } else {
        double price = 0.0;
        double down = 0.0;
        double rate = 0.0;
        int years = 0;
        if (!readAmount("PRICE", operands[1], price) || !readAmount("DOWN", operands[2], down) ||
            !readAmount("ANNUAL_RATE_PERCENT", operands[3], rate) ||
            !readTerm("YEARS", operands[4], MAX_YEARS, years)) {
            return EXIT_USAGE;
        }
        request.loan = purchaseLoan(price, down, rate, years);
    }
    return GO_ON;
}

}  // namespace

int main(int argc, char** argv) {
    Request request;
    const int status = readCommandLine(argc, argv, request);
    if (status != GO_ON) {
        return status;
    }

    const PaymentSchedule schedule(request.loan);
    const LoanTotals totals = computeLoanTotals(request.loan, schedule.payment());
    const ScheduleRow totalsRow{totals.costOfLoan, totals.interestPaid, request.loan.principal,
                                0.0};
    const Rows rows(schedule, request.yearly ? Period::year : Period::month);
    // Every figure is checked before the first is written: a schedule is whole or absent.
    bool finite = isFinite(totalsRow);
    for (int number = 1; finite && number <= rows.count(); ++number) {
        finite = isFinite(rows.row(number));
    }
    if (!finite) {
        complain(
            "no schedule: its figures are not all finite numbers (the monthly payment "
            "is ",
            Money(schedule.payment().amount).text, ")");
        return EXIT_FAILURE_STATUS;
    }
    if (request.csv) {
        printCsv(rows);
    } else {
        printTable(rows, totalsRow);
    }
    return closeStandardOutput(PROGRAM_NAME);
}
