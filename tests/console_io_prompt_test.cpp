// console_io_prompt_test.cpp -- the numeric prompts: what they write, what they read from
// standard input and what they leave unread for the next read.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <limits>
#include <string>

#include "Console_IO_Utility.h"
#include "stdio_fixture.h"

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

TEST(NumericPrompt, WritesThePromptUnchangedAndNothingAfterIt) {
    feedStdin("42\n");
    double value = 0;
    EXPECT_EQ(captureStdout([&] { value = promptForDouble("Rate %d %s (%): "); }),
              "Rate %d %s (%): ");
    EXPECT_EQ(value, 42.0);
    EXPECT_EQ(remainingStdin(), "\n");

    feedStdin("7\n");
    int count = 0;
    EXPECT_EQ(captureStdout([&] { count = promptForInteger("Years (Y): "); }), "Years (Y): ");
    EXPECT_EQ(count, 7);
}

struct DoubleReply {
    std::string input;
    double expected;  // NaN: no number could be read
    std::string unread;
};

TEST(NumericPrompt, DoubleReplies) {
    const DoubleReply cases[] = {
        {"  \n\n\t 7.5\n", 7.5, "\n"},
        {"-3\n", -3.0, "\n"},
        {"2.5e2 x\n", 250.0, " x\n"},
        {"12.75abc\n", 12.75, "abc\n"},
        {"1,500\n", 1.0, ",500\n"},
        {".75\n", 0.75, "\n"},
        // Not a number: the reply stays for whatever reads next.
        {"abc\n", NOT_A_NUMBER, "abc\n"},
        {"$100\n", NOT_A_NUMBER, "$100\n"},
        {"", NOT_A_NUMBER, ""},
        {" \n\n", NOT_A_NUMBER, ""},
    };
    for (const DoubleReply& c : cases) {
        SCOPED_TRACE("input '" + c.input + "'");
        feedStdin(c.input);
        double value = 0;
        captureStdout([&] { value = promptForDouble("? "); });
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(value)) << value;
        } else {
            EXPECT_EQ(value, c.expected);
        }
        EXPECT_EQ(remainingStdin(), c.unread);
    }
}

struct IntegerReply {
    std::string input;
    int expected;
    std::string unread;
};

TEST(NumericPrompt, IntegerReplies) {
    const IntegerReply cases[] = {
        {"36\n", 36, "\n"},
        {"12.75\n", 12, ".75\n"},
        {"-3\n", -3, "\n"},
        {"+7 8\n", 7, " 8\n"},
        {" \n\t\v\f\r 42abc", 42, "abc"},
        {"007\n", 7, "\n"},
        // Not a number: 0, and the reply stays (a lone sign is taken, as scanf does).
        {"abc\n", 0, "abc\n"},
        {"-x\n", 0, "x\n"},
        {"\x0e"
         "5\n",
         0,
         "\x0e"
         "5\n"},  // a control byte that is not white space
        {"", 0, ""},
        {"+", 0, ""},
        // Beyond int: held at the limits.
        {"2147483647\n", INT_MAX, "\n"},
        {"-2147483648\n", INT_MIN, "\n"},
        {"2147483648\n", INT_MAX, "\n"},
        {"-2147483649\n", INT_MIN, "\n"},
        {"99999999999999999999999999999 5\n", INT_MAX, " 5\n"},
        {"-99999999999999999999999999999\n", INT_MIN, "\n"},
    };
    for (const IntegerReply& c : cases) {
        SCOPED_TRACE("input '" + c.input + "'");
        feedStdin(c.input);
        int value = -1;
        captureStdout([&] { value = promptForInteger("? "); });
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(remainingStdin(), c.unread);
    }
}

TEST(NumericPrompt, SuccessivePromptsShareTheReadPosition) {
    // Several numbers on one line answer several prompts.
    feedStdin("900 100 6.5 3\n");
    double price = 0;
    double down = 0;
    double rate = 0;
    int years = 0;
    const std::string written = captureStdout([&] {
        price = promptForDouble("a: ");
        down = promptForDouble("b: ");
        rate = promptForDouble("c: ");
        years = promptForInteger("d: ");
    });
    EXPECT_EQ(written, "a: b: c: d: ");
    EXPECT_EQ(price, 900.0);
    EXPECT_EQ(down, 100.0);
    EXPECT_EQ(rate, 6.5);
    EXPECT_EQ(years, 3);
    EXPECT_EQ(remainingStdin(), "\n");

    // What an integer read leaves is the start of the next reply.
    feedStdin("12.75\n");
    int whole = 0;
    double fraction = 0;
    captureStdout([&] {
        whole = promptForInteger("? ");
        fraction = promptForDouble("? ");
    });
    EXPECT_EQ(whole, 12);
    EXPECT_EQ(fraction, 0.75);

    // A reply that is not a number fails every later prompt at once.
    feedStdin("1,500\n");
    double first = 0;
    double second = 0;
    int third = -1;
    captureStdout([&] {
        first = promptForDouble("? ");
        second = promptForDouble("? ");
        third = promptForInteger("? ");
    });
    EXPECT_EQ(first, 1.0);
    EXPECT_TRUE(std::isnan(second));
    EXPECT_EQ(third, 0);
    EXPECT_EQ(remainingStdin(), ",500\n");
}

