// console_io_prompt_test.cpp -- the numeric prompts: what they write, what they read from
// standard input and what they leave unread for the next read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#include "Console_IO_Utility.h"
#include "own_process.h"
#include "stdio_fixture.h"

namespace {

TEST(NumericPrompt, WritesThePromptThenReadsOneNumber) {
    // One reply that is a number and one that is not, through each prompt; the reader's
    // own tables hold the grammar.
    feedStdin("42abc\n");
    double value = 0;
    EXPECT_EQ(captureStdout([&] { value = promptForDouble("Rate %d %s (%): "); }),
              "Rate %d %s (%): ");
    EXPECT_EQ(value, 42.0);
    EXPECT_EQ(remainingStdin(), "abc\n");

    feedStdin("$100\n");
    captureStdout([&] { value = promptForDouble("? "); });
    EXPECT_TRUE(std::isnan(value)) << value;
    EXPECT_EQ(remainingStdin(), "$100\n");

    feedStdin("7.5\n");
    int count = 0;
    EXPECT_EQ(captureStdout([&] { count = promptForInteger("Years (Y): "); }), "Years (Y): ");
    EXPECT_EQ(count, 7);
    EXPECT_EQ(remainingStdin(), ".5\n");

    feedStdin("abc\n");
    captureStdout([&] { count = promptForInteger("? "); });
    EXPECT_EQ(count, 0);
    EXPECT_EQ(remainingStdin(), "abc\n");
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

TEST(NumericPrompt, FeofAndFerrorTellWhyNoNumberWasRead) {
    // The module reads through stdin: after a NaN, feof says whether the input ended, and
    // ferror whether reading failed.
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
        EXPECT_FALSE(std::ferror(stdin));
    }
}

TEST(NumericPrompt, FerrorTellsAReadErrorFromTheEndOfInput) {
    if (!feedUnreadableStdin()) {
        GTEST_SKIP() << NO_READ_ERROR_HERE;
    }
    // The failed read's reason stays with the process, for closeStandardStreams to name.
    inAProcessOfItsOwn([] {
        feedUnreadableStdin();
        double value = 0;
        int count = 1;
        captureStdout([&] {
            value = promptForDouble("? ");
            count = promptForInteger("? ");
        });
        EXPECT_TRUE(std::isnan(value)) << value;
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(std::ferror(stdin));
        EXPECT_FALSE(std::feof(stdin));
    });
}

// The retry loop of Console_IO_Utility(3)'s examples, as a caller writes it: asks until
// the reply is a number, and gives up at the end of input or on a read error instead of
// asking forever.
bool askForAmount(double& amount) {
    for (;;) {
        amount = promptForDouble("Amount : ");
        if (!std::isnan(amount)) {
            return true;
        }
        if (std::feof(stdin) || std::ferror(stdin)) {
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
        {"1234.5\n", true, 1234.5, 1},
        {"abc\n$12 x\n 7\n", true, 7.0, 3},
        {"nax\n-\n7\n", true, 7.0, 3},
        {"abc", false, 0, 2},
        {"", false, 0, 1},
        // A typed nan is a number, but NaN all the same: the loop asks again on it.
        {"nan\n5\n", true, 5.0, 2},
        {"nan\n", false, 0, 2},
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

TEST(NumericPrompt, ARetryLoopEndsOnAReadError) {
    // Without ferror the loop would ask for ever here: a failed read is not the end.
    if (!feedUnreadableStdin()) {
        GTEST_SKIP() << NO_READ_ERROR_HERE;
    }
    inAProcessOfItsOwn([] {
        feedUnreadableStdin();
        double amount = 0;
        bool answered = true;
        EXPECT_EQ(captureStdout([&] { answered = askForAmount(amount); }), "Amount : ");
        EXPECT_FALSE(answered);
        EXPECT_FALSE(std::feof(stdin));
    });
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
