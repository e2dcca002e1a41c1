// programs_property_test.cpp -- both program binaries on a few hundred generated standard
// inputs: numbers in many spellings, junk, huge and tiny values, missing replies. Every
// run must exit 0 with nothing on standard error and the whole report in its layout,
// every reply must read back as shown, and the payment and totals must do what they
// stand for: repay the loan month by month, and add up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "line_ends.h"
#include "number_text.h"
#include "program_run.h"
#include "report_text.h"

namespace {

constexpr double NOT_READ = std::numeric_limits<double>::quiet_NaN();
constexpr int RUNS_PER_PROGRAM = 250;

// One generated standard input and the values its replies are read as: NaN (or 0 for
// the count) once a reply cannot be read, and for every reply after it.
template <std::size_t N>
struct Replies {
    std::string input;
    std::array<double, N> values;
};

class ReplyGenerator {
public:
    explicit ReplyGenerator(unsigned seed) : random_(seed) {}

    // N replies, the last one a whole number. The reply at rateAt is often a tiny rate,
    // one that rounding 1 + r to double cuts down to a fraction of itself.
    template <std::size_t N>
    Replies<N> generate(std::size_t rateAt) {
        Replies<N> replies;
        replies.values.fill(NOT_READ);
        bool readable = true;
        for (std::size_t i = 0; i < N; ++i) {
            replies.input += separator();
            const bool last = i + 1 == N;
            switch (pick(12)) {
                case 0:  // input ends here
                    return replies;
                case 1:  // junk that cannot begin a number
                    replies.input += junk();
                    readable = false;
                    break;
                default: {
                    double value = 0;
                    replies.input += last                          ? integerSpelling(value)
                                     : i == rateAt && pick(3) == 0 ? tinyPercent(value)
                                                                   : numberSpelling(value);
                    if (readable) {
                        replies.values[i] = value;
                    }
                }
            }
        }
        if (pick(2) == 0) {
            replies.input += separator() + junk();  // anything after the last reply is not read
        }
        return replies;
    }

private:
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }

    std::string digits(std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += static_cast<char>('0' + pick(10));
        }
        return text;
    }

    std::string separator() {
        static const char* const separators[] = {"\n", " ", "\t", "\n\n", " \n  ", "\r\n", "\v\f "};
        return separators[pick(std::size(separators))];
    }

    // Starts with a character no number starts with (not a digit, sign, point, or the
    // first letter of inf, nan and infinity), then any bytes but white space.
    std::string junk() {
        static const std::string starts = "abcdxyz$#@!,;:/%'\"()[]{}_~";
        std::string text(1, starts[pick(starts.size())]);
        for (std::size_t i = pick(8); i > 0; --i) {
            const auto byte = static_cast<char>(pick(256));
            text += std::isspace(static_cast<unsigned char>(byte)) ? 'q' : byte;
        }
        return text;
    }

    // A spelling that "%lf" reads whole, and the value it stands for.
    std::string numberSpelling(double& value) {
        std::string sign = std::array<std::string, 4>{"", "", "-", "+"}[pick(4)];
        std::string text;
        switch (pick(9)) {
            case 0:
                text = digits(1 + pick(6));
                break;
            case 1:
                text = digits(1 + pick(5)) + "." + digits(pick(5));
                break;
            case 2:
                text = "." + digits(1 + pick(4));
                break;
            case 3:
                text = digits(1 + pick(2)) + "." + digits(pick(3)) + "eE"[pick(2)] +
                       std::array<std::string, 3>{"", "+", "-"}[pick(3)] + digits(1 + pick(2));
                break;
            case 4:  // huge: past fixed point's 31 characters, up to overflow
                text = digits(1) + "e" + std::to_string(25 + pick(300));
                break;
            case 5:  // tiny, down to subnormal
                text = "1e-" + std::to_string(300 + pick(20));
                break;
            case 6:
                text = "0x" + digits(1 + pick(3)) + "p" + digits(1);
                break;
            case 7:
                text = std::array<std::string, 4>{"inf", "nan", "INFINITY", "Inf"}[pick(4)];
                break;
            default:
                text = std::string(pick(3), '0') + digits(1 + pick(3));
                break;
        }
        text = sign + text;
        value = std::strtod(text.c_str(), nullptr);
        return text;
    }

    // A rate in percent from 1e-17 to 1e-6, with up to four significant digits.
    std::string tinyPercent(double& value) {
        const std::string text = std::to_string(1 + pick(9)) + "." + digits(pick(4)) + "e-" +
                                 std::to_string(7 + pick(11));
        value = std::strtod(text.c_str(), nullptr);
        return text;
    }

    // A spelling that "%d" reads from its start, and the int it stands for: the digits,
    // held at the limits of int, with any fraction or exponent after them left unread.
    std::string integerSpelling(double& value) {
        const std::string sign = std::array<std::string, 4>{"", "", "-", "+"}[pick(4)];
        const std::string whole = pick(6) == 0 ? digits(10 + pick(15)) : digits(1 + pick(3));
        const std::string tail = std::array<std::string, 4>{"", ".5", "e3", ".99"}[pick(4)];
        const long double read = std::strtold((sign + whole).c_str(), nullptr);
        value = static_cast<double>(std::clamp<long double>(read, INT_MIN, INT_MAX));
        return sign + whole + tail;
    }

    std::mt19937 random_;
};