struct FailedRead {
    std::string input;
    bool atEnd;  // what std::feof(stdin) says after the read
};

TEST(NumericPrompt, EndOfInputTellsAFailedReadFromTheEnd) {
    // The module reads through stdin: after a NaN, feof says whether the input ended.
    const FailedRead cases[] = {
        {"$5\n", false},    // unread: the same text fails the next read again
        {"nax\n", false},   // read and dropped
        {"-\n7\n", false},  // a lone sign, read and dropped
        {"", true},        {" \n\n", true}, {"-", true}, {"infin", true},
    };
    for (const FailedRead& c : cases) {
        SCOPED_TRACE("input '" + c.input + "'");
        feedStdin(c.input);
        double value = 0;
        captureStdout([&] { value = promptForDouble("? "); });
        EXPECT_TRUE(std::isnan(value)) << value;
        EXPECT_EQ(std::feof(stdin) != 0, c.atEnd);
    }
}

// The retry loop of Console_IO_Utility(3)'s examples, as a caller writes it: asks until
// the reply is a number, and gives up at the end of input instead of asking forever.
bool askForAmount(double& amount) {
    for (;;) {
        amount = promptForDouble("Amount : ");
        if (!std::isnan(amount)) {
            return true;
        }
        if (std::feof(stdin)) {
            return false;
        }
        int c = 0;
        while ((c = std::getchar()) != '\n' && c != EOF) {
        }
    }
}

struct Retry {
    std::string input;
    bool answered;
    double amount;
    int prompts;  // how many times the loop asked
};

TEST(NumericPrompt, ARetryLoopEndsAtTheEndOfInput) {
    const Retry cases[] = {
        {"1234.5\n", true, 1234.5, 1}, {"abc\n$12 x\n 7\n", true, 7.0, 3},
        {"nax\n-\n7\n", true, 7.0, 3}, {"abc", false, 0, 2},
        {"nan\n", false, 0, 2},        {"", false, 0, 1},
    };
    for (const Retry& c : cases) {
        SCOPED_TRACE("input '" + c.input + "'");
        feedStdin(c.input);
        double amount = 0;
        bool answered = false;
        const std::string written = captureStdout([&] { answered = askForAmount(amount); });
        EXPECT_EQ(answered, c.answered);
        if (c.answered) {
            EXPECT_EQ(amount, c.amount);
        }
        std::string prompts;
        for (int i = 0; i < c.prompts; ++i) {
            prompts += "Amount : ";
        }
        EXPECT_EQ(written, prompts);
    }
}

TEST(NumericPrompt, MixesWithIostreamsSynchronisedWithStdio) {
    // std::cin and std::cout go through stdin and stdout while they are synchronised
    // with C stdio, as they are unless a program says otherwise.
    feedStdin("12 and the rest\nnext line\n");
    std::cin.clear();
    double value = 0;
    std::string rest;
    std::string next;
    const std::string written = captureStdout([&] {
        std::cout << "[";
        value = promptForDouble("? ");
        std::getline(std::cin, rest);
        std::getline(std::cin, next);
        printDouble(value, 1);
        std::cout << "]" << std::flush;
    });
    EXPECT_EQ(written, "[? 12.0]");
    EXPECT_EQ(rest, " and the rest");
    EXPECT_EQ(next, "next line");
}

TEST(Prompts, ThePromptIsInTheFileBeforeTheReadStarts) {
    // Standard output goes to a file and standard input reads that same file: the read
    // finds the prompt only if it left the stream's buffer before the read began, as it
    // must for a pipe or a file, where nothing else pushes it out in time.
    struct PromptRead {
        const char* name;
        std::function<std::string()> promptAndRead;  // what the read returns, as text
        std::string expected;
    };
    const PromptRead cases[] = {
        {"promptForDouble", [] { return std::to_string(promptForDouble("42 ")); }, "42.000000"},
        {"promptForInteger", [] { return std::to_string(promptForInteger("7 ")); }, "7"},
        {"promptForCharacter", [] { return std::string(1, promptForCharacter("y")); }, "y"},
        {"promptForString",
         [] {
             char line[INPUT_LINE_LENGTH + 1];
             promptForString("Ada", line);
             return std::string(line);
         },
         "Ada"},
    };
    for (const PromptRead& c : cases) {
        SCOPED_TRACE(c.name);
        std::string read;
        {
            const StdoutCapture capture;
            readStdinFrom(capture.file());
            read = c.promptAndRead();
            feedStdin("");  // closes the file before it goes
        }
        EXPECT_EQ(read, c.expected);
    }
}

}  // namespace
