// programs_property_test.cpp -- both program binaries on a few hundred generated standard
// inputs: numbers in many spellings, junk, huge and tiny values, missing replies. Every
// run must exit 0 with nothing on standard error and the whole report in its layout, and
// every number shown must read back as the value the replies give it.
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

    // N replies, the last one a whole number.
    template <std::size_t N>
    Replies<N> generate() {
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
                    replies.input += last ? integerSpelling(value) : numberSpelling(value);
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
        const Replies<4> replies = generator.generate<4>();
        SCOPED_TRACE("input \"" + printable(replies.input) + "\"");
        const auto shown = runReport(PURCHASE_PAYMENT_PATH, replies.input,
                                     PURCHASE_BANNER_AND_PROMPTS, PURCHASE_LABELS);

        // The values the report stands for, by the program's arithmetic.
        const double price = replies.values[0];
        const double down = replies.values[1];
        const double rate = replies.values[2];
        const int years = std::isnan(replies.values[3]) ? 0 : static_cast<int>(replies.values[3]);
        const double principal = price - down;
        const double monthlyRate = (0.01 * rate) / 12.0;
        const long long months = std::clamp<long long>(years * 12LL, INT_MIN, INT_MAX);
        const auto payments = static_cast<int>(months);
        const double growth = std::pow(1.0 + monthlyRate, static_cast<double>(payments));
        double payment = 0;
        double cost = 0;
        double interest = 0;
        if (growth - 1.0 == 0.0 && payments != 0) {
            payment = principal / payments;
            cost = principal;
        } else {
            payment = (principal * monthlyRate) * (growth / (growth - 1.0));
            cost = payments * payment;
            interest = cost - principal;
        }

        expectShows(shown[0], principal, 2, "principal");
        expectShows(shown[1], down, 2, "down payment");
        expectShowsPercent(shown[2], rate, 2, "rate");
        EXPECT_EQ(shown[3], std::to_string(payments));
        expectShows(shown[4], payment, 2, "monthly payment");
        expectShows(shown[5], interest, 2, "total interest");
        expectShows(shown[6], cost, 2, "total cost");
        expectShows(shown[7], cost + down, 2, "total purchase price");
        if (HasFailure()) {
            return;
        }
    }
}

TEST(LoanPaymentProperties, EveryGeneratedDialogue) {
    ReplyGenerator generator(31);
    for (int run = 0; run < RUNS_PER_PROGRAM; ++run) {
        const Replies<3> replies = generator.generate<3>();
        SCOPED_TRACE("input \"" + printable(replies.input) + "\"");
        const auto shown =
            runReport(LOAN_PAYMENT_PATH, replies.input, LOAN_BANNER_AND_PROMPTS, LOAN_LABELS);

        const double amount = replies.values[0];
        const double percent = replies.values[1];
        const int months = std::isnan(replies.values[2]) ? 0 : static_cast<int>(replies.values[2]);
        const double monthlyRate = percent * 0.01;
        const double growth = std::pow(1.0 + monthlyRate, static_cast<double>(months));
        const double payment = growth - 1.0 == 0.0 && months != 0
                                   ? amount / months
                                   : (amount * monthlyRate) * (growth / (growth - 1.0));

        expectShows(shown[0], amount, 2, "amount");
        expectShowsPercent(shown[1], percent, 4, "rate");
        expectShows(shown[2], payment, 2, "monthly payment");
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