// Runs the program on the input and returns the values its report shows: it must exit
// 0 with nothing on standard error, and write the whole layout.
template <std::size_t N>
std::array<std::string, N> runReport(const std::string& program, const std::string& input,
                                     const std::string& bannerAndPrompts,
                                     const std::array<std::string, N>& labels) {
    const ProgramRun result = runProgram(program, input);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    return reportValues(withNewlineLineEnds(result.out), bannerAndPrompts, labels);
}

void expectShows(const std::string& text, double value, int precision, const char* what) {
    EXPECT_EQ(numberTextProblem(text, value, precision), "")
        << what << " shown as " << text << " for " << value;
}

// A rate: the number, then "%".
void expectShowsPercent(const std::string& text, double value, int precision, const char* what) {
    if (text.empty() || text.back() != '%') {
        ADD_FAILURE() << what << " shown as " << text << ", with no percent sign after it";
        return;
    }
    expectShows(text.substr(0, text.size() - 1), value, precision, what);
}

// A number as the report shows it, and half a unit of its last digit: the most its
// rounding can have moved it.
struct Shown {
    double value;
    double slack;
};

Shown shownNumber(const std::string& text) {
    return {std::strtod(text.c_str(), nullptr),
            0.5 * std::pow(10.0, static_cast<double>(lastDigitPower(text)))};
}

// The shown number is `expected` within its own rounding, the rounding of the shown
// numbers that `expected` was worked out from (otherSlack), and the last bits of the
// arithmetic.
void expectNear(const std::string& text, double expected, double otherSlack, const char* what) {
    if (!std::isfinite(expected)) {
        const char* spelling = std::isnan(expected) ? "nan" : expected < 0 ? "-inf" : "inf";
        EXPECT_EQ(text, spelling) << what;
        return;
    }
    const Shown shown = shownNumber(text);
    const double tolerance = shown.slack + otherSlack + 1e-12 * std::fabs(expected);
    EXPECT_LE(std::fabs(shown.value - expected), tolerance)
        << what << " shown as " << text << ", about " << expected << " expected";
}

// What a payment of 1 a month is worth when a loan that grows by `growth` a month is
// taken: the sum of growth^-k over the months k = 1 .. months; for a negative count,
// -(growth^0 + ... + growth^(|months| - 1)), the same sum carried on below 0. It is summed
// by doubling the count, so any int takes at most 32 steps, and a discount that
// underflows to 0 adds nothing, as it should.
double presentValueOfOne(double growth, int months) {
    const bool negative = months < 0;
    const double base = negative ? growth : 1.0 / growth;
    const auto count = static_cast<unsigned long long>(std::llabs(static_cast<long long>(months)));
    double sum = 0.0;    // base^0 + ... + base^(m - 1), for the count m built so far
    double power = 1.0;  // base^m
    for (int bit = 31; bit >= 0; --bit) {
        sum *= 1.0 + power;  // m becomes 2m
        power *= power;
        if (((count >> bit) & 1U) != 0) {  // and then m + 1
            sum = 1.0 + base * sum;
            power *= base;
        }
    }
    return negative ? -sum : base * sum;
}

