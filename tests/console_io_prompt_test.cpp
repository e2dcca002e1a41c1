// console_io_prompt_test.cpp -- the numeric prompts: what they write, what they read from
// standard input and what they leave unread for the next read.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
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