// Checks the monthly payment shown for a loan of `principal` at `rate` a month (a
// fraction) over `months`, by what a payment must do rather than by a formula: the
// payments, each worth what it is when the loan is taken, add up to the loan. The loan
// grows by 1 + rate as double arithmetic has it, which is the rate the loan really
// grows at; a term whose growth overflows is no exception.
void expectMonthlyPayment(const std::string& text, double principal, double rate, int months) {
    if (std::isnan(principal) || std::isnan(rate)) {
        EXPECT_EQ(text, "nan") << "a payment from a reply that was not read";
        return;
    }
    const Shown payment = shownNumber(text);
    if (months == 0 || !std::isfinite(principal) || !std::isfinite(rate)) {
        // No months to spread the loan over, or an infinite loan or rate: no finite
        // payment repays it.
        EXPECT_FALSE(std::isfinite(payment.value)) << "a payment shown as " << text;
        return;
    }
    const double worth = presentValueOfOne(1.0 + rate, months);
    if (!std::isfinite(worth) || worth == 0 || !(std::fabs(principal) < 1e300)) {
        return;  // past what double arithmetic can check
    }
    // The shown payment is off the exact one by its rounding at most, which the worth of
    // the payments multiplies.
    const double repaid = payment.value * worth;
    const double tolerance =
        payment.slack * std::fabs(worth) + 1e-9 * (std::fabs(principal) + std::fabs(repaid));
    EXPECT_LE(std::fabs(repaid - principal), tolerance)
        << "paying " << text << " for " << months << " months repays " << repaid << " of "
        << principal;
}

std::string printable(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, byte >= 32 && byte < 127 ? "%c" : "\\x%02x", byte);
        text += escaped;
    }
    return text;
}

TEST(PurchasePaymentProperties, EveryGeneratedDialogue) {
    ReplyGenerator generator(20261215);
    for (int run = 0; run < RUNS_PER_PROGRAM; ++run) {
        const Replies<4> replies = generator.generate<4>(2);
        SCOPED_TRACE("input \"" + printable(replies.input) + "\"");
        const auto shown = runReport(PURCHASE_PAYMENT_PATH, replies.input,
                                     PURCHASE_BANNER_AND_PROMPTS, PURCHASE_LABELS);

        // What the replies say: the financed part of the price, the rate a month as a
        // fraction, and the term in months, held at the limits of int.
        const double price = replies.values[0];
        const double down = replies.values[1];
        const double rate = replies.values[2];
        const int years = std::isnan(replies.values[3]) ? 0 : static_cast<int>(replies.values[3]);
        const double principal = price - down;
        const double monthlyRate = (0.01 * rate) / 12.0;
        const auto months = static_cast<int>(std::clamp<long long>(years * 12LL, INT_MIN, INT_MAX));

        expectShows(shown[0], principal, 2, "principal");
        expectShows(shown[1], down, 2, "down payment");
        expectShowsPercent(shown[2], rate, 2, "rate");
        EXPECT_EQ(shown[3], std::to_string(months));
        expectMonthlyPayment(shown[4], principal, monthlyRate, months);

        // The totals follow from the payment: the cost is the months' payments, the
        // interest what they pay beyond the principal, the price the cost and the down
        // payment. Not a number when the payment is none or spread over no months.
        const Shown payment = shownNumber(shown[4]);
        if (std::isnan(payment.value) || months == 0) {
            EXPECT_EQ(shown[5], "nan");
            EXPECT_EQ(shown[6], "nan");
            EXPECT_EQ(shown[7], "nan");
        } else if (std::isfinite(payment.value)) {
            const Shown cost = shownNumber(shown[6]);
            expectNear(shown[6], months * payment.value, std::fabs(months * payment.slack),
                       "total cost");
            expectNear(shown[5], cost.value - principal, cost.slack, "total interest");
            expectNear(shown[7], cost.value + down, cost.slack, "total purchase price");
            if (1.0 + monthlyRate == 1.0) {
                EXPECT_EQ(shown[5], "0.00") << "interest on a loan that does not grow";
            }
        }
        if (HasFailure()) {
            return;
        }
    }
}

TEST(LoanPaymentProperties, EveryGeneratedDialogue) {
    ReplyGenerator generator(31);
    for (int run = 0; run < RUNS_PER_PROGRAM; ++run) {
        const Replies<3> replies = generator.generate<3>(1);
        SCOPED_TRACE("input \"" + printable(replies.input) + "\"");
        const auto shown =
            runReport(LOAN_PAYMENT_PATH, replies.input, LOAN_BANNER_AND_PROMPTS, LOAN_LABELS);

        const double amount = replies.values[0];
        const double percent = replies.values[1];
        const int months = std::isnan(replies.values[2]) ? 0 : static_cast<int>(replies.values[2]);

        expectShows(shown[0], amount, 2, "amount");
        expectShowsPercent(shown[1], percent, 4, "rate");
        expectMonthlyPayment(shown[2], amount, percent * 0.01, months);
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
